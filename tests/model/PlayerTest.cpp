/*
 * Pins down the player's saved table and the rules laid over it: declared defaults and flags, the
 * seed walk, setter limits, daily rewards, level records and messages to observers. The tests
 * reach the same data two ways, through MyPlayer's typed accessors and through the raw table
 * behind playerData(), because the two apply different limits. The round trip also depends on
 * start-up order: the database is replaced first, then the player is made, then the save is
 * loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/message/GameObjectEventHub.h"
#include "model/DatabaseFixture.h"
#include "model/core/MyPlayer.h"

using namespace zu;
using namespace zu::test;

namespace {

// Replaces the player after the base fixture is set up, so each test starts from default values.
class PlayerTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        player = MyPlayer::resetInstance();
    }
    GameData& table() { return *player->playerData(); }
    // The table in the form used for saving, which leaves out values still equal to their default.
    RecordPtr written() { return table().toObject(); }

    std::shared_ptr<MyPlayer> player;
};

constexpr double FIRST_SEED = 7550625402.0;

}  // namespace

TEST_F(PlayerTest, DeclaresEveryKeyWithItsDefaultAndFlags) {
    struct Key {
        const char* name;
        const char* def;    // JSON, or null for no default
        const char* flags;  // JSON, or null for none
    };
    const Key keys[] = {
        {"dReward", "-1", R"({"save":true})"},
        {"GDPR", "0", R"({"save":true})"},
        {"difficulty", R"("base")", R"({"save":true})"},
        {"adsConfig", R"("0")", R"({"save":true})"},
        {"level", "1", R"({"save":true})"},
        {"FB", "false", R"({"save":true})"},
        {"vol", "1", R"({"save":true})"},
        {"numLaunches", "0", R"({"save":true})"},
        {"launchTime", "0", R"({"save":true})"},
        {"randSeed", "12345", R"({"save":true})"},
        {"randSeedIndex", "0", R"({"save":true})"},
        {"seenIntro", "false", R"({"save":true})"},
        {"coins", "0", R"({"min":0})"},
        {"GP_name", R"("")", R"({"save":true})"},
        {"GP_id", R"("")", R"({"save":true})"},
        {"GP_iconURL", R"("")", R"({"save":true})"},
        {"OneSignal_id", R"("")", R"({"save":true})"},
        {"lives", "1", R"({"min":0})"},
        {"time", "0", R"({"min":0,"save":true})"},
        {"maxLives", "1", nullptr},
        {"hintsUsed", nullptr, R"({"save":true})"},
        {"maxGroupIndex", nullptr, nullptr},
        {"maxElementIndex", nullptr, nullptr},
        {"scores", nullptr, R"({"save":true})"},
        {"livesDialog", "0", R"({"save":true})"},
        {"selectedWorld", "0", nullptr},
        {"hints", "3", nullptr},
    };
    for (const auto& k : keys) {
        const Value& def = table().storageDefaults().get(k.name);
        // Presence is tested apart from the value, so a default that is declared but null would
        // not pass for a missing one.
        EXPECT_EQ(table().storageDefaults().has(k.name), k.def != nullptr) << k.name;
        if (k.def) {
            EXPECT_EQ(stringifyJson(def), k.def) << k.name;
        }
        const Value& flags = table().storageDefs().get(k.name);
        EXPECT_EQ(flags.isNull() ? std::string("none") : stringifyJson(flags),
                  k.flags ? k.flags : "none")
            << k.name;
    }
    // Every key has a value but "hintsUsed", which appears with the first hint.
    EXPECT_EQ(table().storage().size(), std::size(keys) - 1);
    EXPECT_FALSE(table().hasValue("hintsUsed"));

    GameDataPtr game = GameDatabase::getInstance()->getData("game_");
    ASSERT_TRUE(game);
    // Making the player also creates the "game_" table, with randIndex already at 0.
    EXPECT_EQ(game->select("randIndex").toNumber(), 0);
    EXPECT_EQ(stringifyJson(table().select("maxGroupIndex")), "[0,0,0]");
    EXPECT_EQ(stringifyJson(table().select("scores")), "{}");
}

// A fresh install writes only what has no default or left it: the seed
// taken from the list and the empty scores record. Nothing of game
// services is written before a sign-in.
TEST_F(PlayerTest, AFreshPlayerWritesOnlyItsSeedAndScores) {
    EXPECT_EQ(player->GP_id(), "");
    EXPECT_EQ(stringifyJson(written()), R"({"randSeed":7550625402,"scores":{}})");
}

// Seeds come from a fixed list of 50 and the saved index says which is current, so the sequence of
// rounds can be repeated on any install.
TEST_F(PlayerTest, SeedsAreFixedAndWalkedInOrderWithAWrapAtFifty) {
    const std::vector<double>& seeds = player->seeds();
    ASSERT_EQ(seeds.size(), 50u);
    EXPECT_EQ(seeds[0], FIRST_SEED);
    EXPECT_EQ(seeds[1], 6696559858.0);
    EXPECT_EQ(seeds[2], 2983368188.0);
    EXPECT_EQ(seeds[49], 3930372784.0);
    EXPECT_EQ(player->randSeed(), FIRST_SEED);
    EXPECT_EQ(player->randSeedIndex(), 0);

    auto observer = make<RecordingModel>();
    // Connected after the player is made, so it hears only the step below: the seed first, then
    // its index.
    GameDatabase::getInstance()->createConnection("player", *observer);
    player->incRandSeedIndex();
    EXPECT_EQ(player->randSeed(), 6696559858.0);
    EXPECT_EQ(player->randSeedIndex(), 1);
    EXPECT_TRUE(log.contains("Using rand seed: 6696559858"));
    EXPECT_EQ(observer->heard, (std::vector<std::string>{
                                   R"({"id":"setData","name":"randSeed","value":6696559858})",
                                   R"({"id":"setData","name":"randSeedIndex","value":1})",
                               }));

    // Forty-eight more steps take the index from 1 to 49, the last entry; the next one must wrap
    // to 0.
    for (int i = 1; i < 49; ++i) player->incRandSeedIndex();
    EXPECT_EQ(player->randSeedIndex(), 49);
    EXPECT_EQ(player->randSeed(), 3930372784.0);
    player->incRandSeedIndex();
    EXPECT_EQ(player->randSeedIndex(), 0);
    EXPECT_EQ(player->randSeed(), FIRST_SEED);
}

TEST_F(PlayerTest, ASavedSeedIndexOutsideTheListStartsItAgain) {
    // The largest int, the first index past the end, a negative index and a number too big for an
    // int. Stepping from any of them lands on index 0 and its seed, so a damaged save can't lead
    // to a read outside the list.
    for (double saved : {2147483647.0, 50.0, -1.0, 2.5e9}) {
        table().update("randSeedIndex", saved);
        player->incRandSeedIndex();
        EXPECT_EQ(player->randSeedIndex(), 0) << saved;
        EXPECT_EQ(player->randSeed(), FIRST_SEED) << saved;
    }
}

TEST_F(PlayerTest, SettersHoldTheirOwnLimitsButNotTheTableBounds) {
    player->setLives(3);
    EXPECT_EQ(player->lives(), 1) << "capped at maxLives 1";
    // Goes past the maxLives cap that held setLives(3) at 1.
    player->forceIncLives();
    EXPECT_EQ(player->lives(), 2);
    player->setLives(-1);
    EXPECT_EQ(player->lives(), -1) << "the setter does not apply min 0";

    struct Case {
        double in;
        double coins;
        double volume;
    };
    // The same input goes to both setters: 1.5 stays 1.5 as coins but becomes 1 as volume. Coins
    // are limited only from below, volume to the range 0 to 1.
    for (const Case& c :
         {Case{-5, 0, 0}, Case{1.5, 1.5, 1}, Case{-0.2, 0, 0}, Case{0.4, 0.4, 0.4}}) {
        player->setCoins(c.in);
        player->setVolume(c.in);
        EXPECT_EQ(player->coins(), c.coins) << c.in;
        EXPECT_EQ(player->volume(), c.volume) << c.in;
    }

    // Changes through the table do apply the bounds, and are not capped by maxLives.
    player->setLives(1);
    // 1 - 3 would be -2, and the declared min of 0 raises it to 0.
    table().dec("lives", 3);
    EXPECT_EQ(player->lives(), 0);
    table().inc("lives", 4);
    EXPECT_EQ(player->lives(), 4);
}

// The stored form may differ from the type the accessor returns: GDPR defaults to the number 0 and
// adsConfig to the string "0", yet they read as false and 0.
TEST_F(PlayerTest, StoredFormsAreReadAsTheirTypes) {
    EXPECT_FALSE(player->GDPR());
    EXPECT_EQ(player->adsConfig(), 0);
    EXPECT_EQ(player->hintsUsed(), 0);
    // A game never scored reads as NaN, not 0. NaN equals nothing, itself included, so callers
    // have to test with isnan.
    EXPECT_TRUE(std::isnan(player->getGameScore("dominoGame")));

    player->setGDPR(true);
    // The key has no value yet; inc counts from zero and thereby creates it.
    table().inc("hintsUsed", 1);
    player->setGameScore("dominoGame", 420);
    EXPECT_TRUE(player->GDPR());
    EXPECT_EQ(player->hintsUsed(), 1);
    EXPECT_EQ(player->getGameScore("dominoGame"), 420);
    RecordPtr saved = written();
    // Once set, the flag is stored as a real boolean, no longer in the numeric form of its
    // default.
    EXPECT_TRUE(saved->get("GDPR").strictEquals(true));
    EXPECT_EQ(saved->get("hintsUsed").toNumber(), 1);
    EXPECT_EQ(stringifyJson(saved->get("scores")), R"({"dominoGame":420})");

    table().update("level", 3.9);
    // The fraction is cut off, not rounded: 3.9 reads as level 3.
    EXPECT_EQ(player->level(), 3);
}

TEST_F(PlayerTest, GameModeIsPracticeOnlyForWorldZero) {
    for (int world : {0, 1, 2, -1}) {
        player->setSelectedWorld(world);
        EXPECT_EQ(player->gameMode(), world == 0 ? "practice" : "tournament") << world;
    }
}

// Progress is ordered by group first and by element within the group. From (2,3), a move to (3,0)
// counts as forward although its element is lower, while (1,9) is behind.
TEST_F(PlayerTest, MaxElementMovesOnlyForward) {
    struct Case {
        int group, element;
        bool moves;
    };
    for (const Case& c :
         {Case{2, 4, true}, Case{3, 0, true}, Case{2, 3, false}, Case{1, 9, false}}) {
        // Puts the start back to (2,3), since an accepted move in the case before has changed it.
        player->setMaxGroupIndex(2);
        player->setMaxElementIndex(3);
        EXPECT_EQ(player->trySettingMaxElement(c.group, c.element), c.moves)
            << c.group << "," << c.element;
        EXPECT_EQ(player->maxGroupIndex(), c.moves ? c.group : 2);
        EXPECT_EQ(player->maxElementIndex(), c.moves ? c.element : 3);
    }
    EXPECT_TRUE(log.contains("Max element set: 3, 0"));

    // Each mode keeps its own progress.
    player->setSelectedWorld(1);
    // World 1 has its own slot in the arrays, still 0 here, so (0,1) is a step forward. World 0
    // keeps its element 3, which gives "[3,1,0]".
    EXPECT_EQ(player->maxGroupIndex(), 0);
    EXPECT_TRUE(player->trySettingMaxElement(0, 1));
    EXPECT_EQ(stringifyJson(table().select("maxElementIndex")), "[3,1,0]");
}

// A player five hours behind UTC: local days start at 05:00 UTC, so the UTC
// date changes in the middle of a local evening.
TEST_F(PlayerTest, DailyVisitsCountLocalDays) {
    const double hour = 3600000.0;
    const double utcMidnight = 1773446400000.0;           // 2026-03-14 00:00 UTC
    const double localMidnight = utcMidnight + 5 * hour;  // 2026-03-14 00:00 at UTC-5
    // The offset is in minutes: -300 is five hours behind UTC.
    clock->setOffset(-300);
    struct Visit {
        double localHours;  // since the first local midnight
        int dReward;
        const char* line;
    };
    // The day is localHours / 24 rounded down. 18.5 and 20.5 are both day 0, though UTC midnight
    // passes at 19. 24.5 is day 1, and 119 to 120.01 goes from day 4 to day 5 in about an hour.
    // After the fifth reward, index 4, the stored index returns to 0 while the logged number reads
    // 6. 190 is day 7, two days after day 5, so the streak starts over.
    const Visit visits[] = {
        {18.5, 0, "Visited after a long time: Give daily reward 1"},  // first launch
        {20.5, 0, "Visited the same day: No daily rewards"},          // next UTC day
        {24.5, 1, "Visited the next day: Increase and give daily reward 2"},
        {60, 2, "Visited the next day: Increase and give daily reward 3"},
        {73, 3, "Visited the next day: Increase and give daily reward 4"},
        {119, 4, "Visited the next day: Increase and give daily reward 5"},
        {120.01, 0, "Visited the next day: Increase and give daily reward 6"},
        {121, 0, "Visited the same day: No daily rewards"},
        {190, 0, "Visited after a long time: Give daily reward 1"},
    };
    for (const auto& v : visits) {
        clock->set(localMidnight + v.localHours * hour);
        log.clear();
        // Cleared before each visit, so a true value afterwards can only come from setDailyReward.
        player->setShowDailyReward(false);
        player->setDailyReward();
        EXPECT_EQ(player->dReward(), v.dReward) << v.localHours;
        EXPECT_TRUE(log.contains(v.line)) << v.localHours;
        // The reward is shown on all visits but those on an already visited day.
        EXPECT_EQ(player->showDailyReward(),
                  std::string(v.line).find("same day") == std::string::npos)
            << v.localHours;
        // launchTime keeps the local midnight of the visit's day, not the moment itself: for 60
        // hours that is floor(2.5) * 24 = 48 hours after the first midnight. Comparing midnights
        // is what makes the hour of a visit irrelevant.
        EXPECT_EQ(player->launchTime(), localMidnight + std::floor(v.localHours / 24) * 24 * hour)
            << v.localHours;
    }
}

// Start-up order: the player is made, then the save is loaded over it.
TEST_F(PlayerTest, RoundTripKeepsSeedsScoresAndFlags) {
    player->incRandSeedIndex();
    player->incRandSeedIndex();
    player->setGameScore("dominoGame", 420);
    player->setGameScore("towerGame", 35);
    player->setNumLaunches(5);
    player->setGDPR(true);
    player->setVolume(0.25);
    player->setCoins(80);         // round state, not saved
    player->setSelectedWorld(1);  // likewise
    auto tutorialOwner = make<RecordingModel>();
    GameDataPtr tutorial = db->createConnection("tutorial", *tutorialOwner);
    // Without the save flag this table's entry would not be written, and the check after the load
    // would have nothing to find.
    tutorial->setStorageDef("dominoGame", rec({{"save", true}}));
    tutorial->update("dominoGame", true);
    db->save(false);
    const std::vector<double> seeds = player->seeds();

    // The order matters: the player connects to the database that is current when it is made, and
    // the load then replaces its defaults with saved values.
    auto freshDb = GameDatabase::resetInstance();
    auto again = MyPlayer::resetInstance();
    freshDb->load(nullptr);

    EXPECT_EQ(again->randSeedIndex(), 2);
    EXPECT_EQ(again->randSeed(), 2983368188.0);
    EXPECT_EQ(again->seeds(), seeds);
    EXPECT_EQ(again->getGameScore("dominoGame"), 420);
    EXPECT_EQ(again->getGameScore("towerGame"), 35);
    EXPECT_EQ(again->numLaunches(), 5);
    EXPECT_TRUE(again->GDPR());
    EXPECT_EQ(again->volume(), 0.25);
    EXPECT_EQ(again->coins(), 0);
    EXPECT_EQ(again->selectedWorld(), 0);
    // Nothing in this test connects "tutorial" to the new database, so the table has to come from
    // the save itself.
    ASSERT_TRUE(freshDb->dataExists("tutorial"));
    EXPECT_TRUE(freshDb->getData("tutorial")->select("dominoGame").toBool());

    // The walk goes on from the loaded index 2 to 3 instead of starting over.
    again->incRandSeedIndex();
    EXPECT_EQ(again->randSeed(), seeds[3]);
    // A score set after the load lands in the loaded record, which is saved.
    again->setGameScore("lumberjackGame", 12);
    EXPECT_EQ(stringifyJson(again->playerData()->toObject()->get("scores")),
              R"({"dominoGame":420,"towerGame":35,"lumberjackGame":12})");
}

// Income is the start value plus the increment times the level: 100 + 10 * 1 = 110 for level 1 and
// 100 + 10 * 32 = 420 for level 32. The two ratios are taken from income: 110 * 0.5 = 55 stays as
// it is, while 110 * 0.25 = 27.5 becomes 30.
TEST_F(PlayerTest, LevelRecordsFollowTheBalance) {
    player->generateLevelDefs(*rec({{"extras_income_start", 100},
                                    {"extras_income_inc", 10},
                                    {"extras_crafting_ratio", 0.25},
                                    {"extras_dailies_ratio", 0.5}}));
    ASSERT_EQ(player->levels().size(), 32u);
    RecordPtr first = player->getCurrentLevelDefs();
    ASSERT_TRUE(first);
    EXPECT_EQ(
        stringifyJson(first),
        R"({"coins":0,"maxlives":5,"maxhints":0,"maxseconds":0,"income":110,"crafting":30,"dailies":55})");
    player->setLevel(32);
    // The current record follows the player's level, counted from 1, so level 32 reads the last of
    // the 32 records.
    RecordPtr last = player->getCurrentLevelDefs();
    EXPECT_EQ(last->get("coins").toNumber(), 160 + 180);
    EXPECT_EQ(last->get("income").toNumber(), 420);
    // The list is indexed from 0, so this is the record of level 13.
    EXPECT_EQ(player->levels()[12].asRecord()->get("maxlives").toNumber(), 8);
}

TEST_F(PlayerTest, AnObserverPassesPlayerChangesToItsViewsUntilDisposed) {
    auto observer = make<PlayerObserver>();
    auto view = std::make_shared<GameObjectEventHub>(7);
    // The observer listens to the player's table and hands changes on to the hubs connected to it,
    // so the view needs no connection of its own to the table.
    observer->addGameObjectConnection2(view);
    std::vector<std::string> seen;
    view->addEventListener(GameEvent::OBJECT_MESSAGE, [&](Event& e) {
        // The whole table message travels as params, with its id repeated outside, hence the two
        // "setData" in the expected text.
        const RecordPtr& r = GameEvent::resultOf(e);
        seen.push_back(r->get("id").toString() + " " + stringifyJson(r->get("params")));
    });

    player->setCoins(30);
    EXPECT_EQ(seen,
              std::vector<std::string>{R"(setData {"id":"setData","name":"coins","value":30})"});

    // Compared with a count taken just before, so other connections to the table don't matter;
    // disposing must release exactly one.
    const int before = table().getNumConnections();
    observer->_dispose();
    EXPECT_EQ(table().getNumConnections(), before - 1);
}
