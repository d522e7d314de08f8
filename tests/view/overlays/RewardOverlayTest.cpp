/*
 * Follows the overlays for rewards, items, level-ups and animation clips from showing through
 * crediting and hiding to disposal. A test asks the scene for an overlay, moves time on with
 * harness.run() and reads the outcome from the player's coins, the inventory, the sound counts and
 * the counters `completions` and `taps`. The scene is paused while an overlay shows, and a queued
 * one waits until the one before it is gone. The run() times add up within a test, so changing one
 * shifts every check after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "model/core/GamePlayer.h"
#include "model/core/Inventory.h"
#include "model/core/MyQuestReward.h"
#include "platform/runtime/SoundManager.h"
#include "support/base/LogCapture.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/items/GameItemObject.h"
#include "view/overlays/AnimationOverlay.h"
#include "view/overlays/LevelUpOverlay.h"
#include "view/overlays/RewardOverlay.h"
#include "view/widgets/UIButton.h"

using namespace zu;

namespace {

constexpr const char* ICONS = "assets/common/ui/core_icons/etc1";
constexpr const char* MENU_BG = "assets/menu/bg";

// A scene with the dialog art, the icons and the banner, on the engine's
// models, and what its overlays leave behind.
class RewardOverlayTest : public ::testing::Test {
  protected:
    // The coins live in the database singleton, so the tests compare with the amount they started
    // from.
    double coins() const { return player()->select("coins").toNumber(); }
    static GameDataPtr player() {
        return GameDatabase::getInstance()->getData(GamePlayer::PLAYER_TABLE);
    }
    static std::vector<QuestRewardPtr> rewards(int n) {
        std::vector<QuestRewardPtr> list;
        // 100 coins each, so a credit of n rewards shows as 100 * n.
        for (int i = 0; i < n; ++i) list.push_back(std::make_shared<MyQuestReward>("coin", 100));
        return list;
    }
    RewardOverlayPtr shown() const {
        // Null when no popup is active or the active one is of another type.
        return std::dynamic_pointer_cast<RewardOverlay>(scene->overlayManager->activePopup());
    }
    static int plays(const std::string& sound) { return SoundManager::instance().playCount(sound); }
    // An overlay shown over a button of the scene at the stage's centre,
    // whose taps count up `taps`.
    RewardOverlayPtr overButtonBelow() {
        auto below = GameObject::create<UIButton>(scene->assets(), "ui_core", "button_basic",
                                                  "button_basic");
        // The middle of the 1200 x 1600 stage, and the point the tests tap.
        below->setPosition(600, 800);
        scene->baseLayer->addChild(below);
        below->addEventListener(GameEvent::BUTTON_TOUCH, [this](Event&) { ++taps; });
        scene->showRewardOverlay(GameObject::create<UIObject>("nothing"), "Title", "Sub", "", {},
                                 complete);
        return shown();
    }

    // Built from top to bottom and destroyed in reverse. The scene comes from harness.enter(), and
    // the models are there before it and go after it.
    test::EngineModels models{"overlays"};
    test::SceneFonts fonts;
    test::SceneHarness harness;
    SceneObjectPtr scene = harness.enter({test::SceneHarness::UI_CORE, ICONS, MENU_BG});
    int completions = 0;
    int taps = 0;
    SceneObject::Callback complete = [this] { ++completions; };
};

TEST_F(RewardOverlayTest, ThreeRewardsAreCreditedAfterOneSecondAndHideAt3800Ms) {
    ASSERT_TRUE(scene->stage());
    double before = coins();
    // Play counts belong to a singleton, so only the difference from here on is checked.
    int sparkles = plays(RewardOverlay::SPARKLE_SOUND);
    scene->giveRewards(rewards(3), true, complete);
    RewardOverlayPtr overlay = shown();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(scene->paused);
    EXPECT_EQ(overlay->titleLabel()->text(), SceneObject::REWARDS_TITLE);
    // The display time is 2300 ms plus 500 for each reward: 2300 + 3 * 500 = 3800. One reward
    // gives 2800 and none 2300.
    EXPECT_DOUBLE_EQ(overlay->displayTimeMs(), 3800);
    // Nothing has run yet, so the overlay is still small and transparent.
    EXPECT_DOUBLE_EQ(overlay->content()->scaleX(), RewardOverlay::START_SCALE);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0);

    // The checks at 0.95 s and 1.05 s stand on either side of the credit at one second.
    harness.run(0.95);
    EXPECT_DOUBLE_EQ(coins(), before);
    EXPECT_EQ(plays(RewardOverlay::SPARKLE_SOUND), sparkles);
    harness.run(0.1);
    EXPECT_DOUBLE_EQ(coins(), before + 300);  // each reward once
    EXPECT_EQ(plays(RewardOverlay::SPARKLE_SOUND), sparkles + 1);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    EXPECT_DOUBLE_EQ(overlay->content()->scaleX(), 1);

    // Brings the total to 3.78 s, just short of the hide; the next step ends at 3.82 s.
    harness.run(3.78 - 1.05);
    EXPECT_FALSE(overlay->isHiding());
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    harness.run(0.04);
    EXPECT_TRUE(overlay->isHiding());
    // Hiding takes about half a second: at 4.27 s the overlay still exists, at 4.37 s it is gone.
    // The callback and the end of the pause come with the disposal, not with the start of the
    // hide.
    harness.run(0.45);
    EXPECT_FALSE(overlay->isDisposed());
    EXPECT_EQ(completions, 0);
    harness.run(0.1);
    EXPECT_TRUE(overlay->isDisposed());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(scene->paused);
    EXPECT_DOUBLE_EQ(coins(), before + 300);
}

TEST_F(RewardOverlayTest, OneRewardHidesAt2800MsAndAnEmptyListAt2300Ms) {
    struct Case {
        int rewards;
        double hideAt;
    };
    for (Case c : {Case{1, 2.8}, Case{0, 2.3}}) {
        scene->giveRewards(rewards(c.rewards), false, complete);
        RewardOverlayPtr overlay = shown();
        harness.run(c.hideAt - 0.02);
        EXPECT_FALSE(overlay->isHiding()) << c.rewards;
        harness.run(0.04);
        EXPECT_TRUE(overlay->isHiding()) << c.rewards;
        // Longer than the fade-out, so the next case starts with no overlay in front of it.
        harness.run(0.6);
        EXPECT_TRUE(overlay->isDisposed());
    }
    EXPECT_EQ(completions, 2);
}

TEST_F(RewardOverlayTest, WithoutGiveNothingIsCreditedAndSavingIsAsked) {
    double before = coins();
    scene->giveRewards(rewards(2), false);
    // Outlasts the 3.3 s of display and the fade-out, so the second overlay shows at once and its
    // credit falls within the 1.1 s below.
    harness.run(4);
    EXPECT_DOUBLE_EQ(coins(), before);
    EXPECT_FALSE(std::filesystem::exists(models.dir / GameDatabase::SAVE_FILE));

    scene->giveRewards(rewards(1), true, {}, true, true);
    harness.run(1.1);
    EXPECT_DOUBLE_EQ(coins(), before + 100);
    EXPECT_TRUE(std::filesystem::exists(models.dir / GameDatabase::SAVE_FILE));
}

TEST_F(RewardOverlayTest, TwoOverlaysShowInTurnAndTheSecondCreditsWhenItShows) {
    double before = coins();
    scene->giveRewards(rewards(1), true);
    scene->giveRewards(rewards(2), true, complete);
    harness.run(1.1);
    // The second overlay is queued but has credited nothing yet.
    EXPECT_DOUBLE_EQ(coins(), before + 100);
    harness.run(2.2);  // the first has gone at 3.3 s
    RewardOverlayPtr second = shown();
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->displayTimeMs(), 3300);
    EXPECT_DOUBLE_EQ(coins(), before + 100);
    harness.run(1.1);
    // Its 200 arrive one second after it shows, not one second after it was asked for.
    EXPECT_DOUBLE_EQ(coins(), before + 300);
    EXPECT_TRUE(scene->paused);
    // Reaches 7.4 s. The second overlay starts hiding at about 3.3 + 3.3 = 6.6 s and is gone half
    // a second later.
    harness.run(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(scene->paused);
}

TEST_F(RewardOverlayTest, LeavingTheSceneInTheFirstSecondCreditsNothing) {
    double before = coins();
    int sparkles = plays(RewardOverlay::SPARKLE_SOUND);
    scene->giveRewards(rewards(3), true, complete, true, true);
    RewardOverlayPtr overlay = shown();
    // Just before the credit is due at one second.
    harness.run(0.9);
    scene->removeFromParent(true);
    // Gives up the fixture's own reference as well. The local `overlay` keeps that object alive so
    // that it can still be asked whether it was disposed.
    scene.reset();
    // Runs past the times of the credit and the hide, so a timer that survived the scene would
    // show up in the checks.
    harness.run(5);
    EXPECT_TRUE(overlay->isDisposed());
    EXPECT_DOUBLE_EQ(coins(), before);
    EXPECT_EQ(plays(RewardOverlay::SPARKLE_SOUND), sparkles);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(std::filesystem::exists(models.dir / GameDatabase::SAVE_FILE));
}

TEST_F(RewardOverlayTest, TheBackdropTakesEveryTouchAndATapDoesNothing) {
    RewardOverlayPtr overlay = overButtonBelow();
    harness.run(1.1);
    // One tap over the button and one near the corner: neither may reach the scene or hide the
    // overlay early.
    harness.stage.fingers.tap(600, 800);
    harness.stage.fingers.tap(50, 50);
    harness.run(0.5);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(overlay->isHiding());
    // The overlay then leaves by its own display time, with one completion.
    harness.run(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(RewardOverlayTest, WhileItFadesOutTheBackdropStillKeepsTheTapsFromTheScene) {
    RewardOverlayPtr overlay = overButtonBelow();
    harness.run(1.1);
    overlay->hide(true);
    harness.run(0.1);
    ASSERT_TRUE(overlay->isHiding());
    harness.stage.fingers.tap(600, 800);
    harness.run(0.2);
    EXPECT_EQ(taps, 0);
    // 0.8 s after hide() in all, longer than the fade-out.
    harness.run(0.5);
    EXPECT_EQ(completions, 1);
    // Gone, it no longer stands in the way.
    harness.stage.fingers.tap(600, 800);
    harness.run(0.2);
    EXPECT_EQ(taps, 1);
}

TEST_F(RewardOverlayTest, TheLevelUpOkButtonHidesItOnceHoweverOftenItIsTapped) {
    auto content = GameObject::create<UIObject>("level");
    scene->showLevelUpOverlay(content, "LEVEL UP!", "LEVEL 2", "", complete,
                              SceneObject::LEVEL_UP_MS);
    auto overlay = std::dynamic_pointer_cast<LevelUpOverlay>(shown());
    ASSERT_TRUE(overlay && overlay->okButton());
    EXPECT_TRUE(overlay->banner()->visible());
    EXPECT_TRUE(overlay->okButton()->shining());
    // The subtitle stands under the content, the title over it.
    EXPECT_LE(overlay->titleLabel()->y() + overlay->titleLabel()->height(), 800);
    EXPECT_GE(overlay->subtitleLabel()->y(), 800);

    harness.run(1.1);
    harness.stage.fingers.tapObject(*overlay->okButton());
    // Three requests to hide in a row, by tap, by call and by tap again, may lead to one
    // completion only.
    overlay->hide(true);
    harness.stage.fingers.tapObject(*overlay->okButton());
    harness.run(0.6);
    EXPECT_TRUE(overlay->isDisposed());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(scene->paused);
}

TEST_F(RewardOverlayTest, ItemsReachTheInventoryWhenShownAndALevelUpAtOnce) {
    auto itemView = [this](int kind) {
        return GameObject::create<GameItemObject>(
            scene, GameItem::create(0, kind, "ui_core_icons", "icon_trophy", "Trophy"));
    };
    auto count = [](int kind) { return Inventory::getInstance()->getItemCount(kind); };

    scene->giveItems({itemView(3), itemView(4)}, true, SceneObject::ITEMS_TITLE, complete);
    RewardOverlayPtr items = shown();
    // Items follow the same sum as rewards: 2300 + 2 * 500.
    EXPECT_DOUBLE_EQ(items->displayTimeMs(), 3300);
    EXPECT_EQ(items->titleLabel()->text(), SceneObject::ITEMS_TITLE);
    harness.run(0.9);
    EXPECT_EQ(count(3), 0);
    harness.run(0.2);
    EXPECT_EQ(count(3), 1);
    EXPECT_EQ(count(4), 1);
    // Lets the items overlay finish, so that the level-up below shows at once instead of being
    // queued.
    harness.run(3);
    EXPECT_EQ(completions, 1);

    scene->levelUp({itemView(5)}, {" coins"}, 4, true, complete);
    EXPECT_EQ(count(5), 1);  // at once, as the row is built
    auto level = std::dynamic_pointer_cast<LevelUpOverlay>(shown());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->subtitleLabel()->text(), "LEVEL 4");
    EXPECT_DOUBLE_EQ(level->displayTimeMs(), SceneObject::LEVEL_UP_MS);
    // The hide starts after 29.9 s, and 0.7 s later the overlay is already disposed. The item is
    // still counted once, so showing the overlay did not add it again.
    harness.run(29.9);
    EXPECT_FALSE(level->isHiding());
    harness.run(0.7);
    EXPECT_TRUE(level->isDisposed());
    EXPECT_EQ(count(5), 1);
    EXPECT_EQ(completions, 2);
}

TEST_F(RewardOverlayTest, TheTwoLightBurstsTurnAgainstEachOther) {
    scene->giveRewards(rewards(1));
    RewardOverlayPtr overlay = shown();
    ASSERT_EQ(overlay->flowers().size(), 2u);
    const auto& slow = overlay->flowers()[0];
    const auto& quick = overlay->flowers()[1];
    EXPECT_DOUBLE_EQ(slow->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(quick->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(slow->x(), 600);
    EXPECT_DOUBLE_EQ(slow->y(), 800);
    harness.run(1.5);  // a tenth of a turn one way, a quarter the other
    // The slow burst stands 54 degrees back and the quick one 90 degrees forward.
    EXPECT_NEAR(slow->rotation(), -2 * M_PI * 0.15, 0.02);
    EXPECT_NEAR(quick->rotation(), 2 * M_PI * 0.25, 0.02);
}

// Animation overlays read their bundle from a folder of their own, here a
// temporary application directory.
class AnimationOverlayTest : public RewardOverlayTest {
  protected:
    // One of the tutorials' bundles from the built assets stands in.
    AnimationOverlayTest() {
        // The base fixture is complete before this body runs, so the scene has been entered by the
        // time the default root changes. The path has to match the one an overlay builds from its
        // animation name: folder, name, "etc1" and a zip of that name.
        std::filesystem::path folder = root / AnimationOverlay::FOLDER / CLIP / "etc1";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(ZU_BUILD_DIR) /
                                       "assets/games/domino/animations" / CLIP / "etc1" /
                                       (std::string(CLIP) + ".zip"),
                                   folder / (std::string(CLIP) + ".zip"));
        AssetStore::setDefaultRoot(root.string());
    }
    ~AnimationOverlayTest() override { std::filesystem::remove_all(root); }

    std::shared_ptr<AnimationOverlay> queue(const std::string& name) {
        scene->showAnimationOverlay(name, "Well done", "", "computer", "", complete);
        // These overlays are queued in the popup manager, not in the overlay manager that shown()
        // asks. The clip is not there yet on return; it arrives once time runs.
        return std::dynamic_pointer_cast<AnimationOverlay>(scene->popupManager->activePopup());
    }

    static constexpr const char* CLIP = "Tutorial_1";
    // The process id keeps test processes that run side by side out of each other's folders.
    // Within one process the folder is made and removed again for each test.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zu_anim_" + std::to_string(::getpid()));
};

TEST_F(AnimationOverlayTest, ItPlaysItsClipRunsNoShowCallbackAndLeavesWithNothing) {
    int own = plays("computer");
    auto overlay = queue(CLIP);
    ASSERT_TRUE(overlay);
    bool showCalled = false;
    // Set only to prove that this kind of overlay does not call it.
    overlay->onShowCallback = [&] { showCalled = true; };
    harness.run(0.1);
    ASSERT_TRUE(overlay->clip());
    EXPECT_TRUE(overlay->clip()->isPlaying());
    EXPECT_FALSE(overlay->clip()->loop());
    EXPECT_DOUBLE_EQ(overlay->clip()->scaleX(), AnimationOverlay::CLIP_SCALE);
    harness.run(1);
    EXPECT_EQ(plays("computer"), own + 1);
    // 3.1 s in all, by which time the overlay has gone by itself and has disposed of its bundle
    // and clip.
    harness.run(2);
    EXPECT_FALSE(showCalled);
    EXPECT_TRUE(overlay->isDisposed());
    EXPECT_TRUE(overlay->animationBundle()->isDisposed());
    EXPECT_TRUE(overlay->clip()->isDisposed());
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationOverlayTest, AnAnimationThatArrivesAfterTheHideIsDropped) {
    auto overlay = queue(CLIP);
    overlay->hide(true);  // before the bundle has been read
    harness.run(0.1);
    // Neither bundle nor clip may be attached to an overlay that is already hiding, as they would
    // have no one to show them. The completion still runs once.
    EXPECT_FALSE(overlay->clip());
    EXPECT_FALSE(overlay->animationBundle());
    harness.run(0.5);
    EXPECT_TRUE(overlay->isDisposed());
    EXPECT_EQ(completions, 1);

    // And one whose overlay was torn down meanwhile.
    auto gone = queue(CLIP);
    scene->removeFromParent(true);
    harness.run(0.2);
    EXPECT_FALSE(gone->clip());
}

TEST_F(AnimationOverlayTest, AMissingBundleIsLoggedAndTheOverlayStillHidesByItself) {
    // Has to exist before the load fails, or the message would go by unseen.
    test::LogCapture log;
    auto overlay = queue("Nowhere");
    harness.run(0.2);
    EXPECT_FALSE(overlay->clip());
    EXPECT_TRUE(log.contains("Animation assets/animations/Nowhere/etc1 could not be read"));
    // 2.9 s in all. The failed load holds nothing up: the overlay hides, the callback runs and the
    // pause ends.
    harness.run(2.7);
    EXPECT_TRUE(overlay->isDisposed());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(scene->paused);
}

}  // namespace
