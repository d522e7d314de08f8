/*
 * Answers device requests on a desktop: URLs go to a replaceable opener, shared text is logged and
 * kept in a list, and queries reply through callbacks. The opener and the list are static, so the
 * whole process shares them. Replies are posted to the main task queue.
 */
#include "platform/runtime/Device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "base/core/Debug.h"
#include "base/time/TaskQueue.h"
#include "platform/sdl/Application.h"

extern char** environ;

namespace zu {

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

void spawnOpener(const std::string& url) {
    // No shell: the URL is one argument, whatever it holds.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number directly, zero meaning success. The const_cast only
    // satisfies its signature.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        Debug::log("Cannot start xdg-open for " + url);
        return;
    }
    // xdg-open hands over to the browser and returns soon; reap it aside.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

Device::Opener& opener() {
    static Device::Opener o = spawnOpener;
    return o;
}

std::vector<std::string>& sharedList() {
    static std::vector<std::string> s;
    return s;
}

}  // namespace

bool Device::isHeadless() {
    if (auto* app = Application::current(); app && app->headless()) return true;
    // The dummy drivers have no screen to show a browser or a dialog on either.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL reports no driver until video is initialised, so the environment variable is consulted
    // instead. If neither names one, the run counts as headless.
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

void Device::openURL(const std::string& url) {
    Debug::log("Open URL: " + url);
    if (!startsWith(url, "http://") && !startsWith(url, "https://") &&
        !startsWith(url, "market://")) {
        Debug::log("Not opening a URL of that kind: " + url);
        return;
    }
    if (!isHeadless() && opener()) opener()(url);
}

void Device::setOpener(Opener o) {
    // An empty function restores the xdg-open default; it does not switch opening off.
    opener() = o ? std::move(o) : Opener(spawnOpener);
}

void Device::share(const std::string& text, const std::string& url) {
    // The joining space is added only with a URL: "Hi" and "u" give "Hi u", "Hi" alone stays "Hi".
    std::string line = url.empty() ? text : text + " " + url;
    Debug::log("Share: " + line);
    sharedList().push_back(line);
}

const std::vector<std::string>& Device::shared() {
    return sharedList();
}

void Device::requestAdvertisingId(std::function<void(const std::string&)> done) {
    TaskQueue::main().post([done = std::move(done)] {
        if (done) done("");
    });
}

std::string Device::glVersion() {
    auto* app = Application::current();
    SDL_Renderer* renderer = app ? app->renderer() : nullptr;
    SDL_RendererInfo info;
    // SDL_GetRendererInfo returns zero on success, and info may be read only then.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    std::string name = info.name;
    if (name == "opengles2") return "OpenGL ES 2.0";
    if (name == "opengles") return "OpenGL ES 1.1";
    if (name == "opengl") return "OpenGL";
    // A prefix test, so "direct3d11" is covered as well as "direct3d".
    if (startsWith(name, "direct3d")) return "Direct3D";
    return name;
}

void Device::parseDeviceProperties(std::function<void(const std::string&)> done) {
    TaskQueue::main().post([done = std::move(done)] {
        // The version is read when the task runs, so a renderer created after the request is still
        // seen.
        if (done) done(glVersion());
    });
}

}  // namespace zu
