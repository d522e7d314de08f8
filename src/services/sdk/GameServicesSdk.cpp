/*
 * Keeps one leaderboard screen for the whole process and sends the rows to it, or to the log as a
 * single line such as "Leaderboard top: [1] A 500" while none is set.
 */
#include "services/sdk/GameServicesSdk.h"

#include "base/core/Debug.h"

namespace zu {

namespace {
GameServicesSdk::LeaderboardScreen& screenSlot() {
    // Built on first use, so a screen can be installed even during static initialization
    // elsewhere.
    static GameServicesSdk::LeaderboardScreen screen;
    return screen;
}
}  // namespace

void GameServicesSdk::setLeaderboardScreen(LeaderboardScreen screen) {
    screenSlot() = std::move(screen);
}

const GameServicesSdk::LeaderboardScreen& GameServicesSdk::leaderboardScreen() {
    return screenSlot();
}

void GameServicesSdk::presentLeaderboard(const std::string& leaderboardId,
                                         const std::vector<LeaderboardRow>& rows,
                                         const std::string& playerId) {
    if (screenSlot()) {
        screenSlot()(leaderboardId, rows, playerId);
        return;
    }
    std::string line = "Leaderboard " + leaderboardId + ":";
    for (const auto& r : rows)
        line += " [" + std::to_string(r.rank) + "] " + r.name + " " + r.score;
    Debug::log(line);
}

}  // namespace zu
