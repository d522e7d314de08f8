/*
 * Fills a bare screen when the scene reaches the stage: an image if its texture is found, the
 * scene's key as text and a button whose touch asks the scene model to load the hub. The base
 * class handles the event first, and the content goes into baseLayer. The overlay and popup
 * managers are added last, just before the fade-in.
 */
#include "game/app/PlainSceneObject.h"

#include "base/message/GameEvent.h"
#include "platform/display/Image.h"
#include "view/layout/AlignUtils.h"
#include "view/widgets/UILabel.h"

namespace zu {

PlainSceneObject::PlainSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                                   std::vector<std::string> assetFolders, ModelClass modelClass,
                                   Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs,
                                   std::string key)
    : SceneObject(std::move(gameSprite), std::move(assetFolders), std::move(modelClass),
                  std::move(onAssetsLoaded), std::move(sceneDefs)),
      key_(std::move(key)) {}

void PlainSceneObject::onObjectAddedToStage(Event& event) {
    SceneObject::onObjectAddedToStage(event);
    const Rectangle area = stageArea();
    if (auto bg = assets() ? assets()->getTexture("menu_bg") : nullptr) {
        auto image = Image::create(bg);
        AlignUtils::coverRect(*image, area);
        baseLayer->addChild(image);
    }
    auto title = GameObject::create<UILabel>(area.width, 200, key_, 80, UILabel::WHITE, "Hallo");
    title->setPosition(0, 0.35 * area.height);
    baseLayer->addChild(title);
    back_ =
        GameObject::create<UIButton>(assets(), "ui_core", "button_basic", "button_basic", "Back");
    back_->setPosition(area.width / 2, 0.6 * area.height);
    // This scene holds the button, so its listener takes the scene weakly; a shared pointer would
    // let the two keep each other alive.
    std::weak_ptr<PlainSceneObject> weak = sharedAs<PlainSceneObject>();
    back_->addEventListener(GameEvent::BUTTON_TOUCH, [weak](Event&) {
        if (auto self = weak.lock())
            if (auto model = self->sceneModel()) model->loadScene(HUB);
    });
    baseLayer->addChild(back_);
    addChild(overlayManager);
    addChild(popupManager);
    fadeIn();
}

}  // namespace zu
