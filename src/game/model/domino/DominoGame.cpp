/*
 * Sets up a domino game with its piece list and tells which world and level it is on. The list
 * takes the shared game, which does not exist yet inside the constructor, so create makes it
 * afterwards; a game built directly has no list from here.
 */
#include "game/model/domino/DominoGame.h"

#include "game/model/domino/DominoHole.h"
#include "game/model/domino/DominoLayer.h"
#include "game/model/domino/DominoPiece.h"
#include "game/model/domino/DominoPieceList.h"
#include "game/model/domino/level/MapLevel.h"
#include "game/model/domino/map/MapGroup.h"
#include "game/model/domino/map/MapWorld.h"

namespace zu {

std::vector<CellOffset> DominoGame::offsetsH;
std::vector<CellOffset> DominoGame::offsetsV;

std::shared_ptr<DominoGame> DominoGame::create(const std::shared_ptr<GameModel>& scene) {
    auto game = std::make_shared<DominoGame>(scene);
    game->pl_ = std::make_shared<DominoPieceList>(game);
    return game;
}

DominoGame::DominoGame(const std::shared_ptr<GameModel>& scene) : scene_(scene) {
    const auto& h = DominoHole::offsetsFor(true);
    const auto& v = DominoHole::offsetsFor(false);
    // These tables are static: each new game refills them for all games.
    offsetsH.assign(h.begin(), h.end());
    offsetsV.assign(v.begin(), v.end());
}

// A missing level, group or world gives 0.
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
