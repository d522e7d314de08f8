/*
 * Keeps the tile list and each tile's link back to its group in step while tiles move between
 * groups. Adding takes a tile out of its old group first, unless told not to. Removing clears the
 * link, so a tile taken out belongs to no group until it is added again.
 */
#include "model/domino/PiecesGroup.h"

#include <algorithm>

#include "model/domino/DominoPiece.h"

namespace zu {

PiecesGroup::PiecesGroup(const std::shared_ptr<DominoGame>& game) : game_(game) {}

void PiecesGroup::addPieces(const std::vector<std::shared_ptr<DominoPiece>>& tiles,
                            bool takeFromOldGroup) {
    // The tiles may be this group's own list, which the removals change.
    std::vector<std::shared_ptr<DominoPiece>> adding = tiles;
    auto self = sharedAs<PiecesGroup>();
    for (const auto& tile : adding) {
        if (takeFromOldGroup) {
            if (auto old = tile->group()) old->removePieceByID(tile->pieceId);
        }
        // Comes after the removal, which clears the tile's group; the other order would leave the
        // tile without one.
        tile->setGroup(self);
    }
    list.insert(list.end(), adding.begin(), adding.end());
}

std::shared_ptr<DominoPiece> PiecesGroup::removePieceByID(int id) {
    auto it =
        std::find_if(list.begin(), list.end(), [id](const auto& p) { return p->pieceId == id; });
    if (it == list.end()) return nullptr;
    auto tile = *it;
    list.erase(it);
    tile->setGroup(nullptr);
    return tile;
}

std::vector<std::shared_ptr<DominoPiece>> PiecesGroup::removePieces(size_t start, size_t count) {
    // Both values are cut to the list: with 5 tiles, start 3 and count 4 give the last 2, and
    // start 9 gives none.
    start = std::min(start, list.size());
    count = std::min(count, list.size() - start);
    auto first = list.begin() + static_cast<std::ptrdiff_t>(start);
    std::vector<std::shared_ptr<DominoPiece>> taken(first,
                                                    first + static_cast<std::ptrdiff_t>(count));
    list.erase(first, first + static_cast<std::ptrdiff_t>(count));
    for (const auto& tile : taken) tile->setGroup(nullptr);
    return taken;
}

std::shared_ptr<DominoPiece> PiecesGroup::getPieceByID(int id) const {
    for (const auto& p : list) {
        if (p->pieceId == id) return p;
    }
    return nullptr;
}

bool PiecesGroup::checkComplete() const {
    return std::all_of(list.begin(), list.end(),
                       [](const auto& p) { return !p->boardConnections().empty(); });
}

void PiecesGroup::highlightPieceByID(int id) {
    // An id that isn't in the group turns every highlight off.
    for (const auto& p : list) p->highlight = p->pieceId == id;
}

}  // namespace zu
