#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "base/core/Value.h"
#include "model/database/GameData.h"

namespace zu {

class GameDatabase;

// The player as the engine's classes hold it.
class IGamePlayer {
  public:
    virtual ~IGamePlayer() = default;

    virtual void setDailyReward() = 0;
    virtual void generateLevelDefs(const Record& balance) = 0;
    virtual RecordPtr getCurrentLevelDefs() const = 0;
    virtual bool showDailyReward() const = 0;
    virtual void setShowDailyReward(bool show) = 0;
    virtual double launchTime() const = 0;
    virtual bool FB() const = 0;
    virtual int32_t adsConfig() const = 0;
    virtual std::string difficulty() const = 0;
    virtual int32_t dReward() const = 0;
    virtual bool GDPR() const = 0;
    virtual void setGDPR(bool consent) = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual int32_t numLaunches() const = 0;
    virtual void setNumLaunches(int32_t launches) = 0;
    virtual int32_t level() const = 0;
    virtual double coins() const = 0;
    virtual void setCoins(double coins) = 0;
    virtual double randSeed() const = 0;
    virtual int32_t randSeedIndex() const = 0;
    virtual void incRandSeedIndex() = 0;
};

// The engine's half of the player: the keys of the tables "game_" and
// "player" that every game has, the fixed list of board seeds, the daily
// visit bookkeeping and the level records. Every property is a thin accessor
// over its key, so each change reaches the models connected to the table.
class GamePlayer : public GameModel, public IGamePlayer {
  public:
    static constexpr const char* PLAYER_TABLE = "player";
    static constexpr const char* GAME_TABLE = "game_";
    static constexpr int NUM_SEEDS = 50;
    static constexpr double DAY_MS = 86400000.0;

    GamePlayer();

    void setDailyReward() override;
    void generateLevelDefs(const Record& balance) override;
    RecordPtr getCurrentLevelDefs() const override;
    const List& levels() const { return levels_; }

    bool showDailyReward() const override { return showDailyReward_; }
    void setShowDailyReward(bool show) override { showDailyReward_ = show; }

    double launchTime() const override;
    void setLaunchTime(double ms);
    bool FB() const override;
    void setFB(bool fb);
    int32_t adsConfig() const override;
    void setAdsConfig(int32_t config);
    std::string difficulty() const override;
    void setDifficulty(const std::string& difficulty);
    int32_t dReward() const override;
    void setDReward(int32_t reward);
    bool GDPR() const override;
    void setGDPR(bool consent) override;
    double volume() const override;
    // Held to 0..1.
    void setVolume(double volume) override;
    int32_t numLaunches() const override;
    void setNumLaunches(int32_t launches) override;
    int32_t level() const override;
    void setLevel(int32_t level);
    double coins() const override;
    // A negative score is raised to 0.
    void setCoins(double coins) override;

    double randSeed() const override;
    int32_t randSeedIndex() const override;
    // Moves to the next of the seeds, back to the first after the last.
    void incRandSeedIndex() override;
    const std::vector<double>& seeds() const { return seeds_; }

    // Local midnight of the day that holds `ms`, in milliseconds since the
    // epoch, in the wall clock's time zone.
    static double localMidnight(double ms);

    const GameDataPtr& playerData() const { return player_; }
    const GameDataPtr& gameData() const { return game_; }

  protected:
    // setDefault, then the flags when there are any.
    void declare(const GameDataPtr& table, const std::string& key, const Value& def,
                 RecordPtr flags = nullptr);
    // A fresh {save: true}; each key gets a flags record of its own.
    static RecordPtr saveFlag();
    Value get(const std::string& key) const;
    void set(const std::string& key, const Value& value);

    std::shared_ptr<GameDatabase> db_;
    GameDataPtr game_;
    GameDataPtr player_;

  private:
    std::vector<double> seeds_;
    bool showDailyReward_ = false;
    List levels_;
};

}  // namespace zu
