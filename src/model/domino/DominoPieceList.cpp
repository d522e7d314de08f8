/*
 * Starts the tray with an empty group tied to the game.
 */
#include "model/domino/DominoPieceList.h"

namespace zu {

DominoPieceList::DominoPieceList(const std::shared_ptr<DominoGame>& game)
    : pieces(std::make_shared<PiecesGroup>(game)) {}

}  // namespace zu
