/*
 * Shows one texture, found by atlas and name, with an optional tint and a reveal that uncovers it
 * from the bottom up. Both kinds of reveal end in applyRatio, which sets the clip rectangle; the
 * animated kind steps _animatedRatio and queues on the _reveal timeline, so successive reveals
 * play one after another. destruct kills that timeline.
 */
#include "view/widgets/UIImage.h"

#include <algorithm>
#include <stdexcept>

namespace zu {

UIImage::UIImage(AssetStorePtr assets, std::string atlas, std::string texture)
    : UIObject("UIImage"),
      _assets(std::move(assets)),
      _textureAtlasName(std::move(atlas)),
      _textureName(std::move(texture)) {}

// An empty atlas name searches the assets directly; otherwise only the named atlas is searched. A
// missing atlas and a missing texture both end in the same exception, so the result is not null.
TexturePtr UIImage::lookup(const AssetStore& assets, const std::string& atlas,
                           const std::string& texture) {
    TexturePtr found;
    if (atlas.empty()) {
        found = assets.getTexture(texture);
    } else if (auto a = assets.getTextureAtlas(atlas)) {
        found = a->getTexture(texture);
    }
    if (!found) throw std::invalid_argument("No texture \"" + texture + "\" in \"" + atlas + "\"");
    return found;
}

ColorTransform UIImage::tintFromWhite(double r, double g, double b) {
    // Channels run from 0 to 255: (255, 51, 0) becomes factors 1, 0.2 and 0 with alpha 1.
    return {r / 255, g / 255, b / 255, 1};
}

void UIImage::init() {
    UIObject::init();
    _img = Image::create(lookup(*_assets, _textureAtlasName, _textureName));
    _baseContainer->addChild(_img);
}

void UIImage::setRGBFromWhite(double r, double g, double b) {
    _img->setColorTransform(tintFromWhite(r, g, b));
    _tinted = true;
}

void UIImage::setAlpha(double v) {
    UIObject::setAlpha(v);
    // A tinted image has a second alpha in its colour transform, which is kept equal to the
    // object's here.
    if (_tinted && _img) {
        ColorTransform ct = _img->colorTransform();
        ct.a = v;
        _img->setColorTransform(ct);
    }
}

void UIImage::setTexture(TexturePtr texture) {
    _img->setTexture(std::move(texture));
}

void UIImage::applyRatio(double ratio) {
    if (!_masked) {
        // The mask lies in the image's own space, whatever its scale.
        Rectangle own = _img->getBounds(_img.get());
        _maskWidth = own.width;
        _maskHeight = own.height;
        _masked = true;
    }
    // The rectangle keeps its lower edge at the picture's bottom: 200 high at ratio 0.25 gives y =
    // 150 and height 50, the lowest quarter. Ratio 0 shows nothing and 1 the whole picture.
    Rectangle mask{0, _maskHeight - ratio * _maskHeight, _maskWidth, ratio * _maskHeight};
    _img->setClipRect(&mask);
}

void UIImage::showPartVertical(double progress, bool animate) {
    progress = std::clamp(progress, 0.0, 1.0);
    if (!animate) {
        applyRatio(progress);
        return;
    }
    std::weak_ptr<UIImage> self = sharedAs<UIImage>();
    auto step = Tween::create(std::static_pointer_cast<const void>(sharedAs<UIImage>()),
                              REVEAL_SECONDS, Tweener::DEFAULT_TRANSITION);
    // A bare pointer into this image, valid only while the image lives.
    double* ratio = &_animatedRatio;
    step->animate([ratio] { return *ratio; }, [ratio](double v) { *ratio = v; }, progress);
    step->onUpdate([self] {
        if (auto image = self.lock(); image && !image->isDisposed())
            image->applyRatio(image->_animatedRatio);
    });
    // A timeline that has played all it held is done (and one the ticker
    // let go of is gone); the next reveal starts a new one.
    if (!_reveal || _reveal->isComplete() || !Tweener::ticker().contains(_reveal.get()))
        _reveal = Tweener::timeline();
    // Appended, so it waits for reveals already queued on the timeline.
    _reveal->append(step);
}

std::string UIImage::getObjectDetails() {
    return GameObject::getObjectDetails() + " texture:" + _textureName;
}

void UIImage::destruct() {
    if (_reveal) _reveal->kill();
    _reveal.reset();
    UIObject::destruct();
}

}  // namespace zu
