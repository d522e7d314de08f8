/*
 * Opens the settings popup from the hub and inside a game scene, and checks what its buttons,
 * icons and slider do to the scene, the volume and the popup queue. Most tests start the root on
 * the hub, tap the settings button and let the popup's drop run out before looking at it. The
 * scene stays paused while a popup is up and goes on when the last one has handed its hide to the
 * queue. Leaving through the menu button is different: it loads another scene and the old one is
 * never resumed.
 */
#include <gtest/gtest.h>

#include "game/hub/GameSelectSceneObject.h"
#include "game/hub/HubFixture.h"
#include "game/hub/UIPopup_Settings.h"
#include "platform/runtime/SoundManager.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIIconLabel.h"

using namespace zu;
using namespace zu::test;

namespace {

// A game scene as the round frame names it, with nothing in it.
class NamedGameScene : public SceneObject {
  public:
    using SceneObject::SceneObject;

  protected:
    void construct() override {
        SceneObject::construct();
        // This is the name the popup turns into a menu, here towerMenu. It is not the key the
        // scene is loaded under, which is towerGame.
        setName("towerScene");
    }
    void onObjectAddedToStage(Event& event) override {
        SceneObject::onObjectAddedToStage(event);
        // The popups need this manager on the stage to be seen. The overlay manager goes in after
        // it and so lies above them.
        addChild(popupManager);
        addChild(overlayManager);
    }
};

class SettingsPopupTest : public HubFixture {
  protected:
    // Needs the hub as the current scene, so start() comes first. The result is null when no popup
    // came up or it is of another class, which is why callers assert on it.
    std::shared_ptr<UIPopup_Settings> openFromHub() {
        auto hub = sceneAs<GameSelectSceneObject>();
        tap(*hub->UI_TopBar->settingsButton());
        return std::dynamic_pointer_cast<UIPopup_Settings>(activePopup());
    }
    // The centre of an object on the stage.
    Point centreOf(DisplayObject& object) {
        // The middle is the corner plus half the size: an object at x 100 and 40 wide has its
        // centre at 120.
        Rectangle b = object.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

TEST_F(SettingsPopupTest, InTheHubItShowsTheVolumeAndResumeAloneAndResumeLetsTheHubGoOn) {
    start();
    auto popup = openFromHub();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->name(), "settings");
    EXPECT_TRUE(root->scene()->paused);
    EXPECT_FALSE(popup->menuButton()->visible());
    const Point resume = centreOf(*popup->resumeButton());
    const Point panel = centreOf(*popup->panel()->baseContainer());
    EXPECT_NEAR(resume.x, panel.x, 1) << "Resume takes the middle";
    EXPECT_TRUE(popup->closeButton()->visible());
    screenshot("settings_popup_hub");

    tap(*popup->resumeButton());
    EXPECT_FALSE(root->scene()->paused);
    EXPECT_FALSE(activePopup());
    EXPECT_TRUE(popup->isDisposed()) << "gone once its hide has been handed on";
    EXPECT_EQ(root->sceneKey(), "gameSelect");
}

// However fast the taps come, the hub's settings button opens one popup,
// which closes onto the hub, and opens the next one only when it has closed.
TEST_F(SettingsPopupTest, FastTapsOnTheHubsSettingsButtonOpenOnePopup) {
    // The times alternate between press and lift, counted from the start: {0, 10, 60, 90} presses
    // at 0 and 60 ms and lifts at 10 and 90 ms.
    struct Case {
        const char* what;
        std::vector<double> pressThenLiftMs;
    };
    const Case cases[] = {
        {"six taps 40 ms apart", {0, 0, 40, 40, 80, 80, 120, 120, 160, 160, 200, 200}},
        {"a second press held over the first tap's landing", {0, 10, 60, 90}},
    };
    start();
    auto hub = sceneAs<GameSelectSceneObject>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.presses(*hub->UI_TopBar->settingsButton(), c.pressThenLiftMs);
        harness.run(1.2);
        auto popup = std::dynamic_pointer_cast<UIPopup_Settings>(activePopup());
        ASSERT_TRUE(popup);
        // One active popup is not enough: the extra taps must not have left a second one waiting,
        // which would come up as soon as this one closed.
        EXPECT_TRUE(hub->popupManager->queue().empty());
        tap(*popup->resumeButton());
        EXPECT_FALSE(activePopup());
        EXPECT_FALSE(hub->paused);
    }
    EXPECT_TRUE(openFromHub()) << "closed, the popup opens again";
    EXPECT_EQ(root->sceneKey(), "gameSelect");
}

TEST_F(SettingsPopupTest, TheVolumeFollowsTheSliderAndTheIconsAndIsShownAgainOnReopening) {
    start();
    auto player = MyPlayer::getInstance();
    struct Case {
        const char* what;
        std::function<void(UIPopup_Settings&)> act;
        double volume;
        double shown;  // the slider's percentage when the popup opens again
    };
    // The cases run in this order on one player, and each starts from the volume the last one
    // left. Mute goes to 0, so the full-volume icon has a real change to make, and the drag then
    // starts from 1.
    const Case cases[] = {
        {"mute icon", [this](UIPopup_Settings& p) { tap(*p.muteIcon(), 0.6); }, 0, 0},
        {"full-volume icon", [this](UIPopup_Settings& p) { tap(*p.fullVolumeIcon(), 0.6); }, 1,
         100},
        {"drag to the middle",
         [this](UIPopup_Settings& p) {
             Rectangle track = p.slider()->getBounds(nullptr);
             const double y = track.y + track.height / 2;
             // The finger goes down near the right end and lifts at the middle: on a track at x
             // 200 and 100 wide it moves from 290 to 250, which is 50 on the slider.
             harness.stage.fingers.drag(track.x + track.width * 0.9, y, track.x + track.width * 0.5,
                                        y);
             harness.run(0.6);
         },
         0.5, 50},
    };
    for (const Case& c : cases) {
        auto popup = openFromHub();
        ASSERT_TRUE(popup) << c.what;
        // The count runs on across the cases, so it is read before the act and compared as a
        // difference.
        const int clicks = SoundManager::instance().playCount("click_pop");
        c.act(*popup);
        EXPECT_NEAR(player->volume(), c.volume, 0.05) << c.what;
        EXPECT_NEAR(SoundManager::instance().globalVolume(), c.volume, 0.05) << c.what;
        if (c.volume == 1) {
            EXPECT_GE(SoundManager::instance().playCount("click_pop"), clicks + 1) << c.what;
        }
        tap(*popup->closeButton());
        EXPECT_FALSE(activePopup()) << c.what;

        auto again = openFromHub();
        ASSERT_TRUE(again) << c.what;
        // The slider runs from 0 to 100 and the volume from 0 to 1, so the tolerance of 5 here
        // matches the 0.05 above.
        EXPECT_NEAR(again->slider()->progress(), c.shown, 5) << c.what;
        tap(*again->resumeButton());
    }
}

TEST_F(SettingsPopupTest, MenuInAGameLeavesForTheGamesMenuOnceWithTheSceneStillPaused) {
    // Registered before the load event, so that the root builds NamedGameScene for this class
    // name. The fixture's TearDown registers the game's own scene classes again.
    GameSprite::registerView<NamedGameScene>("game.gameobject.tower.TowerSceneObject");
    start();
    MyPlayer::getInstance()->setSelectedWorld(1);
    GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", "towerGame"}, {"assetVariants", 0}}));
    root->dispatchEvent(load);
    waitForScene("towerGame");
    auto game = root->scene();
    game->popupManager->queuePopup(GameObject::create<UIPopup_Settings>(game, 0));
    harness.run(1.2);
    auto popup = std::dynamic_pointer_cast<UIPopup_Settings>(activePopup());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->menuButton()->visible());
    EXPECT_LT(centreOf(*popup->menuButton()).x, centreOf(*popup->resumeButton()).x);
    // Side by side, the two captions are drawn at one size.
    auto captionOf = [](const UICustomButton& button) {
        // The cast is unchecked: both buttons must hold a UIIconLabel as their content.
        return std::static_pointer_cast<UIIconLabel>(button.content())->textField();
    };
    EXPECT_DOUBLE_EQ(captionOf(*popup->menuButton())->appliedSize(),
                     captionOf(*popup->resumeButton())->appliedSize());
    screenshot("settings_popup_game");

    harness.stage.fingers.tapObject(*popup->menuButton());
    // A short run, so that the popup is still there for the second tap but its menu button has
    // already been switched off.
    harness.run(0.2);
    EXPECT_FALSE(popup->menuButton()->touchable()) << "a second tap does nothing";
    harness.stage.fingers.tapObject(*popup->menuButton());
    harness.run(0.6);
    EXPECT_TRUE(game->paused) << "the queue is not told; the scene stays paused";
    waitForScene("towerMenu");
    // Two taps and one loading line show that the second tap started nothing.
    EXPECT_EQ(log.count("Loading scene: 'towerMenu'"), 1);
    EXPECT_NE(analytics().find("interrupt_level"), std::string::npos);
    EXPECT_TRUE(MyPlayer::getInstance()->scores()->get("towerGame").isNull())
        << "no score for a round left this way";
}

TEST_F(SettingsPopupTest, ClosingHandsTheQueueOnBeforeThePopupDisposesItself) {
    start();
    auto hub = root->scene();
    // Both popups are built up front and queued one after the other, so the second has to wait
    // until the first has closed.
    auto first = GameObject::create<UIPopup_Settings>(hub, 0);
    auto second = GameObject::create<UIPopup_Settings>(hub, 0);
    int completed = 0;
    // The callback runs while the first popup closes. The disposed check has to sit inside it,
    // since by the end of the tap below the popup is disposed.
    hub->popupManager->queuePopup(first, [&] {
        ++completed;
        EXPECT_FALSE(first->isDisposed()) << "still whole while its hide is handed on";
    });
    hub->popupManager->queuePopup(second);
    harness.run(1.2);
    ASSERT_EQ(activePopup(), first);
    tap(*first->closeButton());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(activePopup(), second) << "the queue moved on";
    // The hub must not resume between the two popups; only closing the second one, with nothing
    // left in the queue, lets it go on.
    EXPECT_TRUE(hub->paused);
    tap(*second->resumeButton());
    EXPECT_FALSE(hub->paused);
}

// The part before Scene is carried over with its case kept, so HOScene leads to HOMenu and
// lumberjackScene to lumberjackMenu.
TEST(SettingsPopupMenus, EachGameSceneLeadsToItsOwnMenu) {
    EXPECT_EQ(UIPopup_Settings::menuSceneOf("DominoScene"), "dominoMenu");
    EXPECT_EQ(UIPopup_Settings::menuSceneOf("HOScene"), "HOMenu");
    EXPECT_EQ(UIPopup_Settings::menuSceneOf("towerScene"), "towerMenu");
    EXPECT_EQ(UIPopup_Settings::menuSceneOf("lumberjackScene"), "lumberjackMenu");
    EXPECT_EQ(UIPopup_Settings::menuSceneOf("MenuScene"), "");
}

}  // namespace
