#pragma once

#include <functional>
#include <string>

namespace zu {

// What the service wrappers need to know of the app and its player. The
// document class and the root sprite fill these in at start-up, so that the
// wrappers stay below the game layer; the defaults are the app's own values.
struct AppInfo {
    // The app's version, sent with every postback.
    static std::function<std::string()> localVersion;
    // The default of the remote "version" key.
    static std::function<std::string()> remoteVersion;
    // The default of the remote "adsConfig" key.
    static std::function<double()> adsConfig;
    // The device's advertising id, "" until the device has reported it.
    static std::function<std::string()> advertisingId;
    // The push service's app id.
    static std::function<std::string()> oneSignalAppId;
    // The name of the data set: the puzzle's level catalogue and balance are
    // the data objects "levels_" and "balance_" followed by it.
    static constexpr const char* DEFAULT_DIFFICULTY = "base";
    static std::function<std::string()> difficulty;
    // The player's round score, read by the tap-rate record.
    static std::function<double()> roundScore;
    // When the run began, on the wall clock: taken when the program starts.
    static double startedMs;

    // Back to the defaults (tests).
    static void reset();
};

}  // namespace zu
