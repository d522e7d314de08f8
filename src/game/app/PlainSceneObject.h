#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view/scene/SceneObject.h"
#include "view/widgets/UIButton.h"

namespace zu {

// The stand-in for a scene whose screen is not built yet: the menu
// background, the scene's name and a button back to the game-select hub.
// The hub's own key shows the hub as a still picture.
class PlainSceneObject : public SceneObject {
  public:
    static constexpr const char* HUB = "gameSelect";

    PlainSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                     std::vector<std::string> assetFolders, ModelClass modelClass,
                     Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs, std::string key);

    const UIButtonPtr& backButton() const { return back_; }

  protected:
    void onObjectAddedToStage(Event& event) override;

  private:
    void addHubPicture();
    void addImage(const std::string& texture, double cx, double cy, double scale);

    std::string key_;
    UIButtonPtr back_;
};

}  // namespace zu
