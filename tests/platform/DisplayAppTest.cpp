/*
 * Drives the application without a visible window, from its command line through frames and input
 * to the saved picture. An Application is built from options and must pass init() before it is
 * stepped, run or given events. Each step runs the frame callbacks, then the enter-frame
 * listeners, then draws. Input tests hand SDL events straight to handleEvent, and picture tests
 * load the written PNG again and compare single pixels. The viewport links the two, as it maps
 * window pixels to stage points in both directions.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/time/Clock.h"
#include "platform/DisplayFixtures.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/CommandLine.h"
#include "support/base/LogCapture.h"

namespace zu {
namespace {

TEST(DisplayCommandLine, ReadsTheGameOptionsAndKeepsTheRest) {
    // Values are given both as a separate argument and after an equals sign, and both forms must
    // work.
    CommandLine c = CommandLine::parse(
        {"--headless", "--frames", "12", "--screenshot", "a.png", "--storage=/tmp/s", "--scene",
         "domino", "--link", "http://x/?link=g1", "--settings", "s.json", "--fps", "30"});
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 12);
    EXPECT_EQ(c.screenshot, "a.png");
    EXPECT_EQ(c.storage, "/tmp/s");
    EXPECT_EQ(c.scene, "domino");
    EXPECT_EQ(c.link, "http://x/?link=g1");
    EXPECT_EQ(c.settings, "s.json");
    // An option the parser does not know is kept along with the word after it, in order, and is
    // not counted as an error.
    EXPECT_EQ(c.unknown, (std::vector<std::string>{"--fps", "30"}));
    EXPECT_TRUE(c.errors.empty());

    CommandLine plain = CommandLine::parse({});
    EXPECT_FALSE(plain.headless);
    // Without the option the frame count is -1, which keeps it apart from a requested number.
    EXPECT_EQ(plain.frames, -1);
}

TEST(DisplayAppClock, HeadlessTheWallClockMovesWithTheFramesUnlessAnotherWasSet) {
    AppOptions options;
    options.headless = true;
    {
        // The inner scope destroys the application, so the check after it sees which clock is left
        // in place.
        Application app(options);
        ASSERT_TRUE(app.init());
        const double start = WallClock::current().nowMs();
        // Sixty steps of a sixtieth of a second add up to 1000 ms; the tolerance covers the
        // rounding of the sum.
        for (int i = 0; i < 60; ++i) app.step(1.0 / 60);
        EXPECT_NEAR(WallClock::current().nowMs() - start, 1000, 0.01);
    }
    EXPECT_TRUE(dynamic_cast<SystemWallClock*>(&WallClock::current())) << "put back";

    auto own = std::make_shared<FakeWallClock>(5000);
    // The test's clock has to be in place before init(), which then leaves it alone. Had the step
    // moved it, it would read about 5017.
    ScopedWallClock scoped(own);
    Application app(options);
    ASSERT_TRUE(app.init());
    app.step(1.0 / 60);
    EXPECT_EQ(WallClock::current().nowMs(), 5000) << "a test's own clock is its own";
}

TEST(DisplayCommandLine, MissingOrBadValuesAreErrors) {
    // An option at the end with no value, a word, a negative count and a number with trailing
    // letters are each refused with exactly one error.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "5x"}, {"--storage"}};
    for (auto& args : cases) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(CommandLine::parse(args).errors.size(), 1u);
    }
}

class DisplayAppTest : public ::testing::Test {
  protected:
    // The default size has the stage's 3:4 shape at a tenth of its 1200 by 1600 points.
    static AppOptions headless(int w = 120, int h = 160) {
        AppOptions o;
        o.headless = true;
        o.windowWidth = w;
        o.windowHeight = h;
        return o;
    }
};

TEST_F(DisplayAppTest, FrameRunsCallbacksInOrderThenFrameEventsThenDraws) {
    Application app(headless());
    ASSERT_TRUE(app.init());
    std::vector<std::string> order;
    // The callback records its time step too, which shows that step() passes it on unchanged;
    // std::to_string writes 0.5 with six decimals.
    app.addFrameCallback([&](double dt) { order.push_back("tasks " + std::to_string(dt)); });
    app.addFrameCallback([&](double) { order.push_back("tweens"); });
    auto q = Quad::create(10, 10);
    app.stage()->addChild(q);
    q->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("enterFrame"); });
    app.step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"tasks 0.500000", "tweens", "enterFrame"}));
    EXPECT_EQ(app.lastDrawCalls(), 1);
    EXPECT_EQ(app.frameCount(), 1);
}

TEST_F(DisplayAppTest, AnEscapedExceptionIsLoggedReportedAndTheGameGoesOn) {
    test::LogCapture log;
    Application app(headless());
    ASSERT_TRUE(app.init());
    std::vector<std::string> reported;
    app.setUncaughtErrorHandler([&](const std::string& m) { reported.push_back(m); });
    int after = 0, frames = 0;
    // This one throws in the first frame only and is registered ahead of the counter, so the
    // counter reaching 2 shows that a throw does not skip the callbacks after it.
    app.addFrameCallback([&](double) {
        if (++frames == 1) throw std::runtime_error("boom");
    });
    app.addFrameCallback([&](double) { ++after; });
    auto q = Quad::create(10, 10);
    app.stage()->addChild(q);
    q->addEventListener(Event::ENTER_FRAME, [](Event&) { throw std::logic_error("listener"); });
    app.step(Application::FIXED_STEP);
    app.step(Application::FIXED_STEP);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(frames, 2);
    // The callback's error comes once and the listener's in both frames, so neither is removed for
    // having thrown.
    EXPECT_EQ(reported, (std::vector<std::string>{"boom", "listener", "listener"}));
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(DisplayAppTest, CallbacksMayRemoveCallbacksWhileTheyRun) {
    Application app(headless());
    ASSERT_TRUE(app.init());
    int second = 0;
    // The id is captured by reference because the callback that uses it is registered before the
    // id is known.
    Application::CallbackId id2 = 0;
    app.addFrameCallback([&](double) { app.removeFrameCallback(id2); });
    id2 = app.addFrameCallback([&](double) { ++second; });
    app.step(Application::FIXED_STEP);
    // The removal counts at once, within the frame already running, and not from the next one.
    EXPECT_EQ(second, 0);
}

TEST_F(DisplayAppTest, HeadlessScreenshotShowsTheStageThroughItsViewport) {
    // A 1:1 window showing the 3:4 stage as a centred column.
    Application app(headless(160, 160));
    ASSERT_TRUE(app.init());
    // The column is 120 pixels wide for 1200 stage points, so a pixel covers 10 points. The first
    // quad fills 60 by 80 pixels, and the one in the corner begins at pixel (90, 120).
    app.setViewport({20, 0, 120, 160});
    Stage& stage = *app.stage();
    stage.setColor(0x0000FF);
    auto q = Quad::create(600, 800, 0xFF0000);
    stage.addChild(q);
    auto corner = Quad::create(300, 400, 0xFFFFFF);
    corner->setPosition(900, 1200);
    corner->setAlpha(0.5);
    stage.addChild(corner);
    // Half off the stage's left edge, over the band beside the column.
    auto overhang = Quad::create(400, 400, 0x00FF00);
    // It spans -200 to 200 in stage points, but only 0 to 200 may show, which is pixels 20 to 39
    // of the window. It ends above and left of the pixel tested for red.
    overhang->setPosition(-200, 0);
    stage.addChild(overhang);
    app.step(Application::FIXED_STEP);

    test::TempDir dir;
    ASSERT_TRUE(app.saveScreenshot(dir.file("shot.png")));
    SDL_Surface* raw = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_TRUE(raw);
    // Converting to one fixed format lets the pixels be compared whatever format the PNG was
    // loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(shot->w, 120);
    EXPECT_EQ(shot->h, 160);
    EXPECT_EQ(test::pixelOf(shot, 30, 40), 0xFFFF0000u);  // the red quarter
    EXPECT_EQ(test::pixelOf(shot, 90, 40), 0xFF0000FFu);  // stage colour
    uint32_t mixed = test::pixelOf(shot, 110, 150);       // white at half over blue
    // Half white over blue lifts red from 0 to about 128 and leaves blue at 255. The tolerance
    // allows for rounding in the blend.
    EXPECT_NEAR((mixed >> 16) & 255, 128, 2);
    EXPECT_NEAR(mixed & 255, 255, 3);
    SDL_FreeSurface(shot);

    // The whole window has black bands beside the column, and what hangs
    // over the stage's edge is cut there.
    ASSERT_TRUE(app.saveScreenshot(dir.file("window.png"), false));
    SDL_Surface* rawWhole = IMG_Load(dir.file("window.png").c_str());
    ASSERT_TRUE(rawWhole);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(rawWhole, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rawWhole);
    EXPECT_EQ(whole->w, 160);
    EXPECT_EQ(test::pixelOf(whole, 10, 10), 0xFF000000u);
    EXPECT_EQ(test::pixelOf(whole, 25, 10), 0xFF00FF00u);  // on the stage
    EXPECT_EQ(test::pixelOf(whole, 150, 150), 0xFF000000u);
    SDL_FreeSurface(whole);
}

TEST_F(DisplayAppTest, RunStopsAfterTheFramesAndWritesTheScreenshot) {
    test::TempDir dir;
    AppOptions o = headless();
    o.frames = 3;
    o.screenshot = dir.file("run.png");
    Application app(o);
    ASSERT_TRUE(app.init());
    // The run has to end by itself after the three frames set in the options and return 0.
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frameCount(), 3);
    // Loading the file shows that it is a readable image and not merely present.
    SDL_Surface* s = IMG_Load(o.screenshot.c_str());
    EXPECT_TRUE(s);
    if (s) SDL_FreeSurface(s);
}

TEST_F(DisplayAppTest, MouseAndFingersBecomeTouchesInStagePoints) {
    Application app(headless(160, 160));
    ASSERT_TRUE(app.init());
    app.setViewport({20, 0, 120, 160});  // 10 stage points per pixel
    auto q = Quad::create(100, 100);
    q->setPosition(300, 400);
    app.stage()->addChild(q);
    std::vector<std::string> seen;
    q->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // Asking for the touches on the quad keeps the list to those that began on it, wherever
        // they are now.
        for (Touch* t : te.getTouches(q.get()))
            seen.push_back(std::string(touchPhaseName(t->phase())) + " " +
                           std::to_string(int(t->globalX())) + "," +
                           std::to_string(int(t->globalY())));
    });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 55;  // stage (350, 450)
    e.button.y = 45;
    app.handleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    // Pixel 150 is (150 - 20) * 10 = 1300 in stage points, past the stage's right edge at 1200,
    // and is reported without being clamped.
    e.button.x = 150;  // far outside the quad: the touch still ends on it
    app.handleEvent(e);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so pixel 56 of 160 is sent as 56 /
    // 160 and becomes (56 - 20) * 10 = 360.
    f.tfinger.x = 56 / 160.0f;
    f.tfinger.y = 44 / 160.0f;
    app.handleEvent(f);
    f.type = SDL_FINGERUP;
    app.handleEvent(f);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 350,450", "ended 1300,450", "began 360,440",
                                              "ended 360,440"}));
}

TEST_F(DisplayAppTest, ResizeReachesTheHandler) {
    Application app(headless());
    ASSERT_TRUE(app.init());
    int w = 0, h = 0;
    app.setResizeHandler([&](int nw, int nh) { w = nw, h = nh; });
    SDL_Event e{};
    // The event's own size fields stay zero, so the handler is checked against the size the
    // application reports.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    app.handleEvent(e);
    EXPECT_EQ(w, app.windowWidth());
    EXPECT_EQ(h, app.windowHeight());
}

}  // namespace
}  // namespace zu
