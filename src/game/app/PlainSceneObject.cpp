#include "game/app/PlainSceneObject.h"

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "platform/display/Image.h"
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
        image->setWidth(area.width);
        image->setHeight(area.height);
        baseLayer->addChild(image);
    }
    if (key_ == HUB) {
        addHubPicture();
    } else {
        auto title =
            GameObject::create<UILabel>(area.width, 200, key_, 80, UILabel::WHITE, "Hallo");
        title->setPosition(0, 0.35 * area.height);
        baseLayer->addChild(title);
        back_ = GameObject::create<UIButton>(assets(), "ui_core", "button_basic", "button_basic",
                                             "Back");
        back_->setPosition(area.width / 2, 0.6 * area.height);
        std::weak_ptr<PlainSceneObject> weak = sharedAs<PlainSceneObject>();
        back_->addEventListener(GameEvent::BUTTON_TOUCH, [weak](Event&) {
            if (auto self = weak.lock())
                if (auto model = self->sceneModel()) model->loadScene(HUB);
        });
        baseLayer->addChild(back_);
    }
    addChild(popupManager);
    addChild(overlayManager);
    fadeIn();
}

void PlainSceneObject::addHubPicture() {
    const Rectangle area = stageArea();
    addImage("menu_logo", area.width / 2, 0.17 * area.height, 1.0);
    const char* games[] = {"logo_domino", "logo_HO", "logo_tower", "logo_lumberjack"};
    for (int i = 0; i < 4; ++i)
        addImage(games[i], area.width / 2 + (i % 2 ? 275 : -275),
                 0.45 * area.height + (i / 2) * 340, 0.68);
}

void PlainSceneObject::addImage(const std::string& texture, double cx, double cy, double scale) {
    auto t = assets() ? assets()->getTexture(texture) : nullptr;
    if (!t) {
        Debug::log("Missing texture " + texture);
        return;
    }
    auto image = Image::create(t);
    image->setScale(scale);
    image->setPosition(cx - image->width() / 2, cy - image->height() / 2);
    baseLayer->addChild(image);
}

}  // namespace zu
