/*
 * Stacks the containers of one board layer and copies its slot views into mesh batches. Slots are
 * added first; addBg then builds the rim from their depth pictures, and doBatch merges their
 * visible art. Both walk the same list of slot views, so a slot must be in it before they run. A
 * batch is a copy: while it stands in for a hidden slot view, changes to that view do not show.
 * Filters hold cached pictures and are released by hand on the way out.
 */
#include "game/domino/DominoLayerObject.h"

#include "base/core/Debug.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoItemObject.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoLayer.h"
#include "platform/display/MeshBatch.h"
#include "platform/render/FragmentFilter.h"

namespace zu {

namespace {

SpritePtr container(const char* name) {
    auto c = std::make_shared<Sprite>();
    c->setName(name);
    return c;
}

MeshBatchPtr newBatch() {
    auto batch = MeshBatch::create();
    batch->setTouchable(false);
    batch->setBatchable(true);
    return batch;
}

void clearFilter(DisplayObject& o, const char* line) {
    auto f = o.filter();
    if (!f) return;
    Debug::log(line);
    f->clearCache();
    // A pooled filter is only emptied and detached, not disposed of, since it belongs to its pool.
    if (!f->pooled()) f->dispose();
    o.setFilter(nullptr);
}

}  // namespace

DominoLayerObject::DominoLayerObject(DominoBoardRef board, std::shared_ptr<DominoLayer> layer)
    : GameObject("dominoLayerObject"), gameObject(std::move(board)), model(std::move(layer)) {}

void DominoLayerObject::init() {
    GameObject::init();
    // The game owns its layers.
    setAutoDisposeModel(false);
    if (model) setModel(model);
    imageLayer = container("imageLayer");
    holesAndPiecesLayer = container("holesAndPiecesLayer");
    bgLayer = container("bgLayer");
    holesLayer = container("holesLayer");
    _batchedHoles = container("batchedHoles");
    piecesLayer = GameObject::create<PiecesGroupObject>();
    // Children are drawn in the order they are added: the rim at the back, then live slots,
    // batched slots and, on top, the pieces.
    holesAndPiecesLayer->addChild(bgLayer);
    holesAndPiecesLayer->addChild(holesLayer);
    holesAndPiecesLayer->addChild(_batchedHoles);
    holesAndPiecesLayer->addChild(piecesLayer);
    addChild(imageLayer);
    addChild(holesAndPiecesLayer);
}

std::shared_ptr<DominoHoleObject> DominoLayerObject::getHoleByID(int id) const {
    // The search runs from the end, so if an id occurred twice the slot added last would win. An
    // unknown id gives null.
    for (auto it = holes_.rbegin(); it != holes_.rend(); ++it)
        if ((*it)->hole()->mId() == id) return *it;
    return nullptr;
}

void DominoLayerObject::addHole(const std::shared_ptr<DominoHoleObject>& hole) {
    holes_.push_back(hole);
    holesLayer->addChild(hole);
}

void DominoLayerObject::batchHole(MeshBatch& batch, const DominoHoleObject& hole) {
    // Each image is copied where it lies in the layer, with the alpha of the
    // widget that shows it.
    auto add = [&](const UIImagePtr& widget, double alpha = 1) {
        // Hidden or fully transparent pictures are left out of the batch.
        if (!widget || !widget->visible() || widget->alpha() * alpha <= 0) return;
        Matrix m = widget->img()->getTransformationMatrix(this);
        batch.addMesh(*widget->img(), &m, widget->alpha() * alpha);
    };
    add(hole.bg);
    const auto& item = hole.bonusItem;
    // An item that has been moved to another parent is no longer part of the slot, so neither it
    // nor its cover and lights are copied.
    if (item && item->parent() == &hole) {
        add(hole._coverBottom);
        // A batch knows nothing of the item's own alpha, so it is multiplied in: a locked item at
        // 0.8 gives an opaque background 0.8.
        add(item->_bg, item->alpha());
        Matrix m = item->img()->getTransformationMatrix(this);
        if (item->alpha() > 0) batch.addMesh(*item->img(), &m, item->alpha());
        for (const auto* side : {&hole.lightsLeft, &hole.lightsRight})
            for (const auto& light : *side) add(light);
    }
    // The lock pictures are added last so that they cover everything else in the slot.
    if (hole.hole()->locked()) {
        add(hole._coverTop);
        add(hole.icon_lock);
    }
}

void DominoLayerObject::doBatch(bool all) {
    _batchedHoles->removeChildren(true);
    auto batch = newBatch();
    int count = 0, made = 0;
    for (size_t i = 0; i < holes_.size(); ++i) {
        const auto& hole = holes_[i];
        // An earlier pass may have hidden this slot. It is shown again first, so one that has lost
        // its piece returns as a live view.
        hole->setVisible(true);
        // Slots with a piece are batched; empty ones stay live unless all are asked for.
        if (hole->hole()->piece || all) {
            batchHole(*batch, *hole);
            count += HOLE_UNITS;
            hole->setVisible(false);
        }
        const bool last = i + 1 == holes_.size();
        // The last slot closes the batch even if it is not full, and no new one is opened after
        // it. With no slots the loop does not run and no batch is added.
        if (count >= HOLE_BATCH_UNITS || last) {
            count = 0;
            _batchedHoles->addChild(batch);
            ++made;
            if (!last) batch = newBatch();
        }
    }
    piecesLayer->doBatch(all);
    Debug::log("Used " + std::to_string(made) + " mesh batches for all holes");
}

void DominoLayerObject::addBg(int copies, bool cache) {
    for (int i = 0; i < copies; ++i) {
        auto rim = container("bgContainer");
        auto batch = newBatch();
        int count = 0;
        for (size_t k = 0; k < holes_.size(); ++k) {
            const auto& hole = holes_[k];
            // The depth picture takes the hole picture's place while the rim is built; the loop at
            // the end swaps them back.
            hole->bg->setVisible(false);
            hole->_bg3D->setVisible(true);
            Matrix m = hole->_bg3D->getTransformationMatrix(this);
            batch->addMesh(*hole->_bg3D, &m);
            count += HOLE_UNITS;
            const bool last = k + 1 == holes_.size();
            if (count >= RIM_BATCH_UNITS || last) {
                count = 0;
                rim->addChild(batch);
                if (!last) batch = newBatch();
            }
        }
        // Scaled about its own centre, where it stays.
        Rectangle b = rim->getBounds(rim.get());
        // Pivot and position get the same point, so scaling leaves the centre still: a rim
        // spanning 0 to 400 keeps its middle at 200.
        const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        rim->setPivotX(cx);
        rim->setPivotY(cy);
        rim->setPosition(cx, cy);
        // Earlier copies are smaller and lie further back. With three copies the scales are 1 less
        // three steps, 1 less two and 1 less one.
        rim->setScale(1 - (copies - i) * RIM_STEP);
        bgLayer->addChild(rim);
    }
    // Caching waits until all the rims are in place, because the cache holds a picture of what the
    // container shows.
    if (cache) cacheBg();
    for (const auto& hole : holes_) {
        hole->bg->setVisible(true);
        hole->_bg3D->setVisible(false);
    }
}

void DominoLayerObject::cacheBg() {
    // The filter being replaced is emptied, and disposed of unless pooled, before the new one
    // takes its place.
    if (auto old = bgLayer->filter()) {
        old->clearCache();
        if (!old->pooled()) old->dispose();
    }
    auto plain = std::make_shared<FragmentFilter>();
    bgLayer->setFilter(plain);
    plain->cache();
}

// For the item views this re-centres their containers by a shift from the current position, so it
// is meant to run once per item.
void DominoLayerObject::startParticles() {
    for (const auto& hole : holes_)
        if (hole->bonusItem) hole->bonusItem->addParticles();
}

void DominoLayerObject::stopParticles() {
    for (const auto& hole : holes_)
        if (hole->bonusItem) hole->bonusItem->stopParticles();
}

void DominoLayerObject::unbatchHoles() {
    // The batches are hidden, not removed, and the live views return at the same time, so no slot
    // is drawn twice.
    _batchedHoles->setVisible(false);
    for (const auto& hole : holes_) hole->setVisible(true);
}

void DominoLayerObject::dispose() {
    // Only the first call releases the layer's own filter, and does so before the base class
    // disposes of the layer.
    if (!isDisposed()) clearFilter(*this, "Clearing layer filter cache");
    GameObject::dispose();
}

void DominoLayerObject::destruct() {
    // The container exists only once init has run, hence the test.
    if (bgLayer) clearFilter(*bgLayer, "Clearing layer bg filter cache");
    GameObject::destruct();
}

}  // namespace zu
