/*
 * Plays dialogs on a stage: they go through the scene's popup queue, slide as time is run, and are
 * closed by taps or direct hides. The checks cover when actions, completions and the next popup
 * come, what is left after disposal, and where panel, header and body end up. The run times rest
 * on three figures: a dialog arrives between 0.85 and 0.95 s after queueing, a button's tap lands
 * after 75 ms, and a slide out takes 0.5 s. So 0.7 s carries a tap through to a completed hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/view/PictureCheck.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup.h"
#include "view/popups/UIPopup_Dialog.h"
#include "view/popups/UIPopup_Message.h"
#include "view/widgets/UILabel.h"

using namespace zu;

namespace {

// A plain dialog that counts its hides and can dispose itself in onHide, as
// the dialogs that are not kept do.
class CountingPopup : public UIPopup {
  public:
    CountingPopup(const std::shared_ptr<SceneObject>& scene, bool disposeOnHide = false)
        : UIPopup(scene, "Body text"), disposeOnHide_(disposeOnHide) {}
    // Counts onHide calls, which also come for hides of a popup that is not showing, so it can run
    // ahead of the queue's completions.
    int hides = 0;

  protected:
    void onHide() override {
        ++hides;
        if (!disposeOnHide_) return;
        // Happens inside the hide, before the queue runs its completion, so the queue has to go on
        // from an item that is already disposed.
        removeFromParent();
        dispose();
    }

  private:
    bool disposeOnHide_;
};

// A dialog whose panel holds a picture beyond its art by the given amounts
// on each side (negative: inside), as a pushed-aside clip, a text box taller
// than its text or a notice wider than the panel do.
class OverhangingPopup : public UIPopup {
  public:
    struct Overhang {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    OverhangingPopup(const std::shared_ptr<SceneObject>& scene, Overhang overhang)
        : UIPopup(scene, "Body text"), overhang_(overhang) {}

  protected:
    void init() override {
        // The base init builds the panel and the art measured below, so it has to run first.
        UIPopup::init();
        Rectangle art = _popup->baseContainer()->getBounds(_popup.get());
        // With {0, 80, 0, -200} the picture is 120 less in height than the art: it starts 80 above
        // it and stops 200 short of its bottom edge.
        auto picture = Quad::create(art.width + overhang_.left + overhang_.right,
                                    art.height + overhang_.top + overhang_.bottom, 0x3366AA);
        picture->setPosition(art.x - overhang_.left, art.y - overhang_.top);
        _popup->addChild(picture);
    }

  private:
    Overhang overhang_;
};

class UIPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = h.enter();
        ASSERT_TRUE(scene->stage());
    }
    // The mid-slide part of the scene-end test leaves the pointer set after disposing, so dispose
    // runs a second time here and has to bear that.
    void TearDown() override {
        if (!scene) return;
        scene->removeFromParent();
        scene->dispose();
    }

    // Builds the dialog without queueing it. With an empty onNo the No button does nothing but
    // hide.
    std::shared_ptr<UIPopup_Dialog> dialog(std::function<void()> onYes,
                                           std::function<void()> onNo = {}) {
        return GameObject::create<UIPopup_Dialog>(
            scene, GameObject::create<UILabel>(0, 0, "Sure?"), "Question", "Yes", "No",
            UIPopup::Color{0.2, 0.6, 1}, std::move(onYes), std::move(onNo));
    }
    // The touch goes through the stage, so a dialog that covers its own button gets it instead. A
    // button acts only 75 ms later, so callers run time before they look for a result.
    void tap(const DisplayObject& button) { h.stage.fingers.tapObject(button); }

    test::SceneHarness h;
    SceneObjectPtr scene;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(UIPopupTest, ADialogDarkensFirstAndCallsBackWhenItsPanelHasArrived) {
    auto d = dialog([] {});
    // Read before the showing, which first moves the panel far above this place.
    double rest = d->panel()->y();
    EXPECT_FALSE(d->visible());
    EXPECT_EQ(d->alpha(), 0);
    EXPECT_EQ(d->name(), "dialog");
    bool shown = false;
    scene->popupManager->queuePopup(d, {}, [&] { shown = true; });
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(d->panel()->y(), -1600);
    h.run(0.5);
    EXPECT_DOUBLE_EQ(d->alpha(), 1);  // the backdrop is fully dark
    EXPECT_LT(d->panel()->y(), rest);
    // The callback waits for the panel, not for the backdrop: still silent at 0.85 s, it has come
    // by 0.95 s.
    h.run(0.35);
    EXPECT_FALSE(shown);
    h.run(0.1);
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(d->panel()->y(), rest);
}

TEST_F(UIPopupTest, YesRunsItsActionOnceWhenTheDialogHasGoneAndBeforeTheNextPopup) {
    auto message =
        GameObject::create<UIPopup_Message>(scene, nullptr, "Done", "OK", UIPopup::Color{1, 1, 1});
    std::shared_ptr<UIPopup_Dialog> d;
    // The action needs d, which is not set until this call returns, so d is declared first and
    // captured by reference; a copy would be null.
    d = dialog([&] {
        // Queued from the action: it waits for the dialog's own completion.
        scene->popupManager->queuePopup(
            message, [&] { journal.push_back("message done"); },
            [&] { journal.push_back("message shown"); });
        journal.push_back(scene->popupManager->activePopup() == d ? "yes, dialog still active"
                                                                  : "yes");
    });
    scene->popupManager->queuePopup(d, [&] {
        // Would tell if the message had its turn before this dialog's completion ran.
        journal.push_back(message->isShown() ? "dialog done after message" : "dialog done");
    });
    h.run(1);
    tap(*d->acceptButton());
    // Shorter than the 75 ms a tap needs, so both taps are under way together.
    h.run(0.02);
    tap(*d->acceptButton());  // a second tap before the first has landed
    h.run(0.1);
    EXPECT_TRUE(d->isHiding());
    // Sliding out, the dialog takes a touch on its buttons itself.
    const Rectangle yes = d->acceptButton()->getBounds(nullptr);
    EXPECT_EQ(h.stage.stage->hitTest({yes.x + yes.width / 2, yes.y + yes.height / 2}), d.get());
    tap(*d->acceptButton());
    // Now 0.42 s after the first tap. It landed at 0.075 s, so the slide ends at about 0.575 s and
    // nothing may be heard yet; the next 0.25 s goes past the end.
    h.run(0.3);
    EXPECT_TRUE(journal.empty());  // the slide takes 0.5 s from the tap's landing
    h.run(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"yes, dialog still active", "dialog done"}));
    EXPECT_EQ(scene->popupManager->activePopup(), message);
    EXPECT_FALSE(d->visible());
    h.run(1);
    EXPECT_EQ(journal.back(), "message shown");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "yes, dialog still active"), 1);
}

TEST_F(UIPopupTest, NoAndCloseOnlyHideUnlessNoHasAnAction) {
    struct Case {
        const char* what;
        bool withNo;
        bool pressClose;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"No with an action", true, false, {"no", "done"}},
        {"No without one", false, false, {"done"}},
        {"the close button", true, true, {"done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        std::function<void()> onNo;
        if (c.withNo) onNo = [&] { journal.push_back("no"); };
        auto d = dialog([&] { journal.push_back("yes"); }, onNo);
        double rest = d->panel()->y();
        scene->popupManager->queuePopup(d, [&] { journal.push_back("done"); });
        h.run(1);
        // The casts give both branches of the conditional one type to refer to.
        tap(c.pressClose ? static_cast<DisplayObject&>(*d->closeButton())
                         : static_cast<DisplayObject&>(*d->cancelButton()));
        // Falls inside the slide, which lasts from about 0.075 to 0.575 s after the tap.
        h.run(0.3);
        EXPECT_TRUE(journal.empty());  // every one of them slides out
        h.run(0.4);
        EXPECT_EQ(journal, c.heard);
        EXPECT_FALSE(scene->paused);
        EXPECT_DOUBLE_EQ(d->panel()->y(), rest);
    }
}

TEST_F(UIPopupTest, APlainPopupClosesAtOnceAndHidesOncePerShowing) {
    auto p = GameObject::create<CountingPopup>(scene);
    int done = 0;
    scene->popupManager->queuePopup(p, [&] { ++done; });
    h.run(1);
    tap(*p->closeButton());
    h.run(0.1);  // the button's tap lands after 75 ms; the hide is instant
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p->hides, 1);
    EXPECT_FALSE(p->visible());
    // This hide and the next find the popup already gone. Each runs onHide, which takes the count
    // from 1 to 3.
    p->hide();
    p->hide(true);
    h.run(0.6);
    EXPECT_EQ(p->hides, 3);  // onHide runs for every hide of a gone popup...
    EXPECT_EQ(done, 1);      // ...but the queue hears of the one hide only
    scene->popupManager->queuePopup(p, [&] { ++done; });
    h.run(1);
    p->hide(true);
    // The first hide is still sliding out, so this one adds nothing: hides goes from 3 to 4 and
    // done to 2.
    p->hide(true);
    h.run(0.6);
    EXPECT_EQ(p->hides, 4);
    EXPECT_EQ(done, 2);
}

TEST_F(UIPopupTest, APooledDialogShowsAgainAndAnUnknownNameShowsNothing) {
    auto d = dialog([] {});
    d->setName("useHint");
    auto other = GameObject::create<CountingPopup>(scene);
    scene->popupManager->poolPopup(d);
    scene->popupManager->poolPopup(other);
    EXPECT_EQ(d->parent(), scene->popupManager.get());
    EXPECT_EQ(scene->popupManager->getPooledPopup("useHint"), d);
    EXPECT_EQ(scene->popupManager->getPooledPopup("nothing"), nullptr);
    h.run(1);
    double rest = d->panel()->y();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The queue shows the pooled object itself, so the second round would reveal a panel or
        // button left in a bad state by the first hide.
        scene->popupManager->queuePopup(scene->popupManager->getPooledPopup("useHint"));
        h.run(1);
        EXPECT_DOUBLE_EQ(d->panel()->y(), rest);
        tap(*d->closeButton());
        h.run(0.7);
        EXPECT_FALSE(d->visible());
        EXPECT_EQ(d->parent(), scene->popupManager.get());  // kept, not disposed
        EXPECT_FALSE(d->isDisposed());
    }
    // Shown outside the queue, the scene is not paused.
    EXPECT_TRUE(scene->popupManager->showPopup("useHint"));
    EXPECT_FALSE(scene->paused);
    h.run(1);
    EXPECT_TRUE(d->isShown());
    // Pooling and the showing by name may already have run onHide, so only the difference is
    // compared.
    int before = other->hides;
    // An unknown name still hides the pooled popups before the call returns false: d slides away
    // and the other's count goes up by one.
    EXPECT_FALSE(scene->popupManager->showPopup("nothing"));
    h.run(0.6);
    EXPECT_FALSE(d->visible());
    EXPECT_EQ(other->hides, before + 1);
    scene->removeFromParent();
    // The pooled popups are children of the manager and are disposed along with the scene.
    scene->dispose();
    EXPECT_TRUE(d->isDisposed());
    EXPECT_TRUE(other->isDisposed());
    scene.reset();
}

// Shown again while it slides out (a pooled dialog asked for by name hides
// every pooled one first): the hide is over before the new showing begins,
// so the queue that showed it hears of its end and the dialog arrives whole.
TEST_F(UIPopupTest, AShowThatCutsAHideShortFinishesThatHideFirst) {
    // 0.0 cuts the slide at its first instant, 0.3 in the middle of its 0.5 s.
    for (double into : {0.0, 0.3}) {
        SCOPED_TRACE(into);
        // A round ends with its dialog still up outside the queue, so each one gets a scene of its
        // own.
        TearDown();
        SetUp();
        auto d = GameObject::create<CountingPopup>(scene);
        d->setName("useHint");
        scene->popupManager->poolPopup(d);
        // Pooling may itself run onHide, so the later counts start from here.
        const int pooledHides = d->hides;
        h.run(1);
        double rest = d->panel()->y();
        int done = 0;
        scene->popupManager->queuePopup(d, [&] { ++done; });
        h.run(1);
        d->hide(true);
        h.run(into);
        ASSERT_TRUE(d->isHiding());
        // No time is run before the checks that follow: this call itself has to finish the old
        // hide, with onHide, the queue's completion and the resume, and then start the new
        // showing.
        EXPECT_TRUE(scene->popupManager->showPopup("useHint"));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(d->hides, pooledHides + 1);
        // The dialog is up again, but outside the queue, so the queue has no active item and the
        // scene runs.
        EXPECT_FALSE(scene->popupManager->activePopup());
        EXPECT_FALSE(scene->paused);
        EXPECT_FALSE(d->isHiding());
        h.run(1);
        EXPECT_TRUE(d->isShown());
        EXPECT_TRUE(d->visible());
        EXPECT_DOUBLE_EQ(d->alpha(), 1);
        EXPECT_DOUBLE_EQ(d->panel()->y(), rest);
        // The slide that was cut short never lands.
        h.run(1);
        EXPECT_TRUE(d->visible());
        EXPECT_EQ(done, 1);
        EXPECT_EQ(d->hides, pooledHides + 1);
    }
}

TEST_F(UIPopupTest, APopupThatDisposesItselfInItsHideLetsTheQueueGoOn) {
    auto gone = GameObject::create<CountingPopup>(scene, true);
    auto next = GameObject::create<CountingPopup>(scene);
    std::weak_ptr<CountingPopup> weakGone = gone;
    int done = 0;
    scene->popupManager->queuePopup(gone, [&] { ++done; });
    scene->popupManager->queuePopup(next);
    // The test gives up its strong reference, so expired() below shows that the queue and the
    // scene have let go of the popup too.
    gone.reset();
    h.run(1);
    tap(*weakGone.lock()->closeButton());
    h.run(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(weakGone.expired());
    EXPECT_EQ(scene->popupManager->activePopup(), next);
    EXPECT_TRUE(scene->paused);
}

TEST_F(UIPopupTest, ASceneEndedUnderAnOpenDialogLeavesNothingRunning) {
    int yes = 0, done = 0;
    auto d = dialog([&] { ++yes; });
    scene->popupManager->queuePopup(d, [&] { ++done; });
    h.run(1);
    tap(*d->acceptButton());  // its tap lands 75 ms later, after the scene has gone
    // Shows whether a callback or timer still keeps the dialog alive once the scene has gone.
    std::weak_ptr<UIPopup_Dialog> weak = d;
    d.reset();
    scene->removeFromParent();
    scene->dispose();
    scene.reset();
    h.run(1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(weak.expired());

    // The same mid-slide, with the scene's clocks running a tween.
    scene = h.enter();
    auto sliding = dialog([&] { ++yes; });
    scene->popupManager->queuePopup(sliding, [&] { ++done; });
    // A 2 s tween on the clock that runs on under the pause, so it is still in progress when the
    // scene is disposed 0.8 s later.
    scene->particlesAnimate->props(sliding->panel(), {{"alpha", 0.5}}, 2);
    // The panel is still on its way in at 0.6 s, so the hide starts before the arrival, and the
    // scene ends 0.2 s into the 0.5 s slide.
    h.run(0.6);
    sliding->hide(true);
    h.run(0.2);
    scene->dispose();
    h.run(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(yes, 0);
}

TEST_F(UIPopupTest, AMessageSlidesOutFromEitherButtonAndCompletesOnce) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close button" : "its button");
        auto m = GameObject::create<UIPopup_Message>(
            scene, GameObject::create<UILabel>(0, 0, "No video right now."), "Ooops", "OK",
            UIPopup::Color{1, 0.5, 0});
        EXPECT_EQ(m->name(), "message");
        int done = 0;
        scene->popupManager->queuePopup(m, [&] { ++done; });
        h.run(1);
        const DisplayObject& button = close ? static_cast<DisplayObject&>(*m->closeButton())
                                            : static_cast<DisplayObject&>(*m->button());
        tap(button);
        h.run(0.1);
        // By now the first tap has landed and the message is sliding out, so this one must not
        // bring a second completion.
        tap(button);
        h.run(0.3);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(m->visible());
        h.run(0.3);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(m->visible());
        EXPECT_FALSE(scene->paused);
        h.run(1);
        EXPECT_EQ(done, 1);
    }
}

// The backdrop keeps the scene below from the touches while the dialog
// slides out, as it does while the dialog shows; its buttons take none.
TEST_F(UIPopupTest, ATapWhileADialogSlidesOutReachesNeitherTheSceneNorTheDialog) {
    auto p = GameObject::create<CountingPopup>(scene);
    int below = 0;
    // Gives the layer something to be hit, so a touch that got past the backdrop would be counted.
    scene->baseLayer->addChild(Quad::create(1200, 1600, 0x000000));
    scene->baseLayer->addEventListener(Event::TOUCH, [&](Event&) { ++below; });
    int done = 0;
    scene->popupManager->queuePopup(p, [&] { ++done; });
    h.run(1);
    below = 0;
    p->hide(true);
    h.run(0.1);
    ASSERT_TRUE(p->isHiding());
    h.stage.fingers.tap(100, 100);
    tap(*p->closeButton());
    // Longer than the 75 ms a button needs, so a tap that the close button had taken would have
    // landed by now.
    h.run(0.1);
    EXPECT_EQ(below, 0);
    h.run(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p->hides, 1);
    // Gone, the dialog no longer stands in the way; shown again, it takes taps.
    h.stage.fingers.tap(100, 100);
    // One tap can raise several touch events, so the exact number is left open.
    EXPECT_GT(below, 0);
    scene->popupManager->queuePopup(p, [&] { ++done; });
    h.run(1);
    tap(*p->closeButton());
    h.run(0.7);
    EXPECT_EQ(done, 2);
}

TEST_F(UIPopupTest, ThePanelsArtSitsAtTheStagesCentreWhateverThePanelHoldsBeyondIt) {
    const struct {
        const char* name;
        OverhangingPopup::Overhang overhang;
    } cases[] = {
        {"inside the art", {-100, -100, -100, -100}},
        {"wider on both sides", {150, 0, 150, 0}},
        {"taller above only", {0, 80, 0, -200}},
        {"far to the left", {300, 0, -120, 0}},
        {"beyond the right and below", {-50, 0, 200, 120}},
    };
    const Point centre{AlignUtils::stageWidth(scene.get()) / 2,
                       AlignUtils::stageHeight(scene.get()) / 2};
    for (const auto& c : cases) {
        auto popup = GameObject::create<OverhangingPopup>(scene, c.overhang);
        // Arrived, then gone, then shown again: each showing starts from the centre.
        for (int showing = 0; showing < 2; ++showing) {
            bool shown = false;
            scene->popupManager->queuePopup(popup, {}, [&] { shown = true; });
            h.run(1.2);
            ASSERT_TRUE(shown) << c.name;
            // Measures the art, not the panel, whose bounds also take in the picture. With {300,
            // 0, -120, 0} art and picture together reach 300 further left and no further right, so
            // centring those bounds would put the art 150 right of the centre.
            Rectangle art = popup->panelImage()->getBounds(popup->stage());
            EXPECT_NEAR(art.x + art.width / 2, centre.x, 1) << c.name << ", showing " << showing;
            EXPECT_NEAR(art.y + art.height / 2, centre.y, 1) << c.name << ", showing " << showing;
            popup->hide();
            h.run(1);
            ASSERT_FALSE(popup->visible()) << c.name;
        }
        popup->removeFromParent();
        popup->dispose();
    }
}

TEST_F(UIPopupTest, AHeaderTooWideForItsBandShrinksClearOfTheCloseButtonAndStaysCentred) {
    const struct {
        const char* text;
        bool shrinks;
    } cases[] = {
        {"Sure?", false},
        {"Increase maximum lives and hints and coins, all of them, right now?", true},
    };
    test::SceneFonts fonts;
    for (const auto& c : cases) {
        auto popup = GameObject::create<UIPopup>(scene, "Body text", "center", "center", "center",
                                                 "center", 700, 300, UIPopup::ATLAS, "dialog",
                                                 GameObject::create<UILabel>(0, 0, c.text, 65));
        scene->popupManager->queuePopup(popup);
        h.run(1.2);
        // All three rectangles are in stage coordinates, so they compare directly whatever scale
        // the header was given.
        Rectangle art = popup->panelImage()->getBounds(popup->stage());
        Rectangle header = popup->header()->getBounds(popup->stage());
        Rectangle close = popup->closeButton()->getBounds(popup->stage());
        EXPECT_EQ(popup->header()->scaleX() < 1, c.shrinks) << c.text;
        EXPECT_NEAR(header.x + header.width / 2, art.x + art.width / 2, 1) << c.text;
        EXPECT_LE(header.x + header.width, close.x) << c.text;
        EXPECT_GE(header.y, art.y) << c.text;
        popup->hide(false);
        h.run(1);
        popup->removeFromParent();
        popup->dispose();
    }
}

TEST_F(UIPopupTest, AMessagesBodyStaysInsideItsPanelWrappedFirstAndShrunkOnlyIfItMustBe) {
    const struct {
        const char* text;
        // 0 leaves the count unchecked: once text shrinks, its number of lines depends on the size
        // it ends up with.
        int lines;
        bool shrinks;
    } cases[] = {
        {"Sure?", 1, false},
        {"Wrong move causes time penalty in tournament", 2, false},
        {"Wrong move causes time penalty in tournament, and a second one does so again, and "
         "so does every one after it until the round is over, however long that may take.",
         0, true},
    };
    test::SceneFonts fonts;
    for (const auto& c : cases) {
        // The label is kept in a variable so that its line count and final size can be read after
        // the message has laid it out.
        auto label = GameObject::create<UILabel>(0, 0, c.text, 45, UIPopup::TEXT_COLOR);
        auto message = GameObject::create<UIPopup_Message>(scene, label, "Careful", "OK",
                                                           UIPopup::Color{0.9, 0.3, 0.3});
        scene->popupManager->queuePopup(message);
        h.run(1.2);
        EXPECT_TRUE(test::looksRight(*h.stage.stage)) << c.text;
        if (c.lines > 0) {
            EXPECT_EQ(label->textField()->numLines(), c.lines) << c.text;
        }
        // Two lines at the full size of 45 count as fitting, so the size may drop only for the
        // longest text.
        EXPECT_EQ(label->textField()->appliedSize() < 45, c.shrinks) << c.text;
        message->hide(false);
        h.run(1);
        message->removeFromParent();
        message->dispose();
    }
}
