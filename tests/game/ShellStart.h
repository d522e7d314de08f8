#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/time/TaskQueue.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "game/app/ZuGame.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"

namespace zu::test {

// The game's shell on a headless application whose window has the size,
// with the runtime installed, as the game's start-up builds it.
inline void startShell(std::unique_ptr<Application>& app, std::unique_ptr<ZuGame>& game,
                       int width, int height) {
    AppOptions options;
    options.headless = true;
    options.windowWidth = width;
    options.windowHeight = height;
    app = std::make_unique<Application>(options);
    ASSERT_TRUE(app->init());
    Runtime::install(*app);
    game = std::make_unique<ZuGame>(*app);
}

// Takes the shell down and drops what its frames left queued.
inline void stopShell(std::unique_ptr<Application>& app, std::unique_ptr<ZuGame>& game) {
    game.reset();
    if (app) Runtime::uninstall();
    app.reset();
    Timers::clearAll();
    Tweener::killAll();
    TaskQueue::main().clear();
}

// Steps frames of the fixed length until `done` or a cap; `beforeEach`
// runs ahead of every frame (a test's clock moving with it).
inline bool stepFrames(
    Application& app, int cap, const std::function<bool()>& done,
    const std::function<void()>& beforeEach = [] {}) {
    for (int i = 0; i < cap; ++i) {
        if (done()) return true;
        beforeEach();
        app.step(Application::FIXED_STEP);
    }
    return done();
}

}  // namespace zu::test
