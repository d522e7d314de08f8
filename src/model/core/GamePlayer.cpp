/*
 * Keeps the player's values in database tables, with typed accessors over get and set, and works
 * out the random seed in use, the daily reward and the current level's definition. The constructor
 * declares the defaults first, since the seed list is computed from one of them. Level definitions
 * live in memory and have to be generated before the current one can be looked up.
 */
#include "model/core/GamePlayer.h"

#include <cmath>

#include "base/core/Debug.h"
#include "base/time/Clock.h"
#include "base/utils/NumberUtils.h"
#include "base/utils/Random.h"
#include "model/database/GameDatabase.h"

namespace zu {

GamePlayer::GamePlayer() : db_(GameDatabase::getInstance()) {
    game_ = db_->createConnection(GAME_TABLE, *this);
    declare(game_, "randIndex", 0, saveFlag());

    player_ = db_->createConnection(PLAYER_TABLE, *this);
    declare(player_, "dReward", -1, saveFlag());
    declare(player_, "GDPR", 0, saveFlag());
    declare(player_, "difficulty", "base", saveFlag());
    declare(player_, "adsConfig", "0", saveFlag());
    declare(player_, "level", 1, saveFlag());
    declare(player_, "FB", false, saveFlag());
    declare(player_, "vol", 1, saveFlag());
    declare(player_, "numLaunches", 0, saveFlag());
    declare(player_, "launchTime", 0, saveFlag());
    declare(player_, "randSeed", 12345, saveFlag());
    declare(player_, "randSeedIndex", 0, saveFlag());
    declare(player_, "seenIntro", false, saveFlag());
    declare(player_, "coins", 0, rec({{GameData::FLAG_MIN, 0}}));

    // The player is made before the save is loaded, so the base is always the
    // default seed and every device walks the same list.
    double base = get("randSeed").toNumber();
    // For a base of 12345 the first entry is made from 1, 1 and 12345, the second from 2, 3 and
    // 24690.
    seeds_.reserve(NUM_SEEDS);
    for (int i = 1; i <= NUM_SEEDS; ++i)
        seeds_.push_back(Random::seedFromPair(i, 2 * i - 1, i * base));
    set("randSeed", seeds_[static_cast<size_t>(randSeedIndex()) % seeds_.size()]);
}

void GamePlayer::declare(const GameDataPtr& table, const std::string& key, const Value& def,
                         RecordPtr flags) {
    table->setDefault(key, def);
    if (flags) table->setStorageDef(key, flags);
}

RecordPtr GamePlayer::saveFlag() {
    return rec({{GameData::FLAG_SAVE, true}});
}

Value GamePlayer::get(const std::string& key) const {
    return player_->select(key);
}
void GamePlayer::set(const std::string& key, const Value& value) {
    player_->update(key, value);
}

double GamePlayer::launchTime() const {
    return get("launchTime").toNumber();
}
void GamePlayer::setLaunchTime(double ms) {
    set("launchTime", ms);
}
bool GamePlayer::FB() const {
    return get("FB").toBool();
}
void GamePlayer::setFB(bool fb) {
    set("FB", fb);
}
int32_t GamePlayer::adsConfig() const {
    return get("adsConfig").toInt();
}
void GamePlayer::setAdsConfig(int32_t config) {
    set("adsConfig", config);
}
std::string GamePlayer::difficulty() const {
    return get("difficulty").toString();
}
void GamePlayer::setDifficulty(const std::string& difficulty) {
    set("difficulty", difficulty);
}
int32_t GamePlayer::dReward() const {
    return get("dReward").toInt();
}
void GamePlayer::setDReward(int32_t reward) {
    set("dReward", reward);
}
bool GamePlayer::GDPR() const {
    return get("GDPR").toBool();
}
void GamePlayer::setGDPR(bool consent) {
    set("GDPR", consent);
}
double GamePlayer::volume() const {
    return get("vol").toNumber();
}
// Clamped to the range 0 to 1: 1.5 is stored as 1 and -0.2 as 0. NaN also ends as 0, since fmax
// returns its other argument.
void GamePlayer::setVolume(double volume) {
    set("vol", std::fmin(1.0, std::fmax(0.0, volume)));
}
int32_t GamePlayer::numLaunches() const {
    return get("numLaunches").toInt();
}
void GamePlayer::setNumLaunches(int32_t launches) {
    set("numLaunches", launches);
}
int32_t GamePlayer::level() const {
    return get("level").toInt();
}
void GamePlayer::setLevel(int32_t level) {
    set("level", level);
}
double GamePlayer::coins() const {
    return get("coins").toNumber();
}
void GamePlayer::setCoins(double coins) {
    set("coins", coins < 0 ? 0.0 : coins);
}
double GamePlayer::randSeed() const {
    return get("randSeed").toNumber();
}
int32_t GamePlayer::randSeedIndex() const {
    return get("randSeedIndex").toInt();
}

void GamePlayer::incRandSeedIndex() {
    // The index comes from the save: one outside the list starts it again.
    const int32_t index = randSeedIndex();
    const int32_t next = index >= 0 && index < NUM_SEEDS - 1 ? index + 1 : 0;
    double seed = seeds_[static_cast<size_t>(next)];
    Debug::log("Using rand seed: " + numberToString(seed));
    set("randSeed", seed);
    set("randSeedIndex", next);
}

// The offset is added to get local time, so it is positive east of UTC. At 23:00 UTC with +120
// minutes it is 01:00 local on the next day; rounding down gives that day's local midnight, and
// taking the offset off again gives 22:00 UTC.
double GamePlayer::localMidnight(double ms) {
    const WallClock& clock = WallClock::current();
    double offset = clock.timezoneOffsetMinutes(ms) * 60000.0;
    double midnight = std::floor((ms + offset) / DAY_MS) * DAY_MS;
    // The zone's offset at midnight itself can differ (a daylight-saving
    // change during the day).
    return midnight - clock.timezoneOffsetMinutes(midnight - offset) * 60000.0;
}

void GamePlayer::setDailyReward() {
    double now = WallClock::current().nowMs();
    // launchTime holds the local midnight of the last visit's day, so a visit at 23:00 followed by
    // one at 01:00 measures 25 hours, about 1.04 days, and counts as the next day. The default
    // launchTime of 0 lands in the long-absence branch.
    double days = (now - launchTime()) / DAY_MS;
    Debug::log("Daily reward days diff: " + numberToString(days));
    if (days >= 1 && days < 2) {
        setDReward(dReward() + 1);
        showDailyReward_ = true;
        Debug::log("Visited the next day: Increase and give daily reward " +
                   std::to_string(dReward() + 1));
        // Rewards run from 0 to 4, so the fifth one is followed by 0 again.
        if (dReward() > 4) setDReward(0);
    } else if (days < 1) {
        // A clock set back gives a negative difference and ends here too, leaving the reward as it
        // was.
        Debug::log("Visited the same day: No daily rewards");
    } else {
        setDReward(0);
        showDailyReward_ = true;
        Debug::log("Visited after a long time: Give daily reward 1");
    }
    setLaunchTime(localMidnight(now));
}

void GamePlayer::generateLevelDefs(const Record& balance) {
    size_t first = levels_.size();
    for (int r = 0; r < 4; ++r) {
        // The four rounds of eight levels carry on from each other: coins go from 110 to 160 in
        // steps of 10, then from 170 to 220, while the two lives levels of a round have 5 and 6,
        // then 7 and 8. A level sets one of the two and leaves the other 0.
        const double step = 60.0 * r;
        const double plan[8][2] = {{0, 5.0 + 2 * r}, {110 + step, 0},  {120 + step, 0},
                                   {130 + step, 0},  {0, 6.0 + 2 * r}, {140 + step, 0},
                                   {150 + step, 0},  {160 + step, 0}};
        for (const auto& [coins, maxLives] : plan) {
            levels_.push_back(rec(
                {{"coins", coins}, {"maxlives", maxLives}, {"maxhints", 0}, {"maxseconds", 0}}));
        }
    }
    const double start = balance.get("extras_income_start").toNumber();
    const double inc = balance.get("extras_income_inc").toNumber();
    const double crafting = balance.get("extras_crafting_ratio").toNumber();
    const double dailies = balance.get("extras_dailies_ratio").toNumber();
    for (size_t k = first; k < levels_.size(); ++k) {
        // Counts from 1 at the first level added by this call, so a start of 100 and an increment
        // of 20 give 120, then 140.
        double income = start + inc * static_cast<double>(k - first + 1);
        const RecordPtr& def = levels_[k].asRecord();
        def->set("income", income);
        def->set("crafting", NumberUtils::roundTo5(income * crafting));
        def->set("dailies", NumberUtils::roundTo5(income * dailies));
    }
}

RecordPtr GamePlayer::getCurrentLevelDefs() const {
    // Levels count from 1. A level past the list, or any level before generateLevelDefs has run,
    // gives null.
    int32_t index = level() - 1;
    if (index < 0 || static_cast<size_t>(index) >= levels_.size()) return nullptr;
    return levels_[static_cast<size_t>(index)].asRecord();
}

}  // namespace zu
