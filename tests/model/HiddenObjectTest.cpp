// The hidden-object search without its screen: the rooms' data files and
// their faults, the room order and the find lists by seed, finds, mistakes
// and their price, the tap-rate penalty, and a bot that finds every item of
// the three rooms the game ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/core/ValueJson.h"
#include "base/utils/ArrayUtils.h"
#include "model/QuestFixture.h"
#include "model/core/Inventory.h"
#include "model/core/MyPlayer.h"
#include "model/hiddenObject/HORoomLoader.h"
#include "model/hiddenObject/HOScene.h"
#include "services/wrappers/Cheating.h"
#include "support/model/JsonFolderStore.h"
#include "support/model/ModelProbe.h"

using namespace zu;
using namespace zu::test;

namespace {

namespace fs = std::filesystem;

// A well-formed room of n items, as the room tool writes it: the frames of
// the layers 0 to n - 1, and the layer file listing the background (layer
// n) first, then the items from the highest layer down.
struct RoomFiles {
    // Both documents stay editable until writeRoom dumps them, so a test damages them in memory
    // first and writes them afterwards.
    Json frames;
    Json layers;

    // Item k lies at (100 + 10k, 300 + 20k), so a test can tell from the corner which layer an
    // item came from: layer 5 is at (150, 400).
    explicit RoomFiles(int n) {
        frames = {{"frames", Json::object()}, {"meta", {{"scale", "1"}}}};
        Json list = Json::array();
        // The background takes number n, one past the last frame, so no frame points to it and it
        // never becomes an item.
        list.push_back(layer("Background_back", n, 0, 0, "background"));
        for (int k = n - 1; k >= 0; --k) {
            // A frame's name has a leading underscore that the layer's source lacks: _layer_3.png
            // in one file belongs to layer_3.png in the other.
            frames["frames"]["_layer_" + std::to_string(k) + ".png"] = {{"rotated", false}};
            list.push_back(layer("Item " + std::to_string(k), k, 100 + 10 * k, 300 + 20 * k));
        }
        layers = {{"width", 1200}, {"height", 1648}, {"name", "0"}, {"layers", list}};
    }

    // The source is built from n, and it is what layerOf and eraseLayer search by. The name plays
    // no part in that, so two layers may share one.
    static Json layer(const std::string& name, int n, int x, int y,
                      const std::string& type = "normal") {
        return {{"name", name},    {"source", "layer_" + std::to_string(n) + ".png"},
                {"x", x},          {"y", y},
                {"type", type},    {"width", 50},
                {"height", 40},    {"layerId", n},
                {"visible", true}, {"blendMode", "norm"},
                {"opacity", 1}};
    }

    // The layer record of layer n.
    Json& layerOf(int n) {
        // The first match wins, and the reference points into the list itself, so assigning
        // through it edits the record that will be written. Adding or erasing layers may
        // invalidate it.
        for (Json& l : layers["layers"])
            if (l["source"] == "layer_" + std::to_string(n) + ".png") return l;
        // Throwing makes a test that names an absent layer fail at once instead of damaging
        // nothing.
        throw std::out_of_range("no layer " + std::to_string(n));
    }
    void eraseLayer(int n) {
        auto& list = layers["layers"];
        // Removes just the first record with that source. A number without a record leaves the
        // list as it is, where layerOf would throw.
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["source"] == "layer_" + std::to_string(n) + ".png") {
                // Erasing invalidates the iterator, so the loop must end here.
                list.erase(it);
                return;
            }
    }
};

// Gives each test its own folder of room files, a player and freshly reset tap counts. A test
// writes its rooms first, then makes a scene, attaches a probe and calls changeRoom, since the
// probe can only record what happens after it is attached.
class HiddenObjectTest : public EngineModelFixture {
  protected:
    void SetUp() override {
        EngineModelFixture::SetUp();
        player = MyPlayer::getInstance();
        // The process id and the test's name go into the folder name, so tests running side by
        // side in several processes do not share files.
        dir_ = fs::temp_directory_path() /
               ("zu_ho_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder under the same process id; its files would otherwise
        // mix with this test's rooms.
        fs::remove_all(dir_);
        SceneRuntime rt;
        // Both entries are functions: every call for a store makes a new one, and the player is
        // looked up at the time of the call.
        rt.createStore = [] { return std::make_shared<JsonFolderStore>(); };
        rt.player = [] { return MyPlayer::getInstance(); };
        Scene::setRuntime(std::move(rt));
        // Cheating keeps its counts in static members, which outlive a test, so the taps of one
        // test would count in the next without this.
        Cheating::reset();
        Cheating::startMeasuring();
        Cheating::tapsSec = 0;
    }
    void TearDown() override {
        // The runtime is static to Scene as well. An empty one takes the place of this test's
        // functions before the base fixture is torn down.
        Scene::setRuntime({});
        Scene::setClassAssets(nullptr);
        Cheating::reset();
        Cheating::forgetStart();
        fs::remove_all(dir_);
        EngineModelFixture::TearDown();
    }

    // The room's folder, as the scene loads it.
    std::string roomFolder(int room) const {
        return (dir_ / ("items" + std::to_string(room))).string();
    }
    void writeFile(int room, const std::string& name, const std::string& text) {
        // Creating a folder that exists does nothing, and opening the file again empties it, so a
        // second write replaces the first. The stream closes at the end of the statement, before a
        // scene can read the file.
        fs::create_directories(roomFolder(room));
        std::ofstream(fs::path(roomFolder(room)) / (name + ".json")) << text;
    }
    void writeRoom(int room, const RoomFiles& files) {
        // The names come from the loader itself, so the files lie where it looks for them.
        writeFile(room, HORoomLoader::framesName(room), files.frames.dump());
        writeFile(room, HORoomLoader::layersName(room), files.layers.dump());
    }

    // A loaded scene over the given folders showing the rooms in that order.
    std::shared_ptr<HOScene> makeScene(const std::vector<std::string>& folders,
                                       std::vector<int> order) {
        GameDefs game;
        game.GAME_ID = "HO";
        game.GAME_NAME = "Hidden Object";
        SceneData entry;
        entry.gameDefs = game;
        auto scene = std::make_shared<HOScene>(
            folders, [] {}, entry);
        // The order must be in place before the assets load. No room is shown yet when the scene
        // is returned; that takes a call to changeRoom.
        scene->assetVariantIndexes = std::move(order);
        scene->loadAssets();
        scene->loadAssetsFinish();
        return scene;
    }
    std::shared_ptr<HOScene> makeRooms(const std::vector<int>& rooms) {
        std::vector<std::string> folders;
        for (int room : rooms) folders.push_back(roomFolder(room));
        return makeScene(folders, rooms);
    }

    // Keeps the order of the items, so comparing two results also compares how the lists are
    // arranged.
    static std::vector<std::string> textures(const std::vector<HOItemPtr>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item->textureName());
        return out;
    }
    // Finds the listed item in the slot, as a tap that begins and ends on it;
    // taps come a second apart, too slow for the tap-rate penalty.
    bool find(HOScene& scene, size_t slot) {
        clock->advance(1000);
        // The slot counts within the listed items, and found ones keep their slots. A slot past
        // the list makes at() throw.
        const std::string id = scene.listedItems().at(slot)->itemId;
        scene.touchItem(id);
        return scene.releaseItem(id);
    }
    // Every tap hits the bare room, a second after the one before, so the tap-rate penalty stays
    // out of the coins and only the price of the mistakes shows.
    void mistakes(HOScene& scene, int n) {
        for (int i = 0; i < n; ++i) {
            clock->advance(1000);
            scene.tapRoom();
        }
    }

    std::shared_ptr<MyPlayer> player;
    fs::path dir_;
};

// The numbering has a gap, a frame beyond the range, a doubled record and a doubled name, all in
// one room that must still load.
TEST_F(HiddenObjectTest, ItemsFollowTheFramesInAscendingLayerNumber) {
    RoomFiles files(8);
    // Layer 3 has no frame and no record: its number is passed over. The
    // frame of layer 9 lies at or above the frame count and is no item.
    files.frames["frames"].erase("_layer_3.png");
    files.eraseLayer(3);
    // One frame was removed and one is added, so the count stays 8 and the numbers 0 to 7 are in
    // range; layer 7 is therefore still an item.
    files.frames["frames"]["_layer_9.png"] = Json::object();
    // Layer 9 gets a record too, so a missing record cannot be what keeps it out.
    files.layers["layers"].push_back(RoomFiles::layer("Nine", 9, 5, 500));
    // Two records naming layer 5: the first holds.
    files.layers["layers"].push_back(RoomFiles::layer("Late copy", 5, 1, 1));
    // Two layers of one name are two items.
    files.layerOf(6)["name"] = "Lamp";
    files.layerOf(7)["name"] = "Lamp";
    writeRoom(0, files);
    auto scene = makeRooms({0});
    ModelProbe view(*scene);
    scene->changeRoom();

    ASSERT_EQ(view.count("changeRoom"), 1u);
    EXPECT_EQ(view.last("changeRoom")->get("id").toInt(), 0);
    EXPECT_EQ(textures(scene->items),
              (std::vector<std::string>{"_layer_0", "_layer_1", "_layer_2", "_layer_4", "_layer_5",
                                        "_layer_6", "_layer_7"}));
    // The value and the id count places in the list, not layers. After the gap at 3, place 3 holds
    // layer 4 and place 4 holds layer 5.
    for (size_t k = 0; k < scene->items.size(); ++k) {
        const HOItem& item = *scene->items[k];
        EXPECT_EQ(item.val, static_cast<int>(k));
        EXPECT_EQ(item.worldIndex, 0);
        EXPECT_EQ(item.itemId, "item_0_" + std::to_string(k));
        EXPECT_EQ(item.textureAtlasName(), "items0");
    }
    // Layer 5's own corner is 100 + 10 * 5 = 150 and 300 + 20 * 5 = 400; the late copy would have
    // given 1 and 1.
    const HOItem& five = *scene->items[4];
    EXPECT_EQ(five.itemFriendlyName, "Item 5");
    EXPECT_EQ(five.layerX(), 150);
    EXPECT_EQ(five.layerY(), 400);
    EXPECT_EQ(five.PSDData->get("blendMode").toString(), "norm") << "the whole record goes along";
    EXPECT_EQ(scene->items[5]->itemFriendlyName, "Lamp");
    EXPECT_EQ(scene->items[6]->itemFriendlyName, "Lamp");
    EXPECT_TRUE(
        log.contains("Loading HO Item index: i_3 TextureAtlasName: items0 TextureName: _layer_4 "
                     "ItemName: Item 4"));
}

// Each fault is put into room 0 alone, with a whole room 1 behind it. One changeRoom call must log
// the reason, pass over room 0 and show room 1.
TEST_F(HiddenObjectTest, BrokenRoomFilesAreLoggedAndTheRoomSkipped) {
    struct Fault {
        const char* what;
        std::function<void(RoomFiles&)> damage;
        const char* logged;
        const char* framesText = nullptr;  // written in place of the frames file
    };
    const std::vector<Fault> faults = {
        {"frames file not JSON", [](RoomFiles&) {}, "items0-json has no frames", "{\"frames\": {"},
        {"frames not an object", [](RoomFiles& f) { f.frames["frames"] = Json::array(); },
         "items0-json has no frames"},
        {"layers not a list", [](RoomFiles& f) { f.layers["layers"] = Json::object(); },
         "psd-data0 has no layers"},
        {"frame without layer record", [](RoomFiles& f) { f.eraseLayer(3); },
         "items0-json: frame _layer_3.png has no layer"},
        {"fewer than six items", [](RoomFiles& f) { f = RoomFiles(5); },
         "only 5 items, 6 are needed"},
        {"corner given as text", [](RoomFiles& f) { f.layerOf(4)["x"] = "418"; },
         "psd-data0: layer layer_4.png: x is not a number"},
        {"corner missing", [](RoomFiles& f) { f.layerOf(1).erase("y"); },
         "psd-data0: layer layer_1.png: y is not a number"},
        {"name not text", [](RoomFiles& f) { f.layerOf(0)["name"] = 7; },
         "psd-data0: layer layer_0.png has no name"},
    };
    // Seven items against the eight that room 0 starts from, so the item count at the end also
    // tells which room was loaded. This room is never damaged and is written once.
    writeRoom(1, RoomFiles(7));
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        RoomFiles files(8);
        fault.damage(files);
        writeRoom(0, files);
        // Must come after writeRoom, which would otherwise put the well-formed frames back. The
        // text is cut off in the middle of an object, so it does not parse.
        if (fault.framesText) writeFile(0, HORoomLoader::framesName(0), fault.framesText);
        // Without this a message logged for an earlier fault could satisfy the check for this one.
        log.clear();
        auto scene = makeRooms({0, 1});
        ModelProbe view(*scene);
        scene->changeRoom();

        EXPECT_TRUE(
            log.contains(std::string("ERROR: hidden-object room 0 skipped: ") + fault.logged));
        // The whole list of events is compared, so the skipped room must not have sent one of its
        // own.
        ASSERT_EQ(view.ids(), std::vector<std::string>{"changeRoom"});
        EXPECT_EQ(view.last("changeRoom")->get("id").toInt(), 1) << "the next room is shown";
        EXPECT_EQ(scene->items.size(), 7u);
    }
}

// In contrast to a frame without a layer, which costs the whole room, a layer without a frame
// costs only itself.
TEST_F(HiddenObjectTest, LayersNoFramePointsToAreLoggedAndLeftOutOfAPlayableRoom) {
    struct Case {
        const char* what;
        std::function<void(RoomFiles&)> damage;
        const char* logged;
        std::vector<std::string> textures;
    };
    const std::vector<std::string> all = {"_layer_0", "_layer_1", "_layer_2", "_layer_3",
                                          "_layer_4", "_layer_5", "_layer_6", "_layer_7"};
    const std::vector<Case> cases = {
        {"object layer without frame",
         [](RoomFiles& f) { f.frames["frames"].erase("_layer_2.png"); },
         "psd-data0: layer layer_2.png has no frame; left out",
         // Seven frames now: layer 7 lies at the count and is no item.
         {"_layer_0", "_layer_1", "_layer_3", "_layer_4", "_layer_5", "_layer_6"}},
        {"layer without source",
         [](RoomFiles& f) {
             // The number in the message is the place in the list. The background and eight items
             // fill places 0 to 8, so this record is layer 9, while the 42 inserted at the front
             // below is layer 0.
             f.layers["layers"].push_back({{"x", 1}});
         },
         "psd-data0: layer 9 has no source; left out", all},
        {"layer that is no record",
         [](RoomFiles& f) { f.layers["layers"].insert(f.layers["layers"].begin(), 42); },
         "psd-data0: layer 0 has no source; left out", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomFiles files(8);
        c.damage(files);
        writeRoom(0, files);
        log.clear();
        auto scene = makeRooms({0});
        ModelProbe view(*scene);
        scene->changeRoom();

        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(log.contains("skipped")) << "the room is kept";
        ASSERT_EQ(view.ids(), std::vector<std::string>{"changeRoom"});
        EXPECT_EQ(view.last("changeRoom")->get("id").toInt(), 0);
        // Removing a frame also lowers the count, so the first case loses two items, 2 and 7, and
        // keeps six, which is just enough for a room.
        EXPECT_EQ(textures(scene->items), c.textures);
    }
}

TEST_F(HiddenObjectTest, WithoutAPlayableRoomTheViewIsToldOnceEachTime) {
    // Four items are too few for a find list of six, so this room loads its files but is still
    // refused.
    writeRoom(0, RoomFiles(4));
    // Room 1 has no files at all.
    auto scene = makeRooms({0, 1});
    ModelProbe view(*scene);
    scene->changeRoom();
    scene->changeRoom();

    EXPECT_EQ(view.ids(), (std::vector<std::string>{"noRoomLeft", "noRoomLeft"}));
    EXPECT_EQ(view.last("noRoomLeft")->get("message").toString(), HOScene::NO_ROOM_TEXT);
    EXPECT_TRUE(scene->items.empty());
    EXPECT_TRUE(scene->listedItems().empty());
    EXPECT_FALSE(scene->roomComplete());
    int skipped = 0;
    // The comparison yields 0 or 1 for each line. Two changeRoom calls over two broken rooms give
    // 2, not 4, so the second call does not report them again.
    for (const auto& line : log.lines()) skipped += line.find("skipped") != std::string::npos;
    EXPECT_EQ(skipped, 2) << "each broken room is reported once";
    // Taps on what is left do no harm.
    scene->tapRoom();
    EXPECT_FALSE(scene->releaseItem("item_0_0"));

    // A scene without folders has nothing to skip and ends in the same event.
    auto none = makeScene({}, {});
    ModelProbe noView(*none);
    none->changeRoom();
    EXPECT_EQ(noView.ids(), std::vector<std::string>{"noRoomLeft"});
}

// Three rooms have 3 * 2 * 1 = 6 orders. The set gathers the distinct ones over all the player's
// seeds, and its size shows that none is out of reach.
TEST_F(HiddenObjectTest, RoomOrderIsAShuffleFixedByTheSeed) {
    std::set<std::vector<int32_t>> orders;
    for (double seed : player->seeds()) {
        std::vector<int32_t> order = HOScene::roomOrder(3, seed);
        EXPECT_EQ(order, HOScene::roomOrder(3, seed));
        // Sorting a copy shows that no room was lost or doubled, whatever the order.
        std::vector<int32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2})) << seed;
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 6u) << "the player's seeds reach every order";
    EXPECT_TRUE(HOScene::roomOrder(0, 1234).empty());
}

TEST_F(HiddenObjectTest, RoomsComeInCyclesAndEachNewCycleTakesTheNextSeed) {
    // The rooms get 7, 8 and 9 items, so the item count must agree with the id in the event.
    for (int room = 0; room < 3; ++room) writeRoom(room, RoomFiles(7 + room));
    auto scene = makeRooms({2, 0, 1});
    ModelProbe view(*scene);
    // Only the distance from the starting index is checked, so the test does not depend on where
    // the player's seeds begin.
    const int index = player->randSeedIndex();
    std::vector<int> shown;
    std::vector<int> seedIndexes;
    for (int i = 0; i < 7; ++i) {
        scene->changeRoom();
        shown.push_back(view.last("changeRoom")->get("id").toInt());
        seedIndexes.push_back(player->randSeedIndex() - index);
        EXPECT_EQ(scene->items.size(), static_cast<size_t>(7 + shown.back()));
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 0, 1, 2, 0, 1, 2}));
    // The seed moves on when a new cycle begins, at the fourth and seventh calls, and not when the
    // last room of a cycle is shown: after the third call the distance is still 0.
    EXPECT_EQ(seedIndexes, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
}

TEST_F(HiddenObjectTest, FindListIsTheRoomShuffledByTheCurrentSeed) {
    writeRoom(0, RoomFiles(8));
    auto scene = makeRooms({0});
    std::set<std::vector<std::string>> lists;
    // With a single room every call after the first starts a new cycle, so the same room comes
    // back under the next seed.
    for (int cycle = 0; cycle < 5; ++cycle) {
        scene->changeRoom();
        // A copy is shuffled, since the shuffle works in place and scene->items has to stay in
        // layer order.
        std::vector<HOItemPtr> expected = scene->items;
        ArrayUtils::shuffleVector(expected, player->randSeed());
        EXPECT_EQ(textures(scene->findItems()), textures(expected));
        const auto& listed = scene->listedItems();
        ASSERT_EQ(listed.size(), HOScene::LISTED_ITEMS);
        EXPECT_TRUE(std::equal(listed.begin(), listed.end(), scene->findItems().begin()));
        for (const auto& item : listed) EXPECT_TRUE(scene->isListed(item->itemId));
        // Place 6 is the first one past the six listed items: the item is in the room but not
        // asked for.
        EXPECT_FALSE(scene->isListed(scene->findItems()[6]->itemId));
        // Two seeds may happen to give the same six items in the same order, so the check below
        // asks for more than one list, not for five.
        lists.insert(textures(listed));
    }
    EXPECT_GT(lists.size(), 1u) << "a room that comes again asks for another list";
}

TEST_F(HiddenObjectTest, FindsScoreOnceAndTheLastOneCompletesTheRoom) {
    writeRoom(0, RoomFiles(8));
    writeRoom(1, RoomFiles(8));
    auto scene = makeRooms({0, 1});
    ModelProbe view(*scene);
    scene->changeRoom();
    // Three mistakes are few enough to cost nothing, so the 100 coins below are the find's alone.
    // The find clears the count since the last find but not the scene's total.
    mistakes(*scene, 3);

    ASSERT_TRUE(find(*scene, 2));
    EXPECT_EQ(player->coins(), 100);
    EXPECT_EQ(scene->itemMistakes, 0);
    EXPECT_EQ(scene->totalMistakes, 3);
    auto found = view.last("itemFound");
    EXPECT_EQ(found->get("itemId").toString(), scene->listedItems()[2]->itemId);
    EXPECT_EQ(found->get("slot").toInt(), 2);
    EXPECT_FALSE(found->get("roomComplete").toBool());

    // The same item again (a second finger lifted from it), and an item
    // that is not on the list: neither counts, both are mistakes.
    EXPECT_FALSE(scene->releaseItem(scene->listedItems()[2]->itemId));
    // The room has eight items and lists the first six of the shuffled order, so the one at place
    // 7 can be touched but not found.
    EXPECT_FALSE(scene->releaseItem(scene->findItems()[7]->itemId));
    EXPECT_EQ(player->coins(), 100);
    EXPECT_EQ(scene->totalMistakes, 5);
    EXPECT_EQ(scene->itemsLeft(), 5u);

    for (size_t slot : {0, 1, 3, 4}) EXPECT_TRUE(find(*scene, slot));
    EXPECT_FALSE(scene->roomComplete());
    // One mistake before the last find, which must not keep that find from completing the room;
    // the find sets itemMistakes back to 0.
    scene->tapRoom();
    EXPECT_TRUE(find(*scene, 5));
    EXPECT_TRUE(scene->roomComplete());
    EXPECT_TRUE(view.last("itemFound")->get("roomComplete").toBool());
    EXPECT_EQ(view.count("itemFound"), 6u);
    EXPECT_EQ(player->coins(), 600);
    // During the wait before the next room a tap is still a mistake.
    scene->tapRoom();
    EXPECT_EQ(scene->itemMistakes, 1);

    // Room 1's items have the same ids as room 0's: they are to find again,
    // and the scene's counters go on.
    scene->changeRoom();
    EXPECT_EQ(scene->roomId, 1);
    EXPECT_EQ(scene->itemsLeft(), 6u);
    EXPECT_EQ(scene->itemMistakes, 1);
    // 3 at the start, 2 wrong releases, 1 before the last find and 1 during the wait make 7.
    EXPECT_EQ(scene->totalMistakes, 7);
    for (size_t slot = 0; slot < 6; ++slot) EXPECT_TRUE(find(*scene, slot));
    // Twelve finds at 100 each; seven mistakes in all are still below the count at which they
    // begin to cost.
    EXPECT_EQ(player->coins(), 1200);
}

TEST_F(HiddenObjectTest, MistakesCostByTheScenesCountBeyondFiveSinceTheLastFind) {
    writeRoom(0, RoomFiles(8));
    auto scene = makeRooms({0});
    scene->changeRoom();
    // The sixty mistakes cost 250 + 500 + 1000 + 2200 = 3950 together, so the score never reaches
    // zero, where it would hide part of a price.
    player->setCoins(100000);
    // The price of each mistake when none is found in between.
    std::map<int, int> price;
    for (int n = 1; n <= 60; ++n) {
        // The price is read off as the drop in coins around a single mistake, so a step from one
        // band to the next shows at its exact number.
        const double before = player->coins();
        mistakes(*scene, 1);
        price[n] = static_cast<int>(before - player->coins());
    }
    struct Band {
        int from, to, each;
    };
    for (const Band& band : {Band{1, 19, 0}, Band{20, 29, 25}, Band{30, 39, 50}, Band{40, 49, 100},
                             Band{50, 60, 200}}) {
        for (int n = band.from; n <= band.to; ++n) EXPECT_EQ(price[n], band.each) << n;
    }
    EXPECT_EQ(scene->totalMistakes, 60);
    // Mistakes 6 to 19 are counted here although their price is 0, hence 60 - 5 = 55 and not the
    // 41 that cost coins.
    EXPECT_EQ(scene->totalItemMistakesPenalized, 55) << "the first five are allowed";
    EXPECT_EQ(scene->mistakeScorePenalty, 10 * 25 + 10 * 50 + 10 * 100 + 11 * 200);

    // After a find the next five are free again, at any count.
    ASSERT_TRUE(find(*scene, 0));
    const double afterFind = player->coins();
    mistakes(*scene, 5);
    EXPECT_EQ(player->coins(), afterFind);
    // The sixth since the find is the scene's 66th. The scene's total picks the price, so it costs
    // 200 at once and does not start again at the lowest band.
    mistakes(*scene, 1);
    EXPECT_EQ(player->coins(), afterFind - 200);
}

TEST_F(HiddenObjectTest, PenaltiesStopTheScoreAtZeroButCountInFull) {
    writeRoom(0, RoomFiles(8));
    auto scene = makeRooms({0});
    scene->changeRoom();
    // The next tap raises these to 30 and 6: the first reaches the band that costs 50, the second
    // goes beyond the five free mistakes.
    scene->totalMistakes = 29;
    scene->itemMistakes = 5;
    player->setCoins(10);
    scene->tapRoom();  // the 30th mistake costs 50
    EXPECT_EQ(player->coins(), 0);
    EXPECT_EQ(scene->mistakeScorePenalty, 50);

    // Past the last band a mistake costs 200 and no counter takes it.
    scene->totalMistakes = 999998;
    // itemMistakes already stands at 6, so the next tap is charged too. It brings the total to
    // 999999, where the coins still fall but both penalty counters keep their values from the tap
    // before.
    player->setCoins(1000);
    scene->tapRoom();
    EXPECT_EQ(player->coins(), 800);
    EXPECT_EQ(scene->totalItemMistakesPenalized, 1);
    EXPECT_EQ(scene->mistakeScorePenalty, 50);
    EXPECT_EQ(scene->totalMistakes, 999999);
}

TEST_F(HiddenObjectTest, TappingFastCostsFiveHundredOnceAndRestartsTheMeasurement) {
    writeRoom(0, RoomFiles(8));
    auto scene = makeRooms({0});
    scene->changeRoom();
    // Less than the penalty of 500, so the coins stop at 0 while manyTapsPenalty takes the full
    // amount.
    player->setCoins(300);
    const std::string id = scene->listedItems()[0]->itemId;
    // 30 taps in the first six seconds: a rate of five, but not more than 30.
    for (int i = 0; i < 30; ++i) {
        // Only touches, with no release, so these taps feed the rate without counting as finds or
        // mistakes.
        clock->advance(200);
        scene->touchItem(id);
    }
    EXPECT_EQ(scene->manyTapsPenalty, 0);
    clock->advance(10);
    scene->touchItem(id);  // the 31st
    EXPECT_EQ(scene->manyTapsPenalty, 500);
    EXPECT_EQ(player->coins(), 0);
    EXPECT_EQ(Cheating::taps, 0) << "measured afresh";
    clock->advance(200);
    // The measurement began again after the penalty, so one more quick tap is far from a second
    // one. It is also this test's only mistake, the totalMis of 1 in the log below.
    scene->tapRoom();
    EXPECT_EQ(scene->manyTapsPenalty, 500);

    // Slower than five a second, a long run of taps costs nothing.
    Cheating::reset();
    Cheating::startMeasuring();
    // Forty taps are more than 30, but at 300 ms apart they come at about 3.3 a second, so the
    // count alone does not bring the penalty.
    for (int i = 0; i < 40; ++i) {
        clock->advance(300);
        scene->touchItem(id);
    }
    EXPECT_EQ(scene->manyTapsPenalty, 500);

    // The end of the time writes the scene's four counters into the game log; the order of the
    // keys is part of the comparison.
    scene->timeUp();
    EXPECT_EQ(stringifyJson(Cheating::gameLogs),
              R"({"totalMis":1,"totalItMisPen":0,"misScoPen":0,"tapPen":500})");
}

TEST_F(HiddenObjectTest, FoundItemReachesTheInventoryOnce) {
    writeRoom(0, RoomFiles(8));
    auto scene = makeRooms({0});
    scene->changeRoom();
    HOItem& item = *scene->listedItems()[0];
    // The first call puts the item into the inventory and the second changes nothing, so the count
    // stays at 1.
    EXPECT_TRUE(item.collect());
    EXPECT_FALSE(item.collect()) << "the jump's end after the room was taken down";
    EXPECT_EQ(Inventory::getInstance()->getItemCount(item.val), 1);

    // The same place in the next visit's list is the same kind, stacked.
    scene->changeRoom();
    // The new visit shuffles its list by another seed, so the item is looked up by its value among
    // all the items, not by its slot.
    HOItemPtr again;
    for (const auto& other : scene->items)
        if (other->val == item.val) again = other;
    ASSERT_TRUE(again && again.get() != &item);
    EXPECT_TRUE(again->collect());
    EXPECT_EQ(Inventory::getInstance()->getItemCount(item.val), 2);
}

TEST_F(HiddenObjectTest, ItemsUnderTheTopBarsControlsMoveBelowThem) {
    // The bar's controls as a 1200-wide stage shows them, and their place
    // within the bar.
    const HOItem::Control timer{{1000, 20, 180, 180}, 10, 160};
    // The last two numbers are the top and height within the bar. An item moved below this button
    // has its centre at 20 + 150 plus half its own height.
    const HOItem::Control pause{{16, 30, 170, 170}, 20, 150};
    struct Case {
        const char* what;
        double x, y, w, h;
        bool tournament;
        double centreX, centreY;
    };
    // An item that stays has its centre at its corner plus half its size, such as 500 + 50 and 400
    // + 50. One that moves changes only its height on the screen. In the last case 900 + 100 just
    // meets the timer's left edge at 1000, which is not an overlap.
    const std::vector<Case> cases = {
        {"clear of both", 500, 400, 100, 100, true, 550, 450},
        {"under the timer", 1050, 50, 100, 80, true, 1100, 10 + 160 + 40 + 50},
        {"under the timer, practice: no timer", 1050, 50, 100, 80, false, 1100, 90},
        {"under the pause button", 50, 100, 60, 60, false, 80, 20 + 150 + 30},
        {"under both: the button decides", 100, 50, 1000, 60, true, 600, 20 + 150 + 30},
        {"touching the timer's edge", 900, 50, 100, 60, true, 950, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HOItem item(0, 0, "items0", "_layer_0", "Key", rec({{"x", c.x}, {"y", c.y}}));
        HOItem::Point centre = item.roomCentre(c.w, c.h, c.tournament, timer, pause, 0.5);
        EXPECT_EQ(centre.x, c.centreX);
        EXPECT_EQ(centre.y, c.centreY);
    }
}

// The rooms the game ships, as the asset tool built them.
TEST_F(HiddenObjectTest, BotFindsEveryItemOfTheShippedRooms) {
    // These files come from the build folder, so the game's assets have to be built before this
    // test can pass.
    const fs::path rooms = fs::path(ZU_BUILD_DIR) / "assets/games/hiddenObject";
    std::vector<std::string> folders;
    for (int room = 0; room < 3; ++room) {
        fs::path folder = rooms / ("items" + std::to_string(room)) / "etc1";
        ASSERT_TRUE(fs::exists(folder / ("psd-data" + std::to_string(room) + ".json"))) << folder;
        folders.push_back(folder.string());
    }
    // The rooms are put in order by the player's current seed, and changeRoom moves to further
    // seeds as the cycles go by.
    std::vector<int32_t> order = HOScene::roomOrder(3, player->randSeed());
    auto scene = makeScene(folders, std::vector<int>(order.begin(), order.end()));
    ModelProbe view(*scene);

    // Finds are kept by room and texture name. Ids would not do without the room, as they repeat
    // from one room to the next; a set also takes the same item on later visits without counting
    // it twice.
    std::map<int, std::set<std::string>> found;
    std::map<int, size_t> sizes;
    int visits = 0;
    auto allFound = [&] {
        // Until all three rooms have been seen the answer is no; otherwise the first room finished
        // would end the search.
        if (sizes.size() < 3) return false;
        for (const auto& [room, size] : sizes)
            if (found[room].size() < size) return false;
        return true;
    };
    // Each visit lists only six items, so a room takes several visits. The limit of 60, or 20
    // cycles of three rooms, ends the loop even if some item is never listed.
    while (!allFound() && visits < 60) {
        scene->changeRoom();
        ASSERT_EQ(view.count("noRoomLeft"), 0u);
        ++visits;
        sizes[scene->roomId] = scene->items.size();
        // A room needs more than six items for its find list to be able to change from visit to
        // visit.
        EXPECT_GT(scene->items.size(), HOScene::LISTED_ITEMS);
        for (size_t slot = 0; slot < HOScene::LISTED_ITEMS; ++slot) {
            const HOItem& item = *scene->listedItems()[slot];
            EXPECT_FALSE(item.itemFriendlyName.empty());
            ASSERT_TRUE(find(*scene, slot)) << "room " << scene->roomId << " " << item.itemId;
            found[scene->roomId].insert(item.textureName());
        }
        ASSERT_TRUE(scene->roomComplete());
    }
    EXPECT_TRUE(allFound()) << "after " << visits << " visits";
    // Each release hits a listed item not yet found, so there are no mistakes and no penalties,
    // and every visit brings exactly 6 * 100 = 600 coins.
    EXPECT_EQ(scene->totalMistakes, 0);
    EXPECT_EQ(player->coins(), 100.0 * HOScene::LISTED_ITEMS * visits);
}

}  // namespace
