#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Clock.h"
#include "platform/display/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace zu {

class Stage;
class Painter;
class TouchProcessor;

struct AppOptions {
    bool headless = false;
    int frames = -1;         // stop after this many frames (-1: run until closed)
    std::string screenshot;  // PNG of the stage written after the last frame
    int windowWidth = 600, windowHeight = 800;
    double stageWidth = 1200, stageHeight = 1600;
    std::string title = "Zu";
};

// The window, the renderer, the stage and the one frame loop. Each frame:
// poll input, run the frame callbacks in the order they were added (the
// task queue, the tween ticker and the clocks register here), send the
// enter-frame event down the stage, draw.
//
// Headless, it uses the dummy video and audio drivers with a software
// renderer and steps a fixed 1/60 s, the wall clock with it, so runs are
// repeatable.
class Application {
  public:
    using FrameCallback = std::function<void(double seconds)>;
    using CallbackId = uint64_t;
    using ErrorHandler = std::function<void(const std::string& message)>;
    using ResizeHandler = std::function<void(int width, int height)>;
    static constexpr double FIXED_STEP = 1.0 / 60.0;

    explicit Application(AppOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null.
    static Application* current();

    // Opens the window and the renderer; false (logged) when SDL fails.
    bool init();
    const AppOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    const std::shared_ptr<Stage>& stage() const { return stage_; }
    Painter& painter() { return *painter_; }
    TouchProcessor& touches() { return *touches_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The window's drawable size in pixels.
    int windowWidth() const;
    int windowHeight() const;

    // Where the stage appears in the window, in window pixels. Until set,
    // the stage fills the window.
    void setViewport(const Rectangle& r);
    const Rectangle& viewport() const { return viewport_; }
    // Window pixels to stage points.
    Point windowToStage(double x, double y) const;
    // Called with the new window size when it changes (and not before).
    void setResizeHandler(ResizeHandler h) { resizeHandler_ = std::move(h); }

    CallbackId addFrameCallback(FrameCallback cb);
    void removeFrameCallback(CallbackId id);
    // Receives what escaped a frame callback, an input handler or a frame
    // listener, after it was logged.
    void setUncaughtErrorHandler(ErrorHandler h) { errorHandler_ = std::move(h); }
    // Reports an error caught elsewhere on the main thread (a queued task)
    // as the frame loop reports its own: logged, then the handler, which
    // sees it as the current exception.
    void reportUncaught(const char* where, const std::exception_ptr& error);

    // Stopped, the display framework rests: no enter-frame event, no
    // drawing. Input still flows, and so do the frame callbacks, the
    // runtime under the framework: queued tasks, real-time timers and the
    // tween library keep time together, so a popup's timer cannot end it
    // before its fade-in when the app comes back.
    void start() { running_ = true; }
    void stop() { running_ = false; }
    bool isRunning() const { return running_; }

    // Runs until the window closes or the frame count is reached; writes the
    // screenshot when asked. Returns the process exit code.
    int run();
    // One frame of the given length; without draw, everything but the
    // drawing (for runs that look at only some of their frames).
    void step(double seconds, bool draw = true);
    void quit() { quit_ = true; }
    int frameCount() const { return frameCount_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

    // Draws the current frame and writes it as PNG (the stage's viewport
    // only when stageOnly); false (logged) on failure.
    bool saveScreenshot(const std::string& path, bool stageOnly = true);
    // Handles one SDL event (tests feed synthetic ones).
    void handleEvent(const SDL_Event& e);
    // Sees every SDL event before the stage does (gesture recognisers);
    // returning true keeps it from the stage.
    using EventHook = std::function<bool(const SDL_Event& e)>;
    void setEventHook(EventHook h) { eventHook_ = std::move(h); }

  private:
    void pollInput();
    void runCallbacks(double seconds);
    void render();
    void blackOutBands();
    void guarded(const char* where, const std::function<void()>& fn);
    void reportError(const std::string& where, const std::string& what);
    void updateProjection();

    struct Callback {
        CallbackId id;
        FrameCallback fn;
    };
    AppOptions options_;
    // Headless, unless something else already set the wall clock, it moves
    // with the frames (see init).
    std::shared_ptr<FakeWallClock> steppedClock_;
    std::shared_ptr<WallClock> previousClock_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<TouchProcessor> touches_;
    std::vector<Callback> callbacks_;
    CallbackId nextId_ = 1;
    ErrorHandler errorHandler_;
    ResizeHandler resizeHandler_;
    EventHook eventHook_;
    Rectangle viewport_;
    bool viewportSet_ = false;
    bool running_ = true, quit_ = false, sdlStarted_ = false, mouseDown_ = false;
    int frameCount_ = 0, lastDrawCalls_ = 0;
    double time_ = 0;
    uint64_t lastTicks_ = 0;
};

}  // namespace zu
