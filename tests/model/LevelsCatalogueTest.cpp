#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/core/ValueJson.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Scene.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoScenes.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"
#include "services/wrappers/AppInfo.h"
#include "support/model/DominoBot.h"
#include "support/model/DominoFixture.h"
#include "support/model/ModelProbe.h"

using namespace zu;
using namespace zu::test;

namespace {

// A deep copy of the shipped catalogue that a case may break.
Value shippedCopy() {
    // Writing to text and parsing it back gives new records at every depth, so an edit made in
    // place cannot reach the shipped value.
    return parseJson(stringifyJson(DominoRun::levelData()));
}

// Returns the record inside data and not a copy, so a change made through the pointer is seen when
// data is loaded.
RecordPtr levelRecord(Value& data, int world, size_t group = 0, size_t level = 0) {
    const Value& groups = data["difficulty_" + std::to_string(world)];
    return groups[group]["levels"][level].asRecord();
}

class LevelsCatalogueTest : public DominoFixture {
  protected:
    void SetUp() override {
        DominoFixture::SetUp();
        // Reset before the fetch, so that no worlds, modes or cached layouts from an earlier test
        // are carried in.
        Levels::resetInstance();
        levels = Levels::getInstance();
    }
    void TearDown() override {
        // The fixture's own reference is dropped too, since it would keep the old catalogue alive
        // after the reset.
        levels.reset();
        Levels::resetInstance();
        DominoFixture::TearDown();
    }
    void loadShipped() { levels->load(DominoRun::balance(), DominoRun::levelData()); }
    // getLevel() looks in the selected world, so the world is switched first. It stays selected
    // afterwards, which matters to later calls that depend on the current world.
    std::shared_ptr<MapLevel> first(int world) {
        setSelectedWorld(world);
        return levels->getLevel(0, 0);
    }

    std::shared_ptr<Levels> levels;
};

TEST_F(LevelsCatalogueTest, PracticeAndTournamentIdentifiers) {
    loadShipped();
    struct Case {
        int world;
        int clean;
        int global;
        int layout;
    };
    // The global id is the clean id plus 1234 and the layout multiplier is the clean id plus 5:
    // for world 1, 50 gives 1284 and 55.
    for (const Case& c : {Case{0, 0, 1234, 5}, Case{1, 50, 1284, 55}}) {
        auto level = first(c.world);
        EXPECT_EQ(level->getCleanGlobalID(), c.clean) << "world " << c.world;
        EXPECT_EQ(level->getGlobalID(), c.global) << "world " << c.world;
        EXPECT_EQ(level->layoutMultiplier(), c.layout) << "world " << c.world;
    }
}

TEST_F(LevelsCatalogueTest, ShippedLevelsAsTheGeneratorReadsThem) {
    loadShipped();
    setSelectedWorld(0);
    ASSERT_EQ(levels->worlds.size(), 2u);
    const auto& practice = levels->worlds[0]->groups.at(0)->levels;
    ASSERT_EQ(practice.size(), 5u);
    const std::vector<int> images = {2, 3, 3, 4, 5};
    const std::vector<int> bonuses = {0, 0, 0, 1, 1};
    for (size_t i = 0; i < practice.size(); ++i) {
        const auto& level = *practice[i];
        EXPECT_EQ(level.imageIndexCount, images[i]) << i;
        EXPECT_EQ(level.scaledImages, 0) << i;
        EXPECT_EQ(level.numLayers, 1) << i;
        // The file lists three entries for one layer: the layer takes the last.
        EXPECT_EQ(MapLevelRecord::entryAt(level.bonuses, 0), bonuses[i]) << i;
        // Levels of the group are placed 240 apart on the map: 0, 240, 480, 720 and 960.
        EXPECT_EQ(level.mapX, 240.0 * static_cast<double>(i));
        EXPECT_EQ(level.mapY, 0);
        EXPECT_EQ(level.coins(), 500);
        EXPECT_EQ(level.maxStars(), 3);
    }
    EXPECT_EQ(practice[4]->sizeY, 2);

    auto tournament = first(1);
    EXPECT_EQ(tournament->numLayers, 10);
    EXPECT_EQ(tournament->scaledImages, 1) << "the world's incScales";
    for (int a = 0; a < 10; ++a) {
        // Generation order is the reverse of the file's, and layers are
        // played last-generated first.
        EXPECT_EQ(MapLevelRecord::entryAt(tournament->locks, a), a < 4 ? 1 : 0) << a;
        EXPECT_EQ(MapLevelRecord::entryAt(tournament->bonuses, a), a >= 6 ? 1 : 0) << a;
        EXPECT_EQ(MapLevelRecord::entryAt(tournament->bombs, a), 0) << a;
    }
    // No value here differs from an empty string, which is what a level without a bombs list gets.
    EXPECT_FALSE(tournament->bombItem.has_value()) << "bombs listed, no reward named";
    EXPECT_EQ(tournament->mapX, 0);
    EXPECT_EQ(tournament->mapY, 0);
    for (const auto& world : levels->worlds) {
        // With no progress made, the first group and first level of both worlds must be open, or
        // there would be nothing to play.
        EXPECT_TRUE(world->unlocked());
        EXPECT_TRUE(world->groups[0]->unlocked());
        EXPECT_TRUE(world->groups[0]->levels[0]->unlocked());
    }
}

TEST_F(LevelsCatalogueTest, ModeAccessorsOfALevel) {
    loadShipped();
    auto level = first(0);
    // Stars and coins are one pair of keys, whatever the mode asked for.
    level->stars_mode_set("expert", 2);
    level->coins_mode_set("casual", 120);
    EXPECT_EQ(level->stars(), 2);
    EXPECT_EQ(level->stars_mode_get("casual"), 2);
    EXPECT_EQ(level->coins_mode_get("expert"), 120);

    // The limits live per mode; an empty mode name stands for "casual".
    level->maxCoins_mode_set("expert", 800);
    EXPECT_EQ(level->maxCoins_mode_get("expert"), 800);
    EXPECT_EQ(level->maxCoins_mode_get("casual"), 500);
    EXPECT_EQ(level->maxCoins_mode_get(""), 500);
    EXPECT_EQ(level->maxStars_mode_get("casual"), 3);
    EXPECT_EQ(level->maxStars_mode_get("duel"), 0) << "no entry for the mode";

    // The accessors without a mode argument follow the mode set on the catalogue, so maxCoins()
    // now reads the expert limit.
    levels->setLevelMode("expert");
    EXPECT_EQ(level->maxCoins(), 800);
    // The setter writes to the current mode alone: expert becomes 4 while casual keeps 3.
    level->setMaxStars(4);
    EXPECT_EQ(level->maxStars_mode_get("expert"), 4);
    EXPECT_EQ(level->maxStars_mode_get("casual"), 3);
    // An empty mode goes back to the casual limits.
    levels->setLevelMode("");
    EXPECT_EQ(level->maxStars(), 3);
}

TEST_F(LevelsCatalogueTest, OptionalKeysOfALevelRecord) {
    struct Case {
        const char* name;
        std::function<void(Record&)> edit;
        std::function<void(const MapLevel&)> check;
    };
    // Each edit changes one key of the first practice level. The key noBonuses works by being
    // present, so even the value false turns bonuses off, while allowBonuses set to false has no
    // effect by itself.
    const std::vector<Case> cases = {
        {"bonuses of one layer",
         [](Record& r) {
             // Three entries for a single layer: the layer takes the last one, 1, and not the 0 in
             // the middle.
             r.set("bonuses", Value(list({1, 0, 1})));
         },
         [](const MapLevel& l) { EXPECT_EQ(MapLevelRecord::entryAt(l.bonuses, 0), 1); }},
        {"noBonuses", [](Record& r) { r.set("noBonuses", false); },
         [](const MapLevel& l) { EXPECT_FALSE(l.allowBonuses); }},
        {"allowBonuses false alone", [](Record& r) { r.set("allowBonuses", false); },
         [](const MapLevel& l) { EXPECT_TRUE(l.allowBonuses); }},
        {"no bombs", [](Record& r) { r.erase("bombs"); },
         [](const MapLevel& l) {
             // Without a bombs list the reward is a set but empty string, not a missing value.
             EXPECT_EQ(l.bombItem, std::string());
             EXPECT_EQ(l.countBombs(), 0);
         }},
        {"named bomb reward", [](Record& r) { r.set("bombItem", "coins"); },
         [](const MapLevel& l) { EXPECT_EQ(l.bombItem, std::string("coins")); }},
        {"no locks list", [](Record& r) { r.erase("locks"); },
         [](const MapLevel& l) { EXPECT_TRUE(l.locks.empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new catalogue, so the worlds built from the previous case's data cannot
        // answer for this one.
        Levels::resetInstance();
        levels = Levels::getInstance();
        Value data = shippedCopy();
        // The edit has to come before load(), which builds the levels from the record.
        c.edit(*levelRecord(data, 0));
        levels->load(DominoRun::balance(), data);
        c.check(*first(0));
    }
}

TEST_F(LevelsCatalogueTest, BrokenFilesAreRejectedBeforeAnythingIsBuilt) {
    // The message is a fragment to be found in the error text, so a case can name just the part
    // that identifies the fault.
    struct Case {
        const char* name;
        std::function<void(Record&)> edit;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing tournament list", [](Record& d) { d.erase("difficulty_1"); },
         "\"difficulty_1\" is missing"},
        {"no group", [](Record& d) { d.set("difficulty_0", Value(list())); },
         "\"difficulty_0\" has no group"},
        {"empty group",
         [](Record& d) {
             d.set("difficulty_1", Value(list({Value(rec({{"levels", Value(list())}}))})));
         },
         "difficulty_1 group 0 has no level"},
        {"eleven groups",
         [](Record& d) {
             auto groups = std::make_shared<List>();
             // The same group is listed eleven times. Each entry is valid alone, so the number of
             // groups is the one thing to refuse.
             for (int i = 0; i < 11; ++i) groups->push_back(d.get("difficulty_0")[0]);
             d.set("difficulty_0", Value(groups));
         },
         "11 groups, at most 10"},
        {"no images",
         [](Record& d) { d.get("difficulty_0")[0]["levels"][2].asRecord()->set("imageCount", 0); },
         "level 2 has \"imageCount\" 0, outside 1 to 6"},
        {"seven images",
         [](Record& d) { d.get("difficulty_1")[0]["levels"][0].asRecord()->set("imageCount", 7); },
         "\"imageCount\" 7"},
        {"no layers",
         [](Record& d) { d.get("difficulty_1")[0]["levels"][0].asRecord()->set("layers", 0); },
         "level 0 has \"layers\" 0, at least 1 is needed"},
        {"layers missing",
         [](Record& d) { d.get("difficulty_0")[0]["levels"][1].asRecord()->erase("layers"); },
         "level 1 has \"layers\""},
        {"empty board",
         [](Record& d) {
             // One side of 0 is enough to refuse the size, even though the other side is valid.
             d.get("difficulty_0")[0]["levels"][0].asRecord()->set("size", Value(list({0, 1})));
         },
         "level 0 has \"size\" [0,1], each side a whole 1 to 10"},
        {"board size not a number",
         [](Record& d) {
             d.get("difficulty_1")[0]["levels"][0].asRecord()->set("size", Value(list({1, "x"})));
         },
         "\"size\""},
        {"board size not whole",
         [](Record& d) {
             // The size 1.5 lies between 1 and 10 but is not whole, so a range check alone would
             // let it through.
             d.get("difficulty_0")[0]["levels"][4].asRecord()->set("size", Value(list({1, 1.5})));
         },
         "each side a whole 1 to 10"},
        {"one world record", [](Record& d) { d.set("worlds", Value(list({d.get("worlds")[0]}))); },
         "no record for world 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value data = shippedCopy();
        c.edit(*data.asRecord());
        try {
            levels->load(DominoRun::balance(), data);
            // Reached when load() accepts the data; without it a case that threw nothing would
            // pass this block unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The checks run before any world is built, so a refused file leaves no partial catalogue.
        // This also lets the cases share one Levels object without a reset.
        EXPECT_TRUE(levels->worlds.empty());
    }
}

TEST_F(LevelsCatalogueTest, CoinsPerPlacedTile) {
    loadShipped();
    auto level = first(0);
    auto game = DominoGame::create();
    struct Case {
        std::vector<size_t> takenPerLayer;
        double perTile;
    };
    // The budget of 500 is divided by the missing tiles of all layers together: 500 / 20 is 25,
    // and 500 / (4 + 8) is about 41.67.
    for (const Case& c : {Case{{20}, 25}, Case{{4, 8}, 41.666666666666664}}) {
        std::vector<std::shared_ptr<DominoLayer>> layers;
        for (size_t n : c.takenPerLayer) {
            layers.push_back(DominoLayer::create(game, static_cast<int>(layers.size())));
            // The list only has to have the right length, as the bonus depends on how many tiles
            // are missing; no real tiles are made.
            layers.back()->missingPieces.resize(n);
        }
        level->calculateBonuses(layers);
        EXPECT_EQ(level->bonusPlacePiece, c.perTile);
        EXPECT_EQ(level->piecesBudget, 500);
        // The whole 500 goes to placed tiles and nothing is set aside for chains.
        EXPECT_EQ(level->chainBudget, 0);
    }
}

TEST_F(LevelsCatalogueTest, NextLevelWalksThePracticeGroupToItsEnd) {
    loadShipped();
    setSelectedWorld(0);
    auto player = MyPlayer::getInstance();
    // The group has five levels, 0 to 4, and play starts at 0, so four steps succeed.
    for (int expected = 1; expected < 5; ++expected) {
        ASSERT_TRUE(levels->nextLevel());
        EXPECT_EQ(levels->elementIndex(), expected);
        EXPECT_EQ(levels->levelIndex(), expected);
        EXPECT_EQ(levels->getCurrentLevel()->levelIndex, expected);
        // Moving on must also unlock the level reached.
        EXPECT_TRUE(levels->getCurrentLevel()->unlocked());
        EXPECT_EQ(player->maxElementIndex(), expected);
    }
    // At the end of the group nextLevel() reports false and moves neither the current level nor
    // the player's furthest one.
    EXPECT_FALSE(levels->nextLevel());
    EXPECT_EQ(levels->elementIndex(), 4);
    EXPECT_EQ(player->maxElementIndex(), 4);

    // The other world keeps its own current level.
    setSelectedWorld(1);
    EXPECT_EQ(levels->elementIndex(), 0);
}

TEST_F(LevelsCatalogueTest, LayoutIsGeneratedOncePerRun) {
    loadShipped();
    auto level = first(1);
    level->generateLayers();
    ASSERT_EQ(level->images.size(), 10u);
    // The ten layers share one generated layout.
    for (const auto& rows : level->images) EXPECT_EQ(rows, level->images[0]);
    // A copy, because the level it comes from is dropped with the old catalogue further down.
    const auto firstLayout = level->images[0];

    const double otherSeed = 4539883538;
    // The seed changes after the first generation, so a layout made anew at this point would come
    // from another seed.
    setRandSeed(otherSeed);
    level->generateLayers();
    EXPECT_EQ(level->images[0], firstLayout) << "cached whatever the seed";

    // A new run generates it again, from the seed it starts with.
    Levels::resetInstance();
    levels = Levels::getInstance();
    loadShipped();
    auto again = first(1);
    again->generateLayers();
    // Generated directly with the new seed for comparison; 55 is the layoutMultiplier() of the
    // first tournament level.
    const auto expected =
        levels->generateLayer2(levels->layoutTemplates(), 1, 1, 55, false, otherSeed);
    EXPECT_EQ(again->images[0], expected.level);
    EXPECT_EQ(again->holes[0], expected.holes);
}

// The data objects of a scene store, as the domino folder loads them: the
// shipped catalogue and balance under the names of one data set.
class DataStore : public ISceneAssetStore {
  public:
    explicit DataStore(std::string dataSet = "base") : dataSet_(std::move(dataSet)) {}
    void enqueue(const std::string&) override {}
    // Nothing is really queued, so completion is reported within the call itself.
    void loadQueue(std::function<void(double)> onProgress) override { onProgress(1); }
    std::vector<std::string> names(Kind) const override { return {}; }
    void share(Kind, const std::string&, const ISceneAssetStore&) override {}
    void remove(Kind, const std::string&) override {}
    void purge() override {}
    Value getObject(const std::string& name) const override {
        // The name is noted before it is matched, so a request for a file the store does not have
        // is recorded too.
        asked.push_back(name);
        if (name == "levels_" + dataSet_) return DominoRun::levelData();
        if (name == "balance_" + dataSet_) return DominoRun::balance();
        // Any other name, including the files of another data set, gives an empty value.
        return Value();
    }
    // Mutable because getObject() is const and still has to record what was asked for.
    mutable std::vector<std::string> asked;

  private:
    std::string dataSet_;
};

// The app's data set names the catalogue and the balance the menu loads.
TEST_F(LevelsCatalogueTest, TheAppsDataSetChoosesTheDataFiles) {
    // The menu fills the catalogue and the items on the first load of a run, so the items database
    // is reset to make this load a first one.
    ItemsDatabase::resetInstance();
    AppInfo::difficulty = [] { return std::string("hard"); };
    auto store = std::make_shared<DataStore>("hard");
    SceneRuntime rt;
    // The scene receives the store the test holds, so its list of requests can be read afterwards.
    rt.createStore = [store] { return store; };
    Scene::setRuntime(std::move(rt));
    auto menu = std::make_shared<DominoMenuScene>(std::vector<std::string>{}, nullptr, SceneData{});
    menu->loadAssets();
    menu->loadAssetsFinish();
    // The data set, the scene runtime and the class assets are static, so they are put back before
    // the checks and do not reach later tests.
    AppInfo::reset();
    Scene::setRuntime({});
    Scene::setClassAssets(nullptr);

    // Exactly two requests, balance first; a request for the base set or a repeated load would
    // change this list.
    EXPECT_EQ(store->asked, (std::vector<std::string>{"balance_hard", "levels_hard"}));
    EXPECT_EQ(levels->worlds.size(), 2u);
    EXPECT_EQ(stringifyJson(levels->balance()), stringifyJson(DominoRun::balance()));
    EXPECT_FALSE(log.contains("ERROR"));
}

TEST_F(LevelsCatalogueTest, FirstMenuLoadOfTheRunFillsCatalogueAndItems) {
    ItemsDatabase::resetInstance();
    SceneRuntime rt;
    rt.createStore = [] { return std::make_shared<DataStore>(); };
    Scene::setRuntime(std::move(rt));
    // Every visit makes a new scene with a new store, so whatever survives between visits is held
    // by the singletons.
    auto enterMenu = [] {
        auto menu =
            std::make_shared<DominoMenuScene>(std::vector<std::string>{}, nullptr, SceneData{});
        menu->loadAssets();
        menu->loadAssetsFinish();
    };

    enterMenu();
    EXPECT_TRUE(log.contains("DominoMenuScene model constructor"));
    EXPECT_TRUE(log.contains("Creating items database..."));
    ASSERT_EQ(levels->worlds.size(), 2u);
    auto items = ItemsDatabase::getInstance();
    for (int world = 0; world < 3; ++world) {
        auto bomb = std::dynamic_pointer_cast<DominoItem_Bomb>(
            items->getItemByIndex(world, ItemsDatabase::ITEM_BOMB));
        ASSERT_TRUE(bomb) << world;
        EXPECT_EQ(bomb->worldIndex, 0) << "every world's prototypes are world 0's";
        EXPECT_TRUE(items->getItemByIndex(world, ItemsDatabase::ITEM_KEY)) << world;
        EXPECT_TRUE(items->getItemByIndex(world, 5)) << "the faces, " << world;
    }
    auto level = first(1);
    level->generateLayers();
    const auto layout = level->images;
    const auto prototype = items->getItemByIndex(0, ItemsDatabase::ITEM_KEY);

    // A second visit builds nothing anew: the layout cache survives.
    log.clear();
    enterMenu();
    EXPECT_TRUE(log.contains("Items database detected"));
    EXPECT_FALSE(log.contains("Creating items database..."));
    EXPECT_EQ(levels->worlds.size(), 2u);
    // Compared as pointers: the same level object is still there, and its cached layout with it.
    EXPECT_EQ(first(1), level);
    EXPECT_EQ(level->images, layout);
    EXPECT_EQ(items->getItemByIndex(0, ItemsDatabase::ITEM_KEY), prototype);
    Scene::setRuntime({});
    Scene::setClassAssets(nullptr);
}

TEST_F(LevelsCatalogueTest, PuzzleSceneLeadsToTheNextLevelOrTheMenu) {
    loadShipped();
    setSelectedWorld(0);
    GameDefs defs;
    defs.GAME_ID = "domino";
    SceneData entry;
    entry.game = defs;
    auto scene = std::make_shared<DominoScene>(std::vector<std::string>{}, nullptr, entry);
    ModelProbe view(*scene);
    // Reads the name from the latest loadScene event, so it has to be called right after the step
    // under test.
    auto requested = [&] { return view.last("loadScene")->get("name").toString(); };

    for (int next = 1; next < 5; ++next) {
        // The argument alternates between false and true, showing that the destination does not
        // depend on it.
        scene->nextLevel(next % 2 == 0);
        EXPECT_EQ(requested(), "dominoGame") << next;
        // The scene moves the catalogue on by itself; the level index must have changed by the
        // time the game scene is requested.
        EXPECT_EQ(levels->levelIndex(), next);
    }
    // The last level is already current, so there is no next one and the request goes to the menu.
    scene->nextLevel(false);
    EXPECT_EQ(requested(), "dominoMenu") << "after the last level";
    scene->replayLevel(false);
    EXPECT_EQ(requested(), "dominoMenu");
    // Four steps forward, one past the end and one replay make six, so each call asked for exactly
    // one scene.
    EXPECT_EQ(view.count("loadScene"), 6u);

    auto map = std::make_shared<DominoMapScene>(std::vector<std::string>{}, nullptr, SceneData{});
    ModelProbe mapView(*map);
    map->startGame();
    EXPECT_EQ(mapView.last("loadScene")->get("name").toString(), "dominoGame");
    EXPECT_TRUE(log.contains("DominoScene model constructor"));
    EXPECT_TRUE(log.contains("MapScene model constructor"));
}

TEST_F(LevelsCatalogueTest, CountTakesOverlappingOccurrences) {
    // The search moves on by one character after a match, not by the length of the pattern: "aa"
    // is found at 0, 1 and 2 of "aaaa".
    EXPECT_EQ(Levels::count("aa", "aaaa"), 3u);
    EXPECT_EQ(Levels::count("ab", "xabab"), 2u);
    // An empty text gives zero matches.
    EXPECT_EQ(Levels::count("x", ""), 0u);
    // The numbers add up to 6.5, but the result is 6: the fraction is dropped.
    EXPECT_EQ(Levels::addArray({1, 2, 3.5}), 6);
}

}  // namespace
