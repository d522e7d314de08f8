/*
 * Draws one board slot and keeps its covers, lights and bonus item in step with the slot's model.
 * The art is built bottom to top: the background with the bonus cover and lights, the bonus item,
 * then the lock cover, after which updateLocked() sets the first state without animation. Later
 * changes arrive as model messages or direct calls and read the model afresh. Fades and slides run
 * on the board's clock, reached through weak links to the layer and the board; with no clock the
 * covers jump straight to their end state.
 */
#include "game/domino/DominoHoleObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "game/domino/DominoItemObject.h"
#include "game/domino/DominoItem_BombObject.h"
#include "game/domino/DominoItem_CoinsObject.h"
#include "game/domino/DominoItem_HintObject.h"
#include "game/domino/DominoItem_KeyObject.h"
#include "game/domino/DominoItem_LifeObject.h"
#include "game/domino/DominoLayerObject.h"
#include "game/domino/DominoPieceObject.h"
#include "model/core/ItemsDatabase.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoLayer.h"
#include "platform/render/FragmentFilter.h"

namespace zu {

namespace {

constexpr const char* ATLAS = DominoPieceObject::ATLAS;
constexpr const char* LIT = "unlocked_arrow";
constexpr const char* DARK = "locked_arrow";
constexpr double QUARTER_TURN = std::numbers::pi / 2;
// The size of the vertical hole art: two cells, one above the other.
constexpr double ART_W = DominoPieceObject::borderW;
constexpr double ART_H = 2 * DominoPieceObject::borderH;
// The item's box inside the slot, and how far a horizontal slot's item
// sits below the centre.
constexpr double ITEM_MARGIN = 5;
constexpr double ITEM_DROP_H = 3;
// The bonus cover lies where a tile would, a little lower.
constexpr double BONUS_COVER_DROP = 12;
// The lock cover's nudge from a tile's place, by orientation.
constexpr Point LOCK_NUDGE_H{-43, 0};
constexpr Point LOCK_NUDGE_V{0, 10};

// The six lights in the vertical art: the bottom three, then the top three,
// each on the edge facing one neighbour cell, with its turn and flip.
struct LightPlace {
    // The light's centre in the vertical art's coordinates, and its turn in radians. A horizontal
    // slot uses the same numbers, because the lights are children of the background and turn with
    // it.
    double x, y, turn;
    bool flipped;
};
// LIGHT_EDGE and LIGHT_ROW are measured from the nearer short end of the art, LIGHT_SIDE from its
// long edges. The bottom lights mirror the top ones, so a light at y = 90 in TOP sits at ART_H -
// 90 in BOTTOM.
constexpr double LIGHT_EDGE = 45;
constexpr double LIGHT_SIDE = 20;
constexpr double LIGHT_ROW = 90;
// The order in both tables is a rule: end light, left side, right side. The position in the table
// becomes the neighbour cell index in updateLight(), so reordering entries would light the wrong
// edge.
const LightPlace BOTTOM[3] = {{ART_W / 2, ART_H - LIGHT_EDGE, 0, true},
                              {LIGHT_SIDE, ART_H - LIGHT_ROW, QUARTER_TURN, true},
                              {ART_W - LIGHT_SIDE, ART_H - LIGHT_ROW, -QUARTER_TURN, true}};
const LightPlace TOP[3] = {{ART_W / 2, LIGHT_EDGE, 0, false},
                           {LIGHT_SIDE, LIGHT_ROW, -QUARTER_TURN, false},
                           {ART_W - LIGHT_SIDE, LIGHT_ROW, QUARTER_TURN, false}};

// Picks the view class by the item's value; a value with no case of its own still gets the plain
// item view, so the result is a view for any item. The item itself must not be null.
std::shared_ptr<DominoItemObject> makeItemView(const DominoBoardRef& board,
                                               const std::shared_ptr<DominoItem>& item) {
    switch (item->val) {
        case ItemsDatabase::ITEM_BOMB:
            return GameObject::create<DominoItem_BombObject>(board, item);
        case ItemsDatabase::ITEM_KEY:
            return GameObject::create<DominoItem_KeyObject>(board, item);
        case ItemsDatabase::ITEM_LIFE:
            return GameObject::create<DominoItem_LifeObject>(board, item);
        case ItemsDatabase::ITEM_HINT:
            return GameObject::create<DominoItem_HintObject>(board, item);
        case ItemsDatabase::ITEM_COINS:
            return GameObject::create<DominoItem_CoinsObject>(board, item);
        default:
            return GameObject::create<DominoItemObject>(board, item);
    }
}

}  // namespace

DominoHoleObject::DominoHoleObject(const std::shared_ptr<DominoLayerObject>& layer,
                                   std::shared_ptr<DominoHole> hole)
    : GameObject("DominoHoleObject"), layer_(layer), hole_(std::move(hole)) {}

void DominoHoleObject::init() {
    // The assets are fetched once here and display() dereferences them, so the layer and its board
    // must be alive when the slot view is created.
    GameObject::init();
    // The layer model owns its slots.
    setAutoDisposeModel(false);
    setModel(hole_);
    if (auto b = board()) assets_ = b->assets();
}

// Null as soon as either the layer or the board is gone, so callers test the result each time and
// don't keep it.
DominoBoardPtr DominoHoleObject::board() const {
    auto l = layer_.lock();
    return l ? l->gameObject.lock() : nullptr;
}

AnimatePtr DominoHoleObject::gameplayClock() const {
    auto b = board();
    return b ? b->animate() : nullptr;
}

// Lays the vertical art on its side for a horizontal slot; a vertical one is left untouched. The
// quarter turn about (half, half) sends an art point (x, y) to about (2 * borderW - y, x): the
// art's top left corner (0, 0) lands at the right end, and the art's bottom becomes the left end.
// It sets the position outright, so any offset has to be added afterwards.
void DominoHoleObject::placeLikeHole(DisplayObject& o) const {
    if (!hole_->isHorizontal()) return;
    const double half = std::floor(DominoPieceObject::borderW * 0.5);
    o.setPivotX(half);
    o.setPivotY(half);
    o.setRotation(QUARTER_TURN);
    o.setPosition(half + DominoPieceObject::borderW, half);
}

void DominoHoleObject::display() {
    GameObject::display();
    const bool horizontal = hole_->isHorizontal();
    _squareL = std::make_shared<Sprite>();
    _squareL->setName("squareL");
    addChild(_squareL);
    bg = GameObject::create<UIImage>(assets_, ATLAS, horizontal ? "hole_v" : "hole_v_2");
    placeLikeHole(*bg);
    _squareL->addChild(bg);
    _bg3D = Image::create(UIImage::lookup(*assets_, ATLAS, "hole_v_bg"));
    _bg3D->setTouchable(false);
    _bg3D->setVisible(false);
    placeLikeHole(*_bg3D);
    _squareL->addChild(_bg3D);
    // The bonus comes before the lock cover so that the cover is drawn over it, and updateLocked()
    // comes last because it uses the lock cover unchecked.
    if (hole_->bonusItem) buildBonus();
    buildLockCover();
    updateLocked(false);
}

void DominoHoleObject::buildBonus() {
    const bool horizontal = hole_->isHorizontal();
    bonusItem = makeItemView(layer_.lock() ? layer_.lock()->gameObject : DominoBoardRef{},
                             hole_->bonusItem);
    bonusItem->setTouchable(false);
    bonusItem->updateLocked();
    // Fitted into the half square, never enlarged, pivoted on its centre.
    Rectangle b = bonusItem->getBounds(bonusItem.get());
    const double boxW = DominoPieceObject::pieceW - ITEM_MARGIN,
                 boxH = DominoPieceObject::pieceH - ITEM_MARGIN;
    // An item twice as wide as the box and exactly as tall gets min(0.5, 1, 1) = 0.5. Empty bounds
    // keep scale 1, which avoids a division by zero.
    const double s =
        b.width > 0 && b.height > 0 ? std::min({boxW / b.width, boxH / b.height, 1.0}) : 1;
    bonusItem->setScale(s);
    bonusItem->setPivotX(b.x + b.width / 2);
    bonusItem->setPivotY(b.y + b.height / 2);

    // Hung on the background, so it turns with the slot and lies under the item, which is added to
    // the slot itself.
    _coverBottom = GameObject::create<UIImage>(assets_, ATLAS, "piece_v_locked");
    _coverBottom->setTouchable(false);
    const Point tile = getPieceOffset();
    _coverBottom->setPosition(tile.x, tile.y + BONUS_COVER_DROP);
    bg->addChild(_coverBottom);

    // Each light is pivoted on its centre so that the turn and the flip happen in place. All start
    // with the lit texture, and updateLight() relies on that for cells it leaves alone.
    auto makeLights = [&](const LightPlace(&places)[3]) {
        std::vector<UIImagePtr> lights;
        for (const auto& p : places) {
            auto light = GameObject::create<UIImage>(assets_, ATLAS, LIT);
            light->setTouchable(false);
            light->setPivotX(light->img()->width() / 2);
            light->setPivotY(light->img()->height() / 2);
            light->setPosition(p.x, p.y);
            light->setRotation(p.turn);
            if (p.flipped) light->setScaleY(-1);
            bg->addChild(light);
            lights.push_back(light);
        }
        return lights;
    };
    // The turn in placeLikeHole() brings the art's bottom to the left end, so a horizontal slot's
    // left lights are the bottom three. In a vertical slot the left half is the top one.
    auto bottom = makeLights(BOTTOM);
    auto top = makeLights(TOP);
    // Light i of a side faces neighbour cell i of that side.
    lightsLeft = horizontal ? bottom : top;
    lightsRight = horizontal ? top : bottom;
    updateLeftLight();
    updateRightLight();

    // The item is not a child of the turned background and stays upright, so a horizontal slot
    // needs the centre with its width and height swapped.
    if (horizontal)
        bonusItem->setPosition(ART_H / 2, ART_W / 2 + ITEM_DROP_H);
    else
        bonusItem->setPosition(ART_W / 2, ART_H / 2);
    addChild(bonusItem);
}

void DominoHoleObject::buildLockCover() {
    _coverTop = GameObject::create<UIImage>(assets_, ATLAS, "piece_v_locked");
    _coverTop->setTouchable(false);
    lock = GameObject::create<UIImage>(assets_, ATLAS, "bomb_red_timer");
    const GameColor c = DominoPieceObject::groupColor();
    lock->setRGBFromWhite(c.r, c.g, c.b);
    icon_lock = GameObject::create<UIImage>(assets_, ATLAS, "icon_lock");
    icon_lock->setPosition(std::round((lock->img()->width() - icon_lock->img()->width()) / 2),
                           std::round((lock->img()->height() - icon_lock->img()->height()) / 2));
    // The disc with its icon, fitted into the cover and centred on it.
    auto badge = std::make_shared<Sprite>();
    badge->setName("lockBadge");
    badge->addChild(lock);
    badge->addChild(icon_lock);
    // With a cover 120 wide and a disc 160 wide, and height no tighter, s is 0.75 and the badge
    // starts at x = (120 - 160 * 0.75) / 2 = 0. The scaled size has to be used here, or a shrunken
    // badge would sit off centre.
    const double coverW = _coverTop->img()->width(), coverH = _coverTop->img()->height();
    const double w = lock->img()->width(), h = lock->img()->height();
    const double s = std::min({coverW / w, coverH / h, 1.0});
    badge->setScale(s);
    badge->setPosition((coverW - w * s) / 2, (coverH - h * s) / 2);
    _coverTop->addChild(badge);

    // Must run before the offsets are added below, since it overwrites the position of a
    // horizontal cover. The tile offset and nudge are therefore in the slot's coordinates, not the
    // turned art's.
    placeLikeHole(*_coverTop);
    const Point tile = getPieceOffset();
    const Point nudge = hole_->isHorizontal() ? LOCK_NUDGE_H : LOCK_NUDGE_V;
    _coverTop->setPosition(_coverTop->x() + tile.x + nudge.x, _coverTop->y() + tile.y + nudge.y);
    addChild(_coverTop);
}

// Board coordinates count cells, so a slot at (3, 2) is placed at (3 * borderW, 2 * borderH).
void DominoHoleObject::update() {
    setPosition(boardX() * DominoPieceObject::borderW, boardY() * DominoPieceObject::borderH);
}

int DominoHoleObject::boardX() const {
    return hole_->boardX;
}

int DominoHoleObject::boardY() const {
    return hole_->boardY;
}

const std::string& DominoHoleObject::orientation() const {
    return hole_->orientation();
}

// The margin that centres a tile in one cell: a cell 10 wider than the tile gives an x offset of
// 5.
Point DominoHoleObject::getPieceOffset() {
    return {(DominoPieceObject::borderW - DominoPieceObject::pieceW) / 2,
            (DominoPieceObject::borderH - DominoPieceObject::pieceH) / 2};
}

void DominoHoleObject::updateLeftLight() {
    updateLight(lightsLeft, hole_->neighborsLeft, 0);
}

// conMap holds the left side's cells first, then the right side's, so right light 1 reads entry
// SIDE_CELLS + 1.
void DominoHoleObject::updateRightLight() {
    updateLight(lightsRight, hole_->neighborsRight, DominoHole::SIDE_CELLS);
}

// Sets one side's lights from the model. A neighbouring slot shows lit or dark by whether it holds
// a piece; a cell with no slot and no connection hides its light. A slot without a bonus has no
// lights and returns at once. Otherwise the side needs at least SIDE_CELLS lights, as the loop
// indexes them unchecked.
void DominoHoleObject::updateLight(std::vector<UIImagePtr>& lights,
                                   const std::vector<std::weak_ptr<DominoHole>>& neighbours,
                                   int firstCell) {
    if (lights.empty()) return;
    // Has to stay ahead of the conMap reads below. If the layer is gone, the model is read as it
    // stands.
    if (auto l = layer_.lock()) hole_->updateNumConnections(l->model->imageXY());
    // Locking hides the lights by alpha and not by visibility, so the flag that marks a light as
    // unneeded survives until the slot is unlocked.
    if (hole_->locked()) {
        for (auto& light : lights) light->setAlpha(0);
        return;
    }
    for (int i = 0; i < DominoHole::SIDE_CELLS; ++i) {
        auto& light = lights[static_cast<size_t>(i)];
        light->setAlpha(1);
        auto slot =
            static_cast<size_t>(i) < neighbours.size() ? neighbours[size_t(i)].lock() : nullptr;
        if (slot)
            switchLight(lights, i, slot->piece != nullptr);
        else if (!hole_->conMap[static_cast<size_t>(firstCell + i)])
            light->setVisible(false);
        // A tile that was there from the start keeps its light lit.
    }
}

void DominoHoleObject::switchLeftLight(int index, bool filled) {
    switchLight(lightsLeft, index, filled);
}

void DominoHoleObject::switchRightLight(int index, bool filled) {
    switchLight(lightsRight, index, filled);
}

// A bad index, or a slot without lights, is ignored. Filling also makes the light visible, as it
// may have been hidden earlier; emptying only swaps the texture. Alpha is left alone, so a switch
// on a locked slot stays unseen.
void DominoHoleObject::switchLight(std::vector<UIImagePtr>& lights, int index, bool filled) {
    if (lights.empty() || index < 0 || index >= int(lights.size()) || !assets_) return;
    auto& light = lights[static_cast<size_t>(index)];
    light->setTexture(assets_->getTexture(filled ? LIT : DARK));
    if (filled) light->setVisible(true);
}

// Settles both covers from the model. The lock cover is shown, faded out or hidden at once; an
// animated call that finds it already hidden does nothing to it. The bonus cover is then handled
// separately, and only for slots with a bonus.
void DominoHoleObject::updateLocked(bool animated) {
    auto clock = gameplayClock();
    if (hole_->locked()) {
        // An earlier fade leaves both alphas at 0, so they are restored along with the visibility;
        // otherwise a slot locked again would show nothing.
        _coverTop->setVisible(true);
        _coverTop->setAlpha(1);
        lock->setAlpha(1);
        if (_coverBottom) _coverBottom->setVisible(false);
    } else if (animated && clock && _coverTop->visible()) {
        std::weak_ptr<UIImage> cover = _coverTop;
        clock->props(lock, {{"alpha", 0}}, LOCK_FADE_SECONDS, Transitions::EASE_IN_OUT);
        clock->props(_coverTop, {{"alpha", 0}}, LOCK_FADE_SECONDS, Transitions::EASE_IN_OUT,
                     [cover] {
                         if (auto c = cover.lock()) c->setVisible(false);
                     });
    } else if (!animated || !clock) {
        _coverTop->setVisible(false);
    }
    if (!hole_->bonusItem || !_coverBottom) return;
    // One connected side is not enough: with only the left joined, the cover stays and both sets
    // of lights are refreshed.
    if (!(hole_->leftConnected() && hole_->rightConnected())) {
        _coverBottom->setVisible(true);
        _coverBottom->setAlpha(1);
        updateLeftLight();
        updateRightLight();
    } else if (animated) {
        slideCoverAway();
    } else {
        _coverBottom->setVisible(false);
    }
}

void DominoHoleObject::slideCoverAway() {
    auto clock = gameplayClock();
    // Slid once; later checks of a connected slot find it gone already.
    if (!_coverBottom || !_coverBottom->visible() || coverSliding_) return;
    if (!clock) {
        _coverBottom->setVisible(false);
        return;
    }
    // The cover stays visible while it moves, so the visibility test alone would let a second call
    // start the same tweens again.
    coverSliding_ = true;
    clock->props(_coverBottom, {{"alpha", 0}}, COVER_FADE_SECONDS, Transitions::EASE_IN);
    // The cover moves in the background's coordinates. In a horizontal slot those are turned, so
    // local x runs down the slot on screen, just as y does in a vertical one; both covers thus
    // travel along the same screen direction.
    const char* axis = hole_->isHorizontal() ? "x" : "y";
    std::weak_ptr<DominoHoleObject> weak = sharedAs<DominoHoleObject>();
    clock->props(_coverBottom, {{axis, COVER_SLIDE_TO}}, COVER_SLIDE_SECONDS, Transitions::EASE_IN,
                 [weak] {
                     // The view may have been disposed while the cover was sliding, so it is held
                     // weakly and checked before its parts are touched. The lights fade only after
                     // the slide has ended.
                     auto view = weak.lock();
                     if (!view || view->isDisposed()) return;
                     view->coverSliding_ = false;
                     view->_coverBottom->setVisible(false);
                     auto clock = view->gameplayClock();
                     if (!clock) return;
                     for (auto* side : {&view->lightsLeft, &view->lightsRight})
                         for (auto& light : *side)
                             clock->props(light, {{"alpha", 0}}, LIGHTS_FADE_SECONDS,
                                          Transitions::EASE_IN_OUT);
                 });
}

// Plays the item's collect effect and then drops the item. The callback runs once the effect ends,
// but not if the slot has no item or its view is gone or disposed by then, so callers can't count
// on it in those cases.
void DominoHoleObject::collectItem(Callback callback, bool playerInitiated) {
    auto item = bonusItem;
    if (!item) return;
    auto b = board();
    // Above the board, where it was on screen.
    if (b) {
        if (auto layer = b->effectsLayer()) item->giveToObject(layer);
    }
    // A key needs the view of the slot it opens, found by model id on the active layer. This is
    // set before the effect starts, and skipped if the model, its target or the active layer is
    // missing.
    if (auto key = std::dynamic_pointer_cast<DominoItem_KeyObject>(item)) {
        auto model = key->myModel();
        auto active = b ? b->getActiveLayerObject() : nullptr;
        if (model && model->targetHole() && active)
            key->setTargetHole(active->getHoleByID(model->targetHole()->mId()));
    }
    std::weak_ptr<DominoHoleObject> weak = sharedAs<DominoHoleObject>();
    std::weak_ptr<DominoItemObject> weakItem = item;
    item->collectEffect(
        [weak, weakItem, callback = std::move(callback), playerInitiated] {
            auto it = weakItem.lock();
            auto view = weak.lock();
            if (it) {
                // The item's tweens are taken off both clocks before it leaves the scene. That
                // needs the slot's view to reach the board, while hiding and removing the item
                // happen even without it.
                if (view) {
                    auto b = view->board();
                    for (const auto& clock :
                         {b ? b->animate() : nullptr, b ? b->particlesAnimate() : nullptr})
                        if (clock) clock->clock()->removeTweens(it.get());
                }
                it->setVisible(false);
                it->removeFromParent();
            }
            if (!view || view->isDisposed()) return;
            if (view->bonusItem == it) view->bonusItem.reset();
            if (callback) callback();
            // A collection the player did not start uncovers the slot here; for the player's own,
            // the cover is left to updateLocked().
            if (!playerInitiated) view->slideCoverAway();
        },
        playerInitiated);
}

void DominoHoleObject::press() {
    if (bg && assets_) bg->setTexture(UIImage::lookup(*assets_, ATLAS, "hole_v"));
}

void DominoHoleObject::unpress() {
    press();
}

// An unknown id throws, so a new message from the slot's model needs a branch here first.
void DominoHoleObject::onModelMessage(GameEvent& event) {
    const std::string id = event.result()->get("id").toString();
    if (id == "updateLeftLight")
        updateLeftLight();
    else if (id == "updateRightLight")
        updateRightLight();
    else if (id == "updateLocked")
        updateLocked();
    else
        throw std::runtime_error("Unrecognized message: " + id);
}

void DominoHoleObject::destruct() {
    // The cover is null if the slot was never displayed. A pooled filter only has its cache
    // cleared and is detached, because disposing it would break it for the pool's other users.
    if (_coverTop) {
        if (auto f = _coverTop->filter()) {
            f->clearCache();
            if (!f->pooled()) f->dispose();
            _coverTop->setFilter(nullptr);
        }
    }
    // An item flying over the scene is no longer this slot's child: it goes
    // with the slot, and its inventory add is not lost.
    if (bonusItem && bonusItem->parent() != this) bonusItem->removeFromParent(true);
    bonusItem.reset();
    GameObject::destruct();
}

}  // namespace zu
