/*
 * Turns the tray's model into tile views and lays them out in one row. display() drops and
 * rebuilds the views, update() sorts those not hidden into a vertical and a horizontal list and
 * places them, and optimize() works on these two lists, so it finds nothing until update() has
 * run. The layout tweens are shared state: display() and update() both stop them first.
 */
#include "game/domino/DominoPieceListObject.h"

#include <algorithm>

#include "game/domino/BoardTweens.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "platform/display/Stage.h"

namespace zu {

DominoPieceListObject::DominoPieceListObject(DominoBoardRef gameObject,
                                             std::shared_ptr<DominoPieceList> list)
    : board_(std::move(gameObject)), list_(std::move(list)) {}

void DominoPieceListObject::init() {
    PiecesGroupObject::init();
    // The game owns its tray.
    setAutoDisposeModel(false);
    if (list_) setModel(list_);
}

void DominoPieceListObject::display() {
    GameObject::display();
    auto clock = board_.lock() ? board_.lock()->animate() : nullptr;
    // The tweens go before the children, since they move the very views that are about to be
    // removed.
    for (auto& t : layoutTweens_) BoardTweens::stop(clock, t);
    layoutTweens_.clear();
    removeChildren(true);
    pieces.clear();
    verticalPieces.clear();
    horizontalPieces.clear();
    if (!list_) return;
    for (const auto& tile : list_->pieces->list) {
        auto view = GameObject::create<DominoPieceObject>(board_, tile);
        view->setPosition(0, 0);
        pieces.push_back(view);
        view->display();
        addChild(view);
    }
}

double DominoPieceListObject::stageWidth() const {
    const Stage* s = stage();
    return s ? s->stageWidth() : DESIGN_WIDTH;
}

void DominoPieceListObject::place(const DominoPieceObjectPtr& piece, double x, double y) {
    // Undoes an earlier optimize(), as the tile's new place may be on the stage.
    piece->setVisible(true);
    auto clock = animate && board_.lock() ? board_.lock()->animate() : nullptr;
    if (!clock) {
        piece->setPosition(x, y);
        return;
    }
    std::weak_ptr<DominoPieceListObject> weak = sharedAs<DominoPieceListObject>();
    layoutTweens_.push_back(
        clock->props(piece, {{"x", x}, {"y", y}}, LAYOUT_SECONDS, Transitions::EASE_IN_OUT, [weak] {
            auto tray = weak.lock();
            if (tray && !tray->isDisposed() && tray->animateCallback) tray->animateCallback();
        }));
}

void DominoPieceListObject::update() {
    auto clock = board_.lock() ? board_.lock()->animate() : nullptr;
    // A layout replaces the one still moving.
    for (auto& t : layoutTweens_) BoardTweens::stop(clock, t);
    layoutTweens_.clear();
    verticalPieces.clear();
    horizontalPieces.clear();
    for (const auto& p : pieces) {
        // A hidden tile stays in pieces but enters neither list, so it takes up no room in the
        // row.
        if (p->hideFromList) continue;
        (p->piece()->isHorizontal() ? horizontalPieces : verticalPieces).push_back(p);
    }
    const bool tweened = animate && clock;
    // Set at once, the callback follows every tile or pair placed; tweened,
    // every tile's arrival.
    auto placed = [&] {
        if (!tweened && animateCallback) animateCallback();
    };
    double x = 0;
    for (const auto& p : verticalPieces) {
        place(p, x, 0);
        placed();
        x += VERTICAL_STEP;
    }
    // Each turn fills one column, the second tile below the first. Five horizontal tiles make
    // three columns, the last with one tile, and x grows by a full PAIR_STEP for each.
    for (size_t i = 0; i < horizontalPieces.size(); i += 2) {
        place(horizontalPieces[i], x, 0);
        if (i + 1 < horizontalPieces.size())
            place(horizontalPieces[i + 1], x, tweened ? PAIR_SECOND_Y_TWEENED : PAIR_SECOND_Y);
        placed();
        x += PAIR_STEP;
    }
    // An empty tray counts as one tile wide; otherwise the width includes the gap after the last
    // tile. On a stage 1200 wide, a row of 1000 starts at 100, while a row of 1500 starts at 0 and
    // runs past the right edge.
    totalWidth = verticalPieces.empty() && horizontalPieces.empty() ? DominoPieceObject::pieceW : x;
    const double width = stageWidth();
    const double trayX = totalWidth < width ? (width - totalWidth) / 2 : 0;
    if (tweened)
        layoutTweens_.push_back(clock->props(sharedAs<DisplayObject>(), {{"x", trayX}},
                                             LAYOUT_SECONDS, Transitions::EASE_IN_OUT));
    else
        setX(trayX);
}

void DominoPieceListObject::optimize() {
    const double width = stageWidth();
    for (const auto* list : {&verticalPieces, &horizontalPieces}) {
        for (const auto& p : *list) {
            // Tests the tile's left edge in stage coordinates: on a stage 1200 wide, a tile 100
            // wide is hidden below -100 or above 1200. Tiles that come back into range are shown
            // again by the next call.
            const double screenX = p->localToGlobal({0, 0}).x;
            p->setVisible(!(screenX < -p->width() || screenX > width));
        }
    }
}

double DominoPieceListObject::hintScrollPercent(const DominoPieceObject& piece,
                                                double paneWidth) const {
    // A pane without width gives 0 instead of a division by zero. With a pane of 1200, a tile at x
    // 300 gives 25, and one at 1500 gives 125, which is cut to 100.
    if (paneWidth <= 0) return 0;
    return std::clamp(piece.x() / paneWidth * 100, 0.0, 100.0);
}

}  // namespace zu
