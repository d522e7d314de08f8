/*
 * Puts bonuses on small hand-made boards, drives the game by frames, tile drops and taps, and
 * checks what the views hear, what the player gains or loses and which achievements the offline
 * service records. A board is built with makeLayer and takeAway, bonuses are put on its holes with
 * place, and play then starts the layer and builds its views. Views are followed through the
 * driver, or through a ModelProbe on one model, which reports what was sent after it was attached.
 * The player, the items database, the settings and the backends are reached through global
 * accessors, so a test that changes the settings puts them back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/core/ValueJson.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoItem_Coins.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "support/model/DominoDriver.h"
#include "support/model/DominoFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using Ids = std::vector<std::string>;

// The settings the game runs with, for one test.
class ScopedSettings {
  public:
    // The settings in force are copied into previous_ before the body replaces them, since members
    // are initialised before the constructor's body runs.
    explicit ScopedSettings(Settings settings) : previous_(Settings::current()) {
        Settings::setCurrent(std::move(settings));
    }
    // Runs also when a failed ASSERT returns early, so a failing test does not leave its settings
    // to the next one.
    ~ScopedSettings() { Settings::setCurrent(previous_); }

  private:
    // Held by value: a reference to the current settings could show the replacement once
    // setCurrent ran, and there would be nothing to restore.
    Settings previous_;
};

class DominoBonusTest : public DominoFixture {
  protected:
    // A bonus cloned from the world's prototype and laid on the hole, as
    // generation places it.
    template <class Kind>
    std::shared_ptr<Kind> place(int id, const DominoHolePtr& hole) {
        auto proto = ItemsDatabase::getInstance()->getItemByIndex(0, id);
        // The cast gives null when the prototype with this id is not a Kind, and the next line
        // would dereference it, so the id and Kind have to match.
        auto item = std::dynamic_pointer_cast<Kind>(proto->clone("life"));
        item->setGame(game);
        item->setHole(hole);
        // The link goes both ways: the item knows its hole, and the hole holds the item. Tests see
        // a collected bonus by this pointer turning null.
        hole->bonusItem = item;
        return item;
    }
    // Adds the layer to the game and activates it; the screen's views are
    // built after that.
    void play(const std::shared_ptr<DominoLayer>& layer) {
        // Whatever belongs to the layer, such as bonuses, locks and bombs, has to be in place
        // before this, because nextLayer activates the layer as it stands.
        game->appendLayer(layer);
        game->nextLayer();
        driver.buildLayerViews();
    }
    // Three tiles in a row, the last two missing, a bomb on the middle hole:
    // 20 × 2 + 2 × 2 = 44 seconds in practice.
    std::pair<std::shared_ptr<DominoLayer>, std::shared_ptr<DominoItem_Bomb>> playBombLayer() {
        // Six dashes are three tiles of two cells each, and the closing # is a cell without a
        // tile. Taking away tiles 1 and 2 leaves tile 0 on the board, so the middle hole has a
        // tile on its left and an empty hole on its right.
        auto layer = makeLayer(game, {"------#"});
        takeAway(layer, {1, 2});
        auto bomb = place<DominoItem_Bomb>(ItemsDatabase::ITEM_BOMB, hole(layer, 1));
        // Putting the bomb on its hole is not enough: the layer is also told of it here, before
        // play activates the layer and the countdown begins.
        layer->addBomb(bomb);
        play(layer);
        return {layer, bomb};
    }
    DominoHolePtr hole(const std::shared_ptr<DominoLayer>& layer, size_t i) {
        return layer->holes()[i];
    }
    // What game services recorded of the achievements, as JSON.
    static std::string achievements() {
        // The cast is null when another kind of service is installed. The text returned then
        // matches no expectation, so a comparison fails with a readable reason instead of a crash.
        auto games =
            std::dynamic_pointer_cast<OfflineGameServices>(Backends::current().gameServices);
        return games ? stringifyJson(games->records()["achievements"]) : "no offline service";
    }

    // The test framework builds a new fixture object for each test, so the game and its driver are
    // not shared between tests. This initialiser runs in the constructor, before SetUp.
    std::shared_ptr<DominoGame> game = makeGame();
    // Declared after game, because members are initialised in the order of their declaration and
    // the driver is built from it.
    DominoDriver driver{game};
};

TEST_F(DominoBonusTest, BombTicksEachSecondAndExplodesOnTheLast) {
    auto [layer, bomb] = playBombLayer();
    ASSERT_EQ(bomb->time(), 44);
    ASSERT_TRUE(bomb->timeout()->running());

    // One frame per second for the whole 44 seconds. The last second explodes instead of ticking,
    // which gives 43 ticks and one explosion, 44 messages in all.
    for (int i = 0; i < 44; ++i) driver.frame(1.0);

    Ids bombHeard = driver.heard("bomb");
    // An ASSERT, as back() below may not be called on an empty list.
    ASSERT_EQ(bombHeard.size(), 44u);
    EXPECT_EQ(bombHeard.back(), "explode");
    EXPECT_EQ(std::count(bombHeard.begin(), bombHeard.end(), "tick"), 43);
    EXPECT_EQ(driver.gameView().messages.front().first, "collectBonusItem");
    // The bomb leaves its hole unplayed before it explodes, and the explosion costs the life.
    const auto& t = driver.trace;
    // The position of the first entry equal to s in the trace, which makes the order of two events
    // a comparison of two numbers.
    auto at = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    EXPECT_LT(at("game collectBonusItem"), at("bomb explode"));
    EXPECT_LT(at("bomb explode"), at("game buyLives"));
    EXPECT_EQ(hole(layer, 1)->bonusItem, nullptr);
    // The bomb was collected by its timer and not by a move of the player, and the message has to
    // tell the view so.
    EXPECT_FALSE(driver.gameView().last("collectBonusItem")->get("playerInitiated").toBool());
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 0);
}

// The ids come from the packaged settings, as the game is registered with
// the service; the expectations name them by the settings' own keys.
TEST_F(DominoBonusTest, BonusesStepTheAchievementsThePackagedSettingsName) {
    const std::string file = std::string(ZU_SOURCE_DIR) + "/assets-src/settings.json";
    std::ifstream in(file);
    const Value ids =
        parseJson(std::string(std::istreambuf_iterator<char>(in), {}))["achievementIds"];
    // Stops the test if the settings have no such record, before id looks up names in it.
    ASSERT_TRUE(ids.isRecord());
    auto id = [&](const char* key) { return ids[key].toString(); };
    // In force before the bomb runs out, so that the achievements recorded below carry the
    // packaged ids.
    ScopedSettings packaged(Settings::load(file));

    auto [layer, bomb] = playBombLayer();
    for (int i = 0; i < 44; ++i) driver.frame(1.0);
    // A bomb that runs out still counts as a collected bonus, not as a collected bomb.
    EXPECT_EQ(achievements(), R"({")" + id("bonusCollected") + R"(":{"unlocked":true}})");

    // Applies the reward by hand to the bomb that has already run out. It adds the collected-bomb
    // achievement and one step to each of the three step counters, while the entry for the bonus
    // stays as it was. The whole text is compared, so an extra entry or another order fails too.
    bomb->collectEffect();
    EXPECT_EQ(achievements(), R"({")" + id("bonusCollected") + R"(":{"unlocked":true},")" +
                                  id("bombCollected") + R"(":{"unlocked":true},")" +
                                  id("bombSteps1") + R"(":{"steps":1},")" + id("bombSteps2") +
                                  R"(":{"steps":1},")" + id("bombSteps3") + R"(":{"steps":1}})");

    // This key lies on no hole of its own; unlock needs only the target.
    DominoItem_Key key(0, DominoItem::ATLAS);
    key.setTargetHole(hole(layer, 2));
    key.unlock();
    EXPECT_TRUE(parseJson(achievements())[id("keyUsed")]["unlocked"].toBool());
}

TEST_F(DominoBonusTest, AnAchievementWithoutAnIdReachesNoService) {
    // Default settings, which name no achievement ids.
    ScopedSettings none{Settings()};
    auto [layer, bomb] = playBombLayer();
    DominoItem_Key key(0, DominoItem::ATLAS);
    key.setTargetHole(hole(layer, 2));
    key.unlock();
    // With nothing recorded the looked-up entry is empty and is written as the JSON word null.
    EXPECT_EQ(achievements(), "null");
    EXPECT_TRUE(log.contains("No achievement id set for keyUsed"));
    EXPECT_FALSE(key.targetHole()->locked()) << "the key still opens its hole";
}

// Coins on the middle of three holes, with the tile on its left in place and
// the hole on its right empty.
TEST_F(DominoBonusTest, EveryBonusPassWritesTheLightsAgain) {
    auto layer = makeLayer(game, {"------#"});
    takeAway(layer, {1, 2});
    auto coins = place<DominoItem_Coins>(ItemsDatabase::ITEM_COINS, hole(layer, 1));
    // Both probes are attached after the coins are placed, so they hear just the two passes below.
    ModelProbe holeView(*hole(layer, 1));
    ModelProbe bonusView(*coins);

    layer->tryUnlockingBonuses();
    layer->tryUnlockingBonuses();

    // What one pass sends to the hole. The second pass finds the same board and still sends the
    // same list, so the expectation is this list twice, with no message dropped for being
    // unchanged.
    const Ids onePass = {"updateLeftLight", "updateRightLight", "updateRightLight", "updateLocked"};
    Ids twoPasses = onePass;
    twoPasses.insert(twoPasses.end(), onePass.begin(), onePass.end());
    EXPECT_EQ(holeView.ids(), twoPasses);
    EXPECT_EQ(bonusView.ids(),
              (Ids{"updateLocked", "connectedRatio", "updateLocked", "connectedRatio"}));
    // One of the two sides is connected, the left one, so the ratio is 1 / 2.
    EXPECT_EQ(bonusView.last("connectedRatio")->get("ratio").toNumber(), 0.5);
    EXPECT_TRUE(hole(layer, 1)->leftConnected());
    EXPECT_FALSE(hole(layer, 1)->rightConnected());
    EXPECT_TRUE(coins->locked()) << "an empty hole lies on its right";
    EXPECT_EQ(hole(layer, 1)->bonusItem, coins);
}

TEST_F(DominoBonusTest, TickCarriesTheSecondsLeft) {
    auto [layer, bomb] = playBombLayer();
    ModelProbe bombView(*bomb);
    // The bomb already counts down from 44; it is given 3 seconds and started again. The probe was
    // attached after the first start, so the start it hears first is this one.
    bomb->setTime(3);
    bomb->start();
    // 180 frames of a sixtieth of a second make 3 seconds. Ticks come with 2 and 1 seconds left,
    // and the third second brings the explosion, so no tick carries 0.
    for (int frame = 0; frame < 3 * 60; ++frame) driver.frame(1.0 / 60);
    std::vector<double> left;
    for (const auto& [id, p] : bombView.messages) {
        if (id == "tick") left.push_back(p->get("time").toNumber());
    }
    EXPECT_EQ(bombView.ids().front(), "start");
    EXPECT_EQ(left, (std::vector<double>{2, 1}));
    EXPECT_EQ(bombView.ids().back(), "explode");
}

TEST_F(DominoBonusTest, PausedSceneStopsTheBomb) {
    auto [layer, bomb] = playBombLayer();
    driver.paused = true;
    // A hundred seconds, more than twice the bomb's time, so a countdown that ignored the pause
    // would have run out.
    for (int i = 0; i < 100; ++i) driver.frame(1.0);
    EXPECT_TRUE(driver.heard("bomb").empty());
    EXPECT_EQ(bomb->timeout()->time(), 44);
}

TEST_F(DominoBonusTest, BombTimeFromClustersLocksAndMissingTiles) {
    struct Case {
        int world;
        double seconds;
    };
    // The same board is timed in both worlds. World 1 allows a tenth less: 130 × 0.9 = 117.
    for (const auto& c : {Case{0, 130}, Case{1, 117}}) {
        setSelectedWorld(c.world);
        auto layer = makeLayer(game, {"------#"});
        auto cluster = std::make_shared<DominoHoleCluster>(layer);
        cluster->holes = layer->holes();
        // The cluster lists its holes and each hole points back at its cluster; both directions
        // are set by hand here.
        for (const auto& h : cluster->holes) h->setCluster(cluster);
        cluster->lockedScore = 1;
        // Replaces the clusters the layer had, so the hand-made one with its locked score of 1 is
        // the only one left.
        layer->holeClusters = {cluster};
        for (int i = 0; i < 10; ++i) {
            // Ten pieces are added to the missing list directly, without taking tiles off the
            // board.
            layer->missingPieces.push_back(DominoPiece::create(game, nullptr, "-", 0, 0, 0, 0));
        }
        auto bomb = place<DominoItem_Bomb>(ItemsDatabase::ITEM_BOMB, hole(layer, 0));
        layer->addBomb(bomb);
        ModelProbe bombView(*bomb);
        // Called directly, without play, so the probe attached just before hears the start.
        layer->startBombs();
        EXPECT_EQ(bomb->time(), c.seconds) << "world " << c.world;
        EXPECT_EQ(bombView.ids(), Ids{"start"});
        // The name ends in the bomb's own id, so the timers of bombs with different ids have
        // different names.
        EXPECT_EQ(bomb->timeout()->name(), "timeout_bomb_" + std::to_string(bomb->mId()));
    }
}

TEST_F(DominoBonusTest, ClonedBombKeepsItsTimeAndTakesTheName) {
    auto proto = std::make_shared<DominoItem_Bomb>(0, DominoItem::ATLAS, "life");
    proto->scale = 0.65;
    // The argument of clone becomes the name of the copy, and the texture name follows from it:
    // "coin" gives "bonus_coin". The scale comes from the prototype, while the timer stays null as
    // the copy has not been started.
    auto copy = std::dynamic_pointer_cast<DominoItem_Bomb>(proto->clone("coin"));
    EXPECT_EQ(copy->time(), DominoItem_Bomb::DEFAULT_TIME);
    EXPECT_EQ(copy->timeout(), nullptr);
    EXPECT_EQ(copy->itemName(), "coin");
    EXPECT_EQ(copy->textureName(), "bonus_coin");
    EXPECT_EQ(copy->scale, 0.65);
    copy->setItemName("hint");
    EXPECT_EQ(copy->textureName(), "bonus_hint");
}

TEST_F(DominoBonusTest, BombRewardsByName) {
    auto player = MyPlayer::getInstance();
    player->setHints(3);
    player->setCoins(0);
    struct Case {
        const char* name;
        int lives, hints;
        double coins;
    };
    // The values add up from row to row, as the player is not reset between them: life brings
    // lives to 2, hint then raises hints from 3 to 4, and coin raises coins from 0 to 150. Each
    // row repeats what the earlier ones gained, which shows that a bomb changes nothing but its
    // own reward.
    const Case cases[] = {{"life", 2, 3, 0}, {"hint", 2, 4, 0}, {"coin", 2, 4, 150}};
    for (const auto& c : cases) {
        DominoItem_Bomb bomb(0, DominoItem::ATLAS, c.name);
        bomb.collectEffect();
        EXPECT_EQ(player->lives(), c.lives) << c.name;
        EXPECT_EQ(player->hints(), c.hints) << c.name;
        EXPECT_EQ(player->coins(), c.coins) << c.name;
    }
}

TEST_F(DominoBonusTest, PlayerCollectsABombInTime) {
    auto [layer, bomb] = playBombLayer();
    driver.frame(1.0);
    // The tile next to the bomb goes in: both sides of its hole are complete.
    driver.drop(layer->missingPieces[1], hole(layer, 2));
    EXPECT_EQ(hole(layer, 1)->bonusItem, nullptr);
    EXPECT_FALSE(bomb->timeout()->running());
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 2) << "its reward is a life";
    // Sixty seconds are more than the 43 left on the bomb, so one still running would explode
    // here. The single tick counted below is from the frame before the drop.
    for (int i = 0; i < 60; ++i) driver.frame(1.0);
    Ids heard = driver.heard("bomb");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "tick"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "explode"), 0);
}

// A key on a hole next to an empty hole, and the locked hole it opens,
// which holds coins and lies in another cluster next to a tile.
class DominoKeyTest : public DominoBonusTest {
  protected:
    void SetUp() override {
        DominoBonusTest::SetUp();
        // Two pairs of tiles with a gap between them. Tiles 0, 1 and 2 are taken away: the key
        // lies on hole 0 beside empty hole 1, and the target, hole 2, has the gap on one side and
        // tile 3 on the other.
        layer = makeLayer(game, {"----#----#"});
        takeAway(layer, {0, 1, 2});
        key = place<DominoItem_Key>(ItemsDatabase::ITEM_KEY, hole(layer, 0));
        target = hole(layer, 2);
        key->setTargetHole(target);
        coins = place<DominoItem_Coins>(ItemsDatabase::ITEM_COINS, target);
        target->setLocked(true);
        // Comes after setLocked, so that the score counts the lock just set: it is 1 until the key
        // opens the hole.
        target->cluster()->recalculateLockedScore();
        play(layer);
    }
    std::shared_ptr<DominoLayer> layer;
    std::shared_ptr<DominoItem_Key> key;
    std::shared_ptr<DominoItem_Coins> coins;
    DominoHolePtr target;
};

TEST_F(DominoKeyTest, LockedHoleKeepsItsCoinsUntilTheKeyOpensIt) {
    EXPECT_TRUE(key->locked()) << "an empty hole lies next to the key";
    EXPECT_EQ(target->bonusItem, coins) << "complete, but its hole is locked";
    EXPECT_FALSE(coins->locked());
    EXPECT_EQ(target->cluster()->lockedScore, 1);
    // A tap does not collect the coins either: their sides are complete, but the lock of the hole
    // holds them back.
    driver.tapBonus(target);
    EXPECT_EQ(target->bonusItem, coins);
}

TEST_F(DominoKeyTest, CollectedKeyUnlocksItsTarget) {
    driver.trace.clear();
    // Fills hole 1, the empty neighbour of the key. That one move sets off the chain: the key is
    // collected, its target opens, and the coins there, already complete, are collected for 50.
    driver.drop(layer->missingPieces[1], hole(layer, 1));

    EXPECT_EQ(hole(layer, 0)->bonusItem, nullptr);
    EXPECT_FALSE(target->locked());
    EXPECT_EQ(target->bonusItem, nullptr);
    EXPECT_EQ(target->cluster()->lockedScore, 0);
    EXPECT_EQ(MyPlayer::getInstance()->coins(), 50);
    // The key goes first, then the opening of its target gives up the coins.
    const auto& p = driver.gameView().messages;
    std::vector<std::shared_ptr<DominoItem>> collectedItems;
    for (const auto& [id, params] : p) {
        if (id == "collectBonusItem")
            collectedItems.push_back(params->get("item").asObjectOf<DominoItem>());
    }
    // Pointers are compared, so these have to be the very items placed in SetUp, in this order.
    EXPECT_EQ(collectedItems, (std::vector<std::shared_ptr<DominoItem>>{key, coins}));
    EXPECT_EQ(driver.gameIds().back(), "goodMove");
}

TEST_F(DominoKeyTest, UnlockingAnOpenTargetRunsItsCheckAgain) {
    key->unlock();
    ModelProbe targetView(*target);
    // The first unlock opened the target before the probe was attached. This one finds it open and
    // still sends updateLocked, once.
    key->unlock();
    EXPECT_EQ(targetView.ids(), Ids{"updateLocked"});
    EXPECT_FALSE(target->locked());
}

TEST_F(DominoBonusTest, CloneCarriesLooksNotPlace) {
    auto layer = makeLayer(game, {"--#"});
    DominoItem face(0, 3, "game", "layer_3", "");
    face.setGame(game);
    face.setHole(hole(layer, 0));
    face.scale = 0.65;
    face.side = DominoItem::SIDE_RIGHT;
    face.setLocked(true);
    auto copy = face.cloneItem();
    EXPECT_EQ(copy->val, 3);
    EXPECT_EQ(copy->scale, 0.65);
    EXPECT_EQ(copy->side, DominoItem::SIDE_RIGHT);
    EXPECT_EQ(copy->game(), game);
    // The copy keeps the game but neither the hole nor the lock, so it has to be placed before it
    // belongs to a board.
    EXPECT_EQ(copy->hole(), nullptr);
    EXPECT_FALSE(copy->locked());
}

TEST_F(DominoBonusTest, HoleViewAcceptsOnlyItsOwnMessages) {
    auto layer = makeLayer(game, {"--#"});
    play(layer);
    // A bomb sends "explode", a hole does not: the name has to be known to the model that sends
    // it, and it is refused with an exception otherwise.
    EXPECT_THROW(hole(layer, 0)->sendViewMessage("explode", rec()), std::runtime_error);
    EXPECT_THROW(game->sendViewMessage("nonsense", rec()), std::runtime_error);
}

}  // namespace
