#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/core/Timeout.h"
#include "view/scene/SceneObject.h"

namespace zu {

class MapContainerObject;
class UITopBar_Map;
class MyPlayer;

// The world map of the puzzle: the markers of the selected mode's world in
// a vertical scroller under a bar. On entry it asks once for the player's
// consent to the ad service's data use, counts the daily achievements'
// day on and offers lives when none are left.
class DominoMapSceneObject : public SceneObject {
  public:
    static constexpr const char* NAME = "MapScene";
    static constexpr const char* QUEST_TIMER = "quests_timer";
    static constexpr int QUEST_SECONDS = 86400;
    static constexpr const char* LIVES_TIMER = "lives_timer";
    static constexpr int LIVES_SECONDS = 3599;
    static constexpr double LIVES_OFFER_DELAY = 2;
    static constexpr double SLIDE_SECONDS = 0.6;
    static constexpr double SLIDE_IN_DELAY = 0.3;
    static constexpr const char* BACKGROUND = "menu_bg";
    static constexpr const char* CONSENT_TITLE = "GDPR Privacy Policy";
    static constexpr const char* CONSENT_TEXT =
        "By playing you agree to Privacy Policy of Plumtree Games LLC Apps";
    static constexpr const char* CONSENT_READ = "Read Privacy Policy";
    static constexpr const char* CONSENT_AGREE = "I agree";

    DominoMapSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                         std::vector<std::string> assetFolders, ModelClass modelClass,
                         Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs);

    // Both fades are white, whatever colour is asked for, and slide the map
    // and the bar in or out.
    void fadeIn(uint32_t color = WHITE, Callback callback = {}) override;
    void fadeOut(uint32_t color = WHITE, Callback callback = {}) override;

    // Queues the out-of-lives popup.
    void offerLives();
    void finishGame();

    const std::shared_ptr<Timeout>& questTimer() const { return _questTimer; }
    const std::shared_ptr<Timeout>& livesTimer() const { return _livesTimer; }
    const std::shared_ptr<MapContainerObject>& mapContainer() const { return _mapContainer; }
    const std::shared_ptr<UITopBar_Map>& topBar() const { return UI_TopBar; }

  protected:
    void construct() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;

  private:
    void askForConsent();
    // The map reads the catalogue that the puzzle's menu loads; entered
    // before it, the map loads it itself.
    static void ensureCatalogue();

    std::shared_ptr<MyPlayer> player;
    std::shared_ptr<MapContainerObject> _mapContainer;
    std::shared_ptr<UITopBar_Map> UI_TopBar;
    std::shared_ptr<Timeout> _questTimer;
    std::shared_ptr<Timeout> _livesTimer;
    std::vector<TweenPtr> _slides;
};

}  // namespace zu
