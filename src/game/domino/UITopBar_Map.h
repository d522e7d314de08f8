#pragma once

#include <memory>
#include <string>

#include "view/widgets/UIButton.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;
class MyPlayer;

// The world map's bar: a way back and the title of the world it shows. It
// has no counters; its model passes the player table's changes on, which
// the bar does not need.
class UITopBar_Map : public UIObject {
  public:
    static constexpr const char* NAME = "UI_Top";
    static constexpr double WIDTH = 1080;
    static constexpr double HEIGHT = 208;
    static constexpr uint32_t BACKGROUND = 0xF6ECD9;
    static constexpr uint32_t TITLE_COLOR = 0x7C7569;
    static constexpr double TITLE_SIZE = 65;
    // The table has no "menu" scene: the way back from the map is the
    // puzzle's own menu, where the map's levels are played from.
    static constexpr const char* BACK_SCENE = "dominoMenu";

    explicit UITopBar_Map(const std::shared_ptr<SceneObject>& scene);

    // "Easy levels", "Medium levels", "Hard levels"; " levels" for a world
    // without a word.
    static std::string title(int selectedWorld);

    void disablePauseButton();
    void onModelMessage(GameEvent& event) override;

    const UIButtonPtr& backButton() const { return _backButton; }
    const UILabelPtr& titleLabel() const { return _title; }

  protected:
    void construct() override;
    void init() override;
    void destruct() override;

  private:
    std::weak_ptr<SceneObject> _scene;
    AssetStorePtr _assets;
    std::shared_ptr<MyPlayer> player;
    UIButtonPtr _backButton;
    UILabelPtr _title;
    ListenerId _backListener = 0;
};

}  // namespace zu
