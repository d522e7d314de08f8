/*
 * Keeps the game's process-wide settings in static fields, next to helpers that work from their
 * arguments alone: fitting the stage to a window, comparing dotted versions, packing an error into
 * a record and listing asset folders. None of the helpers reads or changes those fields.
 */
#include "ZuGame.h"

#include <cmath>
#include <sstream>

#include "utils/IntConv.h"

namespace zu {

int ZuGame::gameW = 1200;
int ZuGame::gameH = 1600;
bool ZuGame::tournamentsLocked = false;
std::string ZuGame::ETCVersion = "etc1";
std::string ZuGame::difficulty = "base";
int ZuGame::adsConfig = 1;
std::string ZuGame::localVersion = "1.34";
std::string ZuGame::remoteVersion = "1.34";
std::string ZuGame::IDFAString;
std::string ZuGame::ONESIGNAL_APP_ID = "00000000-0000-0000-0000-000000000000";
std::string ZuGame::storeUrl;

// W divides, so it must not be zero. A window wider than the design keeps the design stage in a
// narrower, centred viewport; a taller one is filled whole and gets a longer stage. Equal ratios
// keep the starting values.
ZuGame::StageLayout ZuGame::sizeStage(double W, double H) {
    const double A = DESIGN_HEIGHT / DESIGN_WIDTH;
    double a = H / W;
    StageLayout l{DESIGN_WIDTH, DESIGN_HEIGHT, 0, 0, W, H, static_cast<int>(DESIGN_HEIGHT)};
    if (a < A) {
        l.viewportWidth = H / A;
        l.viewportHeight = H;
        l.viewportX = W / 2 - l.viewportWidth / 2;
    } else if (a > A) {
        l.stageHeight = DESIGN_WIDTH * a;
        l.gameH = static_cast<int>(std::floor(DESIGN_WIDTH * a));
    }
    return l;
}

// Returns 1 when local is higher, 2 when remote is, 0 when no compared part differs. Parts compare
// as numbers, so 1.10 beats 1.9.
int ZuGame::compareVersions(const std::string& local, const std::string& remote) {
    auto split = [](const std::string& s) {
        std::vector<std::string> parts;
        std::stringstream ss(s);
        std::string p;
        while (std::getline(ss, p, '.')) parts.push_back(p);
        // getline yields nothing after a final dot, so the empty last part is added here.
        if (!s.empty() && s.back() == '.') parts.push_back("");
        return parts;
    };
    auto asUint = [](const std::vector<std::string>& parts, size_t i) -> uint32_t {
        // A missing part counts as 0: local 1.34.0 against remote 1.34 gives 0.
        if (i >= parts.size()) return 0;
        double d = Value(parts[i]).toNumber();
        return std::isnan(d) ? 0 : toUint32(d);
    };
    auto l = split(local), r = split(remote);
    for (size_t i = 0; i < l.size(); ++i) {
        uint32_t a = asUint(l, i), b = asUint(r, i);
        if (a > b) return 1;
        if (a < b) return 2;
    }
    return 0;
}

RecordPtr ZuGame::uncaughtErrorParams(const std::string& message, const std::string& stack) {
    auto params = rec({{"message", message}});
    // A stack of 250 bytes gives pieces of 100, 100 and 50 under stackTrace_0 to stackTrace_2; an
    // empty one adds no key.
    for (size_t i = 0, n = 0; i < stack.size(); i += 100, ++n)
        params->set("stackTrace_" + std::to_string(n), stack.substr(i, 100));
    return params;
}

std::vector<std::string> ZuGame::commonFolders(const std::string& etc) {
    return {"assets/menu/bg",
            "assets/menu/" + etc,
            "assets/common/effects",
            "assets/common/audio",
            "assets/common/ui/core/" + etc,
            "assets/common/ui/core_icons/" + etc,
            "assets/games/domino/ui/map/" + etc,
            "assets/games/domino/ui/game/" + etc,
            "assets/games/domino/game/" + etc,
            "assets/games/domino/font",
            "assets/games/domino/data",
            "assets/games/domino/audio/sounds",
            "assets/games/domino/audio/music"};
}

}  // namespace zu
