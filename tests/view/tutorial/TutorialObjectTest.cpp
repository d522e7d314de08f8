/*
 * Exercises tutorial popups from the request to their disposal. A request goes to the Tutorial
 * singleton, which passes it to the listening view; the view queues a popup and the id is recorded
 * as seen in the game database. The popup reads its animation bundle in a later frame, starts the
 * clip once the panel has arrived and frees both when it closes. Other tests cover a tutorial
 * waiting behind a dialog, bundles that cannot be used, and the path on which a bundle is looked
 * up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/domino/level/Levels.h"
#include "platform/runtime/TextureVariant.h"
#include "support/base/LogCapture.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/popups/UIPopup_Message.h"
#include "view/tutorial/TutorialObject.h"

using namespace zu;

namespace {

constexpr const char* CLIP = "Tutorial_1";

// A game's tutorial view as the puzzle's works: the request's id is the
// key, and every id shows the same clip.
class GameTutorials : public TutorialObject {
  public:
    using TutorialObject::TutorialObject;
    // The popup is kept in last so that a test can reach it while it still waits in the queue,
    // where active() would not find it.
    void onTutorialMessage(const RecordPtr& request) override {
        last = showTutorial(request->get("id").toString(), animation, "domino", caption);
    }
    std::string animation = CLIP;
    std::string caption = "Drag a tile into the empty slot";
    std::shared_ptr<UIPopup_Tutorial> last;
};

class TutorialObjectTest : public ::testing::Test {
  protected:
    std::shared_ptr<GameTutorials> tutorials() { return GameObject::create<GameTutorials>(scene); }
    // Goes through the singleton and not straight to the view, so the filter for tutorials already
    // seen takes part.
    static void request(const std::string& id) { Tutorial::getInstance()->sendModelMessage(id); }
    // Null when there is no active popup or when it is of another type.
    std::shared_ptr<UIPopup_Tutorial> active() const {
        return std::dynamic_pointer_cast<UIPopup_Tutorial>(scene->popupManager->activePopup());
    }

    test::EngineModels models{"tutorials"};
    test::SceneFonts fonts;
    test::SceneHarness harness;
    SceneObjectPtr scene =
        harness.enter({test::SceneHarness::UI_CORE, "assets/common/ui/core_icons/etc1"});
};

TEST_F(TutorialObjectTest, ATutorialShowsOncePerSaveAndIsRecordedWhenQueued) {
    auto view = tutorials();
    EXPECT_EQ(view->parent(), scene.get());
    request("start");
    request("start");  // in the same frame: already filtered out
    ASSERT_TRUE(active());
    EXPECT_TRUE(scene->popupManager->queue().empty());
    EXPECT_TRUE(Tutorial::getInstance()->wasTutorial("start"));
    EXPECT_EQ(Tutorial::getInstance()->getVar("start").asString(), "1");

    // The panel needs time to arrive before its button is tapped.
    harness.run(1.2);
    harness.stage.fingers.tapObject(*view->last->playButton());
    harness.run(0.6);
    EXPECT_FALSE(active());
    EXPECT_FALSE(scene->paused);

    request("start");
    EXPECT_FALSE(active());

    // After a restart that followed a save, still seen.
    GameDatabase::getInstance()->save(false);
    models.restart();
    GameDatabase::getInstance()->load([] {});
    auto again = tutorials();
    request("start");
    EXPECT_FALSE(active());
    // An id not seen before still opens its tutorial, so the filter works by id and does not block
    // everything after a restart.
    request("bomb");
    EXPECT_TRUE(active());
}

TEST_F(TutorialObjectTest, TheClipStartsWhenThePanelHasArrivedAndGoesWithThePopup) {
    auto view = tutorials();
    request("start");
    auto popup = active();
    EXPECT_TRUE(scene->paused);
    harness.run(0.05);  // the bundle is read in a later frame
    ASSERT_TRUE(popup->clip());
    EXPECT_FALSE(popup->clip()->isPlaying());
    EXPECT_DOUBLE_EQ(popup->clip()->fps(), UIPopup_Tutorial::FPS);
    ASSERT_TRUE(popup->gradient());
    EXPECT_EQ(popup->gradient()->vertexColor(0), UIPopup_Tutorial::TOP_COLOR);
    EXPECT_EQ(popup->gradient()->vertexColor(3), UIPopup_Tutorial::BOTTOM_COLOR);
    // Now at 0.85 s the clip is loaded but stands still; at 1.0 s it plays. The start therefore
    // depends on the panel's arrival and not on the bundle being ready.
    harness.run(0.8);
    EXPECT_FALSE(popup->clip()->isPlaying());
    harness.run(0.15);
    EXPECT_TRUE(popup->clip()->isPlaying());
    EXPECT_TRUE(popup->caption());

    // The transparent close button closes it too, with the slide.
    EXPECT_DOUBLE_EQ(popup->closeButton()->alpha(), 0);
    harness.stage.fingers.tapObject(*popup->closeButton());
    // After 0.2 s the panel is still sliding out and the popup is intact; by 0.7 s it is disposed,
    // together with its clip and bundle.
    harness.run(0.2);
    EXPECT_FALSE(popup->isDisposed());
    harness.run(0.5);
    EXPECT_TRUE(popup->isDisposed());
    EXPECT_TRUE(popup->clip()->isDisposed());
    EXPECT_TRUE(popup->bundle()->isDisposed());
    EXPECT_FALSE(scene->paused);
}

TEST_F(TutorialObjectTest, ThePlayButtonTakesTheColourOfTheCurrentMapGroup) {
    // The index has to be set before the popup is created, because the button already has its tint
    // without the popup being queued.
    Levels::getInstance()->setMapGroupIndex(1);
    auto popup = GameObject::create<UIPopup_Tutorial>(scene, CLIP, "domino");
    ColorTransform tint = popup->playButton()->backgroundImage()->colorTransform();
    // The expected colour is 39, 121, 209 in bytes, divided by 255 to match the tint's range from
    // 0 to 1.
    EXPECT_NEAR(tint.r, 39.0 / 255, 1e-6);
    EXPECT_NEAR(tint.g, 121.0 / 255, 1e-6);
    EXPECT_NEAR(tint.b, 209.0 / 255, 1e-6);
    EXPECT_TRUE(popup->playButton()->shining());
}

TEST_F(TutorialObjectTest, ATutorialQueuedBehindADialogWaitsWithItsFlagSetAtOnce) {
    auto view = tutorials();
    // Has to be emptied before the request, since the view reads the caption while handling it.
    view->caption = "";
    auto message =
        GameObject::create<UIPopup_Message>(scene, nullptr, "Hello", "OK", UIPopup::Color{});
    scene->popupManager->queuePopup(message);
    request("zoom");
    // The flag is set on queueing, not on showing, so a second request during the wait would be
    // filtered out.
    EXPECT_TRUE(Tutorial::getInstance()->wasTutorial("zoom"));
    // The queue counts what is waiting; the message on show is not part of it.
    EXPECT_EQ(scene->popupManager->queue().size(), 1u);
    EXPECT_FALSE(view->last->caption());  // an empty caption makes no label
    harness.run(1);
    message->hide(true);
    harness.run(0.6);
    EXPECT_EQ(active(), view->last);
}

// A bundle that is not there, one that is no zip, and one without the
// timeline: each shows the panel without a clip, logs why, and the queue
// goes on once the player closes it.
TEST_F(TutorialObjectTest, AMissingOrBrokenBundleShowsThePanelWithoutTheClip) {
    // The process id in the name keeps test runs at the same time out of each other's folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zu_tut_" + std::to_string(::getpid()));
    auto folder = [&](const std::string& name) {
        auto f = root / "assets/games/domino/animations" / name / "etc1";
        std::filesystem::create_directories(f);
        return f;
    };
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a popup reads the file.
    std::ofstream(folder("Broken") / "Broken.zip") << "not a zip";
    // A readable zip under another name: it opens, but its content still belongs to Tutorial_2.
    std::filesystem::copy_file(std::filesystem::path(ZU_BUILD_DIR) /
                                   "assets/games/domino/animations/Tutorial_2/etc1/Tutorial_2.zip",
                               folder("Renamed") / "Renamed.zip");
    // Changed only here, after the fixture has loaded the scene's own assets from the former root.
    AssetStore::setDefaultRoot(root.string());

    auto view = tutorials();
    int afterwards = 0;
    scene->popupManager->queueAction([&] { ++afterwards; });
    for (const char* name : {"Nowhere", "Broken", "Renamed"}) {
        // A new capture for each bundle, so the log line of one cannot satisfy the check of the
        // next.
        test::LogCapture log;
        view->animation = name;
        // Each round needs an id of its own; with a repeated one the filter would drop the second
        // and third request.
        request(std::string("id_") + name);
        auto popup = view->last;
        harness.run(1);
        EXPECT_TRUE(popup->isShown()) << name;
        EXPECT_FALSE(popup->clip()) << name;
        EXPECT_TRUE(log.contains("showing the tutorial without it")) << name;
        harness.stage.fingers.tapObject(*popup->playButton());
        harness.run(0.6);
        EXPECT_TRUE(popup->isDisposed()) << name;
    }
    harness.run(0.2);
    EXPECT_EQ(afterwards, 1);
    EXPECT_FALSE(scene->paused);
    std::filesystem::remove_all(root);
}

TEST(UIPopup_TutorialPath, BundlesLieInTheGamesFolderUnderTheChosenTextureVariant) {
    EXPECT_EQ(UIPopup_Tutorial::bundlePath("domino", "Tutorial_zoom"),
              "assets/games/domino/animations/Tutorial_zoom/etc1");
    TextureVariant::set(TextureVariant::ETC2);
    EXPECT_EQ(UIPopup_Tutorial::bundlePath("lumberjack", "Tutorial_lumberjack"),
              "assets/games/lumberjack/animations/Tutorial_lumberjack/etc2");
    // The variant is a global setting, so it is set back for the tests that follow.
    TextureVariant::set(TextureVariant::ETC1);
}

TEST_F(TutorialObjectTest, OnlyTheTwoMessagesOfTheFlagsAreKnown) {
    auto view = tutorials();
    Tutorial::getInstance()->setVar("locks", "1");  // "setData": nothing happens
    EXPECT_FALSE(active());
    EXPECT_THROW(Tutorial::getInstance()->sendViewMessage("tick"), std::runtime_error);

    // The base view only traces requests.
    auto plain = GameObject::create<TutorialObject>(scene);
    // The other view listens to the same singleton and would open a popup for the request, so it
    // is removed and only the base view remains.
    view->removeFromParent(true);
    request("bonus");
    EXPECT_FALSE(active());
    // Recording belongs to the showing of a tutorial, so a request that is merely traced leaves
    // its id unseen.
    EXPECT_FALSE(Tutorial::getInstance()->wasTutorial("bonus"));
}

}  // namespace
