#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/RootFixture.h"
#include "game/app/PlainSceneObject.h"
#include "game/domino/DominoMapSceneObject.h"
#include "game/domino/UIPopup_Lives.h"
#include "game/domino/UIPopup_UpgradeLives.h"
#include "services/sdk/AdsSdk.h"
#include "view/popups/UIPopup_Message.h"

using namespace zu;
using namespace zu::test;
using Outcome = AdsSdk::Outcome;

namespace {

// Videos that answer when the test says so.
class HeldAds : public AdsSdk {
  public:
    bool isRewardedReady() override { return ready; }
    // Nothing is answered here: the callback is only stored, so a test can look at the state while
    // the video plays. A second show would replace the first callback, which is why the tests also
    // count the shows.
    void showRewarded(Done done) override {
        ++shows;
        pending = std::move(done);
    }
    void answer(Outcome outcome) {
        auto done = std::move(pending);
        // Cleared before the call, because a moved-from callback need not test as empty. A second
        // answer then does nothing, and a callback that shows another video keeps its new pending
        // entry.
        pending = nullptr;
        if (done) done(outcome, "coins", 1);
    }
    bool ready = true;
    int shows = 0;
    Done pending;
};

// A puzzle scene as far as the popup can tell: its display name and model.
class PuzzleHost : public PlainSceneObject {
  public:
    PuzzleHost(std::shared_ptr<DisplayObjectContainer> root, std::vector<std::string> folders,
               ModelClass model, Scene::LoadedCallback loaded, SceneData defs)
        : PlainSceneObject(std::move(root), std::move(folders), std::move(model), std::move(loaded),
                           std::move(defs), "dominoGame") {}

  protected:
    void construct() override {
        PlainSceneObject::construct();
        setName(UIPopup_Lives::PUZZLE_SCENE);
    }
};

// The popup on the world map, entered with no lives left, over videos the
// test answers.
class LivesPopupTest : public RootFixture {
  protected:
    void SetUp() override {
        RootFixture::SetUp();
        ads = std::make_shared<HeldAds>();
        Backends backends = Backends::offline(Settings());
        // Only the ads are swapped; the other services stay the offline ones. The fixture keeps
        // its own pointer to the same object to answer through.
        backends.ads = ads;
        Backends::install(backends);
    }
    void enterMapWithoutLives(int maxLives = 1) {
        start();
        // The lives are set before the map is requested, so the scene already finds the player at
        // zero when it enters.
        MyPlayer::getInstance()->setMaxLives(maxLives);
        MyPlayer::getInstance()->setLives(0);
        request("dominoMap");
        waitForScene("dominoMap");
        scene = root->scene();
        harness.run(2.6);  // offered 2 s after entry, then it drops in
        popup = std::dynamic_pointer_cast<UIPopup_Lives>(scene->popupManager->activePopup());
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->isShown());
    }
    void tap(const std::shared_ptr<UICustomButton>& button) {
        harness.stage.fingers.tapObject(*button);
    }
    // Null when no popup is active or the active one is of another class, so it also tells whether
    // the message has had its turn in the queue.
    std::shared_ptr<UIPopup_Message> message() const {
        return std::dynamic_pointer_cast<UIPopup_Message>(scene->popupManager->activePopup());
    }
    // The parameters follow "params " directly and must match as written, key order included:
    // {"game":"dominoGame"} does not match an entry that begins with "level".
    bool logged(const std::string& event, const std::string& params) const {
        return log.contains("Firebase log: '" + event + "', params " + params);
    }

    std::shared_ptr<HeldAds> ads;
    SceneObjectPtr scene;
    std::shared_ptr<UIPopup_Lives> popup;
};

TEST_F(LivesPopupTest, ItOffersTheLivesMissingToTheMaximumAndHasNoCloseButton) {
    struct Case {
        int lives, maxLives, offered;
    };
    // The offer is the maximum less the lives held: 1 of 3 offers 2, and a full 3 of 3 offers 0.
    for (const Case& c : {Case{0, 1, 1}, Case{0, 3, 3}, Case{1, 3, 2}, Case{3, 3, 0}})
        EXPECT_EQ(UIPopup_Lives::livesOffered(c.lives, c.maxLives), c.offered)
            << c.lives << "/" << c.maxLives;

    enterMapWithoutLives();
    EXPECT_EQ(popup->maxExtra, 1);
    EXPECT_EQ(popup->name(), "lives");
    EXPECT_FALSE(popup->closeButton()->visible());
    EXPECT_TRUE(popup->buyButton()->shining());
    EXPECT_TRUE(logged("out_of_lives", R"({"game":"dominoGame"})")) << "no level on the map";
}

TEST_F(LivesPopupTest, AGrantedVideoGivesTheLivesThroughTheRewardOverlayAndSaves) {
    enterMapWithoutLives();
    tap(popup->buyButton());
    EXPECT_EQ(ads->shows, 1);
    ASSERT_TRUE(popup->videoPending());
    // While the video plays the popup stays, and its buttons take no taps.
    EXPECT_FALSE(popup->buyButton()->touchable());
    EXPECT_FALSE(popup->replayButton()->touchable());
    tap(popup->buyButton());
    tap(popup->replayButton());
    harness.run(0.5);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(root->sceneKey(), "dominoMap");
    EXPECT_TRUE(popup->visible());

    // Taken just before the answer, so the later comparison counts only saves made from the grant
    // onwards. The local hides the method of the same name, hence the this-> in both places.
    const int saves = this->saves();
    ads->answer(Outcome::Granted);
    EXPECT_FALSE(popup->visible()) << "gone from the screen at once";
    EXPECT_EQ(popup->parent(), nullptr);
    ASSERT_TRUE(scene->overlayManager->activePopup()) << "Rewards claimed!";
    // The grant itself credits nothing yet: the life arrives while the overlay plays, within the
    // 1.1 s run below.
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 0);
    harness.run(1.1);
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 1) << "credited as the overlay's content is in";
    EXPECT_GT(this->saves(), saves);
    EXPECT_TRUE(popup->isDisposed()) << "disposed once its slide has run out";
    // The offer to raise the maximum follows the granted video.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<UIPopup_UpgradeLives>(scene->popupManager->activePopup()));
    harness.run(3.0);
    EXPECT_FALSE(scene->overlayManager->activePopup());
    EXPECT_TRUE(scene->paused) << "until the offer is closed";
}

TEST_F(LivesPopupTest, ADeclinedOrMissingVideoShowsTheFailureAndTheMapStays) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "declined" : "unavailable");
        ads->shows = 0;
        enterMapWithoutLives();
        // Changed only once the popup is up: the second pass enters the map with videos still
        // ready and loses them just before the tap.
        ads->ready = ready;
        tap(popup->buyButton());
        // Without a ready video no show is expected, so there is no callback to answer.
        if (ready) ads->answer(Outcome::Declined);
        EXPECT_EQ(ads->shows, ready ? 1 : 0);
        harness.run(1.5);
        auto shown = message();
        ASSERT_TRUE(shown) << "\"Ooops\" once the lives popup has gone";
        EXPECT_TRUE(popup->isDisposed());
        EXPECT_FALSE(scene->overlayManager->activePopup()) << "no reward";
        shown->hide(true);
        harness.run(2.0);
        EXPECT_EQ(root->sceneKey(), "dominoMap");
        EXPECT_EQ(MyPlayer::getInstance()->lives(), 0);
        // The root is disposed while the singletons still exist, and only then are they reset, so
        // the next pass can start a new root.
        root->dispose();
        root.reset();
        reset();
    }
}

TEST_F(LivesPopupTest, AnOutcomeThatArrivesAfterTheMapHasGoneIsDropped) {
    enterMapWithoutLives();
    tap(popup->buyButton());
    std::weak_ptr<UIPopup_Lives> weakPopup = popup;
    // The fixture lets go of its own references, so the test does not keep the popup or the map
    // alive past the scene change.
    popup.reset();
    scene.reset();
    request("dominoMenu");
    waitForScene("dominoMenu");
    harness.run(0.5);
    // Proves the callback is still held, so the grant below really is delivered late and the
    // unchanged lives mean it was ignored.
    ASSERT_TRUE(ads->pending);
    ads->answer(Outcome::Granted);
    harness.run(2.0);
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 0);
    EXPECT_FALSE(root->scene()->overlayManager->activePopup());
    EXPECT_FALSE(root->scene()->popupManager->activePopup());
    EXPECT_EQ(root->sceneKey(), "dominoMenu");
}

TEST_F(LivesPopupTest, ReplayLeavesForTheMenuAndIsLoggedOnlyInATournament) {
    for (int world : {0, 1}) {
        SCOPED_TRACE(world);
        enterMapWithoutLives();
        // World 0 is practice and 1 the tournament; the choice is made after the map is entered
        // and before the tap that reads it.
        MyPlayer::getInstance()->setSelectedWorld(world);
        tap(popup->replayButton());
        EXPECT_FALSE(popup->visible());
        waitForScene("dominoMenu");
        EXPECT_EQ(logged("dead_before_timer", R"({"game":"dominoGame"})"), world == 1);
        EXPECT_EQ(ads->shows, 0);
        root->dispose();
        root.reset();
        reset();
        // Each pass must search only its own entries: with world 1 listed first, its event would
        // otherwise be found in the pass for world 0.
        log.clear();
    }
}

TEST_F(LivesPopupTest, OnThePuzzleAFailedVideoFadesToTheMenuWhenTheMessageCloses) {
    // Puts the light host in under the puzzle's class name, so requesting "dominoGame" builds it
    // in place of the real scene.
    GameSprite::viewClasses().add(
        "game.gameobject.domino.DominoSceneObject",
        [](std::shared_ptr<DisplayObjectContainer> root, std::vector<std::string> folders,
           SceneObject::ModelClass model, Scene::LoadedCallback loaded,
           SceneData defs) -> SceneObjectPtr {
            return GameObject::create<PuzzleHost>(std::move(root), std::move(folders),
                                                  std::move(model), std::move(loaded),
                                                  std::move(defs));
        });
    start();
    // The puzzle is played from its menu, which loads the catalogue.
    request("dominoMenu");
    waitForScene("dominoMenu");
    request("dominoGame");
    waitForScene("dominoGame");
    scene = root->scene();
    ASSERT_EQ(scene->name(), "DominoScene");
    // The test queues the popup itself here, whereas on the map the scene offers it.
    popup = GameObject::create<UIPopup_Lives>(scene);
    scene->popupManager->queuePopup(popup);
    harness.run(1.0);
    ASSERT_TRUE(popup->isShown());
    // On the puzzle the event carries the level as well, 0 here, which the map's entry leaves out.
    EXPECT_TRUE(logged("out_of_lives", R"({"level":0,"game":"dominoGame"})"));

    tap(popup->buyButton());
    ads->answer(Outcome::Declined);
    harness.run(1.5);
    auto shown = message();
    ASSERT_TRUE(shown);
    // Its close button closes it as its OK does.
    harness.stage.fingers.tapObject(*shown->closeButton());
    // Shortly after the close the puzzle is still the current scene; the menu comes only later,
    // which the wait below covers.
    harness.run(0.3);
    EXPECT_EQ(root->sceneKey(), "dominoGame");
    waitForScene("dominoMenu");
}

}  // namespace
