#include <gtest/gtest.h>

#include "base/time/Tweener.h"
#include "game/domino/BoardFixture.h"
#include "game/domino/DominoItemObject.h"
#include "game/domino/DominoItem_BombObject.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoItem_Bomb.h"

using namespace zu;
using namespace zu::test;

namespace {

class DominoItemObjectTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        startGame(1, withBonuses);
        player = MyPlayer::getInstance();
    }
    // Builds the layer's views, the bonus of that kind swapped in first
    // where the generator places none.
    DominoHolePtr slotWith(int itemId) {
        auto hole = bonusSlot(itemId);
        if (!hole) {
            hole = bonusSlot(ItemsDatabase::ITEM_COINS);
            auto proto = ItemsDatabase::getInstance()->getItemByIndex(1, itemId);
            auto item = std::dynamic_pointer_cast<DominoItem>(proto->clone(""));
            item->setGame(game);
            item->setHole(hole);
            hole->bonusItem = item;
        }
        if (!layerView) buildActiveLayer();
        return hole;
    }
    std::shared_ptr<DominoItemObject> itemView(const DominoHolePtr& hole) {
        return layerView->getHoleByID(hole->mId())->bonusItem;
    }
    static int inInventory(int itemId) { return Inventory::getInstance()->getItemCount(itemId); }
    std::shared_ptr<MyPlayer> player;
};

// The full art shows the share of the neighbour cells filled, each step of
// the reveal taking a second after the one before.
TEST_F(DominoItemObjectTest, TheFullArtRevealsEachRatioInTurn) {
    auto hole = slotWith(ItemsDatabase::ITEM_COINS);
    auto v = itemView(hole);
    EXPECT_EQ(v->fullImage->revealRatio(), 0);
    hole->bonusItem->sendViewMessage("connectedRatio", rec({{"ratio", 0.5}}));
    hole->bonusItem->sendViewMessage("connectedRatio", rec({{"ratio", 2.0}}));
    board->run(1.0);
    EXPECT_NEAR(v->fullImage->revealRatio(), 0.5, 0.01);
    board->run(1.0);
    EXPECT_NEAR(v->fullImage->revealRatio(), 1, 0.01) << "clamped";
}

// Collected by the player: 50 coins at once, the item in the inventory when
// its jump ends 1.8 s later, and only then.
TEST_F(DominoItemObjectTest, ACoinsBonusPaysAtOnceAndReachesTheInventoryOnce) {
    auto hole = slotWith(ItemsDatabase::ITEM_COINS);
    auto v = itemView(hole);
    const double coins = player->coins();
    ASSERT_TRUE(fillNeighbours(hole));
    const double startX = v->x();
    const double pays = player->coins() - coins;
    EXPECT_GE(pays, 50) << "the bonus, with the placement's own pay";
    EXPECT_TRUE(v->jumping());
    board->run(1.75);
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_COINS), 0);
    board->run(0.1);
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_COINS), 1);
    EXPECT_NEAR(v->x(), startX + 200, 1e-6);
    v->stopParticles();
    v->dispose();
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_COINS), 1);
}

TEST_F(DominoItemObjectTest, ALifeBonusAddsALifePastTheMost) {
    auto hole = slotWith(ItemsDatabase::ITEM_LIFE);
    ASSERT_EQ(player->lives(), player->maxLives());
    const int lives = player->lives();
    ASSERT_TRUE(fillNeighbours(hole));
    EXPECT_EQ(player->lives(), lives + 1);
}

// A layer finished while the jump runs: the item still reaches the
// inventory, the jump stops where it is and the slot's clean-up never runs;
// disposing the view later adds nothing more.
TEST_F(DominoItemObjectTest, StoppingMidJumpCollectsOnceAndCutsTheJump) {
    auto hole = slotWith(ItemsDatabase::ITEM_HINT);
    auto slot = layerView->getHoleByID(hole->mId());
    auto v = slot->bonusItem;
    ASSERT_TRUE(fillNeighbours(hole));
    board->run(0.5);
    v->stopParticles();
    EXPECT_TRUE(log.contains("Item " + std::to_string(v->item()->mId()) +
                             " didn't finish animating, collecting to inventory and destroying "
                             "tween to avoid losing it."));
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_HINT), 1);
    const double x = v->x();
    board->run(2);
    EXPECT_EQ(v->x(), x);
    EXPECT_EQ(slot->bonusItem, v) << "the slot's clean-up did not run";
    v->stopParticles();
    layerView->removeFromParent(true);
    EXPECT_TRUE(v->isDisposed());
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_HINT), 1);
}

// However often a free item is told so, one pulse runs.
TEST_F(DominoItemObjectTest, OnePulseRunsWhateverTheMessages) {
    auto hole = slotWith(ItemsDatabase::ITEM_COINS);
    auto v = itemView(hole);
    v->addParticles();
    auto& clock = *board->animate()->clock();
    hole->bonusItem->setLocked(false);
    ASSERT_TRUE(v->pulsing());
    const size_t tweens = clock.size();
    for (int i = 0; i < 3; ++i) hole->bonusItem->setLocked(false);
    EXPECT_EQ(clock.size(), tweens);
    EXPECT_TRUE(clock.containsTweens(v->baseContainer().get()));
    // It swells about its centre and is back after half a second.
    board->run(0.25);
    EXPECT_NEAR(v->baseContainer()->scaleX(), v->scaleX() + 0.1, 0.01);
    board->run(0.26);
    EXPECT_NEAR(v->baseContainer()->scaleX(), 1, 0.01);
    v->stopParticles();
    EXPECT_FALSE(clock.containsTweens(v->baseContainer().get()));
}

// A bomb left alone sweeps its disc a share a second, stands still under a
// pause, and at the end fades, goes off and costs a life.
TEST_F(DominoItemObjectTest, ABombLeftAloneTicksThenExplodes) {
    auto hole = slotWith(ItemsDatabase::ITEM_BOMB);
    auto v = std::dynamic_pointer_cast<DominoItem_BombObject>(itemView(hole));
    ASSERT_TRUE(v);
    auto bomb = v->myModel();
    ASSERT_TRUE(bomb->timeout() && bomb->timeout()->running());
    EXPECT_TRUE(v->ticking()) << "its layer started it before the view was built";
    const double total = bomb->time();
    ASSERT_GT(total, 3);
    EXPECT_EQ(v->_overlay->ratio(), 1);
    // The first tick sweeps it from full to 1/total; each later one adds 1/total.
    board->run(1.5);
    EXPECT_LT(v->_overlay->ratio(), 1);
    EXPECT_GT(v->_overlay->ratio(), 1 / total);
    board->run(1.0);
    EXPECT_NEAR(v->_overlay->ratio(), 1.5 / total, 0.03 / total);
    board->setPaused(true);
    board->run(5);
    EXPECT_NEAR(v->_overlay->ratio(), 1.5 / total, 0.03 / total);
    board->setPaused(false);
    board->run(1.0);
    EXPECT_NEAR(v->_overlay->ratio(), 2.5 / total, 0.03 / total);

    const int booms = plays("boom");
    ASSERT_EQ(player->lives(), 1);
    board->run(total - 3.5 + 0.05);
    EXPECT_FALSE(v->ticking());
    EXPECT_EQ(plays("boom"), booms + 1);
    EXPECT_EQ(player->lives(), 0);
    EXPECT_EQ(hole->bonusItem, nullptr);
    EXPECT_GE(board->particles()->numRunning(), 1);
    auto slot = layerView->getHoleByID(hole->mId());
    EXPECT_EQ(slot->bonusItem, v);
    board->run(1.05);
    EXPECT_EQ(slot->bonusItem, nullptr) << "faded and gone after a second";
    EXPECT_EQ(v->parent(), nullptr);
    // Then the bonus cover slides away, though the slot's neighbours are
    // not filled.
    EXPECT_TRUE(slot->_coverBottom->visible());
    board->run(1.05);
    EXPECT_FALSE(slot->_coverBottom->visible());
}

// Surrounded in time: the bomb stops ticking at once, drains in 2 s, then
// grants its life and jumps.
TEST_F(DominoItemObjectTest, ACollectedBombStopsTickingDrainsAndRewards) {
    auto hole = slotWith(ItemsDatabase::ITEM_BOMB);
    auto v = std::dynamic_pointer_cast<DominoItem_BombObject>(itemView(hole));
    auto bomb = v->myModel();
    const int bombdowns = plays("bombdown");
    board->run(1.0);
    ASSERT_TRUE(fillNeighbours(hole));
    EXPECT_EQ(plays("bombdown"), bombdowns + 1);
    EXPECT_FALSE(v->ticking());
    EXPECT_FALSE(bomb->timeout()->running());
    const double left = bomb->timeout()->time();
    const int lives = player->lives();
    board->run(1.9);
    EXPECT_EQ(player->lives(), lives);
    EXPECT_LT(v->_overlay->ratio(), 0.05);
    board->run(0.15);
    EXPECT_EQ(player->lives(), lives + 1);
    EXPECT_TRUE(v->jumping());
    board->run(bomb->time() + 2);
    EXPECT_EQ(bomb->timeout()->time(), left) << "the countdown stood still";
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_BOMB), 0) << "a bomb never goes to the inventory";
    EXPECT_EQ(player->lives(), lives + 1);
}

// A layer disposed while its bomb ticks, its coins fly and its items pulse:
// nothing of it runs afterwards, and the model's countdown is stopped.
TEST_F(DominoItemObjectTest, DisposingTheLayerMidAnimationIsClean) {
    auto coins = slotWith(ItemsDatabase::ITEM_COINS);
    auto bombSlot = slotWith(ItemsDatabase::ITEM_BOMB);
    auto bombView = std::dynamic_pointer_cast<DominoItem_BombObject>(itemView(bombSlot));
    auto bomb = bombView->myModel();
    auto coinsView = itemView(coins);
    for (const auto& h : layerView->holes())
        if (h->bonusItem) h->bonusItem->addParticles();
    ASSERT_TRUE(fillNeighbours(coins));
    coins->sendViewMessage("updateLocked", rec());
    board->run(0.6);
    ASSERT_TRUE(coinsView->jumping());
    layerView->removeFromParent(true);
    layerView.reset();
    EXPECT_TRUE(coinsView->isDisposed());
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_COINS), 1);
    EXPECT_FALSE(bomb->timeout()->running());
    const int booms = plays("boom");
    board->run(bomb->time() + 3);
    EXPECT_EQ(plays("boom"), booms);
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_COINS), 1);
}

// The scene let go of its clocks and pools first, as a scene's disposal
// does: the views' own disposal skips what is gone.
TEST_F(DominoItemObjectTest, DisposingAfterTheSceneLetGoIsClean) {
    auto coins = slotWith(ItemsDatabase::ITEM_COINS);
    ASSERT_TRUE(fillNeighbours(coins));
    board->run(0.3);
    board->releaseScene();
    EXPECT_NO_THROW(layerView->removeFromParent(true));
    EXPECT_EQ(inInventory(ItemsDatabase::ITEM_COINS), 1);
    Tweener::advanceTime(3);
}

}  // namespace
