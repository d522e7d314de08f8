/*
 * Exercises the level map: worlds hold groups, groups hold elements, and each of these keeps its
 * unlocked state in a database table. The tests build small worlds in the shared Levels catalogue,
 * change state through setters or tables, and then read the saved data, the messages caught by
 * ModelProbe or the log. Because the catalogue is a singleton, the fixture empties it before and
 * after each test. The later tests follow the player's progress from element to element and check
 * the errors for lookups out of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/core/MyPlayer.h"
#include "model/database/GameDatabase.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapContainer.h"
#include "model/domino/map/MapElement.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"
#include "support/model/DominoFixture.h"
#include "support/model/ModelProbe.h"

using namespace zu;
using namespace zu::test;

namespace {

using Ids = std::vector<std::string>;

class DominoMapTest : public DominoFixture {
  protected:
    // The base fixture is set up first and torn down last, so the catalogue is cleared while the
    // base fixture's state is in place.
    void SetUp() override {
        DominoFixture::SetUp();
        forgetWorlds();
    }
    void TearDown() override {
        forgetWorlds();
        DominoFixture::TearDown();
    }
    static void forgetWorlds() {
        auto levels = Levels::getInstance();
        levels->worlds.clear();
        // Cleared along with the worlds: otherwise a group of an earlier test would stay the
        // furthest one, and a group with the same or a lower id could not replace it.
        levels->maxGroup = nullptr;
    }
    // A world of the catalogue with groups of the given numbers of levels.
    std::shared_ptr<MapWorld> world(int id, const std::vector<int>& groupSizes) {
        auto w = MapWorld::create();
        // Replaces the number handed out by create(), which differs with the worlds made before.
        // It must be set before the elements are made, since their table names contain it and do
        // not follow later changes.
        w->id = id;
        MapGroup::resetId();
        for (int n : groupSizes) {
            auto g = MapGroup::create(w);
            // Restarts element numbers in each group, as MapGroup::resetId does for the groups of
            // each world. Without it, table names such as e_0_0_1 would depend on what was built
            // earlier.
            MapElement::resetId();
            for (int i = 0; i < n; ++i) g->addLevel(std::make_shared<MapLevel>(g, i));
            w->addGroup(g);
        }
        Levels::getInstance()->worlds.push_back(w);
        return w;
    }
    // A table may be available without holding an object yet; it counts as saved only with one.
    static bool saved(const std::string& table) {
        auto t = GameDatabase::getInstance()->getData(table);
        return t && t->toObject() != nullptr;
    }
};

TEST_F(DominoMapTest, RecordsKeepUnlockedInSavedTablesOfTheirOwn) {
    auto w = world(0, {2});
    const auto& g = w->groups[0];
    const auto& e = g->mapElements[1];
    EXPECT_EQ(w->worldDBId(), "w_0");
    EXPECT_EQ(g->mapGroupDBId(), "lg_0_0");
    EXPECT_EQ(e->elementDBId(), "e_0_0_1");
    EXPECT_FALSE(e->unlocked());
    // Checked after the read above: asking for the state must not create a saved table.
    EXPECT_FALSE(saved("e_0_0_1"));
    e->setUnlocked(true);
    EXPECT_TRUE(saved("e_0_0_1"));
    // A world's table is named by the id it was built with.
    auto fresh = MapWorld::create();
    EXPECT_FALSE(saved(fresh->worldDBId()));
    fresh->setUnlocked(true);
    EXPECT_TRUE(saved(fresh->worldDBId()));
    // Unlocking an element or a world leaves the group's own table unwritten.
    EXPECT_FALSE(saved("lg_0_0"));
    EXPECT_EQ(g->nextGroup, nullptr);
}

TEST_F(DominoMapTest, WorldCounterNeverGoesBack) {
    auto a = MapWorld::create();
    auto b = MapWorld::create();
    // Only the difference is compared, because the absolute number depends on the worlds created
    // by other tests. Group numbers can be reset, so g1 gets exactly 1.
    EXPECT_EQ(b->id, a->id + 1);
    MapGroup::resetId();
    auto g0 = MapGroup::create(a);
    auto g1 = MapGroup::create(a);
    a->addGroup(g0);
    a->addGroup(g1);
    EXPECT_EQ(g1->id, 1);
    EXPECT_EQ(g0->nextGroup, g1);
}

TEST_F(DominoMapTest, UnlockedWritesReachTheViewsEveryTime) {
    auto w = world(0, {1});
    const auto& g = w->groups[0];
    const auto& e = g->mapElements[0];
    ModelProbe groupView(*g);
    ModelProbe elementView(*e);
    ModelProbe worldView(*w);
    g->setUnlocked(false);
    // The same value again still sends a second message; the views cannot rely on a message
    // meaning a change.
    g->setUnlocked(false);
    e->setUnlocked(true);
    // Writes to the table directly, bypassing the element, which listens to its table and passes
    // on "gateUnlocked" but not "replays".
    GameDatabase::getInstance()->getData(e->elementDBId())->update("gateUnlocked", true);
    GameDatabase::getInstance()->getData(e->elementDBId())->update("replays", 1);
    w->setUnlocked(true);
    EXPECT_EQ(groupView.ids(), (Ids{"unlocked", "unlocked"}));
    EXPECT_EQ(elementView.ids(), (Ids{"unlocked", "gateUnlocked"}));
    EXPECT_TRUE(elementView.last("unlocked")->get("value").asBool());
    // A world passes its table's changes on as they are.
    EXPECT_EQ(worldView.ids(), Ids{"setData"});
    EXPECT_EQ(worldView.last("setData")->get("name").toString(), "unlocked");
    e->activate();
    EXPECT_EQ(elementView.ids().back(), "activate");
}

TEST_F(DominoMapTest, FurthestUnlockedGroup) {
    // Both worlds number their groups from 0, and the furthest group is chosen by that id alone.
    // Group 0 of the tournament therefore does not displace group 0 of practice, while group 1
    // does.
    auto practice = world(0, {1, 1});
    auto tournament = world(1, {1});
    auto& levels = *Levels::getInstance();
    practice->groups[0]->setUnlocked(true);
    EXPECT_EQ(levels.maxGroup, practice->groups[0]);
    tournament->groups[0]->setUnlocked(true);  // same id, not greater
    EXPECT_EQ(levels.maxGroup, practice->groups[0]);
    practice->groups[1]->setUnlocked(true);
    EXPECT_EQ(levels.maxGroup, practice->groups[1]);
}

TEST_F(DominoMapTest, SortingByHeightRenumbersButKeepsTables) {
    auto w = world(0, {3});
    auto& g = *w->groups[0];
    auto first = g.mapElements[0];
    auto last = g.mapElements[2];
    last->mapY = 286;
    g.sortElementsByY();
    EXPECT_EQ(g.mapElements[0], last);
    EXPECT_EQ(g.mapElements[1], first);  // equal heights keep their order
    EXPECT_EQ(last->id, 0);
    // The id follows the new position, but the table name stays the one from creation. Otherwise
    // the element would pick up the progress saved for another one.
    EXPECT_EQ(last->elementDBId(), "e_0_0_2");
}

TEST_F(DominoMapTest, RevealMapFollowsReplays) {
    auto w = world(0, {3});
    auto& g = *w->groups[0];
    g.levels[1]->setReplays(2);
    // The map holds flags and not counts: two replays still give 1. A group is finished once each
    // of its levels has been played at least once.
    EXPECT_EQ(g.getRevealMap(), (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(g.levelsFinished());
    g.levels[0]->setReplays(1);
    g.levels[2]->setReplays(1);
    EXPECT_TRUE(g.levelsFinished());
}

TEST_F(DominoMapTest, LevelIdentifiers) {
    struct Case {
        int world, group, index, clean;
    };
    // The clean id is world * 50 + group * 5 + index: world 1, group 2, index 4 gives 50 + 10 + 4
    // = 64. The global id adds a fixed 1234.
    for (const auto& c :
         {Case{0, 0, 0, 0}, Case{1, 0, 0, 50}, Case{0, 1, 3, 8}, Case{1, 2, 4, 64}}) {
        auto level = makeLevel(c.world, c.group, c.index);
        EXPECT_EQ(level->getCleanGlobalID(), c.clean);
        EXPECT_EQ(level->getGlobalID(), c.clean + 1234);
        EXPECT_EQ(level->type, MapElement::TYPE_LEVEL);
    }
}

TEST_F(DominoMapTest, ContainerMovesOnOnlyFromAFinishedElement) {
    world(0, {2, 1});
    auto& levels = *Levels::getInstance();
    auto player = MyPlayer::getInstance();
    MapContainer container;
    ModelProbe view(container);
    ModelProbe groupView(*levels.worlds[0]->groups[1]);

    // The first element is not finished yet, so the call leaves the player where he is.
    container.tryMovingToNextElement();
    EXPECT_EQ(player->maxElementIndex(), 0);

    levels.getElement(0, 0)->setFinished(true);
    container.tryMovingToNextElement();
    EXPECT_EQ(player->maxElementIndex(), 1);
    EXPECT_TRUE(log.contains("MOVE ON TO NEXT ELEMENT: 0, 1"));
    EXPECT_EQ(view.last("setData")->get("name").toString(), "maxElementIndex");

    // Element 1 is the last of its group, so the next step goes to group 1 and the element index
    // starts again at 0. The entered group tells its view to update.
    levels.getElement(0, 1)->setFinished(true);
    container.tryMovingToNextElement();
    EXPECT_EQ(player->maxGroupIndex(), 1);
    EXPECT_EQ(player->maxElementIndex(), 0);
    EXPECT_EQ(groupView.ids(), Ids{"update"});

    levels.getElement(1, 0)->setFinished(true);
    // The log still holds the lines of the earlier moves, which would make the check below fail.
    log.clear();
    container.tryMovingToNextElement();  // the last element: nowhere to go
    EXPECT_EQ(player->maxGroupIndex(), 1);
    EXPECT_FALSE(log.contains("MOVE ON TO NEXT ELEMENT"));
    container.dispose();
}

TEST_F(DominoMapTest, LookupsOutsideTheCatalogueThrow) {
    world(0, {1});
    auto& levels = *Levels::getInstance();
    // Returns an empty string when nothing is thrown, so a lookup that wrongly succeeds fails the
    // comparison instead of passing unnoticed.
    auto message = [&](auto call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The "maximum" in these texts is the number of entries, so an index equal to it is already
    // out of range: with one group, index 1 is refused.
    EXPECT_EQ(message([&] { levels.getLevel(1, 0); }),
              "Level group index out of bounds, requested 1, but the maximum is 1");
    EXPECT_EQ(message([&] { levels.getElement(0, 3); }),
              "Level index out of bounds, requested 3, but the maximum is 1");
    // The lookups take no world argument and use the selected one, which is why the selection is
    // changed here.
    setSelectedWorld(4);
    EXPECT_EQ(message([&] { levels.getLevel(0, 0); }),
              "World index out of bounds, requested 4, but the maximum is 1");
}

}  // namespace
