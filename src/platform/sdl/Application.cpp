/*
 * Runs the SDL window, input, frame loop and drawing for one stage. run() calls init() if there is
 * no window yet, then repeats step(), which moves time on, polls events, runs the frame callbacks,
 * advances the stage and draws. The viewport joins drawing and input: it gives the painter's
 * projection and, inverted, turns mouse and finger positions into stage points. Hooks, callbacks
 * and listeners run inside guarded(), which logs what they throw and tells the error handler, so
 * the loop goes on.
 */
#include "platform/sdl/Application.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <exception>
#include <iterator>
#include <optional>

#include "base/core/Debug.h"
#include "base/time/Clock.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/render/Painter.h"

namespace zu {

namespace {

// Set once init() has succeeded and cleared by the destructor of that same object.
Application* currentApp = nullptr;

// SDL turns SIGINT and SIGTERM into its quit event. SIGHUP (the terminal
// closed, the session ended) and SIGQUIT would end the process at once,
// without its exit save: they end the frame loop the same way instead.
const int QUIT_SIGNALS[] = {SIGHUP, SIGQUIT};
// Filled by catchQuitSignals(); the contents count only while quitSignalsCaught is true.
struct sigaction previousActions[std::size(QUIT_SIGNALS)];
bool quitSignalsCaught = false;
// Written by the signal handler and polled by run(); zero means no signal is waiting. A handler
// may store to this type, while most other work, logging included, is not allowed there.
volatile std::sig_atomic_t quitSignal = 0;

void onQuitSignal(int signal) {
    quitSignal = signal;
}

void catchQuitSignals() {
    // A second pass would save onQuitSignal as the previous action, and the real earlier handlers
    // could no longer be restored.
    if (quitSignalsCaught) return;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
        ::sigaction(QUIT_SIGNALS[i], &action, &previousActions[i]);
    quitSignalsCaught = true;
}

void releaseQuitSignals() {
    if (!quitSignalsCaught) return;
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
        ::sigaction(QUIT_SIGNALS[i], &previousActions[i], nullptr);
    quitSignalsCaught = false;
}

}  // namespace

// Members are built in the order the class declares them: options_ takes over the argument, stage_
// reads its size from there, and touches_ gets a finished stage. SDL is not started until init().
Application::Application(AppOptions options)
    : options_(std::move(options)),
      stage_(std::make_shared<Stage>(options_.stageWidth, options_.stageHeight)),
      touches_(std::make_unique<TouchProcessor>(stage_)) {}

Application::~Application() {
    if (currentApp == this) {
        currentApp = nullptr;
        releaseQuitSignals();
    }
    // The earlier clock comes back only if the stepped one is still current; a clock installed
    // since then stays.
    if (steppedClock_ && &WallClock::current() == steppedClock_.get())
        WallClock::setCurrent(previousClock_);
    // Torn down in reverse order of creation, since the painter was built on the renderer and the
    // renderer on the window.
    painter_.reset();
    if (stage_) stage_->dispose();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

Application* Application::current() {
    return currentApp;
}

bool Application::init() {
#ifdef __GLIBC__
    // Decoded pictures are large and short-lived (art is dropped once
    // uploaded): keep them in their own mappings, which go back to the
    // system when freed, instead of letting the allocator raise its
    // threshold and hold them in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    if (options_.headless) {
        // Driver hints have to be in place before the subsystem starts, because SDL picks its
        // driver then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // Headless, the wall clock moves with the frames, a fixed step each,
        // so that real-time timers keep pace with the tweens however fast or
        // slow the machine draws: an overlay's timer cannot end it before its
        // fade-in has run. A clock set by someone else (a test's) is left be.
        if (!steppedClock_ && dynamic_cast<SystemWallClock*>(&WallClock::current())) {
            const WallClock& real = WallClock::current();
            const double startMs = real.nowMs();
            // Starts at the real time and time zone offset, so only the pace differs from the
            // system clock. The former clock is kept for the destructor to put back.
            steppedClock_ =
                std::make_shared<FakeWallClock>(startMs, real.timezoneOffsetMinutes(startMs));
            previousClock_ = WallClock::setCurrent(steppedClock_);
        }
    }
    // Fingers and the mouse are told apart here, not synthesised into each other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Debug::log(std::string("Application: SDL failed to start: ") + SDL_GetError());
        return false;
    }
    // Noted straight away, so the destructor shuts the subsystems down even if the window or
    // renderer fails below.
    sdlStarted_ = true;
    Uint32 flags = options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.windowWidth, options_.windowHeight, flags);
    if (!window_) {
        Debug::log(std::string("Application: no window: ") + SDL_GetError());
        return false;
    }
    if (!options_.headless)
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    // Reached when headless, or when no accelerated renderer could be created.
    if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Debug::log(std::string("Application: no renderer: ") + SDL_GetError());
        return false;
    }
    painter_ = std::make_unique<Painter>(renderer_);
    Painter::setCurrent(painter_.get());
    currentApp = this;
    catchQuitSignals();
    updateProjection();
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

int Application::windowWidth() const {
    // Before a renderer exists the configured size stands in; afterwards this is the output size
    // in pixels.
    int w = options_.windowWidth, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Application::windowHeight() const {
    int w = 0, h = options_.windowHeight;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Application::setViewport(const Rectangle& r) {
    viewport_ = r;
    // From now on the viewport no longer follows the window by itself; whoever set it has to set
    // it again after a resize.
    viewportSet_ = true;
    updateProjection();
}

void Application::updateProjection() {
    if (!viewportSet_) viewport_ = {0, 0, double(windowWidth()), double(windowHeight())};
    if (!painter_) return;
    // Stage points are scaled, then shifted by the viewport's corner. With a 1200 by 1600 stage in
    // a 600 by 800 viewport at (0, 0), both scales are 0.5 and the point (1200, 1600) lands on
    // pixel (600, 800). An empty stage size falls back to a scale of 1 instead of dividing by
    // zero.
    double sx = stage_->stageWidth() > 0 ? viewport_.width / stage_->stageWidth() : 1;
    double sy = stage_->stageHeight() > 0 ? viewport_.height / stage_->stageHeight() : 1;
    painter_->setProjection({sx, 0, 0, sy, viewport_.x, viewport_.y});
}

Point Application::windowToStage(double x, double y) const {
    // Mouse positions come in window units, which differ from pixels on
    // high-density screens.
    int ww = options_.windowWidth, wh = options_.windowHeight;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // First window units to pixels, then pixels to stage points. In a window 600 units and 1200
    // pixels wide, filled by a 1200 point stage, x = 300 becomes pixel 600 and stage point 600.
    double px = ww > 0 ? x * windowWidth() / ww : x, py = wh > 0 ? y * windowHeight() / wh : y;
    double sx = viewport_.width > 0 ? stage_->stageWidth() / viewport_.width : 1;
    double sy = viewport_.height > 0 ? stage_->stageHeight() / viewport_.height : 1;
    return {(px - viewport_.x) * sx, (py - viewport_.y) * sy};
}

// Ids count up from 1 and are not handed out again, so removing an id that is already gone does
// nothing.
Application::CallbackId Application::addFrameCallback(FrameCallback cb) {
    CallbackId id = nextId_++;
    callbacks_.push_back({id, std::move(cb)});
    return id;
}

void Application::removeFrameCallback(CallbackId id) {
    std::erase_if(callbacks_, [id](const Callback& c) { return c.id == id; });
}

void Application::reportError(const std::string& where, const std::string& what) {
    Debug::log("Uncaught error in " + where + ": " + what);
    // The handler is itself fenced in: what it throws ends here as a log line and does not reach
    // the frame loop.
    if (!errorHandler_) return;
    try {
        errorHandler_(what);
    } catch (...) {
        Debug::log("Uncaught error in the error handler");
    }
}

// reportError() is called from within the catch blocks, while the exception is still being
// handled, so the error handler can reach it through std::current_exception(). The rest of fn is
// skipped, and the caller carries on.
void Application::guarded(const char* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportError(where, e.what());
    } catch (...) {
        reportError(where, "unknown exception");
    }
}

void Application::reportUncaught(const char* where, const std::exception_ptr& error) {
    // Rethrown inside guarded() so that it takes the same path as an error of the loop's own; a
    // null pointer reports nothing.
    if (error) guarded(where, [&] { std::rethrow_exception(error); });
}

void Application::handleEvent(const SDL_Event& e) {
    if (eventHook_) {
        // If the hook throws, this stays false and the event still goes on to the stage.
        bool taken = false;
        guarded("an event hook", [&] { taken = eventHook_(e); });
        if (taken) return;
    }
    auto toStage = [&](double x, double y) { return windowToStage(x, y); };
    guarded("input", [&] {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Run before the handler so that a viewport nobody has set already fits the
                    // new window, and again after it because the handler may change the stage
                    // size. The stage hears of the resize last, when the projection is settled.
                    updateProjection();
                    if (resizeHandler_) resizeHandler_(windowWidth(), windowHeight());
                    updateProjection();
                    stage_->dispatchEventWith(Event::RESIZE);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The release may go to another window, so open touches are cancelled here,
                    // and later mouse motion counts as hovering until the next press.
                    touches_->cancelAll(time_);
                    mouseDown_ = false;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // The left button is the one touch a mouse makes.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                Point p = toStage(e.button.x, e.button.y);
                if (mouseDown_)
                    touches_->began(TouchProcessor::MOUSE_ID, p.x, p.y, time_);
                else
                    touches_->ended(TouchProcessor::MOUSE_ID, p.x, p.y, time_);
                break;
            }
            case SDL_MOUSEMOTION: {
                // Motion that SDL derives from a finger is dropped, as the finger events below
                // already cover it.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Point p = toStage(e.motion.x, e.motion.y);
                if (mouseDown_)
                    touches_->moved(TouchProcessor::MOUSE_ID, p.x, p.y, time_);
                else
                    touches_->hover(p.x, p.y, time_);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are shares of the window.
                int ww = options_.windowWidth, wh = options_.windowHeight;
                if (window_) SDL_GetWindowSize(window_, &ww, &wh);
                // A share of 0.5 in a window 600 units wide is 300 window units, which is what
                // toStage() expects.
                Point p = toStage(e.tfinger.x * ww, e.tfinger.y * wh);
                // SDL's finger ids are 64 bits wide; keeping the low 31 bits gives an int that is
                // not negative.
                int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
                if (e.type == SDL_FINGERDOWN)
                    touches_->began(id, p.x, p.y, time_);
                else if (e.type == SDL_FINGERMOTION)
                    touches_->moved(id, p.x, p.y, time_);
                else
                    touches_->ended(id, p.x, p.y, time_);
                break;
            }
            default:
                break;
        }
    });
}

// Empties the whole queue, so the callbacks of a frame run after all input that was waiting.
void Application::pollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Application::runCallbacks(double seconds) {
    // A callback may add or remove callbacks: run the ones present now,
    // skipping any removed meanwhile.
    std::vector<Callback> snapshot = callbacks_;
    for (const Callback& c : snapshot) {
        bool present = std::any_of(callbacks_.begin(), callbacks_.end(),
                                   [&](const Callback& o) { return o.id == c.id; });
        if (!present) continue;
        // Guarded one by one, so a callback that throws does not keep the later ones from running.
        // One added during this loop first runs in the next step.
        guarded("a frame callback", [&] { c.fn(seconds); });
    }
}

void Application::render() {
    if (!painter_) return;
    guarded("rendering", [&] {
        // The stage size may have changed since the viewport was set.
        updateProjection();
        painter_->beginFrame(0xFF000000);
        // The colour is packed as red, green, blue from the high byte down: 0x336699 gives 51, 102
        // and 153.
        uint32_t c = stage_->color();
        SDL_SetRenderDrawColor(renderer_, (c >> 16) & 255, (c >> 8) & 255, c & 255, 255);
        SDL_Rect vp{int(viewport_.x), int(viewport_.y), int(viewport_.width),
                    int(viewport_.height)};
        SDL_RenderFillRect(renderer_, &vp);
        painter_->drawObject(*stage_);
        painter_->finish();
        // Read before the bands are painted, so their fills are not in the count. The bands come
        // last because they must cover what the stage drew beyond its edges.
        lastDrawCalls_ = painter_->drawCalls();
        blackOutBands();
    });
}

void Application::blackOutBands() {
    // What hangs over the stage's edges (a cloud half off, a panel sliding
    // in) is not part of the screen: the bands around the stage stay black.
    const int ww = windowWidth(), wh = windowHeight();
    // Clamping each far edge to at least the near one keeps every band size from going negative,
    // even with the viewport outside the window. In a 600 by 800 window, a viewport 500 wide and
    // 800 high at x = 50 gives left 50 and right 550: two side bands of 50 pixels, while the top
    // and bottom ones have no height and are skipped.
    const int left = std::clamp(int(std::lround(viewport_.x)), 0, ww);
    const int right = std::clamp(int(std::lround(viewport_.x + viewport_.width)), left, ww);
    const int top = std::clamp(int(std::lround(viewport_.y)), 0, wh);
    const int bottom = std::clamp(int(std::lround(viewport_.y + viewport_.height)), top, wh);
    const SDL_Rect bands[] = {{0, 0, left, wh},
                              {right, 0, ww - right, wh},
                              {left, 0, right - left, top},
                              {left, bottom, right - left, wh - bottom}};
    // Clipping and blending are renderer state that earlier drawing may have changed; without the
    // reset a band could be cut short or blended.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
}

void Application::step(double seconds, bool draw) {
    // Moved first, so input and callbacks already read this frame's time; a step of 1/60 s adds
    // about 16.67 ms.
    if (steppedClock_ && &WallClock::current() == steppedClock_.get())
        steppedClock_->advance(seconds * 1000);
    ++frameCount_;
    time_ += seconds;
    if (window_) pollInput();
    runCallbacks(seconds);
    // Checked after the callbacks, so a stop() called from one of them takes effect within the
    // same frame.
    if (!running_) return;
    guarded("an enter-frame listener", [&] { stage_->advanceTime(seconds); });
    if (!draw) return;
    render();
    if (renderer_) SDL_RenderPresent(renderer_);
}

int Application::run() {
    if (!window_ && !init()) return 1;
    // Taken afresh, so time spent between init() and here does not count towards the first frame.
    lastTicks_ = SDL_GetPerformanceCounter();
    while (!quit_) {
        if (const int signal = quitSignal) {
            // Cleared so that a later run() does not end at once on the same signal. Leaving by
            // break still lets the screenshot below be written.
            quitSignal = 0;
            Debug::log(std::string("Application: ") + (signal == SIGHUP ? "SIGHUP" : "SIGQUIT") +
                       " received, quitting");
            break;
        }
        double dt = FIXED_STEP;
        if (!options_.headless) {
            uint64_t now = SDL_GetPerformanceCounter();
            // After a stall of two seconds the game moves on by only 0.1 s, so timers and tweens
            // do not leap ahead.
            dt = std::clamp(double(now - lastTicks_) / SDL_GetPerformanceFrequency(), 0.0, 0.1);
            lastTicks_ = now;
        }
        step(dt);
        // frameCount_ also includes steps taken before run(); a negative limit leaves the loop
        // running until it is told to quit.
        if (options_.frames >= 0 && frameCount_ >= options_.frames) break;
        if (!options_.headless) SDL_Delay(1);
    }
    if (!options_.screenshot.empty() && !saveScreenshot(options_.screenshot)) return 1;
    return 0;
}

bool Application::saveScreenshot(const std::string& path, bool stageOnly) {
    if (!renderer_) return false;
    // Drawn again and not presented, because SDL does not keep the back buffer's contents after
    // SDL_RenderPresent().
    render();
    SDL_Rect area{0, 0, windowWidth(), windowHeight()};
    if (stageOnly) {
        SDL_Rect vp{int(viewport_.x), int(viewport_.y), int(viewport_.width),
                    int(viewport_.height)};
        SDL_Rect both;
        // A viewport reaching past the window is cut to the visible part; one that misses the
        // window altogether leaves the whole window as the area.
        if (SDL_IntersectRect(&vp, &area, &both)) area = both;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    // The null check comes first, so a surface that could not be created ends in the logged
    // failure without being read.
    bool ok = s && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, s->pixels,
                                        s->pitch) == 0;
    if (ok) ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Debug::log("Application: cannot write the screenshot " + path + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace zu
