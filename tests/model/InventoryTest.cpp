/*
 * Exercises the stack-keeping inventory and the registry of item prototypes it draws on. Added
 * items merge into stacks by kind and price, and the changes end up in a compact snapshot of id,
 * count and price, which is the part the database saves. The live list runs oldest first while the
 * snapshot runs newest first, so many expected values depend on which of the two is read. Both
 * singletons are fetched again after a restart, because a new run starts with an empty live list
 * and gets its stacks back through loadInventory().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/QuestFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class InventoryTest : public EngineModelFixture {
  protected:
    // Price and count are set after creation because create() takes neither. Each call makes a
    // separate object, so tests can tell by pointer which one the inventory kept.
    static GameItemPtr item(int value, double price = 0, int count = 1) {
        auto i = GameItem::create(0, value, "game", "layer_0", "");
        i->price = price;
        i->count = count;
        return i;
    }
    std::string snapshot() { return stringifyJson(Inventory::getInstance()->inventorySave()); }
    // Counts come in the order of the live list, oldest stack first, the reverse of snapshot().
    std::vector<int> counts() {
        std::vector<int> out;
        for (const auto& v : *Inventory::getInstance()->inventory())
            out.push_back(v.asObjectOf<GameItem>()->count);
        return out;
    }
};

TEST_F(InventoryTest, ItemIdAndClone) {
    auto i = GameItem::create(0, 3, "game", "layer_3", "");
    EXPECT_EQ(i->itemId, "item_0_3");
    i->count = 4;
    i->price = 50;
    i->type = "gift";
    auto c = i->clone();
    EXPECT_NE(c, i);
    EXPECT_EQ(c->itemId, "item_0_3");
    EXPECT_EQ(c->count, 4);
    // A clone carries the count over but not the price or the type: 50 goes back to 0 and "gift"
    // to an empty string.
    EXPECT_EQ(c->price, 0);
    EXPECT_EQ(c->type, "");
    EXPECT_EQ(c->textureName(), "layer_3");
    EXPECT_EQ(c->textureAtlasName(), "game");
}

TEST_F(InventoryTest, SameKindAndPriceStackInPlace) {
    auto inventory = Inventory::getInstance();
    auto watcher = make<RecordingModel>();
    // The watcher has to be connected before the first add, or the pushToArray message would be
    // missed.
    db->createConnection("inventory", *watcher);

    auto first = item(100);
    inventory->add(first);
    inventory->add(item(100));

    EXPECT_EQ(counts(), std::vector<int>{2});
    // The second item is folded into the first, so the stack is still the object added first and
    // the second never enters the list.
    EXPECT_EQ(inventory->inventory()->at(0).asObjectOf<GameItem>(), first);
    ASSERT_EQ(watcher->heard.size(), 2u);
    EXPECT_EQ(parseJson(watcher->heard[0])["id"].asString(), "pushToArray");
    Value second = parseJson(watcher->heard[1]);
    EXPECT_EQ(second["id"].asString(), "setData");
    // The key is the slot of the changed stack in the list, here 0.
    EXPECT_EQ(second["key"].asNumber(), 0);
    EXPECT_EQ(snapshot(), R"([{"id":100,"count":2,"price":0}])");
}

TEST_F(InventoryTest, StacksAreKeptApartByPriceAndListedNewestFirst) {
    auto inventory = Inventory::getInstance();
    inventory->add(item(100, 0));
    inventory->add(item(100, 50));
    inventory->add(item(3));
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1}));
    // The kind added last comes first here, although the live list holds it at the end.
    EXPECT_EQ(snapshot(), R"([{"id":3,"count":1,"price":0},{"id":100,"count":1,"price":50},)"
                          R"({"id":100,"count":1,"price":0}])");
    EXPECT_EQ(inventory->getItem(100, 50)->price, 50);
    EXPECT_EQ(inventory->getItem(100)->price, 0);
    EXPECT_EQ(inventory->getItem(7), nullptr);
    // The count ignores price: one at 0 and one at 50 make 2.
    EXPECT_EQ(inventory->getItemCount(100), 2);
}

TEST_F(InventoryTest, EveryAdditionIsPostedOnceWithTheAddedItem) {
    QuestHubListener added("addItemToInventory");
    // b matches a in kind and price, so it only raises a's count, yet the event must still carry b
    // and not the stack it joined.
    auto a = item(1), b = item(1), c = item(2);
    for (const auto& i : {a, b, c}) Inventory::getInstance()->add(i);
    ASSERT_EQ(added.heard.size(), 3u);
    EXPECT_EQ(added.heard[0]->get("item").asObjectOf<GameItem>(), a);
    EXPECT_EQ(added.heard[1]->get("item").asObjectOf<GameItem>(), b);
    EXPECT_EQ(added.heard[2]->get("item").asObjectOf<GameItem>(), c);
}

TEST_F(InventoryTest, TakeWalksTheNewestStacksFirst) {
    // A price of -1 takes from stacks of any price. With stacks {3, 4}, taking 5 uses up the 4,
    // which then leaves the list, and one of the 3, so {2} remains. The total is checked before
    // anything is removed, so a take that cannot be met leaves the counts as they were.
    struct Case {
        const char* what;
        std::vector<int> stacks;  // counts of value-5 stacks, oldest (priced 10) first
        int take;
        double price;
        bool result;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"from the newest stack", {3, 4}, 2, -1, true, {3, 2}},
        {"empties the newest, then dips into the next", {3, 4}, 5, -1, true, {2}},
        {"exactly all", {3, 4}, 7, -1, true, {}},
        {"more than held takes nothing", {3, 4}, 8, -1, false, {3, 4}},
        {"more than the priced stack holds", {3, 4}, 4, 10, false, {3, 4}},
        {"only the priced stack", {3, 4}, 2, 10, true, {1, 4}},
    };
    for (const auto& c : cases) {
        restart();
        // Fetched after restart(), so that each case works on the new run's empty inventory.
        auto inventory = Inventory::getInstance();
        // The first stack is priced 10 and the later one 0; at equal prices they would merge into
        // one stack.
        for (size_t i = 0; i < c.stacks.size(); ++i)
            inventory->add(item(5, i == 0 ? 10 : 0, c.stacks[i]));
        // Added last, this kind is the newest stack, the first one a take that ignored the kind
        // would reach.
        inventory->add(item(9));
        EXPECT_EQ(inventory->take(5, c.take, c.price), c.result) << c.what;
        std::vector<int> left = counts();
        left.pop_back();  // the other kind is never touched
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(inventory->getItemCount(9), 1) << c.what;
        // The snapshot must follow the take as well: the stacks left over plus the one of kind 9.
        EXPECT_EQ(inventory->inventorySave()->size(), c.left.size() + 1) << c.what;
    }
}

TEST_F(InventoryTest, HasItemAddsUpStacksOfTheKind) {
    auto inventory = Inventory::getInstance();
    // Asking for zero pieces is still false while no stack of the kind exists.
    EXPECT_FALSE(inventory->hasItem(4, 0));
    inventory->add(item(4, 0, 2));
    inventory->add(item(4, 9, 3));
    EXPECT_TRUE(inventory->hasItem(4, 0));
    // The stacks of 2 and 3 add up to 5 across their prices, so 5 is met and 6 is not.
    EXPECT_TRUE(inventory->hasItem(4, 5));
    EXPECT_FALSE(inventory->hasItem(4, 6));
}

TEST_F(InventoryTest, SnapshotOfTheLastRunIsSavedAndReplacedByTheNextRun) {
    auto inventory = Inventory::getInstance();
    inventory->add(item(2, 0, 3));
    db->save(false);

    restart();
    db->load([] {});
    log.clear();
    // Created after the load, so it finds the saved snapshot; the log was cleared just before to
    // hold this run's messages alone.
    inventory = Inventory::getInstance();
    EXPECT_TRUE(log.contains("Saved inventory detected, doing nothing"));
    // The saved stacks stay in the snapshot and do not enter the live list until loadInventory()
    // is called.
    EXPECT_TRUE(inventory->inventory()->empty());
    EXPECT_EQ(snapshot(), R"([{"id":2,"count":3,"price":0}])");

    // An add rewrites the snapshot from the live list, so the three pieces of kind 2 that were
    // never loaded are gone from it.
    inventory->add(item(1));
    EXPECT_EQ(snapshot(), R"([{"id":1,"count":1,"price":0}])");
}

TEST_F(InventoryTest, FreshInventoryStartsAnEmptySnapshot) {
    Inventory::getInstance();
    EXPECT_TRUE(log.contains("No saved inventory, creating new"));
    EXPECT_EQ(snapshot(), "[]");
    // The inventory table saves the snapshot alone; the live list is not part of it.
    RecordPtr saved = db->buildSaveObject(clock->nowMs());
    EXPECT_EQ(stringifyJson(saved->get("tables")["inventory"]), R"({"inventorySave":[]})");
}

TEST_F(InventoryTest, LoadedStacksAreCopiesOfThePrototypes) {
    auto items = ItemsDatabase::getInstance();
    // load() throws without a registry record to fill, so an empty one is set first.
    items->itemsDB = rec();
    items->load(0);
    auto inventory = Inventory::getInstance();
    inventory->inventorySave()->push_back(rec({{"id", 3}, {"count", 4}, {"price", 20}}));
    inventory->inventorySave()->push_back(rec({{"id", 1}, {"count", 2}, {"price", 0}}));
    inventory->loadInventory();

    // The snapshot is newest first, so its last entry becomes the first stack of the list: 2, then
    // 4.
    EXPECT_EQ(counts(), (std::vector<int>{2, 4}));
    auto prototype = items->getItemByIndex(0, 3);
    // The saved count and price must land on a copy; written to the prototype they would show up
    // in every later item made from it.
    EXPECT_EQ(prototype->count, 1);
    EXPECT_EQ(prototype->price, 0);
    EXPECT_NE(inventory->getItem(3), prototype);
}

TEST_F(InventoryTest, RegistryHoldsSixRegularKindsPerWorld) {
    auto items = ItemsDatabase::getInstance();
    EXPECT_THROW(items->load(0), std::logic_error);
    items->itemsDB = rec();
    for (int world = 0; world < 3; ++world) items->load(world);
    items->itemsDB->get("w_1").asRecord()->set("i_104",
                                               GameItem::create(0, 104, "game", "key", ""));

    EXPECT_EQ(items->itemsDB->size(), 3u);
    // The item stored by hand under i_104 does not raise the length, which covers the regular
    // kinds 0 to 5 that random draws use.
    EXPECT_EQ(items->itemsDB->get("w_1")["length"].asNumber(), 6);
    auto p = items->getItemByIndex(2, 5);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->itemId, "item_2_5");
    EXPECT_EQ(p->textureName(), "layer_5");
    EXPECT_EQ(p->textureAtlasName(), "game");
    EXPECT_EQ(items->getItemByIndex(1, 104)->val, 104);
    EXPECT_EQ(items->getItemByIndex(1, 6), nullptr);
    EXPECT_EQ(items->getItemByIndex(7, 0), nullptr);
    EXPECT_TRUE(log.contains("Filling items db for world 2"));
}

// Both draws take random(randSeed × (k + 1)): the world as the nearest of
// the registry's indexes, then the kind as the nearest of that world's own
// "length" indexes. World 2 holds three kinds here, so a kind drawn against
// another world's length would show. The expectations were worked out
// apart from this code, from the generator's definition, for the first seed
// of the player's list.
TEST_F(InventoryTest, RandomItemIsDrawnFromThePlayersSeed) {
    auto items = ItemsDatabase::getInstance();
    EXPECT_EQ(items->getRandomItem(-1, 0), nullptr) << "no registry yet";
    items->itemsDB = rec();
    for (int world = 0; world < 3; ++world) items->load(world);
    // Kinds 3 to 5 stay registered in world 2, but the shorter length puts them out of reach of a
    // draw.
    items->itemsDB->get("w_2").asRecord()->set("length", 3);
    items->player = MyPlayer::getInstance();
    db->getData(GamePlayer::PLAYER_TABLE)->update("randSeed", 7550625402.0);

    struct Case {
        int world, k;
        const char* item;  // random(seed) in the comment
    } cases[] = {
        {-1, 0, "item_1_2"},  // 0.479: world 1 of 0..2, kind 2 of 0..5
        {-1, 1, "item_2_2"},  // 0.958: world 2, kind 2 of 0..2 (5 of 0..5)
        {-1, 3, "item_0_0"},  // 0.083
        {-1, 7, "item_0_1"},  // 0.166: kind 0.83 rounds up
        {1, 6, "item_1_5"},   // 0.945: the world given is kept
        {2, 4, "item_2_1"},   // 0.398: kind 0.796 of 0..2
    };
    for (const auto& c : cases) {
        auto drawn = items->getRandomItem(c.world, c.k);
        ASSERT_TRUE(drawn) << c.world << " " << c.k;
        EXPECT_EQ(drawn->itemId, c.item) << c.world << " " << c.k;
        // A draw returns the registered object itself and not a copy, so a caller that changed it
        // would change the registry.
        EXPECT_EQ(drawn, items->getItemByIndex(drawn->worldIndex, drawn->val)) << "the prototype";
    }
}

TEST_F(InventoryTest, CollectedItemGoesIntoTheInventory) {
    auto i = item(0);
    i->addToInventory();
    // The collected object itself becomes the stack, not a clone of it.
    EXPECT_EQ(Inventory::getInstance()->getItem(0), i);
}

}  // namespace
