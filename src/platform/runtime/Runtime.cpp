#include "platform/runtime/Runtime.h"

#include <SDL.h>

#include <exception>

#include "base/time/TaskQueue.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "platform/display/Stage.h"
#include "platform/runtime/NativeOverlay.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/SoundManager.h"
#include "platform/sdl/Application.h"

namespace zu {

namespace {

struct Installed {
    Application* app = nullptr;
    uint64_t callback = 0;
};

Installed& installed() {
    static Installed i;
    return i;
}

// Window pixels from the viewport: the stage fills the viewport.
void updateNativeStage(Application& app) {
    auto& native = NativeStage::instance();
    native.setWindowSize(app.windowWidth(), app.windowHeight());
    const Rectangle& vp = app.viewport();
    const auto& stage = app.stage();
    Matrix m;
    if (stage && stage->stageWidth() > 0 && stage->stageHeight() > 0 && vp.width > 0) {
        m.a = vp.width / stage->stageWidth();
        m.d = vp.height / stage->stageHeight();
        m.tx = vp.x;
        m.ty = vp.y;
    }
    native.setStageToWindow(m);
}

bool onEvent(Application& app, const SDL_Event& e) {
    if (e.type == SDL_MOUSEWHEEL) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // Mouse positions come in window points; the rest of the runtime
        // counts drawable pixels.
        int ww = 0, wh = 0;
        if (app.window()) SDL_GetWindowSize(app.window(), &ww, &wh);
        double sx = ww > 0 ? app.windowWidth() / double(ww) : 1;
        double sy = wh > 0 ? app.windowHeight() / double(wh) : 1;
        double delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        NativeStage::instance().wheel(delta, x * sx, y * sy);
    } else if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) NativeStage::instance().setActive(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) NativeStage::instance().setActive(false);
    }
    return false;  // the stage sees every event too
}

}  // namespace

void Runtime::install(Application& app) {
    uninstall();
    auto& i = installed();
    i.app = &app;
    Application* a = &app;
    i.callback = app.addFrameCallback([a](double seconds) {
        updateNativeStage(*a);
        frame(seconds);
        NativeOverlay::instance()->keepOnTop(*a->stage());
    });
    app.setEventHook([a](const SDL_Event& e) { return onEvent(*a, e); });
    // A failing task (an HTTP completion, an asset-load step) is an uncaught
    // error like one of the frame's own.
    TaskQueue::main().setErrorHandler(
        [a](const std::exception_ptr& error) { a->reportUncaught("a main-thread task", error); });
    updateNativeStage(app);
    NativeOverlay::instance()->keepOnTop(*app.stage());
}

void Runtime::uninstall() {
    auto& i = installed();
    if (!i.app) return;
    i.app->removeFrameCallback(i.callback);
    i.app->setEventHook(nullptr);
    TaskQueue::main().setErrorHandler(nullptr);
    NativeOverlay::instance()->removeFromParent();
    i = {};
}

void Runtime::frame(double seconds) {
    // A timer or a tween that throws must not cost the rest of the frame its
    // step (the ticker would fall a frame behind the real-time timers): every
    // part runs, and the first error goes on to the frame loop afterwards.
    std::exception_ptr first;
    auto run = [&first](const auto& part) {
        try {
            part();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    run([] { TaskQueue::main().runPending(); });
    run([] { Timers::runDue(); });
    run([seconds] { Tweener::advanceTime(seconds); });
    run([] { SoundManager::instance().update(); });
    if (first) std::rethrow_exception(first);
}

}  // namespace zu
