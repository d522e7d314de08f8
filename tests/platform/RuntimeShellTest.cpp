/*
 * Steps a headless application frame by frame and checks what the runtime does around each step:
 * running queued tasks, timers and tweens, reporting errors, keeping the overlay on top, and
 * passing on window events, alerts and device requests. Timers follow the wall clock, which the
 * fixture replaces with a fake one, while tweens follow the step length given to the frame, so a
 * test that needs both must move both. Task queue, timers, ticker, overlay and native stage are
 * static state shared between tests, and callbacks left in them would refer to dead locals. The
 * last test has no fixture and lets the application run its own loop.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/time/Clock.h"
#include "base/time/TaskQueue.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/NativeOverlay.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"
#include "support/base/LogCapture.h"

using namespace zu;

namespace {

// A headless application, 600 x 800 pixels, with the runtime installed.
class RuntimeShell : public ::testing::Test {
  protected:
    // The runtime is installed last, on an application that is already initialised. If init fails,
    // the fatal assertion leaves SetUp and the test body is skipped, but TearDown still runs.
    void SetUp() override {
        AppOptions o;
        o.headless = true;
        app_ = std::make_unique<Application>(o);
        ASSERT_TRUE(app_->init());
        Runtime::install(*app_);
    }
    // The runtime is uninstalled while the application it was given still exists. The static
    // queues are then emptied, because their callbacks capture locals of the finished test by
    // reference and must not run in the next one.
    void TearDown() override {
        Runtime::uninstall();
        Timers::clearAll();
        Tweener::killAll();
        TaskQueue::main().clear();
        app_.reset();
    }
    // Passes on the frame length only. A test that waits for a timer advances clock_ before
    // calling this.
    void frame() { app_->step(Application::FIXED_STEP); }

    // The order of these three members matters: the scoped clock is built from clock_, and
    // destruction in reverse order ends the application before the clock override is lifted.
    std::shared_ptr<FakeWallClock> clock_ = std::make_shared<FakeWallClock>();
    ScopedWallClock scoped_{clock_};
    std::unique_ptr<Application> app_;
};

}  // namespace

TEST_F(RuntimeShell, EachFrameRunsTasksThenTimersThenTheTicker) {
    std::vector<std::string> order;
    auto box = std::make_shared<int>(0);
    TaskQueue::main().post([&] { order.push_back("task"); });
    Timers::setTimeout(10, [&] { order.push_back("timer"); });
    auto t = Tweener::to(box, 1);
    t->onStart([&] { order.push_back("tween"); });
    // Exactly the timer's delay: a timer is due as soon as the clock reaches its time.
    clock_->advance(10);
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "timer", "tween"}));
}

// Stopping the application holds back ENTER_FRAME on the stage, while tasks, timers and tweens go
// on. After start() a single frame gives a single ENTER_FRAME, so the 30 missed ones are not made
// up.
TEST_F(RuntimeShell, AStoppedAppRestsTheStageButTheRuntimeKeepsTime) {
    int enterFrames = 0, tasks = 0, timers = 0;
    auto listener = std::make_shared<Sprite>();
    listener->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++enterFrames; });
    app_->stage()->addChild(listener);
    auto box = std::make_shared<double>(0);
    // The lambdas hold a plain pointer, which is valid because the local box lives until the end
    // of the test.
    double* x = box.get();
    Tweener::to(box, 1, Transitions::LINEAR)
        ->animate([x] { return *x; }, [x](double v) { *x = v; }, 60);

    app_->stop();  // the app lost focus
    TaskQueue::main().post([&] { ++tasks; });
    Timers::setTimeout(100, [&] { ++timers; });
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 1/60 s add up to 500 ms, well past the 100 ms timer, and bring the tween
        // to 60 * 0.5 = 30.
        clock_->advance(1000.0 / 60);
        frame();
    }
    EXPECT_EQ(enterFrames, 0);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(timers, 1);
    EXPECT_NEAR(*box, 30, 1e-9);  // half a second of the tween, in step with the clock

    app_->start();
    frame();
    EXPECT_EQ(enterFrames, 1);
    listener->removeFromParent();
}

// The exception leaves Runtime::frame, yet the ticker has had its 0.25 s by then: 60 * 0.25 = 15.
// The second frame does not throw, so the failed timer is not run again, and the tween reaches 30.
TEST_F(RuntimeShell, ATimerThatThrowsCostsTheTickerNoStep) {
    auto box = std::make_shared<double>(0);
    auto t = Tweener::to(box, 1, Transitions::LINEAR);
    double* x = box.get();
    t->animate([x] { return *x; }, [x](double v) { *x = v; }, 60);
    // A delay of 0 is due in the first frame without moving the clock.
    Timers::setTimeout(0, [] { throw std::runtime_error("timer broke"); });
    EXPECT_THROW(Runtime::frame(0.25), std::runtime_error);  // still reaches the frame loop
    EXPECT_DOUBLE_EQ(*box, 15);
    Runtime::frame(0.25);
    EXPECT_DOUBLE_EQ(*box, 30);
}

// Each failing task is reported on its own and the queue goes on to the next one. An exception
// that is not a std::exception, such as the thrown Event, has no text to offer and is reported as
// "unknown exception".
TEST_F(RuntimeShell, AFailingTaskIsReportedAsAnUncaughtErrorOfTheFrame) {
    test::LogCapture log;
    std::vector<std::string> reported;
    app_->setUncaughtErrorHandler([&](const std::string& message) {
        // The shell tells errors apart by the exception in flight.
        try {
            // A bare throw is valid only while an exception is being handled, so the handler has
            // to be called from within the catch block; anywhere else this would end the program.
            throw;
        } catch (const std::exception& e) {
            reported.push_back(message + " / " + e.what());
        } catch (const Event& e) {
            reported.push_back(message + " / event " + e.type());
        }
    });
    bool laterRan = false;
    TaskQueue::main().post([] { throw std::runtime_error("bad reply"); });
    TaskQueue::main().post([] { throw Event("ioError"); });
    TaskQueue::main().post([&] { laterRan = true; });
    frame();
    EXPECT_EQ(reported, (std::vector<std::string>{"bad reply / bad reply",
                                                  "unknown exception / event ioError"}));
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(log.contains("Uncaught error in a main-thread task: bad reply"));
    // The handler captures the local list by reference, so it is taken off before the list goes
    // away.
    app_->setUncaughtErrorHandler(nullptr);
}

// The sprite is added after the runtime was installed, and one frame later the overlay is again
// the last child, which is the one drawn on top.
TEST_F(RuntimeShell, TheOverlayStaysAboveEverythingOnTheStage) {
    auto& stage = *app_->stage();
    stage.addChild(std::make_shared<Sprite>());
    frame();
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), NativeOverlay::instance().get());

    auto bar = LoadingBar::create(175, 30);
    NativeOverlay::instance()->addChild(bar);
    // A ratio above 1 is cut to 1. The bar sits 3 units inside its frame on either side, so at
    // 0.25 it is (175 - 6) * 0.25 = 42.25 wide.
    bar->setRatio(1.4);
    EXPECT_EQ(bar->ratio(), 1);
    bar->setRatio(0.25);
    EXPECT_DOUBLE_EQ(bar->bar().x(), 3);
    EXPECT_DOUBLE_EQ(bar->bar().width(), (175 - 6) * 0.25);
    bar->removeFromParent();

    // The overlay outlives the stage it was shown on.
    app_->stage()->dispose();
    EXPECT_FALSE(NativeOverlay::instance()->isDisposed());
    EXPECT_EQ(NativeOverlay::instance()->parent(), nullptr);
}

// SDL events go in through handleEvent and come out as events of the native stage. Activation is
// reported on a change only: losing the focus twice gives one "off".
TEST_F(RuntimeShell, WheelAndFocusReachTheNativeStage) {
    std::vector<std::string> seen;
    auto& native = NativeStage::instance();
    auto w = native.addEventListener(MouseWheelEvent::MOUSE_WHEEL, [&](Event& e) {
        seen.push_back("wheel " + numberToString(static_cast<MouseWheelEvent&>(e).delta()));
    });
    auto d =
        native.addEventListener(NativeStage::DEACTIVATE, [&](Event&) { seen.push_back("off"); });
    auto a = native.addEventListener(NativeStage::ACTIVATE, [&](Event&) { seen.push_back("on"); });

    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    app_->handleEvent(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    app_->handleEvent(e);
    app_->handleEvent(e);  // no second deactivate
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    app_->handleEvent(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"wheel -1", "off", "on"}));

    frame();
    EXPECT_EQ(native.windowWidth(), app_->windowWidth());
    // Stage points map onto window pixels through the viewport.
    Point p = native.toWindow({1200, 1600});
    EXPECT_DOUBLE_EQ(p.x, app_->viewport().right());
    // The native stage outlives this test and the listeners write to a local vector, so they have
    // to be removed here.
    native.removeEventListener(MouseWheelEvent::MOUSE_WHEEL, w);
    native.removeEventListener(NativeStage::DEACTIVATE, d);
    native.removeEventListener(NativeStage::ACTIVATE, a);
}

// Without a script a headless alert picks its last button, here index 1. The answer is settled
// when show() is called: the script is withdrawn before the second frame, and the second alert
// still answers 0. The callback itself waits for the frame.
TEST_F(RuntimeShell, AlertsAnswerInALaterFrameHeadlessOrScripted) {
    NativeAlert::clearHistory();
    std::vector<int> answers;
    NativeAlert::show("Please update", "Old version", {"Update", "Practice only"},
                      [&](int b) { answers.push_back(b); });
    EXPECT_TRUE(answers.empty());
    frame();
    NativeAlert::setScriptedAnswer(0);
    NativeAlert::show("Again", "", {"Update", "Practice only"},
                      [&](int b) { answers.push_back(b); });
    NativeAlert::setScriptedAnswer(std::nullopt);
    frame();
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));  // headless takes the last button
    ASSERT_EQ(NativeAlert::history().size(), 2u);
    EXPECT_EQ(NativeAlert::history()[0].title, "Please update");
}

TEST_F(RuntimeShell, DeviceStandInsLogAndAnswerLater) {
    test::LogCapture log;
    std::vector<std::string> opened;
    Device::setOpener([&](const std::string& url) { opened.push_back(url); });
    Device::openURL("https://example.org/app");
    Device::openURL("file:///etc/passwd");
    EXPECT_TRUE(opened.empty());  // headless: logged, never opened
    EXPECT_TRUE(log.contains("Open URL: https://example.org/app"));
    EXPECT_TRUE(log.contains("Not opening a URL of that kind: file:///etc/passwd"));
    // The opener captures a local vector, so it is reset as soon as the URL checks are done.
    Device::setOpener(nullptr);

    Device::share("I scored 10", "https://example.org/link");
    EXPECT_EQ(Device::shared().back(), "I scored 10 https://example.org/link");

    // The marker tells "not answered yet" from any real answer; both requests call back in the
    // next frame and not from within the call.
    std::string id = "unset", gl = "unset";
    Device::requestAdvertisingId([&](const std::string& v) { id = v; });
    Device::parseDeviceProperties([&](const std::string& v) { gl = v; });
    EXPECT_EQ(id, "unset");
    frame();
    EXPECT_EQ(id, "");
    EXPECT_EQ(gl, Device::glVersion());
    EXPECT_FALSE(gl.empty());
}

// A headless run moves the wall clock one fixed step a frame, so real-time
// timers fall due by frames, not by how fast the machine draws them.
TEST(RuntimeHeadlessRun, RealTimeTimersKeepPaceWithTheFrames) {
    // There is no fixture here to clean up, so timers left by other tests are dropped first.
    Timers::clearAll();
    AppOptions o;
    o.headless = true;
    // Makes run() return by itself after 40 frames, which is about 667 ms of clock time.
    o.frames = 40;
    Application app(o);
    ASSERT_TRUE(app.init());
    Runtime::install(app);
    int firedAt = 0, lateFired = 0;
    // At 1000 / 60 ms a frame, frame 29 stands at about 483 ms and frame 30 at 500 ms, so 490 ms
    // falls due in frame 30.
    Timers::setTimeout(490, [&] { firedAt = app.frameCount(); });  // 29.4 frames
    Timers::setTimeout(1000, [&] { ++lateFired; });
    double before = WallClock::current().nowMs();
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(firedAt, 30);
    EXPECT_EQ(lateFired, 0);  // 40 frames are two thirds of a second
    // The clock is the real one again once the run is over.
    EXPECT_GE(WallClock::current().nowMs(), before);
    // Ten minutes is a loose upper bound, wide enough for a slow machine.
    EXPECT_LT(WallClock::current().nowMs(), before + 600000);
    Runtime::uninstall();
    Timers::clearAll();
}
