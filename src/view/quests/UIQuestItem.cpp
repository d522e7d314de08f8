/*
 * Draws an item's picture with a glow, scaled to fit inside a background frame. init loads the
 * background, which updateItem measures, so updateItem needs init to have run. It can be called
 * again for another item and drops the old picture and glow first.
 */
#include "view/quests/UIQuestItem.h"

#include <stdexcept>

#include "model/core/UIQuestItemModel.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"

namespace zu {

UIQuestItem::UIQuestItem(const std::shared_ptr<SceneObject>& scene, std::string atlas,
                         std::string texture, bool cacheGlow, double xOffset)
    : UIObject("UIQuestItem"),
      _scene(scene),
      _assets(scene ? scene->assets() : nullptr),
      _atlas(std::move(atlas)),
      _texture(std::move(texture)),
      _cacheGlow(cacheGlow),
      _xOffset(xOffset) {}

void UIQuestItem::init() {
    UIObject::init();
    setModel(std::make_shared<UIQuestItemModel>());
    _background = Image::create(UIImage::lookup(*_assets, "", BACKGROUND));
    _baseContainer->addChild(_background);
    // Without a texture the item shows just its background until updateItem brings one.
    if (!_texture.empty()) updateItem(_atlas, _texture, _cacheGlow);
}

// The reset at the end makes a repeated call do nothing.
void UIQuestItem::releaseGlow() {
    if (!_glow) return;
    _glow->clearCache();
    _glow->dispose();
    _glow.reset();
}

void UIQuestItem::updateItem(const std::string& atlas, const std::string& texture, bool cacheGlow) {
    if (_itemContainer) {
        _itemContainer->removeFromParent(true);
        _itemContainer.reset();
        _image.reset();
    }
    // Comes after the old picture has been removed, so the filter is not disposed of under an
    // image still on display.
    releaseGlow();
    _atlas = atlas;
    _texture = texture;
    if (texture.empty()) return;

    _image = Image::create(UIImage::lookup(*_assets, atlas, texture));
    _glow = std::make_shared<GlowFilter>(GLOW_COLOR, 1, GLOW_BLUR);
    if (cacheGlow) _glow->cache();
    _image->setFilter(_glow);

    _itemContainer = GameObject::create<GameObject>("item Container");
    _itemContainer->addChild(_image);
    _baseContainer->addChild(_itemContainer);
    Rectangle box{0, 0, _background->width() - 2 * MARGIN, _background->height() - 2 * MARGIN};
    Rectangle fitted = AlignUtils::fit(_image->getBounds(_image.get()), box);
    _image->setWidth(fitted.width);
    _image->setHeight(fitted.height);
    // Centres the fitted picture: at 120 by 160 on a background of 200 by 200 the container stands
    // at 40, 20. _xOffset then moves the image inside the container, away from that centre.
    _itemContainer->setPosition((_background->width() - fitted.width) / 2,
                                (_background->height() - fitted.height) / 2);
    _image->setX(_image->x() + _xOffset);
}

// No message is expected from this model, so whatever arrives raises an error.
void UIQuestItem::onModelMessage(GameEvent& event) {
    throw std::runtime_error("Unrecognized data message: " + event.result()->get("id").toString());
}

void UIQuestItem::destruct() {
    // The image lets go of the filter before releaseGlow disposes of it.
    if (_image) _image->setFilter(nullptr);
    releaseGlow();
    UIObject::destruct();
}

}  // namespace zu
