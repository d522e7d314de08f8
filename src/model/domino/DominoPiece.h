#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/domino/DominoCell.h"

namespace zu {

class DominoGame;
class DominoHole;
class DominoItem;
class PiecesGroup;

// A tile: two halves side by side ("-") or stacked ("|"); `left` is the top
// half of a vertical tile. Tiles are numbered by one counter shared by all
// of them, clones included.
class DominoPiece : public GameModel {
  public:
    static std::shared_ptr<DominoPiece> create(const std::shared_ptr<DominoGame>& game,
                                               const std::shared_ptr<PiecesGroup>& group,
                                               const std::string& orientation, int leftImage,
                                               int rightImage, int boardX, int boardY);
    DominoPiece(const std::shared_ptr<DominoGame>& game, const std::shared_ptr<PiecesGroup>& group,
                std::string orientation, int leftImage, int rightImage, int boardX, int boardY);

    // A half made from the item registry's face of the world, at scale 1.
    std::shared_ptr<DominoItem> setLeftItem(int world, int image);
    std::shared_ptr<DominoItem> setRightItem(int world, int image);
    std::shared_ptr<DominoItem> setSideItem(int side, int world, int image);

    // Same game, orientation, faces with their scales and position, no group;
    // carries this tile's id.
    std::shared_ptr<DominoPiece> clone() const;

    void connectToHole(const std::shared_ptr<DominoHole>& hole);
    void addConnection(DominoCell* cell);
    // Empties every cell the tile covers and takes it out of its hole.
    void severeConnections();

    std::shared_ptr<DominoItem> disableLeftItem(bool flag);
    std::shared_ptr<DominoItem> disableRightItem(bool flag);
    bool bothItemsCollected() const;
    bool leftItemExists(int itemId) const;
    bool rightItemExists(int itemId) const;
    void fixSwapForSolution();

    bool damaged() const { return damaged_; }
    // Stores the flag and tells the puzzle view ("damagePiece").
    void setDamaged(bool value);
    void setOpacity(double) {}
    void selectPiece() {}
    void setColor(unsigned) {}

    std::shared_ptr<DominoGame> game() const { return game_.lock(); }
    std::shared_ptr<DominoHole> hole() const { return hole_.lock(); }
    std::shared_ptr<PiecesGroup> group() const { return group_.lock(); }
    void setGroup(const std::shared_ptr<PiecesGroup>& group) { group_ = group; }
    const std::vector<DominoCell*>& boardConnections() const { return boardConnections_; }
    const std::string& orientation() const { return orientation_; }
    bool isHorizontal() const { return orientation_ == "-"; }

    std::string className() const override { return "DominoPiece"; }

    int pieceId;
    std::shared_ptr<DominoItem> left;
    std::shared_ptr<DominoItem> right;
    int boardX;
    int boardY;
    int worldIndex = 0;
    bool confirmed = false;
    bool highlight = false;
    bool treasure = true;
    bool swapped = false;

  private:
    std::shared_ptr<DominoItem> makeHalf(int side, int world, int image) const;

    static int nextPieceId_;

    std::weak_ptr<DominoGame> game_;
    std::weak_ptr<PiecesGroup> group_;
    std::weak_ptr<DominoHole> hole_;
    std::string orientation_;
    std::vector<DominoCell*> boardConnections_;
    bool damaged_ = false;
};

using DominoPiecePtr = std::shared_ptr<DominoPiece>;

}  // namespace zu
