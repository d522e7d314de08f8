/*
 * Plays a domino level by repeating one step: take a hole and a tile from the model's hint search
 * and hand both to the driver's drop(). The messages a drop sets off come back through
 * answerGame(), which adds them to the shared outcome_ before the driver answers them. DominoRun
 * prepares the ground for such a game: a storage directory of its own, reset singletons and a
 * loaded catalogue. These singletons belong to the whole process, so two runs alive at once would
 * reset each other's state.
 */
#include "support/model/DominoBot.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Tutorial.h"
#include "model/database/GameDatabase.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/DominoScenes.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"

namespace zu::test {

DominoBot::DominoBot(const std::shared_ptr<DominoGame>& game) : DominoDriver(game) {}

DominoBot::Outcome DominoBot::play() {
    game()->generateLevel();
    game()->state = DominoGame::STATE_PUZZLE;
    buildLayerViews();
    return playOn();
}

DominoBot::Outcome DominoBot::playOn() {
    auto game = this->game();
    while (game->state != DominoGame::STATE_GAMEOVER) {
        // Tested before the move, so at most 2000 drops are tried. outcome_ is not cleared between
        // calls, so a second playOn() on the same bot counts on towards the same limit.
        if (outcome_.moves >= MAX_MOVES) {
            outcome_.stuck = "move limit reached";
            break;
        }
        // Held across the drop, which may finish this layer and make another one active before
        // answerGame() checks it.
        playing_ = game->activeLayer();
        auto hole = playing_->findBestHole(0);
        game->selectBestPiece();
        auto tile = game->selectedPiece();
        if (!hole || !tile) {
            outcome_.stuck = "no hint for the tray's " +
                             std::to_string(game->pl()->pieces->list.size()) + " tiles";
            break;
        }
        // Counted even if drop() turns the tile away, so a hint that can never be carried out ends
        // at the move limit instead of looping for ever.
        ++outcome_.moves;
        drop(tile, hole);
    }
    outcome_.won = game->state == DominoGame::STATE_GAMEOVER;
    return outcome_;
}

void DominoBot::answerGame(const std::string& id, const RecordPtr& params) {
    if (id == "badMove") ++outcome_.badMoves;
    if (id == "wrongPiecePlacement") ++outcome_.refused;
    if (id == "nextLayer" || id == "gameWon") {
        // The layer just finished is no longer the active one on "nextLayer".
        if (playing_) {
            ++outcome_.layersFinished;
            if (!boardMatches(*playing_)) ++outcome_.mismatchedLayers;
        }
    }
    DominoDriver::answerGame(id, params);
}

bool DominoBot::boardMatches(const DominoLayer& layer) {
    const auto& cells = layer.imageXY();
    for (const auto& hole : layer.holes()) {
        const auto& tile = hole->piece;
        if (!tile) return false;
        const auto& offsets = hole->neighborOffsets();
        // The offsets list the neighbours of the left half first: indexes below SIDE_CELLS are
        // compared with tile->left, the others with tile->right. An empty neighbouring cell fits
        // any half.
        for (size_t i = 0; i < offsets.size(); ++i) {
            const int code = layer.getPieceValAtYX(hole->boardY + offsets[i].y,
                                                   hole->boardX + offsets[i].x, cells);
            if (code == DominoLayer::EMPTY_CODE) continue;
            const auto& half = i < DominoHole::SIDE_CELLS ? tile->left : tile->right;
            if (code != DominoLayer::halfCode(*half)) return false;
        }
    }
    return true;
}

namespace {
// Tries the working directory and up to five levels above it: from /a/b/c it looks in /a/b/c,
// /a/b, /a and /.
Value readDataFile(const std::string& name) {
    // The bot runs from the build tree or the source tree; the data files
    // live in the source tree.
    std::filesystem::path dir = std::filesystem::current_path();
    const std::filesystem::path rel = std::filesystem::path("assets-src/games/domino/data") / name;
    for (int up = 0; up < 6; ++up) {
        if (std::filesystem::exists(dir / rel)) {
            std::ifstream in(dir / rel);
            std::stringstream text;
            text << in.rdbuf();
            return parseJson(text.str());
        }
        // The parent of a root path is the root itself, so the second test is what ends the climb
        // there.
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    throw std::runtime_error("Cannot find " + rel.string() + " above the working directory");
}

std::atomic<int> runCounter{0};
}  // namespace

const Value& DominoRun::levelData() {
    // Parsed at the first call and kept for the whole process. If reading throws, the next call
    // tries again.
    static const Value data = readDataFile("levels_base.json");
    return data;
}

const Value& DominoRun::balance() {
    static const Value data = readDataFile("balance_base.json");
    return data;
}

DominoRun::DominoRun(int seedSteps) : DominoRun(seedSteps, levelData()) {}

DominoRun::DominoRun(int seedSteps, const Value& catalogue) {
    dir_ = (std::filesystem::temp_directory_path() /
            ("zu_domino_run_" + std::to_string(::getpid()) + "_" + std::to_string(runCounter++)))
               .string();
    // The directory is emptied and set before the resets, so that no singleton created after them
    // starts while the old one is still in place.
    std::filesystem::remove_all(dir_);
    Storage::setDirectory(dir_);
    GameDatabase::resetInstance();
    MyPlayer::resetInstance();
    ItemsDatabase::resetInstance();
    Tutorial::resetInstance();
    Quests::resetInstance();
    Levels::resetInstance();
    auto player = MyPlayer::getInstance();
    for (int i = 0; i < seedSteps; ++i) player->incRandSeedIndex();
    Levels::getInstance()->load(balance(), catalogue);
    DominoMenuScene::fillItemsDatabase();
}

DominoRun::~DominoRun() {
    Levels::resetInstance();
    ItemsDatabase::resetInstance();
    MyPlayer::resetInstance();
    GameDatabase::resetInstance();
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(dir_, ignored);
}

std::shared_ptr<DominoGame> DominoRun::newGame(int world) {
    MyPlayer::getInstance()->setSelectedWorld(world);
    return DominoGame::create();
}

void DominoRun::checkLevel(const std::shared_ptr<DominoGame>& game) {
    game->generateLevel();
    game->testLevel();
}

}  // namespace zu::test
