/*
 * Implements a tile made of two halves, each a separate item built from the database's prototype
 * for its world and face. A tile on the board is tied to it in two ways, through its hole and
 * through the cells it covers, and severeConnections undoes both together. During play the halves
 * can be taken out one by one, and a null half is what marks an item as collected.
 */
#include "model/domino/DominoPiece.h"

#include <stdexcept>

#include "model/core/ItemsDatabase.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/PiecesGroup.h"

namespace zu {

// One counter serves all tiles. Clones take the id of their source, so an id can be shared by a
// tile and its copies in solutions.
int DominoPiece::nextPieceId_ = 0;

std::shared_ptr<DominoPiece> DominoPiece::create(const std::shared_ptr<DominoGame>& game,
                                                 const std::shared_ptr<PiecesGroup>& group,
                                                 const std::string& orientation, int leftImage,
                                                 int rightImage, int boardX, int boardY) {
    return std::make_shared<DominoPiece>(game, group, orientation, leftImage, rightImage, boardX,
                                         boardY);
}

DominoPiece::DominoPiece(const std::shared_ptr<DominoGame>& game,
                         const std::shared_ptr<PiecesGroup>& group, std::string orientation,
                         int leftImage, int rightImage, int boardX, int boardY)
    : boardX(boardX),
      boardY(boardY),
      game_(game),
      group_(group),
      orientation_(std::move(orientation)) {
    // The world must be known before the halves are made, as faces are looked up per world.
    // Without a game it is world 0.
    worldIndex = game ? game->levelWorldId() : 0;
    setLeftItem(worldIndex, leftImage);
    setRightItem(worldIndex, rightImage);
    pieceId = nextPieceId_++;
}

std::shared_ptr<DominoItem> DominoPiece::makeHalf(int side, int world, int image) const {
    auto proto = ItemsDatabase::getInstance()->getItemByIndex(world, image);
    if (!proto) {
        throw std::runtime_error("No tile face " + std::to_string(image) + " in world " +
                                 std::to_string(world));
    }
    // A new item is built and the prototype left alone, because the side is written to the half
    // and differs from tile to tile.
    auto half =
        std::make_shared<DominoItem>(proto->worldIndex, proto->val, proto->textureAtlasName(),
                                     proto->textureName(), proto->itemFriendlyName);
    half->side = side;
    return half;
}

std::shared_ptr<DominoItem> DominoPiece::setLeftItem(int world, int image) {
    left = makeHalf(DominoItem::SIDE_LEFT, world, image);
    return left;
}

std::shared_ptr<DominoItem> DominoPiece::setRightItem(int world, int image) {
    right = makeHalf(DominoItem::SIDE_RIGHT, world, image);
    return right;
}

std::shared_ptr<DominoItem> DominoPiece::setSideItem(int side, int world, int image) {
    return side == DominoItem::SIDE_LEFT ? setLeftItem(world, image) : setRightItem(world, image);
}

// The copy has no group and no ties to a hole or cells, only the position. The halves made by the
// constructor are replaced by clones of the current ones, and the fresh id by the old one.
std::shared_ptr<DominoPiece> DominoPiece::clone() const {
    auto copy = create(game(), nullptr, orientation_, left ? left->val : 0, right ? right->val : 0,
                       boardX, boardY);
    if (left) copy->left = left->cloneItem();
    if (right) copy->right = right->cloneItem();
    copy->pieceId = pieceId;
    return copy;
}

void DominoPiece::connectToHole(const std::shared_ptr<DominoHole>& hole) {
    hole->piece = sharedAs<DominoPiece>();
    // The tile keeps only a weak reference to its hole while the hole refers to the tile, so the
    // two do not keep each other alive.
    hole_ = hole;
}

void DominoPiece::addConnection(DominoCell* cell) {
    // Only the pointer is recorded, so the cell must outlive the connection. severeConnections
    // later clears it through this list.
    boardConnections_.push_back(cell);
}

void DominoPiece::severeConnections() {
    // Emptying the cells and the hole drops their references to this tile.
    auto self = sharedAs<DominoPiece>();
    for (DominoCell* cell : boardConnections_) {
        cell->ref = nullptr;
        cell->side = nullptr;
        cell->sideName.clear();
    }
    // With the list and the hole reference reset, a second call finds nothing to do.
    boardConnections_.clear();
    if (auto h = hole_.lock()) {
        h->piece = nullptr;
        hole_.reset();
    }
}

std::shared_ptr<DominoItem> DominoPiece::disableLeftItem(bool) {
    // Moves the half out to the caller and leaves null behind, which is what bothItemsCollected
    // and leftItemExists test for.
    return std::move(left);
}
std::shared_ptr<DominoItem> DominoPiece::disableRightItem(bool) {
    return std::move(right);
}
bool DominoPiece::bothItemsCollected() const {
    return !left && !right;
}
bool DominoPiece::leftItemExists(int itemId) const {
    return left && left->val == itemId;
}
bool DominoPiece::rightItemExists(int itemId) const {
    return right && right->val == itemId;
}

void DominoPiece::fixSwapForSolution() {
    // The flag is left as it is, so a second call would swap the halves back.
    if (swapped) std::swap(left, right);
}

void DominoPiece::setDamaged(bool value) {
    damaged_ = value;
    // The view is told on each call, even if the value has not changed; without a game only the
    // flag is set.
    if (auto g = game())
        g->sendViewMessage("damagePiece", rec({{"piece", sharedAs<DominoPiece>()}}));
}

}  // namespace zu
