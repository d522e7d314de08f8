#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view/scene/SceneObject.h"
#include "view/widgets/UIButton.h"

namespace zu {

// The stand-in for a scene whose view class is not registered: the menu
// background, the scene's name and a button back to the game-select hub.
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
    std::string key_;
    UIButtonPtr back_;
};

}  // namespace zu
