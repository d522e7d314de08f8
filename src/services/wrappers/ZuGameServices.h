#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zu {

class GameServicesSdk;

struct GameServicesPlayer {
    std::string id;
    std::string displayName;
    std::string alias;
    std::string imageUrl;
};

// Sign-in, leaderboards and achievements of the game-services platform:
// silent sign-in at start-up, at most one interactive attempt per run.
class ZuGameServices : public std::enable_shared_from_this<ZuGameServices> {
  public:
    using Callback = std::function<void()>;

    static std::shared_ptr<ZuGameServices> instance();
    static void destroyInstance();

    bool available() const { return available_; }
    const std::optional<GameServicesPlayer>& player() const { return player_; }
    const std::string& loginType() const { return loginType_; }

    void initService(Callback onLogin = {});
    void interactiveSignIn(Callback onSuccess, Callback onError);
    // Runs action with a loaded player, else tries the one interactive
    // sign-in, else runs onError.
    void tryLogin(Callback action, Callback onError);
    void showLeaderboard(const std::string& id, Callback onError);
    void showAchievements(Callback onError);
    void submitLeaderboardScore(const std::string& id, int32_t score);
    void achievementUnlock(const std::string& id);
    void achievementInc(const std::string& id);
    void loadPlayerScore(const std::string& id);

    ZuGameServices();

  private:
    void onInitialized();
    void onSignIn(bool ok, const std::string& message);
    void onPlayerLoaded(const std::optional<GameServicesPlayer>& player, const std::string& error);
    // The interactive sign-in's success and failure handlers, then none.
    std::pair<Callback, Callback> takeInteractiveHandlers();

    std::shared_ptr<GameServicesSdk> sdk_;
    bool available_ = false;
    bool serviceMade_ = false;
    std::optional<GameServicesPlayer> player_;
    std::string loginType_ = "silent";
    Callback onLogin_;
    Callback interactiveSuccess_;
    Callback interactiveError_;
};

}  // namespace zu
