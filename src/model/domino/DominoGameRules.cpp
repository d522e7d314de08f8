/*
 * Runs the parts of a puzzle game that surround placing a tile: the tie to the player table, paid
 * hints, tutorials, extras and the check of a generated level. A hint flows from selectBestPiece
 * through decHints to selectedHole, so a tile is known before anything is paid. Records that reach
 * onDataMessage as "setData" leave again as view messages. The connection opened by connectPlayer
 * is the one dispose closes.
 */
#include <stdexcept>

#include "base/core/Debug.h"
#include "model/database/GameDatabase.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/Tutorial.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoLevelGenerator.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/MapLevel.h"

namespace zu {

namespace {
std::string at(const DominoHole& hole) {
    return std::to_string(hole.boardX) + ", " + std::to_string(hole.boardY) + " orientation " +
           hole.orientation();
}

GameDataPtr playerTable() {
    return GameDatabase::getInstance()->getData(GamePlayer::PLAYER_TABLE);
}
}  // namespace

// The maximum is set before the lives because the lives are filled from it; coins restart at 0
// with each call.
void DominoGame::connectPlayer() {
    playerTable_ = GameDatabase::getInstance()->createConnection(GamePlayer::PLAYER_TABLE, *this);
    auto player = MyPlayer::getInstance();
    player->setMaxLives(1);
    player->setLives(player->maxLives());
    player->setCoins(0);
}

void DominoGame::dispose() {
    GameDatabase::getInstance()->closeConnection(GamePlayer::PLAYER_TABLE, *this);
}

// Passes on records whose id is "setData" and drops the rest. The view gets a new record holding
// just the name and the value.
void DominoGame::onDataMessage(GameEvent& event) {
    const RecordPtr& change = event.result();
    if (change->get("id").toString() != "setData") return;
    sendViewMessage("setData",
                    rec({{"name", change->get("name")}, {"value", change->get("value")}}));
}

void DominoGame::generateLevel() {
    DominoLevelGenerator(*this).generate();
}

void DominoGame::selectBestPiece() {
    if (!activeLayer_ || pl_->pieces->list.empty()) return;
    // The seed is a product of the player's seed, the tray size, the level id and the layer id, so
    // asking twice in the same position gives the same seed. Before a level is set the level id is
    // 0 and so is the product.
    const double seed = MyPlayer::getInstance()->randSeed() *
                        static_cast<double>(pl_->pieces->list.size()) * levelGlobalId() *
                        activeLayer_->id();
    auto hole = activeLayer_->findBestHole(seed);
    if (!hole) return;
    auto piece = activeLayer_->findPieceForHole(*hole);
    if (!piece) return;
    selectedPiece_ = piece;
    sendViewMessage("selectPiece", rec({{"piece", piece}}));
}

void DominoGame::hint() {
    // Holds a reference so the game outlives anything the view handlers release during the call.
    auto self = sharedAs<DominoGame>();
    if (!selectedPiece_) selectBestPiece();
    // The order matters: with no tile to place the method leaves before decHints, so the player's
    // stock stays untouched.
    if (!selectedPiece_ || !decHints()) return;
    auto player = MyPlayer::getInstance();
    player->setHintsUsed(player->hintsUsed() + 1);
    auto hole = activeLayer_->findHoleForPiece(selectedPiece_, false);
    if (hole) {
        selectedHole(hole, true);
    } else {
        Debug::log("WARNING: AI didn't find suitable hole for piece");
        sendViewMessage("noHint", rec());
    }
    resetTimer();
}

// Returns false without deducting when the stock is zero or less, and asks the view to offer more;
// hint() stops on that result.
bool DominoGame::decHints() {
    if (MyPlayer::getInstance()->hints() <= 0) {
        sendViewMessage("buyHints", rec());
        return false;
    }
    playerTable()->dec("hints", 1);
    sendViewMessage("setHints", rec());
    return true;
}

// The start message can be followed by one more, as the loop ends at its first hit. A cluster
// whose tutorials were all shown before is passed over for the next.
void DominoGame::tryTriggerTutorials() {
    if (currentLevel && currentLevel->getCleanGlobalID() == 0) {
        sendViewMessage("tutorial", rec({{"id", "start"}}));
    }
    if (!activeLayer_) return;
    auto tutorial = Tutorial::getInstance();
    for (const auto& cluster : activeLayer_->holeClusters) {
        const char* id = nullptr;
        // Bombs are tested first because itemsScore counts them too: a cluster with a single bomb
        // has bombScore 1 and itemsScore 2 or 3, so testing items first would announce "bonus" for
        // it.
        if (cluster->bombScore > 0 && !tutorial->wasTutorial("bomb")) {
            id = "bomb";
        } else if (cluster->itemsScore > 0 && !tutorial->wasTutorial("bonus")) {
            id = "bonus";
        } else if (cluster->lockedScore > 0 && !tutorial->wasTutorial("locks")) {
            id = "locks";
        }
        if (id) {
            sendViewMessage("tutorial", rec({{"id", id}}));
            return;
        }
    }
}

void DominoGame::buyTime() {
    sendViewMessage("buyTime", rec());
}

void DominoGame::addTime(int seconds) {
    if (activeLayer_) activeLayer_->time = seconds;
    sendViewMessage("addTime", rec());
}

void DominoGame::addLives(int n) {
    playerTable()->inc("lives", n);
}

void DominoGame::addHints(int n) {
    playerTable()->inc("hints", n);
}

// Throws runtime_error at the first failure and returns an empty record on success. The lock and
// key pass must come first, since the placing pass strips bonuses and locks from the holes it
// fills.
RecordPtr DominoGame::testLevel() {
    Debug::log("Test: Neighboring bonuses PASSED");
    for (const auto& layer : layers_) {
        bool lockNearKey = false;
        for (const auto& hole : layer->holes()) {
            if (!hole->locked()) continue;
            const bool left = hole->hasLeftSideBonuses(ItemsDatabase::ITEM_KEY);
            const bool right = hole->hasRightSideBonuses(ItemsDatabase::ITEM_KEY);
            if (!left && !right) continue;
            lockNearKey = true;
            if (left && right) {
                throw std::runtime_error(
                    "Detected TWO or more neighboring keys next to locked hole " + at(*hole));
            }
            // The side already known to hold a key is the one asked. If the item is not a
            // DominoItem_Key the cast gives null and the target test is skipped.
            auto key = std::dynamic_pointer_cast<DominoItem_Key>(
                left ? hole->getLeftSideBonus(ItemsDatabase::ITEM_KEY)
                     : hole->getRightSideBonus(ItemsDatabase::ITEM_KEY));
            if (key && key->targetHole() == hole) {
                throw std::runtime_error("Detected neighboring key next to its locked hole " +
                                         at(*hole));
            }
        }
        // A layer with no key beside a lock needs no search for a free key.
        if (!lockNearKey) continue;
        Debug::log(
            "Lock near hole, detecting if there is at least one free key to get out of this mess");
        std::shared_ptr<DominoHole> free;
        for (const auto& hole : layer->holes()) {
            // A key is free when no linked hole on either side is locked. One such key is enough
            // for the layer, so the search stops there.
            if (hole->bonusItem && hole->bonusItem->val == ItemsDatabase::ITEM_KEY &&
                !hole->hasLeftSideLocks() && !hole->hasRightSideLocks()) {
                free = hole;
                break;
            }
        }
        if (!free) {
            throw std::runtime_error(
                "No free key was found(all keys are neighboring locked holes), possible "
                "unsolvable level found!");
        }
        Debug::log("All good, free key found at " + std::to_string(free->boardX) + ", " +
                   std::to_string(free->boardY));
    }
    Debug::log("Test: Locked holes neighboring keys PASSED");
    Debug::log("Seeing if we can place all tiles back to the puzzle");
    for (const auto& layer : layers_) {
        for (const auto& tile : layer->missingPieces) {
            auto hole = layer->getHoleAtBoardYX(tile->boardY, tile->boardX, layer->holesBoard());
            bool placed = false;
            if (hole) {
                // The bonus goes before the lock is opened: setLocked(false) would otherwise
                // collect it, with its messages, on a hole whose sides count as complete.
                hole->bonusItem = nullptr;
                hole->setLocked(false);
                // The rule is asked first, so a tile that does not fit is never connected.
                placed = layer->canPlacePieceToHole(layer->imageXY(), *tile, *hole) &&
                         layer->connectPieceToHole(tile, hole);
            }
            if (!placed) {
                throw std::runtime_error(
                    "Couldn't place piece back at " + std::to_string(tile->boardX) + ", " +
                    std::to_string(tile->boardY) +
                    ", maybe the transform alghoritm malfunctioned, making the neighboring tiles "
                    "incompatible?");
            }
        }
        Debug::log("Placing pieces check PASSED");
    }
    return rec();
}

}  // namespace zu
