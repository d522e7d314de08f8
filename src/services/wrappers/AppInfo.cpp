/*
 * Fills the AppInfo hooks with the app's default values, once during static initialisation and
 * again at each reset().
 */
#include "services/wrappers/AppInfo.h"

#include "base/time/Clock.h"

namespace zu {

namespace {
const char* APP_VERSION = "1.34";
}

std::function<std::string()> AppInfo::localVersion;
std::function<std::string()> AppInfo::remoteVersion;
std::function<double()> AppInfo::adsConfig;
std::function<std::string()> AppInfo::advertisingId;
std::function<std::string()> AppInfo::oneSignalAppId;
std::function<std::string()> AppInfo::difficulty;
std::function<double()> AppInfo::roundScore;
double AppInfo::startedMs = 0;

void AppInfo::reset() {
    localVersion = [] { return std::string(APP_VERSION); };
    remoteVersion = [] { return std::string(APP_VERSION); };
    adsConfig = [] { return 1.0; };
    advertisingId = [] { return std::string(); };
    oneSignalAppId = [] { return std::string(); };
    difficulty = [] { return std::string(DEFAULT_DIFFICULTY); };
    roundScore = [] { return 0.0; };
    // A reset also moves the start of the run, from which Cheating measures when no start of its
    // own is set.
    startedMs = WallClock::current().nowMs();
}

namespace {
// This must stay below the static members: they are initialised in the order of definition, and
// reset() assigns to them.
const bool initialised = [] {
    AppInfo::reset();
    return true;
}();
}  // namespace

}  // namespace zu
