#pragma once

#include <memory>
#include <vector>

#include "game/domino/DominoPieceObject.h"
#include "view/core/GameObject.h"

namespace zu {

// An ordered group of tile views: a board layer's tiles, batched or live,
// or (as the tray) the loose tiles. Live tiles are drawn over batched ones.
class PiecesGroupObject : public GameObject {
  public:
    // A batch closes once it holds more than this many units (4 a tile).
    static constexpr int BATCH_UNITS = 50;
    static constexpr int TILE_UNITS = 4;

    PiecesGroupObject();

    // Appends the view and puts it in front of the live tiles; its place is
    // the caller's to set. A view the group holds already keeps its one
    // entry.
    virtual void addPiece(const DominoPieceObjectPtr& piece);
    // The view of the tile with that id, the last first, taken out of the
    // group's list (not out of the display tree); null when there is none.
    DominoPieceObjectPtr removePieceByID(int id);
    DominoPieceObjectPtr getPieceByID(int id) const;
    // Highlights the tile with that id (moved to the back of its parent's
    // drawing order) and no other; -1 clears every highlight. Whether the
    // id was found.
    bool highlightPieceByID(int id);
    // Copies every tile's confirmed art and faces into mesh batches of at
    // most 13 tiles and hides the views.
    void doBatch(bool all = false);
    void unbatchPieces();

    std::vector<DominoPieceObjectPtr> pieces;
    SpritePtr _batchedPieces, _unbatchedPieces;

  protected:
    void init() override;
    void destruct() override;
    // Where live tile views go.
    virtual DisplayObjectContainer& liveContainer() { return *_unbatchedPieces; }
};

using PiecesGroupObjectPtr = std::shared_ptr<PiecesGroupObject>;

}  // namespace zu
