#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/message/GameModel.h"
#include "model/core/GamePlayer.h"

namespace zu {

class GameDatabase;

// The one player of the game: the engine's keys plus the round's score,
// lives and hints, the mode, the world-map progress, the last tournament
// score of each game and the game-services and push identities.
class MyPlayer : public GamePlayer {
  public:
    static constexpr const char* PRACTICE = "practice";
    static constexpr const char* TOURNAMENT = "tournament";

    // The single player, made on the first call.
    static std::shared_ptr<MyPlayer> getInstance();
    // Replaces the single player by a new one on the current database
    // (tests start from here, after GameDatabase::resetInstance()).
    static std::shared_ptr<MyPlayer> resetInstance();
    // Forgets the single player; the next getInstance() makes a new one.
    static void destroyInstance();

    MyPlayer();

    std::string GP_name() const;
    void setGP_name(const std::string& name);
    std::string GP_id() const;
    void setGP_id(const std::string& id);
    std::string GP_iconURL() const;
    void setGP_iconURL(const std::string& url);
    std::string OneSignal_id() const;
    void setOneSignal_id(const std::string& id);

    int32_t lives() const;
    // A value above maxLives is lowered to it.
    void setLives(int32_t lives);
    // One more life, past maxLives.
    void forceIncLives();
    int32_t maxLives() const;
    void setMaxLives(int32_t maxLives);
    int32_t hints() const;
    void setHints(int32_t hints);
    int32_t hintsUsed() const;
    void setHintsUsed(int32_t used);
    int32_t livesDialog() const;

    // 0 practice, anything else tournament.
    int32_t selectedWorld() const;
    void setSelectedWorld(int32_t world);
    std::string gameMode() const;

    // World-map progress of the selected mode.
    int32_t maxGroupIndex() const;
    void setMaxGroupIndex(int32_t group);
    int32_t maxElementIndex() const;
    void setMaxElementIndex(int32_t element);
    // Moves the progress of the selected mode to (group, element) when that is
    // further on; true when it moved.
    bool trySettingMaxElement(int32_t group, int32_t element);

    // Game scene id -> last tournament score.
    RecordPtr scores() const;
    void setGameScore(const std::string& gameSceneId, double score);
    // NaN when the game has no score yet.
    double getGameScore(const std::string& gameSceneId) const;
    // Writes the scores record alone into the cloud copy, at the end of a
    // tournament game; only for a player signed in to game services and to
    // the cloud.
    void saveScoresToCloud() const;

  private:
    int32_t progressOf(const char* key) const;
};

// A model that hears every change of the player table and passes it on to
// its views unchanged.
class PlayerObserver : public GameModel {
  public:
    PlayerObserver();
    void dispose() override;

  private:
    std::shared_ptr<GameDatabase> db_;
};

}  // namespace zu
