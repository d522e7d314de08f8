/*
 * Plays whole puzzle layers through a driver that stands in for the screen, and checks the
 * messages, tray, lives, coins and level results that follow. A layer is built, loses some tiles,
 * is appended to the game and becomes active through nextLayer; its missing tiles then lie in the
 * tray. Dropping a tile selects it and offers it to a hole, and the game answers with a good, bad
 * or refused move and, once the last layer is complete, with the win. Other tests cover hints,
 * time, tutorials, generated bonuses, locks and keys, and the self-check of a level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/Debug.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Tutorial.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoLevelGenerator.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"
#include "support/model/DominoBot.h"
#include "support/model/DominoDriver.h"
#include "support/model/DominoFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using Ids = std::vector<std::string>;

// Plays hand-made layers of three tiles in a row, the last two missing, the
// way the puzzle screen plays a generated level.
class DominoPlayTest : public DominoFixture {
  protected:
    // The row holds tiles at columns 0, 2 and 4. Faces are set before the last two tiles are taken
    // away, while the list still has all three in creation order. The layer is only queued here;
    // it becomes active in start().
    std::shared_ptr<DominoLayer> addLayer(const std::vector<std::pair<int, int>>& faces, int id) {
        auto layer = makeLayer(game, {"------#"}, id);
        for (size_t i = 0; i < faces.size(); ++i) {
            setFaces(layer->pieces()->list[i], faces[i].first, faces[i].second);
        }
        takeAway(layer, {1, 2});
        game->appendLayer(layer);
        return layer;
    }
    // Activates the last layer appended, then builds its views. The views need the active layer,
    // so the order matters.
    void start() {
        game->nextLayer();
        driver.buildLayerViews();
    }
    // Refers to the game's live list: a placed tile leaves it, so tray()[0] names the next tile
    // after each good move.
    const std::vector<DominoPiecePtr>& tray() const { return game->pl()->pieces->list; }
    // Holes are counted over all tile homes, including those still covered. In a layer from
    // addLayer, hole 0 belongs to the tile left on the board, and holes 1 and 2 are the empty
    // ones.
    DominoHolePtr hole(size_t i) const { return game->activeLayer()->holes()[i]; }

    std::shared_ptr<DominoGame> game = makeGame();
    DominoDriver driver{game};
    // With equal faces everywhere, each tile fits each hole and the order of moves does not
    // matter.
    std::vector<std::pair<int, int>> zeros = {{0, 0}, {0, 0}, {0, 0}};
};

TEST_F(DominoPlayTest, LastLayerCompleteWinsTheGame) {
    addLayer(zeros, 0);
    game->currentLevel->bonusPlacePiece = 25;
    start();
    ASSERT_EQ(tray().size(), 2u);
    int confirmed = 0;
    auto token = std::make_shared<int>(0);
    // Counts the single-tile event on the quests' hub, which comes once per tile, whereas the
    // game's "confirmPieces" message comes once for the whole cluster.
    Quests::getInstance()->modelHub()->addEventListener(
        "confirmPiece", [&](Event&) { ++confirmed; }, token);

    driver.drop(tray()[0], hole(1));
    // The move is good, but nothing is confirmed yet: both holes form one cluster, and the second
    // is still empty.
    EXPECT_EQ(driver.gameIds(), (Ids{"placePieceToHole", "goodMove"}));
    driver.drop(tray()[0], hole(2));

    EXPECT_EQ(driver.gameIds(), (Ids{"placePieceToHole", "goodMove", "placePieceToHole", "goodMove",
                                     "confirmPieces", "gameWon"}));
    EXPECT_EQ(game->state, DominoGame::STATE_GAMEOVER);
    // Two confirmed tiles at 25 coins each.
    EXPECT_EQ(MyPlayer::getInstance()->coins(), 50);
    EXPECT_EQ(confirmed, 2);
    EXPECT_TRUE(game->currentLevel->finished());
    EXPECT_EQ(game->currentLevel->replays(), 1);
    EXPECT_EQ(driver.gameView().last("confirmPieces")->get("pieces").size(), 2u);
    EXPECT_EQ(game->selectedPiece(), nullptr);
    EXPECT_FALSE(driver.touch(tray().empty() ? nullptr : tray()[0])) << "the game is over";
}

TEST_F(DominoPlayTest, NoLayerLeftToActivateChangesNothing) {
    // With no layer appended, the call leaves the game without an active layer and in its initial
    // state.
    game->nextLayer();
    EXPECT_EQ(game->activeLayer(), nullptr);
    EXPECT_EQ(game->state, DominoGame::STATE_NONE);

    addLayer(zeros, 0);
    start();
    auto played = game->activeLayer();
    // The queue is used up, so the layer in play stays active. Dealing it again would give four
    // tiles in the tray instead of two.
    game->nextLayer();
    EXPECT_EQ(game->activeLayer(), played);
    EXPECT_EQ(tray().size(), 2u) << "its tiles are not dealt twice";
}

TEST_F(DominoPlayTest, LayersArePlayedFromTheLastGenerated) {
    auto first = addLayer(zeros, 0);
    auto second = addLayer(zeros, 1);
    start();
    // Layers are taken from the end of the list, so the one appended last comes first.
    EXPECT_EQ(game->activeLayer(), second);
    driver.drop(tray()[0], hole(1));
    driver.drop(tray()[0], hole(2));
    EXPECT_EQ(driver.gameIds().back(), "nextLayer");
    EXPECT_EQ(game->activeLayer(), first);
    // Completing a layer deals the tiles of the next one at once, and the game stays in the puzzle
    // state.
    EXPECT_EQ(tray(), first->missingPieces);
    EXPECT_EQ(game->state, DominoGame::STATE_PUZZLE);
    driver.timeUp();
    EXPECT_EQ(driver.gameIds().back(), "gameWon");
    EXPECT_EQ(game->state, DominoGame::STATE_PUZZLE);
    EXPECT_EQ(game->currentLevel->replays(), 1);
}

TEST_F(DominoPlayTest, DriverPlaysEveryLayerAlongItsSolution) {
    // Neighbouring faces agree along each row, (0, 1), (1, 2), (2, 3), so putting every tile back
    // in its home is a solution. The second layer, (4, 4), (4, 5), (5, 1), is played first.
    addLayer({{0, 1}, {1, 2}, {2, 3}}, 0);
    addLayer({{4, 4}, {4, 5}, {5, 1}}, 1);
    start();
    EXPECT_TRUE(driver.playLayer());
    EXPECT_EQ(driver.gameIds().back(), "nextLayer");
    EXPECT_TRUE(driver.playLayer());
    EXPECT_EQ(driver.gameIds().back(), "gameWon");
    EXPECT_EQ(driver.gameView().count("badMove"), 0u);
    EXPECT_FALSE(driver.playLayer()) << "nothing left to play";
}

TEST_F(DominoPlayTest, TileThatLeavesNoCompletionGoesBackToTheTray) {
    // Faces: (0, 0) on the board, (0, 1) and (1, 0) in the tray. The first
    // tray tile fits the far hole, after which the near hole fits nothing.
    addLayer({{0, 0}, {0, 1}, {1, 0}}, 0);
    start();
    auto tile = tray()[0];
    // The far hole has no neighbour yet on its left, so the tile may be placed. The near hole then
    // lies between two 0 faces and needs (0, 0), but only (1, 0) is left.
    driver.drop(tile, hole(2));

    EXPECT_EQ(driver.gameIds(), (Ids{"placePieceToHole", "buyLives", "badMove"}));
    EXPECT_TRUE(log.contains("Definitely not a good solution"));
    EXPECT_EQ(tray().back(), tile);
    // A tile in the tray can still carry board coordinates. Whether it is placed has to be read
    // from the hole, which is empty again.
    EXPECT_EQ(tile->boardX, 4) << "keeps the hole it was tried in";
    EXPECT_EQ(hole(2)->piece, nullptr);
    EXPECT_FALSE(tile->confirmed);
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 0);
    EXPECT_TRUE(game->activeLayer()->placedPieces().empty());
}

TEST_F(DominoPlayTest, RefusedPlacementCostsALifeUnlessTheHoleHasABonusOrLock) {
    addLayer({{0, 0}, {0, 1}, {1, 0}}, 0);
    start();
    auto wrong = tray()[1];  // its left face 1 does not meet the 0 next to the near hole
    driver.drop(wrong, hole(1));
    // A refused tile is not placed, so there is no "placePieceToHole" and no judgement. The only
    // life is lost, which brings up "buyLives" first.
    EXPECT_EQ(driver.gameIds(), (Ids{"buyLives", "wrongPiecePlacement"}));
    EXPECT_TRUE(driver.gameView().last("wrongPiecePlacement")->get("decLife").asBool());
    EXPECT_EQ(game->selectedPiece(), wrong) << "the selection stays";

    // The screen never drops on a locked hole; a placement there costs nothing.
    hole(1)->setLocked(true);
    EXPECT_FALSE(driver.drop(wrong, hole(1)));
    // Goes to the game directly, because the driver refuses to drop on a locked hole. The tile is
    // still selected from the first attempt.
    game->selectedHole(hole(1), false);
    EXPECT_FALSE(driver.gameView().last("wrongPiecePlacement")->get("decLife").asBool());
    EXPECT_EQ(driver.gameView().count("buyLives"), 1u);
}

TEST_F(DominoPlayTest, LostLifeAsksForAutomaticMovesOnlyInPractice) {
    for (int world : {0, 1}) {
        SCOPED_TRACE(world);
        setSelectedWorld(world);
        // Made anew in each round, so its count covers one world only.
        ModelProbe tutorialView(*Tutorial::getInstance());
        driver.gameView().clear();
        // The previous round ended with no lives; each world has to start from the loss of the
        // last one.
        MyPlayer::getInstance()->setLives(1);
        game->decLives();
        EXPECT_EQ(MyPlayer::getInstance()->lives(), 0);
        EXPECT_EQ(driver.gameIds(), Ids{"buyLives"});
        EXPECT_EQ(tutorialView.count(Tutorial::MSG_MODEL_MESSAGE), world == 0 ? 1u : 0u);

        // Lives stay at 0, and every further loss asks again.
        game->decLives();
        EXPECT_EQ(MyPlayer::getInstance()->lives(), 0);
        EXPECT_EQ(driver.gameView().count("buyLives"), 2u);
    }
}

TEST_F(DominoPlayTest, SearchAcceptsATileThatSolutionZeroPutsElsewhere) {
    // Two lone holes with nothing around them: any tile fits either.
    auto layer = makeLayer(game, {"--#--#--"});
    const auto tiles = layer->pieces()->list;
    // The two tiles need different faces. A stored solution is matched by faces, so equal tiles
    // would agree with solution 0 and no search would take place.
    setFaces(tiles[0], 2, 2);
    setFaces(tiles[2], 3, 3);
    takeAway(layer, {0, 2});
    game->appendLayer(layer);
    start();
    auto homeOfSecond = hole(2);

    driver.drop(tiles[0], homeOfSecond);
    EXPECT_EQ(driver.gameView().count("goodMove"), 1u);
    EXPECT_EQ(homeOfSecond->piece, tiles[0]);
    // Solution 0 has the tile in its own home. The move contradicts it, so a search runs and
    // stores what it found as a second solution.
    ASSERT_EQ(layer->solutions().size(), 2u);
    EXPECT_EQ(layer->solutions()[1].size(), 1u) << "the tiles of the tray at that moment";

    // The newest solution does not list the tile that started its search, so
    // the next move needs a search of its own.
    driver.drop(tiles[2], hole(0));
    EXPECT_EQ(layer->solutions().size(), 3u);
    EXPECT_EQ(driver.gameIds().back(), "gameWon");
}

TEST_F(DominoPlayTest, PaidHintPlacesTheTileWhereTheNewestSolutionHasIt) {
    addLayer({{0, 0}, {0, 1}, {1, 1}}, 0);
    start();
    auto player = MyPlayer::getInstance();
    // Leaves out "setData", so that the lists below show just the messages of the hint itself.
    auto gameIds = [&] {
        Ids ids;
        for (const auto& id : driver.gameIds())
            if (id != "setData") ids.push_back(id);
        return ids;
    };

    // Without hints: the best tile is chosen, but nothing is placed.
    player->setHints(0);
    driver.gameView().clear();
    // A tile is selected before the hints are counted, so the selection remains even when the hint
    // cannot be paid for.
    game->hint();
    EXPECT_EQ(gameIds(), (Ids{"selectPiece", "buyHints"}));
    auto chosen = game->selectedPiece();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->hole(), nullptr);
    EXPECT_EQ(player->hintsUsed(), 0);

    // With a hint the chosen tile goes, animated, where solution 0 has it.
    player->setHints(2);
    // Cleared after setHints(2), so the "setHints" expected below is the one sent when the hint is
    // spent.
    driver.gameView().clear();
    game->hint();
    EXPECT_EQ(gameIds(), (Ids{"setHints", "placePieceToHole", "goodMove"}));
    EXPECT_TRUE(driver.gameView().last("placePieceToHole")->get("animate").asBool());
    ASSERT_TRUE(chosen->hole());
    // The two tiles of the tray are (0, 1) and (1, 1). The one with left face 0 belongs at column
    // 2, next to the (0, 0) tile, and the other at column 4.
    EXPECT_EQ(chosen->boardX, chosen->left->val == 0 ? 2 : 4);
    EXPECT_EQ(player->hints(), 1);
    EXPECT_EQ(player->hintsUsed(), 1);

    // A tile that no solution lists finds no hole; the hint stays spent.
    auto stranger = tray()[0];
    // Changes the faces after the solutions were stored, so none of them contains this tile any
    // more. The hint is paid before the hole is looked up, hence the count falls from 1 to 0.
    setFaces(stranger, 5, 5);
    game->setSelectedPiece(stranger);
    driver.gameView().clear();
    game->hint();
    EXPECT_EQ(gameIds(), (Ids{"setHints", "noHint"}));
    EXPECT_TRUE(log.contains("WARNING: AI didn't find suitable hole for piece"));
    EXPECT_EQ(player->hints(), 0);
}

TEST_F(DominoPlayTest, ClusterIsConfirmedOnlyOnceItIsFull) {
    // The line about the empty hole is looked for in the log, which needs the verbose level.
    Debug::logLevel = Debug::LOG_LEVEL_VERBOSE;
    auto layer = addLayer(zeros, 0);
    start();
    auto first = tray()[0];
    auto second = tray()[1];
    // Places the tile by calling the game directly, so the test itself decides when the cluster is
    // checked.
    game->setSelectedPiece(first);
    game->selectedHole(hole(1), false);

    // The cluster still has an empty hole: nothing is confirmed or sent.
    driver.gameView().clear();
    // The hole passed in is filled, but the check runs over its whole cluster and stops at the
    // second hole, index 1.
    layer->tryConnectingHoleCluster({hole(1)});
    EXPECT_TRUE(driver.gameView().messages.empty());
    EXPECT_TRUE(log.contains("Hole at index 1 has null piece, interrupting"));

    // An empty list still answers, with no tile.
    layer->tryConnectingHoleCluster({});
    ASSERT_EQ(driver.gameIds(), Ids{"confirmPieces"});
    EXPECT_EQ(driver.gameView().last("confirmPieces")->get("pieces").asList()->size(), 0u);

    game->setSelectedPiece(second);
    game->selectedHole(hole(2), false);
    driver.gameView().clear();
    // Both holes bring in the same cluster of two, giving 2 * 2 = 4 entries. Whoever reads this
    // list must cope with a tile that appears twice.
    layer->tryConnectingHoleCluster({hole(1), hole(2)});
    const auto pieces = driver.gameView().last("confirmPieces")->get("pieces").asList();
    ASSERT_EQ(pieces->size(), 4u) << "a cluster two holes share is listed twice";
    EXPECT_TRUE(first->confirmed);
    EXPECT_TRUE(second->confirmed);
}

TEST_F(DominoPlayTest, IdleHintSkipsBonusAndLockedHoles) {
    // Three lone holes of equal score: the first in hole order wins.
    auto layer = makeLayer(game, {"--#--#--"});
    takeAway(layer, {0, 1, 2});
    game->appendLayer(layer);
    start();
    // Scores are equal, so hole order decides. The steps below rule out one hole after another
    // until none is left and the answer is null.
    EXPECT_EQ(layer->findBestHole(), hole(0));

    hole(0)->setLocked(true);
    // A clone is put on the board, not the database's own item. The cast must succeed: a null
    // bonus would leave hole 1 eligible, and the next check would fail.
    hole(1)->bonusItem = std::dynamic_pointer_cast<DominoItem>(
        ItemsDatabase::getInstance()->getItemByIndex(0, ItemsDatabase::ITEM_COINS)->clone(""));
    EXPECT_EQ(layer->findBestHole(), hole(2));
    hole(2)->setLocked(true);
    EXPECT_EQ(layer->findBestHole(), nullptr);
}

// The tournament level with two bombs, one coins bonus and one lock asked
// for on every layer, generated for several seeds.
TEST(DominoGenerationTest, BonusesLocksAndKeysKeepTheirDistances) {
    LogCapture log;
    size_t bombs = 0;
    int allKeys = 0;
    for (int seed = 0; seed < 8; ++seed) {
        DominoRun run(seed);
        auto game = run.newGame(1);
        // The level settings are changed between creating the game and generateLevel(), which
        // reads them.
        auto level = Levels::getInstance()->worlds[1]->groups[0]->levels[0];
        level->bombs.assign(10, 2);
        level->bonuses.assign(10, 1);
        level->locks.assign(10, 1);
        game->generateLevel();
        for (const auto& layer : game->layers()) {
            const std::string at =
                "seed " + std::to_string(seed) + " layer " + std::to_string(layer->id());
            // Two bombs are an upper limit: a layer may end up with fewer, so the total is checked
            // after the loop.
            EXPECT_LE(layer->bombs().size(), 2u) << at;
            bombs += layer->bombs().size();
            int locks = 0;
            int keys = 0;
            for (const auto& hole : layer->holes()) {
                if (hole->locked()) ++locks;
                const auto& item = hole->bonusItem;
                if (!item) continue;
                auto cluster = hole->cluster();
                ASSERT_TRUE(cluster) << at;
                EXPECT_GT(cluster->holes.size(), 1u) << "no bonus in a lone hole, " << at;
                auto key = std::dynamic_pointer_cast<DominoItem_Key>(item);
                // The checks above hold for any bonus; those below concern keys, so other bonuses
                // stop here.
                if (!key) continue;
                ++keys;
                auto target = key->targetHole();
                ASSERT_TRUE(target && target->locked()) << at;
                // A key in the cluster of its own lock could not be won without opening that lock
                // first.
                EXPECT_NE(target->cluster(), cluster) << at;
                // The neighbours on both sides must carry neither a bonus nor a lock.
                EXPECT_FALSE(hole->hasLeftSideBonuses() || hole->hasRightSideBonuses()) << at;
                EXPECT_FALSE(hole->hasLeftSideLocks() || hole->hasRightSideLocks()) << at;
                // Other bonuses may share the key's cluster, but no bomb and no second key.
                for (const auto& other : cluster->holes) {
                    if (other == hole || !other->bonusItem) continue;
                    EXPECT_NE(other->bonusItem->val, ItemsDatabase::ITEM_BOMB) << at;
                    EXPECT_NE(other->bonusItem->val, ItemsDatabase::ITEM_KEY) << at;
                }
            }
            // A lock whose key found no place must have been opened again, so the two counts agree
            // even when fewer locks remain than were asked for.
            EXPECT_EQ(locks, keys) << "every lock left has its key, " << at;
            allKeys += keys;
        }
        // Runs after all the other checks, because the self-check puts the tiles back and strips
        // bonuses and locks from the layer.
        EXPECT_NO_THROW(game->testLevel()) << "seed " << seed;
    }
    // If no bomb or key were ever generated, the checks in the loop would pass without having
    // tested anything. The totals over all seeds rule that out.
    EXPECT_GT(bombs, 0u);
    EXPECT_GT(allKeys, 0);
}

TEST_F(DominoPlayTest, LockWithoutAKeyIsOpenedAndNoLongerCounted) {
    // Four tiles in a row, all taken as one cluster: a key would have to lie
    // in another cluster, so the lock asked for is opened again.
    auto level = game->currentLevel;
    // Eight cells make four tiles, the hole map covers them all, and a limit of one cluster with
    // four holes puts them together.
    level->images = {{"--------"}};
    level->holes = level->images;
    level->imageIndexCount = 2;
    level->holesCoverage = 1;
    level->maxClusterHoles = 4;
    level->maxClustersCount = 1;
    level->locks = {1};
    auto layer = DominoLevelGenerator(*game).generateLayer(*level, 0);
    ASSERT_EQ(layer->holeClusters.size(), 1u);
    EXPECT_EQ(layer->holeClusters[0]->holes.size(), 4u);
    for (const auto& h : layer->holes()) EXPECT_FALSE(h->locked());
    // The cluster's score must forget the lock as well; clearing the flag on the hole alone would
    // leave it counted.
    EXPECT_EQ(layer->holeClusters[0]->lockedScore, 0);

    game->appendLayer(layer);
    start();
    game->tryTriggerTutorials();
    // Exactly one tutorial is requested, the one for the start, and none for the lock that was
    // opened again.
    EXPECT_EQ(driver.gameView().count("tutorial"), 1u);
    EXPECT_EQ(driver.gameView().last("tutorial")->get("id").toString(), "start");
}

TEST_F(DominoPlayTest, TutorialRequestsReachTheTutorialModelLater) {
    addLayer(zeros, 0);
    start();
    ModelProbe tutorialView(*Tutorial::getInstance());
    game->sendViewMessage("tutorial", rec({{"id", "bomb"}}));
    // The request first waits in the driver, and the tutorial model hears nothing until it is
    // delivered.
    EXPECT_EQ(driver.pendingTutorials(), Ids{"bomb"});
    EXPECT_TRUE(tutorialView.messages.empty());
    driver.deliverTutorials();
    EXPECT_TRUE(driver.pendingTutorials().empty());
    ASSERT_EQ(tutorialView.count(Tutorial::MSG_MODEL_MESSAGE), 1u);
}

TEST_F(DominoPlayTest, TimeRequestsReachTheScreenWithTheLayersTimeSet) {
    // Without an active layer there is no time to set, but the message is sent all the same.
    game->addTime(20);
    EXPECT_EQ(driver.gameIds(), Ids{"addTime"}) << "before any layer is active";

    addLayer(zeros, 0);
    start();
    driver.gameView().clear();
    int timeOnArrival = -1;
    // Reads the layer's time at the moment the message arrives. A check after the call could not
    // tell whether the time was set before or after sending; -1 would show that no message came.
    ModelProbe screen(*game, [&](const std::string& id, const RecordPtr&) {
        if (id == "addTime") timeOnArrival = game->activeLayer()->time;
    });
    // A copy, since tray() returns a reference to the live list and would otherwise be compared
    // with itself.
    const auto before = tray();
    game->buyTime();
    EXPECT_EQ(screen.ids(), Ids{"buyTime"});
    EXPECT_EQ(game->activeLayer()->time, 0) << "buying time changes nothing by itself";
    EXPECT_EQ(tray(), before);
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 1);

    game->addTime(15);
    EXPECT_EQ(screen.ids(), (Ids{"buyTime", "addTime"}));
    EXPECT_EQ(timeOnArrival, 15);
    // The message carries no amount, so the screen has to read the time from the layer. It must
    // therefore be set before the message goes out.
    EXPECT_EQ(screen.last("addTime")->size(), 0u);
    EXPECT_EQ(game->state, DominoGame::STATE_PUZZLE);
}

// A tournament's time-out ends the game as won without touching its state;
// a game stopped after it was won counts as won once more.
TEST_F(DominoPlayTest, StoppingTheGameMarksTheLevelWonEveryTime) {
    addLayer(zeros, 0);
    start();
    // Running out of time marks the level as finished and counts a replay, yet leaves the state at
    // puzzle, so the remaining tiles can still be played below.
    driver.timeUp();
    EXPECT_EQ(driver.gameIds(), Ids{"gameWon"});
    EXPECT_EQ(game->state, DominoGame::STATE_PUZZLE);
    EXPECT_TRUE(game->currentLevel->finished());
    EXPECT_EQ(game->currentLevel->replays(), 1);
    EXPECT_EQ(tray().size(), 2u) << "the board is left as it was";

    ASSERT_TRUE(driver.playLayer());
    EXPECT_EQ(game->state, DominoGame::STATE_GAMEOVER);
    EXPECT_EQ(game->currentLevel->replays(), 2);
    driver.timeUp();
    EXPECT_EQ(driver.gameView().count("gameWon"), 3u);
    // Three wins are counted for one game: the first time-out, the completed layer and the second
    // time-out. Nothing here guards against counting twice.
    EXPECT_EQ(game->currentLevel->replays(), 3);
    EXPECT_EQ(game->state, DominoGame::STATE_GAMEOVER);
}

// The self-check over one row of tiles, all missing, with locks and keys
// laid by hand.
TEST_F(DominoPlayTest, LevelSelfCheckNamesTheFaultItFinds) {
    struct Key {
        // Indices into the layer's holes: where the key lies, and which hole it opens.
        size_t hole, target;
    };
    struct Case {
        const char* what;
        const char* row;
        std::vector<size_t> locks;
        std::vector<Key> keys;
        std::string outcome;  // the error, or the log line of a level that passes
    };
    // A hole with index i starts at column 2 * i, so the lock on hole 1 is reported at 2, 0. In
    // the fourth case, the key on hole 0 lies beside that lock, but the one on hole 4 does not,
    // and it is found at column 8.
    const Case cases[] = {
        {"keys on both sides of a lock",
         "------#",
         {1},
         {{0, 2}, {2, 0}},
         "Detected TWO or more neighboring keys next to locked hole 2, 0 orientation -"},
        {"a key beside its own lock",
         "------#",
         {1},
         {{0, 1}},
         "Detected neighboring key next to its locked hole 2, 0 orientation -"},
        {"every key beside a lock",
         "------#",
         {1},
         {{0, 2}},
         "No free key was found(all keys are neighboring locked holes), possible unsolvable "
         "level found!"},
        {"a free key elsewhere",
         "----------#",
         {1},
         {{0, 3}, {4, 1}},
         "All good, free key found at 8, 0"},
        {"no lock beside a key", "----------#", {4}, {{0, 4}}, "Placing pieces check PASSED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own game, because a layer stays appended and the self-check alters
        // it.
        auto checked = makeGame();
        auto layer = makeLayer(checked, {c.row});
        std::vector<size_t> all(layer->holes().size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = i;
        takeAway(layer, all);
        const auto& holes = layer->holes();
        for (size_t i : c.locks) holes[i]->setLocked(true);
        for (const Key& k : c.keys) {
            auto key = std::make_shared<DominoItem_Key>(0, DominoItem::ATLAS);
            key->setGame(checked);
            // The link goes both ways: the key knows its hole and its target, and the hole holds
            // the key as its bonus.
            key->setHole(holes[k.hole]);
            key->setTargetHole(holes[k.target]);
            holes[k.hole]->bonusItem = key;
        }
        checked->appendLayer(layer);
        // Drops the lines of earlier cases and of the setup, so that whatever is found below was
        // logged by this self-check.
        log.clear();
        std::string error;
        try {
            EXPECT_EQ(checked->testLevel()->size(), 0u);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // The branch depends on what happened, not on what the case expects. A level that wrongly
        // passes is searched for the error text in its log, and one that wrongly fails has its
        // error compared with the log line; either mismatch is reported.
        if (error.empty()) {
            EXPECT_TRUE(log.contains(c.outcome));
            EXPECT_TRUE(log.contains("Test: Locked holes neighboring keys PASSED"));
            // Every tile is back, and no bonus or lock is left.
            for (const auto& h : holes) {
                EXPECT_TRUE(h->piece);
                EXPECT_FALSE(h->bonusItem);
                EXPECT_FALSE(h->locked());
            }
        } else {
            EXPECT_EQ(error, c.outcome);
        }
    }
}

TEST_F(DominoPlayTest, LevelSelfCheckFindsATileThatNoLongerFits) {
    auto layer = makeLayer(game, {"------#"});
    takeAway(layer, {1});
    // The faces change after the tile was taken away, so the neighbours keep theirs and the tile
    // no longer meets them in its own home at column 2.
    setFaces(layer->missingPieces[0], 3, 3);
    game->appendLayer(layer);
    try {
        game->testLevel();
        // FAIL() records the failure and leaves the test; it is reached only when the self-check
        // does not throw.
        FAIL() << "the tile fits no more";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Couldn't place piece back at 2, 0, maybe the transform alghoritm "
                     "malfunctioned, making the neighboring tiles incompatible?");
    }
    EXPECT_FALSE(log.contains("Placing pieces check PASSED"));
}

TEST_F(DominoPlayTest, UnknownMessageIsAProgrammingError) {
    addLayer(zeros, 0);
    start();
    try {
        // A message id the game does not know raises an exception naming it, so a mistyped id
        // shows up at once instead of being dropped.
        game->sendViewMessage("flyAway", rec());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unrecognized message from model: flyAway");
    }
}

}  // namespace
