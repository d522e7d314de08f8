/*
 * Drives a scene's dialog and overlay queues with probe items and checks the order of showing,
 * completion, pausing and resuming. The probes write their hooks to one shared journal and stay up
 * until the test hides them, so whole sequences can be compared. Queueing and hiding take effect
 * inside the call itself; time is run only where clocks or queued actions are involved. A test may
 * end the scene early if it also resets the pointer.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/view/SceneHarness.h"
#include "view/popups/Popup.h"
#include "view/popups/PopupManagerObject.h"

using namespace zu;

namespace {

// An item that journals its hooks and hides only when the test says so.
class ProbePopup : public Popup {
  public:
    ProbePopup(const std::shared_ptr<SceneObject>& scene, std::string id,
               std::vector<std::string>& journal)
        : Popup(scene), id_(std::move(id)), journal_(journal) {}
    // Runs inside onShow, while the queue is still busy showing this item, so a test can queue
    // something from the middle of a showing.
    std::function<void()> whenShown;

  protected:
    void onShow() override {
        journal_.push_back(id_ + " shown");
        if (whenShown) whenShown();
    }
    void onHide() override { journal_.push_back(id_ + " gone"); }

  private:
    std::string id_;
    // Held by reference, so the list must outlive the probe; the fixture passes its own.
    std::vector<std::string>& journal_;
};

class PopupQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { scene = h.enter({}); }
    // Also called by hand between scenarios. It leaves the pointer set, so a hand call has to be
    // followed by SetUp.
    void TearDown() override {
        if (!scene) return;
        scene->removeFromParent();
        scene->dispose();
    }

    // Makes a new probe on each call. A repeated id replaces the map entry, and showing() then no
    // longer knows the first one.
    std::shared_ptr<ProbePopup> item(const std::string& id) {
        auto p = GameObject::create<ProbePopup>(scene, id, journal);
        items[id] = p;
        return p;
    }
    // What a queue shows, "-" for nothing.
    std::string showing(const PopupManagerObject& q) const {
        // Compares pointers, so only items made by item() are recognised. An empty slot matches
        // none of them, as the map holds no null pointers.
        for (auto& [id, p] : items)
            if (q.activePopup() == p) return id;
        return "-";
    }

    test::SceneHarness h;
    SceneObjectPtr scene;
    std::vector<std::string> journal;
    std::map<std::string, std::shared_ptr<ProbePopup>> items;
};

}  // namespace

TEST_F(PopupQueueTest, TheScenePausesWhileEitherQueueShowsAndResumesWhenBothHaveEmptied) {
    // Each step: an operation, then what the dialog and the overlay queue
    // show and whether the scene is paused.
    struct Step {
        // op is a verb, followed by an id where it needs one, such as "dialog a" or "unlock".
        std::string op, dialog, overlay;
        bool paused;
    };
    struct Scenario {
        const char* what;
        std::vector<Step> steps;
    };
    // A lock holds back the queue's next move, not the item on show. In the fifth scenario a hides
    // while locked: nothing shows, yet the scene stays paused until the unlock finds the queue
    // empty. With b waiting, the same unlock shows b and the pause goes on until b hides.
    const Scenario scenarios[] = {
        {"three dialogs one after the other",
         {{"dialog a", "a", "-", true},
          {"dialog b", "a", "-", true},
          {"dialog c", "a", "-", true},
          {"hide a", "b", "-", true},
          {"hide b", "c", "-", true},
          {"hide c", "-", "-", false}}},
        {"an overlay that goes while a dialog shows",
         {{"dialog a", "a", "-", true},
          {"overlay o", "a", "o", true},
          {"hide o", "a", "-", true},
          {"hide a", "-", "-", false}}},
        {"the dialog goes first, the overlay resumes",
         {{"overlay o", "-", "o", true},
          {"dialog a", "a", "o", true},
          {"hide a", "-", "o", true},
          {"hide o", "-", "-", false}}},
        {"a locked queue holds its item without pausing",
         {{"lock", "-", "-", false},
          {"dialog a", "-", "-", false},
          {"unlock", "a", "-", true},
          {"hide a", "-", "-", false}}},
        {"a hide while locked resumes the scene at the unlock",
         {{"dialog a", "a", "-", true},
          {"lock", "a", "-", true},
          {"hide a", "-", "-", true},
          {"unlock", "-", "-", false},
          {"dialog b", "b", "-", true},
          {"hide b", "-", "-", false}}},
        {"a hide while locked with an overlay still showing",
         {{"dialog a", "a", "-", true},
          {"overlay o", "a", "o", true},
          {"lock", "a", "o", true},
          {"hide a", "-", "o", true},
          {"unlock", "-", "o", true},
          {"hide o", "-", "-", false}}},
        {"an item waiting at the unlock shows and its hide resumes",
         {{"dialog a", "a", "-", true},
          {"lock", "a", "-", true},
          {"dialog b", "a", "-", true},
          {"hide a", "-", "-", true},
          {"unlock", "b", "-", true},
          {"hide b", "-", "-", false}}},
        {"resume and pause by hand",
         {{"dialog a", "a", "-", true},
          {"resume", "a", "-", false},
          {"pause", "a", "-", true},
          {"hide a", "-", "-", false}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // The old scene is disposed while its probes still exist; the items are dropped after
        // that.
        TearDown();
        items.clear();
        SetUp();
        for (const Step& step : s.steps) {
            std::istringstream words(step.op);
            std::string verb, id;
            words >> verb >> id;
            if (verb == "dialog") scene->popupManager->queuePopup(item(id));
            if (verb == "overlay") scene->overlayManager->queuePopup(item(id));
            // at() throws for an id that no earlier step of the scenario made, so a mistyped table
            // fails at once.
            if (verb == "hide") items.at(id)->hide();
            if (verb == "lock") scene->popupManager->setLocked(true);
            if (verb == "unlock") scene->popupManager->setLocked(false);
            if (verb == "pause") scene->pause();
            if (verb == "resume") scene->resume();
            EXPECT_EQ(showing(*scene->popupManager), step.dialog) << step.op;
            EXPECT_EQ(showing(*scene->overlayManager), step.overlay) << step.op;
            EXPECT_EQ(scene->paused, step.paused) << step.op;
        }
    }
}

TEST_F(PopupQueueTest, ThePausedSceneClockStandsStillAndTheParticleClockRunsOn) {
    int gameplay = 0, particles = 0;
    scene->animate->clock()->delayCall([&] { ++gameplay; }, 0.5);
    scene->particlesAnimate->clock()->delayCall([&] { ++particles; }, 0.5);
    auto a = item("a");
    scene->popupManager->queuePopup(a);
    h.run(1);
    EXPECT_EQ(gameplay, 0);
    EXPECT_EQ(particles, 1);
    a->hide();
    // None of the paused second counted, so the gameplay delay still has its whole 0.5 s to run.
    h.run(0.6);
    EXPECT_EQ(gameplay, 1);
}

TEST_F(PopupQueueTest, TheNextItemShowsInsideTheHideAfterTheCompletionAndBeforeAnyEmptyCallback) {
    int empties = 0;
    // The queue's own callback resumes the scene, so the replacement keeps a copy and calls it;
    // otherwise the last check would find the scene paused.
    auto resume = scene->popupManager->onQueueEmptyCallback;
    scene->popupManager->onQueueEmptyCallback = [&, resume] {
        ++empties;
        journal.push_back("empty");
        resume();
    };
    auto a = item("a");
    auto b = item("b");
    auto c = item("c");
    // a's completion queues b; b's show queues c, which must wait for b.
    b->whenShown = [&] {
        // b is already active when its show hook runs, so c joins the waiting list.
        scene->popupManager->queuePopup(c, [&] { journal.push_back("c done"); });
    };
    scene->popupManager->queuePopup(a, [&] {
        journal.push_back("a done");
        scene->popupManager->queuePopup(
            b, [&] { journal.push_back("b done"); }, [&] { journal.push_back("b show callback"); });
    });
    // This one call hides a, runs the completion that queues b, and shows b before it returns. Had
    // the queue judged itself empty before the completion, "empty" would be journaled twice.
    a->hide();
    EXPECT_EQ(scene->popupManager->activePopup(), b);
    b->hide();
    c->hide();
    EXPECT_EQ(journal, (std::vector<std::string>{"a shown", "a gone", "a done", "b shown",
                                                 "b show callback", "b gone", "b done", "c shown",
                                                 "c gone", "c done", "empty"}));
    EXPECT_EQ(empties, 1);
    EXPECT_FALSE(scene->paused);
}

TEST_F(PopupQueueTest, AnItemHidesOnceAndTheQueueMovesOnOnce) {
    auto a = item("a");
    auto b = item("b");
    auto c = item("c");
    int done = 0;
    scene->popupManager->queuePopup(a, [&] { ++done; });
    scene->popupManager->queuePopup(b);
    scene->popupManager->queuePopup(c);
    // However often a's callback runs, it counts once: b shows, c waits.
    Popup::Callback callback = a->onHideCallback;
    a->hide();
    a->hide();
    // The copy was taken while a showed and stands for a late call, made when b is already active.
    // If each of the three calls moved the queue on, b and c would be gone too.
    callback();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scene->popupManager->activePopup(), b);
    ASSERT_EQ(scene->popupManager->queue().size(), 1u);
    EXPECT_EQ(scene->popupManager->queue().front(), c);
    EXPECT_THROW(scene->popupManager->queuePopup(nullptr), std::invalid_argument);
}

// A pooled dialog asked for twice, or any item queued again while it waits
// or shows: the first queueing stands, callbacks and place alike.
TEST_F(PopupQueueTest, AnItemThatWaitsOrShowsIsNotQueuedAgain) {
    auto a = item("a");
    auto b = item("b");
    std::vector<std::string> done;
    int empties = 0;
    auto resume = scene->popupManager->onQueueEmptyCallback;
    scene->popupManager->onQueueEmptyCallback = [&, resume] {
        ++empties;
        resume();
    };
    scene->popupManager->queuePopup(a, [&] { done.push_back("a"); });
    scene->popupManager->queuePopup(a, [&] { done.push_back("a again"); });  // showing
    scene->popupManager->queuePopup(b, [&] { done.push_back("b"); });
    scene->popupManager->queuePopup(b, [&] { done.push_back("b again"); });  // waiting
    // queue() leaves out the item on show, so 1 means that b went in once and a not at all.
    ASSERT_EQ(scene->popupManager->queue().size(), 1u);
    a->hide();
    EXPECT_EQ(scene->popupManager->activePopup(), b);
    b->hide();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a shown", "a gone", "b shown", "b gone"}));
    EXPECT_TRUE(scene->popupManager->queueEmpty());
    EXPECT_EQ(empties, 1);
    EXPECT_FALSE(scene->paused);
    // Gone, it can be queued again.
    scene->popupManager->queuePopup(a, [&] { done.push_back("a later"); });
    EXPECT_EQ(scene->popupManager->activePopup(), a);
    a->hide();
    EXPECT_EQ(done.back(), "a later");
    EXPECT_FALSE(scene->paused);
}

TEST_F(PopupQueueTest, AQueuedActionRunsInOrderAndHoldsTheQueueForATenthOfASecond) {
    auto a = item("a");
    std::vector<std::string> order;
    scene->popupManager->queuePopup(a, [&] { order.push_back("a"); });
    scene->popupManager->queueAction([&] { order.push_back("action"); });
    // The action stands behind a, and time alone does not start it; its delay begins when a has
    // gone.
    h.run(0.5);
    EXPECT_TRUE(order.empty());
    a->hide();
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(scene->paused);
    // At 0.05 s the action is still held. At 0.15 s the tenth of a second is over, the action has
    // run and the emptied queue has resumed the scene.
    h.run(0.05);
    EXPECT_EQ(order.size(), 1u);
    h.run(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "action"}));
    EXPECT_FALSE(scene->paused);
    EXPECT_TRUE(scene->popupManager->queueEmpty());
}

TEST_F(PopupQueueTest, AnActionPendingWhenTheSceneEndsNeverRuns) {
    int ran = 0;
    scene->popupManager->queueAction([&] { ++ran; });
    // The action's delay is a timer in a static count, so this also needs earlier tests to have
    // left none pending.
    EXPECT_EQ(Timers::pending(), 1u);
    scene->dispose();
    // Makes TearDown skip the scene that is already disposed.
    scene.reset();
    EXPECT_EQ(Timers::pending(), 0u);
    h.run(0.5);
    EXPECT_EQ(ran, 0);
}
