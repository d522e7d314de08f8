#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zu {

struct GameServicesProfile {
    std::string id;
    std::string displayName;
    std::string alias;
    std::string imageUrl;
};

// One line of a leaderboard's top scores.
struct LeaderboardRow {
    long rank = 0;
    std::string playerId;
    std::string name;
    std::string score;  // as the service shows it
};

// Sign-in, player profile, leaderboards and achievements.
class GameServicesSdk {
  public:
    // What draws a leaderboard's top scores: on a phone the service's own
    // screen; on the desktop the game installs one. Without one the scores
    // go to the log.
    using LeaderboardScreen =
        std::function<void(const std::string& leaderboardId,
                           const std::vector<LeaderboardRow>& rows, const std::string& playerId)>;
    static void setLeaderboardScreen(LeaderboardScreen screen);
    static const LeaderboardScreen& leaderboardScreen();
    // Hands the rows to the screen, or to the log.
    static void presentLeaderboard(const std::string& leaderboardId,
                                   const std::vector<LeaderboardRow>& rows,
                                   const std::string& playerId);

    enum class Availability { Available, Resolvable, Missing };
    using SignInDone = std::function<void(bool ok, const std::string& message)>;
    using PlayerDone =
        std::function<void(const std::optional<GameServicesProfile>&, const std::string& error)>;

    virtual ~GameServicesSdk() = default;
    virtual void initialize() {}
    virtual bool isSupported() const { return true; }
    virtual Availability availability() const = 0;
    virtual void showAvailabilityDialog() {}
    virtual bool supportsGames() const { return true; }
    virtual bool supportsLeaderboards() const { return true; }

    virtual void start(std::function<void()> onInitialized) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn(bool interactive, SignInDone done) = 0;
    virtual void loadPlayer(PlayerDone done) = 0;
    virtual void registerClient() {}

    virtual void submitScore(const std::string& leaderboardId, int32_t score) = 0;
    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void incrementAchievement(const std::string& id, int steps) = 0;
    virtual void showLeaderboard(const std::string& id) = 0;
    virtual void showAchievements() = 0;
    // done(rank, shown score, error)
    virtual void loadPlayerScore(
        const std::string& id,
        std::function<void(long rank, const std::string& score, const std::string& error)>
            done) = 0;
};

}  // namespace zu
