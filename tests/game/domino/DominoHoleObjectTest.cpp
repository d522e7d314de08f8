#include <gtest/gtest.h>

#include <numbers>

#include "game/domino/BoardFixture.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoItemObject.h"
#include "game/domino/DominoLayerObject.h"
#include "model/core/ItemsDatabase.h"
#include "model/domino/DominoItem_Key.h"

using namespace zu;
using namespace zu::test;

namespace {

// Every layer of the tournament level carries a coins bonus as well as its
// locks and keys.
void withCoins(MapLevel& level) {
    level.bonuses.assign(10, 1);
}
// Room for a key: its lock lies in another cluster.
void withKeys(MapLevel& level) {
    level.maxClustersCount = 3;
    level.locks.assign(10, 1);
}

class DominoHoleObjectTest : public BoardFixture {
  protected:
    DominoHoleObjectPtr view(const DominoHolePtr& hole) {
        return layerView->getHoleByID(hole->mId());
    }
    DominoHolePtr firstOf(const std::string& orientation, bool wantBonus) {
        for (const auto& h : game->activeLayer()->holes())
            if (h->orientation() == orientation && !h->locked() && !h->piece &&
                (h->bonusItem != nullptr) == wantBonus)
                return h;
        return nullptr;
    }
};

// A slot's pictures by orientation: the vertical art as it is, the
// horizontal art turned a quarter about (85, 85) and put at (255, 85).
TEST_F(DominoHoleObjectTest, PicturesLieByOrientation) {
    startGame(1);
    buildActiveLayer();
    struct Case {
        const char* orientation;
        double rotation;
        Point position, lockCover;
    };
    const Case cases[] = {{"-", std::numbers::pi / 2, {255, 85}, {226.5, 99}},
                          {"|", 0, {0, 0}, {14.5, 24}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        auto hole = firstOf(c.orientation, false);
        ASSERT_TRUE(hole);
        auto v = view(hole);
        EXPECT_EQ(v->x(), hole->boardX * 170);
        EXPECT_EQ(v->y(), hole->boardY * 170);
        EXPECT_DOUBLE_EQ(v->bg->rotation(), c.rotation);
        EXPECT_EQ(v->bg->x(), c.position.x);
        EXPECT_EQ(v->bg->y(), c.position.y);
        EXPECT_EQ(v->_bg3D->rotation(), v->bg->rotation());
        EXPECT_EQ(v->_bg3D->x(), v->bg->x());
        EXPECT_FALSE(v->_bg3D->visible());
        // The hole covers its two cells.
        Rectangle b = v->bg->getBounds(v.get());
        EXPECT_NEAR(b.x, 0, 1e-9);
        EXPECT_NEAR(b.width, hole->isHorizontal() ? 340 : 170, 1e-9);
        EXPECT_NEAR(b.height, hole->isHorizontal() ? 170 : 340, 1e-9);
        // A slot built unlocked never shows its lock cover.
        EXPECT_FALSE(v->_coverTop->visible());
        EXPECT_NEAR(v->_coverTop->x(), c.lockCover.x, 1e-9);
        EXPECT_NEAR(v->_coverTop->y(), c.lockCover.y, 1e-9);
        EXPECT_EQ(v->bonusItem, nullptr);
        EXPECT_TRUE(v->lightsLeft.empty());
        // Messages for lights reach a slot without a bonus and change nothing.
        EXPECT_NO_THROW(hole->setLeftConnected(false));
    }
}

TEST_F(DominoHoleObjectTest, UnknownModelMessagesThrow) {
    startGame(1);
    buildActiveLayer();
    auto hole = game->activeLayer()->holes().front();
    EXPECT_THROW(hole->sendViewMessage("updateEverything", rec()), std::runtime_error);
}

// The lights of a bonus slot follow its neighbour cells: a dark light for a
// neighbour slot still empty, which turns lit when a tile lands in it; a lit
// one for a tile there from the start; none where nothing is needed.
TEST_F(DominoHoleObjectTest, BonusLightsFollowTheNeighbourCells) {
    startGame(1, withCoins);
    buildActiveLayer();
    auto hole = bonusSlot(ItemsDatabase::ITEM_COINS);
    ASSERT_TRUE(hole);
    auto v = view(hole);
    ASSERT_TRUE(v->bonusItem);
    ASSERT_EQ(v->lightsLeft.size(), 3u);
    ASSERT_EQ(v->lightsRight.size(), 3u);
    EXPECT_TRUE(v->_coverBottom->visible());

    auto texture = [&](const std::string& name) { return board->assets()->getTexture(name); };
    auto expectLights = [&] {
        for (int side = 0; side < 2; ++side) {
            const auto& lights = side == 0 ? v->lightsLeft : v->lightsRight;
            const auto& slots = side == 0 ? hole->neighborsLeft : hole->neighborsRight;
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE("side " + std::to_string(side) + " light " + std::to_string(i));
                const auto& light = lights[size_t(i)];
                auto slot = size_t(i) < slots.size() ? slots[size_t(i)].lock() : nullptr;
                if (slot) {
                    EXPECT_TRUE(light->visible());
                    EXPECT_EQ(light->img()->texture(),
                              texture(slot->piece ? "unlocked_arrow" : "locked_arrow"));
                } else if (!hole->conMap[size_t(side * 3 + i)]) {
                    EXPECT_FALSE(light->visible());
                } else {
                    EXPECT_TRUE(light->visible());
                    EXPECT_EQ(light->img()->texture(), texture("unlocked_arrow"));
                }
            }
        }
    };
    expectLights();
    auto dark = [&] {
        int n = 0;
        for (const auto* side : {&v->lightsLeft, &v->lightsRight})
            for (const auto& l : *side) n += l->img()->texture() == texture("locked_arrow");
        return n;
    };
    ASSERT_GE(dark(), 1);
    // Every empty neighbour filled: each dark light has turned lit.
    ASSERT_TRUE(fillNeighbours(hole));
    EXPECT_EQ(dark(), 0);
    expectLights();
}

// The last neighbour filled: the model collects the bonus and the cover
// fades and slides down the screen; only after the slide do the lights
// fade. The item flies off in the scene's effects layer and leaves the slot.
TEST_F(DominoHoleObjectTest, TheLastNeighbourSlidesTheCoverAwayAndTheItemFliesOff) {
    startGame(1, withCoins);
    buildActiveLayer();
    auto hole = bonusSlot(ItemsDatabase::ITEM_COINS);
    ASSERT_TRUE(hole);
    auto v = view(hole);
    auto item = v->bonusItem;
    const double coverStart = hole->isHorizontal() ? v->_coverBottom->x() : v->_coverBottom->y();
    ASSERT_TRUE(fillNeighbours(hole));
    EXPECT_EQ(hole->bonusItem, nullptr) << "collected by the model";
    EXPECT_EQ(item->parent(), board->scene()->effectsLayer.get()) << "flying above the board";
    board->run(0.5);
    EXPECT_NEAR(v->_coverBottom->alpha(), 0, 1e-9);
    EXPECT_TRUE(v->_coverBottom->visible());
    board->run(0.55);
    EXPECT_FALSE(v->_coverBottom->visible());
    EXPECT_NEAR(coverStart, hole->isHorizontal() ? 14.5 : 26, 1e-9);
    EXPECT_EQ(hole->isHorizontal() ? v->_coverBottom->x() : v->_coverBottom->y(), 200);
    double lightAlpha = v->lightsLeft[0]->alpha();
    EXPECT_GT(lightAlpha, 0.9);
    board->run(1.05);
    for (const auto* side : {&v->lightsLeft, &v->lightsRight})
        for (const auto& l : *side) EXPECT_NEAR(l->alpha(), 0, 1e-9);
    // The jump is over after 1.8 s: the slot no longer shows a bonus.
    EXPECT_EQ(v->bonusItem, nullptr);
    EXPECT_EQ(item->parent(), nullptr);
}

// A slot the key opens fades its lock cover over a second once the key has
// landed; the key flies from its slot onto the locked one's first cell.
TEST_F(DominoHoleObjectTest, AKeyFliesToItsLockAndTheLockCoverFadesAfterIt) {
    startGame(1, withKeys);
    buildActiveLayer();
    auto keySlot = bonusSlot(ItemsDatabase::ITEM_KEY);
    ASSERT_TRUE(keySlot);
    auto key = std::dynamic_pointer_cast<DominoItem_Key>(keySlot->bonusItem);
    auto target = key->targetHole();
    ASSERT_TRUE(target && target->locked());
    auto lockView = view(target);
    EXPECT_TRUE(lockView->_coverTop->visible());
    EXPECT_EQ(lockView->_coverTop->alpha(), 1);
    auto keyView = view(keySlot)->bonusItem;
    const int unlocks = plays("unlock");

    ASSERT_TRUE(fillNeighbours(keySlot));
    EXPECT_EQ(keySlot->bonusItem, nullptr);
    EXPECT_TRUE(target->locked()) << "opened only when the key lands";
    board->run(1.75);
    EXPECT_TRUE(target->locked());
    board->run(0.1);
    EXPECT_EQ(plays("unlock"), unlocks + 1);
    EXPECT_FALSE(target->locked());
    // It landed on the first cell of the locked slot.
    Point landed =
        board->globalToLocal(keyView->localToGlobal({keyView->pivotX(), keyView->pivotY()}));
    Point cell = board->globalToLocal(lockView->localToGlobal({85, 85}));
    EXPECT_NEAR(landed.x, cell.x, 1);
    EXPECT_NEAR(landed.y, cell.y, 1);
    EXPECT_TRUE(lockView->_coverTop->visible());
    board->run(0.5);
    EXPECT_GT(lockView->_coverTop->alpha(), 0.2);
    EXPECT_LT(lockView->_coverTop->alpha(), 0.8);
    board->run(0.55);
    EXPECT_FALSE(lockView->_coverTop->visible());
}

}  // namespace
