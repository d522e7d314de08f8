#include <gtest/gtest.h>

#include "base/time/Clock.h"
#include "base/time/Tweener.h"
#include "platform/display/Quad.h"
#include "support/view/StageHarness.h"
#include "view/widgets/UIScrollPane.h"

using namespace zu;

namespace {

// A 400 x 100 pane at (100, 100) on the stage holding two 100 x 100 boxes,
// at 0 and at 900 of the content: 1000 wide, 600 of it beyond the pane.
class UIScrollPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pane->setPosition(100, 100);
        stage.stage->addChild(pane);
        pane->addChild(Quad::create(100, 100));
        auto far = Quad::create(100, 100);
        far->setX(900);
        pane->addChild(far);
        pane->scroll(true, false);
    }
    void TearDown() override { Tweener::killAll(); }

    double contentX() { return pane->content()->x(); }
    // Long enough for any fling to come to rest.
    void settle() {
        for (int i = 0; i < 1100; ++i) Tweener::advanceTime(0.01);
    }
    void press(double x) { stage.fingers.press(x, 150); }
    void move(double x, double ms = 60) {
        wall->advance(ms);
        stage.fingers.move(x, 150);
    }
    void release(double x) { stage.fingers.release(x, 150); }

    std::shared_ptr<FakeWallClock> wall = std::make_shared<FakeWallClock>();
    ScopedWallClock scopedClock{wall};
    test::StageHarness stage;
    UIScrollPanePtr pane = GameObject::create<UIScrollPane>(400, 100);
};

TEST_F(UIScrollPaneTest, ChildrenGoIntoTheContentOverAHitAreaOfItsSize) {
    EXPECT_EQ(pane->contentContent()->numChildren(), 2);
    EXPECT_EQ(pane->numChildren(), 2);  // the container and the snapshot
    EXPECT_EQ(pane->hitArea()->width(), 1000);
    EXPECT_EQ(pane->hitArea()->height(), 100);
    // A touch in the gap between the boxes still reaches the pane; the mask
    // keeps the hidden part from taking touches.
    EXPECT_NE(stage.stage->hitTest({300, 150}), nullptr);
    EXPECT_TRUE(pane->contains(stage.stage->hitTest({300, 150})));
    EXPECT_FALSE(pane->contains(stage.stage->hitTest({600, 150})));
    auto box = pane->contentContent()->children().front();
    pane->removeChild(box.get());
    EXPECT_EQ(pane->contentContent()->numChildren(), 1);
}

TEST_F(UIScrollPaneTest, ADragFollowsTheFingerOnceItHasMovedTenUnits) {
    press(300);
    move(295);
    EXPECT_EQ(contentX(), 0);
    move(250);
    EXPECT_EQ(contentX(), -50);
    move(200);
    EXPECT_EQ(contentX(), -100);
    release(200);
    settle();
    EXPECT_LE(contentX(), 0);
    EXPECT_GE(contentX(), -600);
    EXPECT_LT(contentX(), -100);  // thrown on in the drag's direction
}

TEST_F(UIScrollPaneTest, AShortDragMovesNothingAndItsReleaseKeepsTheContentInPlace) {
    press(300);
    move(292);
    release(292);
    settle();
    EXPECT_EQ(contentX(), 0);
}

TEST_F(UIScrollPaneTest, PullingPastTheStartMovesAtHalfSpeedAndSpringsBack) {
    press(200);
    move(300);
    EXPECT_EQ(contentX(), 50);
    release(300);
    settle();
    EXPECT_DOUBLE_EQ(contentX(), 0);
}

TEST_F(UIScrollPaneTest, AfterStopScrollingTheNextMoveFlingsOnceAndLaterMovesDoNothing) {
    press(300);
    move(250);
    ASSERT_EQ(contentX(), -50);
    pane->stopScrolling();
    move(200);
    EXPECT_EQ(contentX(), -50);  // not dragged; thrown, and the throw has not moved yet
    Tweener::advanceTime(0.05);
    double thrown = contentX();
    EXPECT_LT(thrown, -50);
    move(100);
    move(0);
    EXPECT_EQ(contentX(), thrown);
    release(0);
    settle();
    EXPECT_GE(contentX(), -600);
    // The next touch drags again.
    press(300);
    double start = contentX();
    move(250);
    EXPECT_DOUBLE_EQ(contentX(), start - 50);
}

TEST_F(UIScrollPaneTest, SetXScrollsToAShareOfTheOverflow) {
    pane->setX(50);
    EXPECT_EQ(pane->scroller().xPercent(), 50);
    for (int i = 0; i < 50; ++i) Tweener::advanceTime(0.01);
    EXPECT_NEAR(contentX(), -300, 1e-9);
    // The tray gives its own width: 1400 leaves 1000 beyond the pane.
    pane->updateWidth(1400);
    EXPECT_EQ(pane->hitArea()->width(), 1400);
    EXPECT_NEAR(pane->scroller().xPercent(), 30, 1e-9);
    pane->updateWidth();
    EXPECT_EQ(pane->hitArea()->width(), 1000);
}

TEST_F(UIScrollPaneTest, ContentNarrowerThanThePaneNeitherScrollsNorChangesItsShare) {
    auto narrow = GameObject::create<UIScrollPane>(400, 100, false);
    stage.stage->addChild(narrow);
    narrow->addChild(Quad::create(300, 100));
    narrow->scroll(true, false);
    EXPECT_EQ(narrow->clipRect(), nullptr);
    narrow->content()->setX(-20);
    narrow->updateWidth();
    EXPECT_EQ(narrow->scroller().xPercent(), 0);
    narrow->setX(80);
    settle();
    EXPECT_EQ(narrow->content()->x(), -20);
}

TEST_F(UIScrollPaneTest, APaneDisposedWhileItsContentFliesIsLeftAlone) {
    press(300);
    move(100);
    release(100);
    Tweener::advanceTime(0.05);
    pane->removeFromParent(true);
    pane.reset();
    settle();
}

}  // namespace
