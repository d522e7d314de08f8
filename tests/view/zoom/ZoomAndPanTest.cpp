#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/time/Clock.h"
#include "base/time/Tweener.h"
#include "platform/display/Quad.h"
#include "platform/runtime/NativeStage.h"
#include "support/view/StageHarness.h"
#include "view/zoom/ZoomAndPan.h"

using namespace zu;

namespace {

// A board of 2400 x 3200 fitted to the stage at scale 0.5, its pan bounds
// the stage itself: at home it covers the bounds exactly, zoomed in (scale
// 1) it can be moved as long as it still covers them.
class ZoomAndPanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zoom = GameObject::create<ZoomAndPan>();
        content = Quad::create(2400, 3200);
        zoom->addChild(content);
        zoom->setScale(0.5);
        stage.stage->addChild(zoom);
        zoom->setPanBounds(zoom->getVisibleBounds(nullptr));
    }
    void TearDown() override {
        if (zoom) zoom->dispose();
        Tweener::killAll();
        NativeStage::instance().setStageToWindow({});
    }

    // Frames of the tween library and the stage, with the wall clock along.
    void run(double seconds) {
        for (int i = 0; i < std::lround(seconds * 60); ++i) {
            clock->advance(1000.0 / 60);
            Tweener::advanceTime(1.0 / 60);
            stage.frame();
        }
    }
    void doubleTap(double x, double y) {
        stage.fingers.tap(x, y);
        clock->advance(100);
        stage.fingers.tap(x, y);
    }
    // Zoomed in about the stage's centre: at scale 1 from (-600, -800).
    void zoomIn() {
        doubleTap(600, 800);
        run(0.3);
        ASSERT_TRUE(zoom->zoomedIn);
        ASSERT_EQ(zoom->x(), -600);
        ASSERT_EQ(zoom->y(), -800);
    }
    Point at() const { return {zoom->x(), zoom->y()}; }

    std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
    ScopedWallClock scoped{clock};
    test::StageHarness stage;
    ZoomAndPanPtr zoom;
    QuadPtr content;
};

}  // namespace

TEST_F(ZoomAndPanTest, AtHomeTheBoardCannotBePannedAnyWay) {
    const Point drags[] = {{300, 0}, {-300, 0}, {0, 300}, {0, -300}, {-200, 250}};
    for (Point d : drags) {
        stage.fingers.drag(600, 800, 600 + d.x, 800 + d.y);
        run(1.1);
        EXPECT_EQ(at(), (Point{0, 0})) << d.x << "," << d.y;
    }
}

TEST_F(ZoomAndPanTest, ClampKeepsTheBoardOverThePanBounds) {
    zoomIn();
    ASSERT_EQ(zoom->currentBounds(), (Rectangle{-600, -800, 2400, 3200}));
    struct Case {
        double dx, dy;
        double wantDx, wantDy;
        std::string axis;
    };
    const Case cases[] = {
        {-100, 50, -100, 50, ""},      // well inside the limits
        {-700, 0, -600, 0, "x"},       // right edge stops at the bounds' right edge
        {900, 0, 600, 0, "x"},         // left edge at the left edge
        {0, -2000, 0, -800, "y"},      // bottom edge at the bottom edge
        {0, 1000, 0, 800, "y"},        // top edge at the top edge
        {-700, 1000, -600, 800, "y"},  // both clamped: the last axis is reported
        {-600, -800, -600, -800, ""},  // exactly to the corner is no clamp
    };
    for (const Case& c : cases) {
        double dx = c.dx, dy = c.dy;
        EXPECT_EQ(zoom->clampOffset(dx, dy), c.axis) << c.dx << "," << c.dy;
        EXPECT_EQ(dx, c.wantDx) << c.dx << "," << c.dy;
        EXPECT_EQ(dy, c.wantDy) << c.dx << "," << c.dy;
    }

    auto loose = GameObject::create<ZoomAndPan>();
    double dx = -5000, dy = 5000;
    EXPECT_EQ(loose->clampOffset(dx, dy), "");
    EXPECT_EQ(dx, -5000);
    loose->dispose();
}

TEST_F(ZoomAndPanTest, ZoomedInADragPansUpToTheLimit) {
    zoomIn();
    stage.fingers.drag(600, 800, 300, 800);  // 300 left: inside the limits
    EXPECT_EQ(at(), (Point{-900, -800}));
    stage.fingers.drag(600, 800, 100, 800);  // 500 more would pass the right edge
    EXPECT_EQ(at(), (Point{-1200, -800}));
    EXPECT_EQ(zoom->currentBounds().right(), 1200);
    run(1.1);
    EXPECT_EQ(at(), (Point{-1200, -800}));
}

TEST_F(ZoomAndPanTest, DoubleTapsAndWheelStepsToggleBetweenTheTwoLevels) {
    doubleTap(300, 400);
    EXPECT_TRUE(zoom->zoomedIn);
    EXPECT_TRUE(zoom->isZooming());
    run(0.1);
    EXPECT_GT(zoom->scaleX(), 0.5);
    EXPECT_LT(zoom->scaleX(), 1);
    run(0.15);
    EXPECT_FALSE(zoom->isZooming());
    // The stage point under the taps stays put: board point (600, 800).
    EXPECT_EQ(zoom->scaleX(), 1);
    EXPECT_EQ(at(), (Point{-300, -400}));
    EXPECT_EQ(zoom->currentBounds(), (Rectangle{-300, -400, 2400, 3200}));

    clock->advance(1000);
    doubleTap(900, 900);
    EXPECT_FALSE(zoom->zoomedIn);
    run(0.25);
    EXPECT_EQ(zoom->scaleX(), 0.5);
    EXPECT_EQ(at(), (Point{0, 0}));

    NativeStage::instance().wheel(1, 600, 0);
    run(0.25);
    EXPECT_TRUE(zoom->zoomedIn);
    EXPECT_EQ(at(), (Point{-600, 0}));
    NativeStage::instance().wheel(0, 600, 0);  // no delta counts as out
    run(0.25);
    EXPECT_FALSE(zoom->zoomedIn);
    EXPECT_EQ(at(), (Point{0, 0}));
}

TEST_F(ZoomAndPanTest, WindowPositionsComeBackThroughTheViewport) {
    // The stage shown at half size, 100 pixels in from the window's left.
    Matrix viewport{0.5, 0, 0, 0.5, 100, 0};
    NativeStage::instance().setStageToWindow(viewport);
    NativeStage::instance().wheel(1, 100 + 150, 200);  // stage point (300, 400)
    run(0.25);
    EXPECT_EQ(at(), (Point{-300, -400}));
    stage.fingers.drag(600, 800, 500, 700);  // stage points; pans by stage units
    EXPECT_EQ(at(), (Point{-400, -500}));
}

TEST_F(ZoomAndPanTest, PinchesZoomByDirectionOnlyAndMovesDuringTheZoomAreLost) {
    auto& f = stage.fingers;
    f.press(500, 800, 0);
    f.press(700, 800, 1);
    f.move(705, 800, 1);  // the spread grows by a little
    EXPECT_TRUE(zoom->zoomedIn);
    EXPECT_TRUE(zoom->isZooming());
    f.move(900, 800, 1);  // during the zoom: nothing
    f.move(900, 1000, 1);
    f.release(900, 1000, 1);
    f.release(500, 800, 0);  // ends while zooming: no fling
    run(1.1);
    EXPECT_EQ(zoom->scaleX(), 1);
    // About the pinch centre of the first step, (602.5, 800) on the stage.
    EXPECT_DOUBLE_EQ(zoom->x(), 602.5 - 1205);
    EXPECT_EQ(zoom->y(), -800);

    f.press(400, 800, 0);
    f.press(800, 800, 1);
    f.move(790, 800, 1);  // shrinks
    run(0.25);
    EXPECT_FALSE(zoom->zoomedIn);
    EXPECT_EQ(at(), (Point{0, 0}));
    EXPECT_EQ(zoom->scaleX(), 0.5);
    f.release(790, 800, 1);
    f.release(400, 800, 0);
}

TEST_F(ZoomAndPanTest, ADragThatEndsMovingFlingsOnWithinTheLimits) {
    // The last step and the gesture's time give the speed; the fling reaches
    // 7 units per unit of speed (400 at most) in 1 s of quadratic ease-out,
    // 19 % of the way after 0.1 s, and stops on any axis that meets a limit.
    struct Case {
        const char* what;
        Point lastStep;
        double gestureMs;
        Point mid, end;
    };
    const Case cases[] = {
        {"10 in 100 ms: speed 100, 700 on", {0, -10}, 100, {-600, -943}, {-600, -1510}},
        {"to the right: stops at the left edge", {10, 0}, 100, {-457, -800}, {0, -800}},
        {"10 in 10 ms: capped at 400", {-10, 0}, 10, {-1142, -800}, {-1200, -800}},
        {"x stops first, y runs on", {-8, 6}, 10, {-1033.6, -474.8}, {-1200, 0}},
        {"in no time at all: 400", {0, 10}, 0, {-600, -258}, {-600, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zoom->setScale(1);
        zoom->setPosition(-600, -800);
        zoom->setPanBounds({0, 0, 1200, 1600});
        auto& f = stage.fingers;
        f.press(600, 800);
        f.move(600 + c.lastStep.x, 800 + c.lastStep.y);  // beyond the slop: one step
        clock->advance(c.gestureMs);
        f.release(600 + c.lastStep.x, 800 + c.lastStep.y);
        EXPECT_TRUE(zoom->isFlinging());
        run(0.1);
        EXPECT_NEAR(zoom->x(), c.mid.x, 1e-6);
        EXPECT_NEAR(zoom->y(), c.mid.y, 1e-6);
        run(1);
        EXPECT_FALSE(zoom->isFlinging());
        EXPECT_NEAR(zoom->x(), c.end.x, 1e-9);
        EXPECT_NEAR(zoom->y(), c.end.y, 1e-9);
    }
}

TEST_F(ZoomAndPanTest, AnyStepStopsAFling) {
    zoomIn();
    auto& f = stage.fingers;
    f.press(600, 800);
    f.move(590, 800);
    clock->advance(100);
    f.release(590, 800);
    run(0.2);
    double x = zoom->x();
    EXPECT_LT(x, -610);
    NativeStage::instance().wheel(-1, 600, 800);  // zooms out, and the fling stops at once
    EXPECT_FALSE(zoom->isFlinging());
    run(0.25);
    EXPECT_EQ(at(), (Point{0, 0}));
}

TEST_F(ZoomAndPanTest, AGestureThatEndsWhileZoomingCountsTheNextFromItsOwnStart) {
    auto& f = stage.fingers;
    f.press(500, 800, 0);
    f.press(700, 800, 1);
    f.move(720, 800, 1);  // zooms in
    clock->advance(5000);
    f.release(720, 800, 1);
    f.release(500, 800, 0);
    run(0.25);
    EXPECT_FALSE(zoom->isFlinging());
    Point home = at();

    // 10 units in the 100 ms of this gesture alone, not 5.1 s: speed 100.
    f.press(600, 800);
    f.move(600, 790);
    clock->advance(100);
    f.release(600, 790);
    run(1.1);
    EXPECT_NEAR(zoom->y(), home.y - 10 - 700, 1e-9);
}

TEST_F(ZoomAndPanTest, TheContentHearsNoNewTouchWhileAGestureRuns) {
    std::vector<EventDispatcher*> hits;
    content->addEventListener(Event::TOUCH, [&](Event& e) { hits.push_back(e.target()); });
    zoom->addEventListener(Event::TOUCH, [&](Event& e) {
        if (e.target() == zoom.get()) hits.push_back(zoom.get());
    });
    auto& f = stage.fingers;
    f.press(600, 800, 0);
    f.move(580, 800, 0);
    hits.clear();
    f.press(700, 900, 1);  // lands on the container, which the gestures still hear
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), zoom.get());
    f.release(700, 900, 1);
    f.release(580, 800, 0);
    EXPECT_FALSE(zoom->isGestureRunning());
    hits.clear();
    f.tap(300, 300);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), content.get());
}

TEST_F(ZoomAndPanTest, ZoomToOriginReturnsHomeAndCallsBackOnce) {
    zoomIn();
    stage.fingers.drag(600, 800, 500, 800);
    int calls = 0;
    zoom->zoomToOrigin(1, [&] { ++calls; });
    EXPECT_FALSE(zoom->zoomedIn);
    EXPECT_FALSE(zoom->isFlinging());
    run(0.5);
    EXPECT_EQ(calls, 0);
    // A second call in the meantime takes over; both callbacks run at its end.
    zoom->zoomToOrigin(0.2, [&] { calls += 10; });
    run(0.3);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(at(), (Point{0, 0}));
    EXPECT_EQ(zoom->scaleX(), 0.5);
    run(2);
    EXPECT_EQ(calls, 11);

    clock->advance(1000);
    doubleTap(600, 800);
    EXPECT_TRUE(zoom->zoomedIn);
}

TEST_F(ZoomAndPanTest, ADisposedContainerStopsMovingAndNeverCallsBack) {
    zoomIn();
    int calls = 0;
    zoom->zoomToOrigin(1, [&] { ++calls; });
    run(0.2);
    Point where = at();
    zoom->dispose();
    run(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(at(), where);
    NativeStage::instance().wheel(1, 600, 800);
    run(0.5);
    EXPECT_EQ(at(), where);
    zoom.reset();
    NativeStage::instance().wheel(1, 600, 800);  // its listener is gone with it
}
