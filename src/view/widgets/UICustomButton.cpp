/*
 * Puts a given widget on a background image and answers a lift within the same call: first the
 * tap, then the resting look. It starts no timer or tween, so it needs no teardown beyond the
 * base's.
 */
#include "view/widgets/UICustomButton.h"

#include "view/layout/AlignUtils.h"
#include "view/widgets/UIImage.h"

namespace zu {

UICustomButton::UICustomButton(AssetStorePtr assets, std::string atlas, std::string defaultTexture,
                               std::string pressedTexture, UIObjectPtr content)
    : UIButtonBase("UICustomButton", std::move(assets), std::move(atlas), std::move(defaultTexture),
                   std::move(pressedTexture)),
      _content(std::move(content)) {}

void UICustomButton::init() {
    UIButtonBase::init();
    // The lookup throws on a missing texture, so a wrong name fails here in init.
    _background = Image::create(UIImage::lookup(*_assets, _atlas, _defaultTextureName));
    _baseContainer->addChild(_background);
    if (_content) {
        addChild(_content);
        AlignUtils::alignToObjectHoriz(*_content, *_baseContainer, AlignUtils::CENTER);
        AlignUtils::alignToObjectVert(*_content, *_baseContainer, AlignUtils::CENTER);
    }
    alignPivotCenter();
}

void UICustomButton::setRGBFromWhite(double r, double g, double b) {
    _background->setColorTransform(UIImage::tintFromWhite(r, g, b));
}

void UICustomButton::release() {
    // Listeners run before the button is back at rest and may drop it; the pointer held in onTouch
    // keeps it alive for the next step.
    dispatchTap();
    setDepressed();
}

void UICustomButton::setDepressed() {
    showTexture(_defaultTextureName);
    UIObject::setScale(_lastScale);
}

}  // namespace zu
