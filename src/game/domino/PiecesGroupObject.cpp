/*
 * Keeps an ordered list of tile views and shows them either live or as merged meshes. addPiece()
 * puts a view in the list and the live container; doBatch() copies the listed tiles into batches
 * and hides the views, and unbatchPieces() hides the batches and shows the live children again.
 * Lookups by id search from the end of the list.
 */
#include "game/domino/PiecesGroupObject.h"

#include <algorithm>

#include "base/core/Debug.h"
#include "model/domino/DominoPiece.h"
#include "platform/display/MeshBatch.h"

namespace zu {

PiecesGroupObject::PiecesGroupObject() : GameObject("PiecesGroupObject") {}

void PiecesGroupObject::init() {
    GameObject::init();
    _batchedPieces = std::make_shared<Sprite>();
    _batchedPieces->setName("batchedPieces");
    _unbatchedPieces = std::make_shared<Sprite>();
    _unbatchedPieces->setName("unbatchedPieces");
    addChild(_batchedPieces);
    addChild(_unbatchedPieces);
}

void PiecesGroupObject::addPiece(const DominoPieceObjectPtr& piece) {
    if (!piece) return;
    if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    liveContainer().addChild(piece);
}

DominoPieceObjectPtr PiecesGroupObject::removePieceByID(int id) {
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if ((*it)->piece()->pieceId != id) continue;
        auto found = *it;
        // A reverse iterator's base() is one place further on, so it is stepped first: with ids 7,
        // 8, 9 and id 8 wanted, next(it).base() points at index 1, the 8 itself.
        pieces.erase(std::next(it).base());
        return found;
    }
    return nullptr;
}

DominoPieceObjectPtr PiecesGroupObject::getPieceByID(int id) const {
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if ((*it)->piece()->pieceId == id) return *it;
    return nullptr;
}

bool PiecesGroupObject::highlightPieceByID(int id) {
    bool found = false;
    // A copy, so the iterators hold whatever the calls below do to pieces.
    const auto views = pieces;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const auto& view = *it;
        if (view->piece()->pieceId == id) {
            view->setHighlight(true);
            if (auto* parent = view->parent()) parent->setChildIndex(view.get(), 0);
            found = true;
        } else {
            view->setHighlight(false);
        }
    }
    return found;
}

void PiecesGroupObject::doBatch(bool) {
    _batchedPieces->removeChildren(true);
    auto batch = MeshBatch::create();
    int count = 0, made = 0;
    auto close = [&] {
        batch->setTouchable(false);
        batch->setBatchable(true);
        _batchedPieces->addChild(batch);
        ++made;
        batch = MeshBatch::create();
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto& view = pieces[i];
        for (const auto& image : {view->_textureLConfirmedI, view->itemL, view->itemR}) {
            if (!image) continue;
            // Measured against this group, so the copies line up as long as _batchedPieces has no
            // transform of its own.
            Matrix m = image->img()->getTransformationMatrix(this);
            batch->addMesh(*image->img(), &m);
        }
        count += TILE_UNITS;
        // Thirteen tiles make 52 units, over 50, so 30 tiles give batches of 13, 13 and 4; the
        // last tile closes whatever is open. An empty list makes none.
        if (count > BATCH_UNITS || i + 1 == pieces.size()) {
            count = 0;
            close();
        }
        view->setConfirmed(true);
        view->setVisible(false);
    }
    Debug::log("Used " + std::to_string(made) + " mesh batches for all pieces");
}

void PiecesGroupObject::unbatchPieces() {
    // The batches are only hidden here; the next doBatch() discards them.
    _batchedPieces->setVisible(false);
    for (const auto& child : _unbatchedPieces->children()) child->setVisible(true);
}

void PiecesGroupObject::destruct() {
    if (_batchedPieces) _batchedPieces->dispose();
    if (_unbatchedPieces) _unbatchedPieces->dispose();
    GameObject::destruct();
}

}  // namespace zu
