#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/domino/DominoBoard.h"
#include "game/domino/PiecesGroupObject.h"

namespace zu {

class DominoPieceList;

// The tray of loose tiles under the board: built from the tray model and
// laid out in one row, vertical tiles first, then horizontal tiles stacked
// in pairs, centred when the row is narrower than the stage. The tile views
// are the tray's own children.
class DominoPieceListObject : public PiecesGroupObject {
  public:
    static constexpr double VERTICAL_STEP = DominoPieceObject::pieceW + 30;
    static constexpr double PAIR_STEP = 2 * DominoPieceObject::pieceW + 40;
    static constexpr double PAIR_SECOND_Y = DominoPieceObject::pieceH + 15;
    static constexpr double PAIR_SECOND_Y_TWEENED = DominoPieceObject::pieceH + 10;
    static constexpr double LAYOUT_SECONDS = 0.5;
    // The width a stage has when the tray is not on one.
    static constexpr double DESIGN_WIDTH = 1200;

    DominoPieceListObject(DominoBoardRef gameObject, std::shared_ptr<DominoPieceList> list);

    // Rebuilds every tile view from the model; update() lays them out.
    void display() override;
    // Lays the tiles out, tweened when `animate` is set.
    void update() override;
    // Hides the tiles that lie off the stage.
    void optimize();
    // The scroll, as a percentage of the pane's overflow, that shows the
    // tile: its x in the tray over the pane's width, kept within 0 to 100 so
    // that the pane never scrolls past the tray's ends.
    double hintScrollPercent(const DominoPieceObject& piece, double paneWidth) const;

    bool animate = false;
    std::function<void()> animateCallback;
    double totalWidth = 0;
    std::vector<DominoPieceObjectPtr> verticalPieces, horizontalPieces;

  protected:
    void init() override;
    // Tiles added back (after a bad move or a drop outside the board) go
    // into the tray itself: its own containers are gone once it is built.
    DisplayObjectContainer& liveContainer() override { return *this; }

  private:
    double stageWidth() const;
    // Sends a tile to its place, tweened or at once.
    void place(const DominoPieceObjectPtr& piece, double x, double y);

    DominoBoardRef board_;
    std::shared_ptr<DominoPieceList> list_;
    std::vector<TweenPtr> layoutTweens_;
};

using DominoPieceListObjectPtr = std::shared_ptr<DominoPieceListObject>;

}  // namespace zu
