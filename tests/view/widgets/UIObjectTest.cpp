/*
 * Checks the effects that widgets add to a display object: greying, shine, pulse, tint and a
 * reveal from the bottom up. Greying and shine compete for the widget's single filter, and setting
 * one takes the other off. Two clocks are at work: the tween library moves the sweeps and the
 * reveal, and the Animate passed to shineEffect() moves the pulse, so run() steps both together.
 * Disposing a widget has to take it off both.
 */
#include <gtest/gtest.h>

#include "base/time/Tweener.h"
#include "platform/display/Quad.h"
#include "support/view/WidgetKit.h"
#include "view/anim/FilterPool.h"
#include "view/widgets/UIImage.h"

using namespace zu;

namespace {

class UIObjectTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Animate::registerTransitions(); }
    void TearDown() override { Tweener::killAll(); }

    // One frame of both the tween library and the particle clock.
    void run(double seconds) {
        // Rounds rather than truncates, since a product can fall just short of a whole number:
        // 0.29 * 100 gives 28.999..., which would lose a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i) {
            Tweener::advanceTime(0.01);
            particles->advanceTime(0.01);
        }
    }
    UIImagePtr image(const std::string& texture = "panel") {
        return GameObject::create<UIImage>(kit.assets, "", texture);
    }

    test::WidgetKit kit;
    AnimatePtr particles = Animate::create();
};

TEST_F(UIObjectTest, TheContainerAndTheSnapshotComeFirstAndTheSnapshotIsHidden) {
    auto w = GameObject::create<UIObject>("card");
    EXPECT_EQ(w->baseContainer()->name(), "baseContainer of card");
    EXPECT_EQ(w->getChildAt(0), w->baseContainer().get());
    EXPECT_EQ(w->getChildAt(1), w->batch().get());
    EXPECT_FALSE(w->batch()->visible());
    EXPECT_FALSE(w->batch()->touchable());
    w->showBatch(true);
    EXPECT_FALSE(w->baseContainer()->visible());
    EXPECT_TRUE(w->batch()->visible());
    w->batch()->addQuad(nullptr, 0, 0, 10, 10);
    // The container holds nothing, so rebuilding the snapshot from it must drop the quad added by
    // hand.
    w->updateBatch();
    EXPECT_TRUE(w->batch()->isEmpty());
}

TEST_F(UIObjectTest, GreyingAndShineReplaceEachOther) {
    auto w = image();
    w->desaturate();
    // Holding the filter here lets the test ask whether it was disposed after the widget has let
    // go of it.
    auto grey = std::dynamic_pointer_cast<ColorMatrixFilter>(w->filter());
    ASSERT_NE(grey, nullptr);
    w->shineEffect(particles, 0, 1);
    EXPECT_EQ(w->filter(), w->shineFilter());
    EXPECT_TRUE(grey->isDisposed());
    EXPECT_EQ(w->shineFilter()->tintR(), 0.7);
    w->desaturate();
    w->effectStop(particles);  // takes the grey off too
    EXPECT_EQ(w->filter(), nullptr);
    w->desaturate();
    w->saturate();
    EXPECT_EQ(w->filter(), nullptr);
}

TEST_F(UIObjectTest, SaturateLeavesALentChainToItsPool) {
    FilterPool filters;
    filters.poolFilterChain("shine", {std::make_shared<ShineFilter>()}, 1);
    auto lent = filters.borrowFilterChain("shine");
    auto w = image();
    w->setFilter(lent.filter);
    // Only takes the filter off. Disposing it, as happens to the widget's own grey above, would
    // spoil a chain that belongs to the pool.
    w->saturate();
    EXPECT_EQ(w->filter(), nullptr);
    EXPECT_FALSE(lent.filter->isDisposed());
}

TEST_F(UIObjectTest, AFiniteShineSweepsRepeatTimesMoreAndRestsAtTheStart) {
    auto w = image();
    // A delay of 0.5 s and one repeat, so two sweeps. The runs add up to 0.49, inside the delay,
    // then 1.0, half-way through the first sweep, 1.5, its end, and 3.01, after the second.
    w->shineEffect(particles, 0.5, 1);
    auto shine = w->shineFilter();
    run(0.49);
    EXPECT_DOUBLE_EQ(shine->position(), 0);  // still waiting
    run(0.51);
    EXPECT_LT(shine->position(), -1);  // half-way through the first sweep (eased out)
    run(0.5);
    EXPECT_DOUBLE_EQ(shine->position(), -2);  // the pause between sweeps
    EXPECT_DOUBLE_EQ(shine->intensity(), 0.5);
    run(1.51);  // the second sweep ends at 2.5 s
    EXPECT_DOUBLE_EQ(shine->position(), 0);
    EXPECT_DOUBLE_EQ(shine->intensity(), 1);
    EXPECT_EQ(w->filter(), shine);
}

TEST_F(UIObjectTest, ThePulseSwellsThreePercentInStepWithTheSweeps) {
    auto w = image();
    w->setScale(2);
    // The -1 repeats without end and the last argument turns the pulse on. It works on the resting
    // scale, so 2 peaks at 2 * 1.03 = 2.06. The runs add up to 1.49, 1.75, 2.01 and 4.25 s.
    w->shineEffect(particles, 1.5, -1, true);
    run(1.49);
    EXPECT_DOUBLE_EQ(w->scaleX(), 2);
    run(0.26);  // the peak of the first pulse, at 1.75 s
    EXPECT_NEAR(w->scaleX(), 2.06, 1e-3);
    run(0.26);
    EXPECT_NEAR(w->scaleX(), 2, 1e-3);
    run(2.24);  // the next pulse peaks 2.5 s after the first
    EXPECT_NEAR(w->scaleX(), 2.06, 1e-3);
    // The pulse is on the particle clock: the tween library alone does not move it.
    double peak = w->scaleX();
    Tweener::advanceTime(0.1);
    EXPECT_EQ(w->scaleX(), peak);
    particles->advanceTime(0.1);
    EXPECT_LT(w->scaleX(), peak);

    double now = w->scaleX();
    // Needs the same Animate that shineEffect() was given, because the pulse has to be removed
    // from that clock.
    w->effectStop(particles);
    run(5);
    EXPECT_DOUBLE_EQ(w->scaleX(), now);  // left where it stood
    EXPECT_EQ(particles->clock()->size(), 0u);
}

TEST_F(UIObjectTest, ASecondShineReplacesTheFirst) {
    auto w = image();
    w->shineEffect(particles, 0, -1, true);
    run(0.2);
    auto first = w->shineFilter();
    w->shineEffect(particles, 0, -1, true);
    EXPECT_NE(w->shineFilter(), first);
    EXPECT_DOUBLE_EQ(first->position(), 0);  // the first sweep went back to its start
    run(0.25);
    // The first pulse must leave the clock when it is replaced, or two of them would write the
    // same scale.
    EXPECT_EQ(particles->clock()->size(), 1u);  // one pulse only
}

TEST_F(UIObjectTest, AWidgetDisposedWhileItShinesAndPulsesIsLeftAlone) {
    auto w = image();
    w->shineEffect(particles, 0, -1, true);
    run(0.1);
    double scale = w->scaleX();
    w->dispose();
    run(3);
    EXPECT_DOUBLE_EQ(w->scaleX(), scale);
    EXPECT_EQ(particles->clock()->size(), 0u);
    EXPECT_EQ(Tweener::ticker().size(), 0u);
    // Freed altogether in the middle of its tweens.
    auto gone = image();
    gone->shineEffect(particles, 0, -1, true);
    run(0.1);
    // Freed without dispose() being called first. No check follows: the run only has to finish
    // without a tween touching the freed widget.
    gone.reset();
    run(3);
}

TEST_F(UIObjectTest, ATintedImageTakesItsAlphaIntoTheTint) {
    auto w = image();
    w->setAlpha(0.5);
    EXPECT_EQ(w->img()->colorTransform().a, 1);  // not tinted yet
    w->setRGBFromWhite(226, 76, 84);
    EXPECT_TRUE(w->tinted());
    EXPECT_DOUBLE_EQ(w->img()->colorTransform().r, 226.0 / 255);
    // From the tint on, alpha also goes into the image's colour transform; the same call before
    // the tint left the transform at 1.
    w->setAlpha(0.5);
    EXPECT_EQ(w->alpha(), 0.5);
    EXPECT_EQ(w->img()->colorTransform().a, 0.5);
    // Compares from " name:" onwards and leaves the text before it unchecked.
    EXPECT_EQ(w->getObjectDetails().substr(w->getObjectDetails().find(" name:")),
              " name: UIImage texture:panel");
}

TEST_F(UIObjectTest, ARevealShowsTheBottomShareOfTheImage) {
    auto w = image();  // 300 x 200
    struct Case {
        double progress, maskY, maskHeight;
    };
    // Progress is held within 0 to 1, and the mask hangs from the bottom edge: 0.25 of 200 is 50
    // high, starting at 200 - 50 = 150. Below 0 the mask is empty, above 1 it covers the whole
    // image.
    const Case cases[] = {{-0.5, 200, 0}, {0.25, 150, 50}, {2, 0, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        w->showPartVertical(c.progress);
        ASSERT_NE(w->img()->clipRect(), nullptr);
        EXPECT_EQ(*w->img()->clipRect(), (Rectangle{0, c.maskY, 300, c.maskHeight}));
    }
}

TEST_F(UIObjectTest, TheRevealMaskLiesInTheImagesOwnSpace) {
    auto w = image();
    w->img()->setScale(2);
    w->showPartVertical(0.5);
    // Scaling the image does not enter the mask: half is 100 of the unscaled 200, not 200 of 400.
    EXPECT_EQ(*w->img()->clipRect(), (Rectangle{0, 100, 300, 100}));
}

TEST_F(UIObjectTest, AnimatedRevealsPlayOneAfterAnother) {
    auto w = image();
    w->showPartVertical(0.5, true);
    // Waits for the first reveal instead of replacing it: the ratio reaches 0.5 at 1 s and goes on
    // from there to 1 at 2 s.
    w->showPartVertical(1, true);
    run(1);
    EXPECT_NEAR(w->revealRatio(), 0.5, 1e-9);
    EXPECT_NEAR(w->img()->clipRect()->height, 100, 1e-9);
    run(0.5);
    EXPECT_GT(w->revealRatio(), 0.5);
    run(0.5);
    EXPECT_DOUBLE_EQ(w->revealRatio(), 1);
    // Unanimated calls do not move the animated ratio; the next animated one
    // starts from where the last left it.
    w->showPartVertical(0);
    w->showPartVertical(0.5, true);
    run(0.01);
    // The ratio is still near 1, where the last animated reveal ended. Had the plain call to 0
    // moved it, it would be close to 0 here.
    EXPECT_GT(w->revealRatio(), 0.9);
    // Disposed half-way: the reveal stops.
    w->dispose();
    run(1);
    // The cut-off reveal was heading for 0.5, so a ratio still above that shows it never arrived.
    EXPECT_GT(w->revealRatio(), 0.5);
}

}  // namespace
