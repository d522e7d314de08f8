#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zu {

// Native stand-ins for what a phone's extensions give: opening a URL, the
// share sheet, the advertising id and the device's graphics version.
class Device {
  public:
    // With no screen to show anything on: an application started headless,
    // or SDL on its dummy or offscreen video driver.
    static bool isHeadless();

    // Logged always; handed to xdg-open only outside headless runs, and
    // only for http, https and market links.
    static void openURL(const std::string& url);
    // The share sheet: logged (and kept for tests).
    static void share(const std::string& text, const std::string& url = "");
    static const std::vector<std::string>& shared();

    // There is no advertising id off a phone: the answer is "", in a later frame.
    static void requestAdvertisingId(std::function<void(const std::string& id)> done);

    // The graphics API behind the renderer, as "OpenGL ES 2.0", "OpenGL",
    // "Direct3D" or "software"; "" before a renderer exists.
    static std::string glVersion();
    // Reads the device properties in a later frame; the callback gets the
    // graphics version.
    static void parseDeviceProperties(std::function<void(const std::string& glVersion)> done);

    // Tests replace the URL opener (the default spawns xdg-open).
    using Opener = std::function<void(const std::string& url)>;
    static void setOpener(Opener opener);
};

}  // namespace zu
