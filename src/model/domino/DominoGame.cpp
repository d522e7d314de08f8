/*
 * Runs a puzzle from layer to layer: nextLayer makes a layer active and hands its missing pieces
 * to the piece list, and selectedHole tries the selected piece against a hole of that layer. A fit
 * is recorded in the layer; a miss can cost a life and goes on to the coin penalty. When
 * forceNextLayer finds no layer left, the level is marked won. Outcomes go out through
 * sendViewMessage, while lives and coins are kept with the player, outside the game object.
 */
#include "model/domino/DominoGame.h"

#include "base/core/Debug.h"
#include "model/core/MyPlayer.h"
#include "model/core/Tutorial.h"
#include "model/database/GameDatabase.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"

namespace zu {

std::vector<CellOffset> DominoGame::offsetsH;
std::vector<CellOffset> DominoGame::offsetsV;

std::shared_ptr<DominoGame> DominoGame::create(const std::shared_ptr<GameModel>& scene) {
    auto game = std::make_shared<DominoGame>(scene);
    // The list takes a shared pointer to the game, which exists only once make_shared has
    // returned, so this cannot move into the constructor.
    game->pl_ = std::make_shared<DominoPieceList>(game);
    game->connectPlayer();
    return game;
}

DominoGame::DominoGame(const std::shared_ptr<GameModel>& scene) : scene_(scene) {
    const auto& h = DominoHole::offsetsFor(true);
    const auto& v = DominoHole::offsetsFor(false);
    offsetsH.assign(h.begin(), h.end());
    offsetsV.assign(v.begin(), v.end());
}

void DominoGame::selectedHole(const std::shared_ptr<DominoHole>& hole, bool animate) {
    if (!selectedPiece_ || !activeLayer_) return;
    // Local owners keep the piece and layer alive even if a call below replaces the members.
    auto piece = selectedPiece_;
    auto layer = activeLayer_;
    if (layer->canPlacePieceToHole(layer->imageXY(), *piece, *hole)) {
        incTimerRatio();
        layer->connectPieceToHole(piece, hole);
        piece->boardX = hole->boardX;
        piece->boardY = hole->boardY;
        layer->addPieceToPlaced(piece);
        sendViewMessage("placePieceToHole",
                        rec({{"piece", piece}, {"hole", hole}, {"animate", animate}}));
        selectedPiece_ = nullptr;
        return;
    }
    // A miss on a locked hole or one with a bonus item costs no life, but the message and the
    // penalty still follow.
    const bool decLife = !hole->bonusItem && !hole->locked();
    if (decLife) decLives();
    sendViewMessage("wrongPiecePlacement", rec({{"piece", piece}, {"decLife", decLife}}));
    largeCoinPenalty();
}

void DominoGame::decLives() {
    auto table = GameDatabase::getInstance()->getData(GamePlayer::PLAYER_TABLE);
    // Throws when "lives" has no value yet, so the player table must be filled before play.
    table->dec("lives", 1);
    auto player = MyPlayer::getInstance();
    if (player->selectedWorld() == 0 && player->lives() <= 1) {
        // No tutorial answers to this request: the game has no automove, so
        // the warning of the lost life is all a practice player sees.
        Tutorial::getInstance()->modelHub()->sendEvent("automove", rec());
    }
    if (player->lives() <= 0) sendViewMessage("buyLives", rec());
}

void DominoGame::coinBonus() {
    changeCoins(currentLevel ? currentLevel->bonusPlacePiece : 0);
}

void DominoGame::changeCoins(double amount) {
    auto player = MyPlayer::getInstance();
    player->setCoins(player->coins() + amount);
}

bool DominoGame::layersLeft() const {
    return static_cast<size_t>(layersBegun_) < layers_.size();
}

void DominoGame::nextLayer() {
    if (!layersLeft()) return;
    selectedPiece_ = nullptr;
    // Layers are taken from the back: with three, layersBegun_ 0, 1, 2 gives index 2, 1, 0. The
    // guard above keeps this unsigned subtraction from wrapping.
    activeLayer_ = layers_[layers_.size() - 1 - static_cast<size_t>(layersBegun_)];
    activeLayer_->disablePieceTaps();
    activeLayer_->startBombs();
    pl_->addPieces(activeLayer_->missingPieces);
    ++layersBegun_;
    activeLayer_->tryUnlockingBonuses();
    state = STATE_PUZZLE;
}

void DominoGame::forceNextLayer() {
    auto self = sharedAs<DominoGame>();
    // Drops leftovers first, since nextLayer adds to the list.
    pl_->pieces->clear();
    if (layersLeft()) {
        nextLayer();
        sendViewMessage("nextLayer", rec());
        return;
    }
    state = STATE_GAMEOVER;
    Debug::log("Game won");
    markWon();
    sendViewMessage("gameWon", rec());
}

void DominoGame::stopGame() {
    markWon();
    sendViewMessage("gameWon", rec());
}

// Each call counts one more replay, so call it once per win.
void DominoGame::markWon() {
    if (!currentLevel) return;
    currentLevel->setFinished(true);
    currentLevel->setReplays(currentLevel->replays() + 1);
}

int DominoGame::levelWorldId() const {
    if (!currentLevel) return 0;
    auto group = currentLevel->mapGroup();
    auto world = group ? group->world() : nullptr;
    return world ? world->id : 0;
}

int DominoGame::levelGlobalId() const {
    return currentLevel ? currentLevel->getGlobalID() : 0;
}

}  // namespace zu
