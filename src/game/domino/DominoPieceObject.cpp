/*
 * Draws one tile as a stack of looks (normal, selected, confirmed) with the faces of its two
 * halves on top, and switches the looks as its state changes. The state lives in the model, so it
 * can be set before display() has built the looks. Shine and glow run on the board's clock with
 * filter chains borrowed from its pools. Each chain is held in a member until the matching end
 * method gives it back, and destruct() calls those methods for effects still running.
 */
#include "game/domino/DominoPieceObject.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "base/core/Debug.h"
#include "game/domino/BoardTweens.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/level/Levels.h"
#include "platform/display/Quad.h"
#include "platform/render/ShineFilter.h"

namespace zu {

namespace {

constexpr const char* SHADOW = "shadow";
constexpr const char* SHINE_POOL = "shine";
constexpr const char* GLOW_POOL = "itemGlow";
// Frames are the group colour, lightened.
constexpr int FRAME_LIGHTEN = 25;
// The face box inside a half's square.
constexpr double FACE_MARGIN = 20;
constexpr double FACE_BOX_W = DominoPieceObject::pieceW - 2 * FACE_MARGIN;
constexpr double FACE_BOX_H = DominoPieceObject::pieceH - 2 * FACE_MARGIN;
constexpr Point SHADOW_OFFSET{-15, -29};
// A horizontal tile's selected look starts this far left before it turns.
constexpr double SELECTED_SHIFT_H = -60;
// How far a tile lying in a slot sits off the centre of its cell.
constexpr Point IN_SLOT_H{14, 1};
constexpr Point IN_SLOT_V{1, 12};

constexpr double SHINE_SECONDS = 1;
constexpr double SHINE_INTENSITY_SECONDS = 0.4;
constexpr double SHINE_END_POSITION = -2;
constexpr double SHINE_END_INTENSITY = 0.5;
constexpr double GLOW_SECONDS = 1;
constexpr double SPARKLES_SECONDS = 0.2;
constexpr double QUARTER_TURN = std::numbers::pi / 2;

}  // namespace

DominoPieceObject::DominoPieceObject(DominoBoardRef board, std::shared_ptr<DominoPiece> tile)
    : GameObject("DominoPieceObject"), board_(std::move(board)), tile_(std::move(tile)) {}

// An index outside the colour table takes the nearest end: -1 gives the first colour, one past the
// end the last.
GameColor DominoPieceObject::groupColor() {
    int index = Levels::getInstance()->mapGroupIndex();
    const auto& colors = GameColors::GAME_COLORS;
    return colors[static_cast<size_t>(std::clamp<int>(index, 0, int(colors.size()) - 1))];
}

void DominoPieceObject::init() {
    GameObject::init();
    // The game owns its tiles: a view going away leaves the model in play.
    setAutoDisposeModel(false);
    if (tile_) setModel(tile_);
    color_ = groupColor();
    if (auto b = board_.lock()) assets_ = b->assets();
}

// Builds a look from optional parts: a null pointer leaves its part out, any other receives the
// image created. The shadow is added first, so that the frame is drawn over it.
SpritePtr DominoPieceObject::makeLook(const std::string& name, UIImagePtr* shadow,
                                      UIImagePtr* frame) {
    auto look = std::make_shared<Sprite>();
    look->setName(name);
    if (shadow) {
        *shadow = GameObject::create<UIImage>(assets_, ATLAS, "piece_v_shadow");
        (*shadow)->setName(SHADOW);
        (*shadow)->setRGBFromWhite(color_.r, color_.g, color_.b);
        (*shadow)->setPosition(SHADOW_OFFSET.x, SHADOW_OFFSET.y);
        (*shadow)->setTouchable(false);
        look->addChild(*shadow);
    }
    if (frame) {
        *frame = GameObject::create<UIImage>(assets_, ATLAS, "piece_v_outside");
        (*frame)->setRGBFromWhite(color_.r + FRAME_LIGHTEN, color_.g + FRAME_LIGHTEN,
                                  color_.b + FRAME_LIGHTEN);
        look->addChild(*frame);
    }
    return look;
}

// Child order is drawing order: the three looks come first and the two squares last, so the faces
// show over whichever look is visible. The pictures are of a vertical tile. For a horizontal one
// the looks are turned a quarter, while the squares are only moved side by side, which keeps the
// faces upright.
void DominoPieceObject::display() {
    GameObject::display();
    const bool horizontal = tile_->isHorizontal();

    UIImagePtr shadow;
    _textureL = makeLook("textureL", &shadow, &_textureLI);
    addChild(_textureL);

    // An invisible quad gives a square the full extent of its half, which the smaller face does
    // not fill.
    auto hitQuad = [] {
        auto q = Quad::create(pieceW, pieceH);
        q->setAlpha(0);
        return q;
    };
    _squareL = std::make_shared<Sprite>();
    _squareL->setName("squareL");
    _squareL->addChild(hitQuad());
    _squareR = std::make_shared<Sprite>();
    _squareR->setName("squareR");

    setLeftTexture(tile_->left->textureAtlasName(), tile_->left->textureName());
    setRightTexture(tile_->right->textureAtlasName(), tile_->right->textureName());

    UIImagePtr selectedFrame;
    _textureLSelected = makeLook("textureLSelected", &shadowSelected, &selectedFrame);
    _textureLSelected->setVisible(false);
    if (horizontal) _textureLSelected->setX(SELECTED_SHIFT_H);
    addChild(_textureLSelected);

    _textureLConfirmed = std::make_shared<Sprite>();
    _textureLConfirmed->setName("textureLConfirmed");
    _textureLConfirmedI = GameObject::create<UIImage>(assets_, ATLAS, "piece_v_inside");
    _textureLConfirmed->addChild(_textureLConfirmedI);
    _textureLConfirmed->setVisible(false);
    addChild(_textureLConfirmed);

    // Runs after both faces exist, and once for each: finishFace() multiplies the scale it finds,
    // so a second pass would shrink a face again.
    finishFace(itemL, tile_->left->scale);
    finishFace(itemR, tile_->right->scale);
    // Index 0 puts the quad under the face that is already in the square; the left square got its
    // quad before its face.
    _squareR->addChildAt(hitQuad(), 0);

    if (horizontal) {
        // The pivot is the centre of the upper half, set down on the centre of the right-hand
        // cell. With halves of 100 by 100 the pivot is (50, 50) and the position (150, 50); the
        // quarter turn then carries the lower half's centre from (50, 150) to (50, 50), so the
        // look covers both cells.
        const double px = std::floor(pieceW * 0.5), py = std::floor(pieceH * 0.5);
        for (const auto& look : {_textureL, _textureLConfirmed}) {
            look->setPivotX(px);
            look->setPivotY(py);
            look->setRotation(QUARTER_TURN);
            look->setPosition(px + pieceW, py);
        }
        // This look has no pivot, so it turns about its top left corner and swings out to the
        // left. Its width is read after the turn, when it is the long side, and moves it back:
        // with a turned width of 250, x goes from -60 to 190.
        _textureLSelected->setRotation(QUARTER_TURN);
        _textureLSelected->setX(_textureLSelected->x() + _textureLSelected->width());
        _squareR->setPosition(pieceW, 0);
    } else {
        _squareR->setPosition(0, pieceH);
    }
    addChild(_squareL);
    addChild(_squareR);

    // Must come last, as setConfirmed() touches the looks only once they exist.
    if (tile_->confirmed) setConfirmed(true);
}

// Replaces the face of one half and stores the new image in the caller's member. One scale for
// both axes keeps the picture's proportions, and the rest of the box is shared out evenly: in a
// box of 100 by 100, a picture of 200 by 100 gets scale 0.5 and sits 25 below the box's top. A
// picture without size keeps scale 1, which avoids a division by zero.
void DominoPieceObject::makeFace(const SpritePtr& square, UIImagePtr& face,
                                 const std::string& texture) {
    if (face) face->removeFromParent(true);
    // Faces always come from the board's atlas, whatever the half names.
    face = GameObject::create<UIImage>(assets_, ATLAS, texture);
    face->setTouchable(false);
    const double w = face->img()->width(), h = face->img()->height();
    const double s = w > 0 && h > 0 ? std::min(FACE_BOX_W / w, FACE_BOX_H / h) : 1;
    face->setScale(s);
    face->setPosition(FACE_MARGIN + (FACE_BOX_W - w * s) / 2,
                      FACE_MARGIN + (FACE_BOX_H - h * s) / 2);
    square->addChild(face);
}

void DominoPieceObject::finishFace(const UIImagePtr& face, double halfScale) {
    if (!face) return;
    // The pivot moves to the centre without moving the picture, so a scaled
    // half shrinks about its middle.
    const double w = face->img()->width(), h = face->img()->height();
    // Builds on the scale makeFace() chose. A face 200 wide at scale 0.5 and x 20 gets pivot 100
    // and x 70, so its left edge stays at 20. A half scale of 0.8 then makes the scale 0.4, and
    // the edge moves in to 30 while the centre stays at 70.
    const double s = face->scaleX();
    face->setPivotX(w / 2);
    face->setPivotY(h / 2);
    face->setPosition(face->x() + w / 2 * s, face->y() + h / 2 * s);
    face->setScale(s * halfScale);
}

void DominoPieceObject::setLeftTexture(const std::string&, const std::string& texture) {
    makeFace(_squareL, itemL, texture);
}

void DominoPieceObject::setRightTexture(const std::string&, const std::string& texture) {
    makeFace(_squareR, itemR, texture);
}

// Centres a half in its board cell. If borderW were 120 and pieceW 100, x would be 10, or 24 for a
// horizontal tile that has a slot.
Point DominoPieceObject::getOffset() const {
    Point p{(borderW - pieceW) / 2, (borderH - pieceH) / 2};
    if (tile_ && tile_->hole()) {
        const Point nudge = tile_->isHorizontal() ? IN_SLOT_H : IN_SLOT_V;
        p.x += nudge.x;
        p.y += nudge.y;
    }
    return p;
}

// Turns cells into a position: cell 3 with borderW 120 and an offset of 10 gives x 370. The offset
// depends on whether the tile has a slot, so the tile has to be aligned again when that changes.
void DominoPieceObject::alignToBoard() {
    const Point o = getOffset();
    setPosition(boardX() * borderW + o.x, boardY() * borderH + o.y);
}

int DominoPieceObject::boardX() const {
    return tile_->boardX;
}

int DominoPieceObject::boardY() const {
    return tile_->boardY;
}

bool DominoPieceObject::highlight() const {
    return tile_->highlight;
}

void DominoPieceObject::setHighlight(bool value) {
    // A confirmed tile ignores highlights, otherwise the normal or selected look would come back
    // beside the confirmed one.
    if (tile_->confirmed) return;
    // The model keeps only that a highlight was asked for.
    tile_->highlight = true;
    if (!_textureL) return;
    _textureLSelected->setVisible(value);
    _textureL->setVisible(!value);
}

bool DominoPieceObject::confirmed() const {
    return tile_->confirmed;
}

// The model and the touch state change first, so they hold even before the looks exist. The
// confirmed look then fades in over the normal one, which is hidden only when the fade ends;
// hiding it earlier would leave the tile half transparent in between.
void DominoPieceObject::setConfirmed(bool value) {
    tile_->confirmed = value;
    setTouchable(!value);
    if (!_textureL) return;  // display() shows the look
    if (!value) {
        _textureL->setVisible(true);
        _textureLConfirmed->setVisible(false);
        return;
    }
    _textureLSelected->setVisible(false);
    _textureLConfirmed->setVisible(true);
    _textureLConfirmed->setAlpha(0);
    std::weak_ptr<DominoPieceObject> self = sharedAs<DominoPieceObject>();
    // The confirmation may be taken back during the fade, so the model is asked again before the
    // normal look is hidden.
    auto done = [self] {
        auto view = self.lock();
        if (view && !view->isDisposed() && view->tile_->confirmed)
            view->_textureL->setVisible(false);
    };
    auto b = board_.lock();
    auto clock = b ? b->animate() : nullptr;
    // With no clock to fade on, the end state is set at once.
    if (!clock) {
        _textureLConfirmed->setAlpha(1);
        done();
        return;
    }
    clock->props(_textureLConfirmed, {{"alpha", 1}}, CONFIRM_FADE_SECONDS, Transitions::EASE_IN_OUT,
                 done);
}

bool DominoPieceObject::treasure() const {
    return tile_->treasure;
}

// Finds the shadows by name, because the normal look's shadow is kept in no member. Before
// display() there are no looks, and nothing happens.
void DominoPieceObject::hideShadow() {
    for (const auto& look : {_textureL, _textureLSelected}) {
        if (!look) continue;
        if (auto* s = look->getChildByName(SHADOW)) s->setVisible(false);
    }
}

// Dims the normal look alone; the faces lie in their own squares and keep their full strength.
void DominoPieceObject::makeTransparent() {
    auto b = board_.lock();
    auto clock = b ? b->animate() : nullptr;
    if (!_textureL) return;
    if (!clock) {
        _textureL->setAlpha(DIMMED_ALPHA);
        return;
    }
    clock->props(_textureL, {{"alpha", DIMMED_ALPHA}}, CONFIRM_FADE_SECONDS,
                 Transitions::EASE_IN_OUT);
}

// Does nothing unless a shine is running, so callers need not check. The filter comes off the tile
// before the chain goes back to the pool, so that the next borrower does not share it with this
// tile. A different filter set in the meantime is left in place.
void DominoPieceObject::endShine() {
    if (!shining_) return;
    shining_ = false;
    auto b = board_.lock();
    auto clock = b ? b->animate() : nullptr;
    BoardTweens::stop(clock, shinePosition_);
    BoardTweens::stop(clock, shineIntensity_);
    if (filter() == shine_.filter) setFilter(nullptr);
    // The chain will be used again, so its filter gets back the values a sweep starts from,
    // wherever the tweens had brought it.
    if (auto s = std::dynamic_pointer_cast<ShineFilter>(shine_.filter->getFilterAt(0))) {
        s->setPosition(0);
        s->setIntensity(1);
    }
    // A pool cleared with its scene has disposed the chain already.
    auto pool = b ? b->filters() : nullptr;
    if (pool && !shine_.filter->isDisposed())
        pool->returnFilterChain(shine_.filter, SHINE_POOL, shine_.id);
    shine_ = {};
}

// A shine already running is ended first, which frees the members for the new chain. Without a
// pool or a clock the method returns and the callback is not called.
void DominoPieceObject::shineEffect(std::function<void()> callback) {
    endShine();
    auto b = board_.lock();
    auto pool = b ? b->filters() : nullptr;
    auto clock = b ? b->animate() : nullptr;
    if (!pool || !clock) return;
    shine_ = pool->borrowFilterChain(SHINE_POOL);
    shining_ = true;
    setFilter(shine_.filter);
    auto shine = std::dynamic_pointer_cast<ShineFilter>(shine_.filter->getFilterAt(0));
    if (!shine) return;
    std::weak_ptr<DominoPieceObject> self = sharedAs<DominoPieceObject>();
    shinePosition_ = BoardTweens::property(shine, SHINE_SECONDS, &ShineFilter::position,
                                           &ShineFilter::setPosition, SHINE_END_POSITION);
    // The callback runs while the filter is still on the tile; only then does the chain go back.
    shinePosition_->onComplete([self, callback = std::move(callback)] {
        auto view = self.lock();
        if (!view || view->isDisposed()) return;
        // The tween is done: keep endShine from stopping it twice.
        view->shinePosition_.reset();
        if (callback) callback();
        view->endShine();
    });
    // The intensity reaches 0.5 after 0.4 seconds and stays there until the position tween ends at
    // one second. That longer tween is therefore the one that closes the effect.
    shineIntensity_ = BoardTweens::property(shine, SHINE_INTENSITY_SECONDS, &ShineFilter::intensity,
                                            &ShineFilter::setIntensity, SHINE_END_INTENSITY);
    clock->clock()->add(shinePosition_);
    clock->clock()->add(shineIntensity_);
}

void DominoPieceObject::flashLeftItem() {
    flashItem(itemL, _squareL, glowL_);
}

void DominoPieceObject::flashRightItem() {
    flashItem(itemR, _squareR, glowR_);
}

// Lays an additive copy of the face over it and fades the copy out, leaving the face itself
// unchanged. The caller passes the Glow of its half, so both halves can flash at the same time. A
// flash still running on the same half is ended first, or its chain and copy would be overwritten
// and never given back.
void DominoPieceObject::flashItem(const UIImagePtr& face, const SpritePtr& square, Glow& glow) {
    if (!face || !square) return;
    endGlow(glow);
    auto b = board_.lock();
    auto pool = b ? b->filters() : nullptr;
    auto clock = b ? b->animate() : nullptr;
    if (!pool || !clock) return;
    glow.chain = pool->borrowFilterChain(GLOW_POOL);
    glow.active = true;
    glow.copy = Image::create(face->img()->texture());
    glow.copy->setBlendMode(BlendMode::Add);
    // Pivot, position and scale are all taken from the face, so the copy covers it exactly,
    // including any shrinking by finishFace().
    glow.copy->setPivotX(face->pivotX());
    glow.copy->setPivotY(face->pivotY());
    glow.copy->setPosition(face->x(), face->y());
    glow.copy->setScaleX(face->scaleX());
    glow.copy->setScaleY(face->scaleY());
    glow.copy->setTouchable(false);
    // One above the face's own index, so the copy lies directly over it.
    square->addChildAt(glow.copy, square->getChildIndex(face.get()) + 1);
    glow.copy->setFilter(glow.chain.filter);
    glow.chain.filter->cache();
    glow.copy->setAlpha(1);
    std::weak_ptr<DominoPieceObject> self = sharedAs<DominoPieceObject>();
    // The plain pointer leads into this view's own member. The callback uses it only after locking
    // the view, so the Glow still exists by then.
    Glow* which = &glow;
    glow.fade = clock->props(glow.copy, {{"alpha", 0}}, GLOW_SECONDS, Transitions::EASE_IN_OUT,
                             [self, which] {
                                 auto view = self.lock();
                                 if (!view || view->isDisposed()) return;
                                 // The fade has finished, so it is dropped here and endGlow() has
                                 // no tween left to stop.
                                 which->fade.reset();
                                 view->endGlow(*which);
                             });
}

// Clearing the active flag first makes a repeated call return at once. The chain goes back to its
// pool if both are still there; otherwise the filter is merely taken off the copy. Resetting the
// Glow at the end lets go of the copy and leaves the half ready for another flash.
void DominoPieceObject::endGlow(Glow& glow) {
    if (!glow.active) return;
    glow.active = false;
    auto b = board_.lock();
    BoardTweens::stop(b ? b->animate() : nullptr, glow.fade);
    auto pool = b ? b->filters() : nullptr;
    if (pool && !glow.chain.filter->isDisposed())
        pool->returnFilterChain(glow.chain.filter, GLOW_POOL, glow.chain.id);
    else
        glow.copy->setFilter(nullptr);
    glow.copy->removeFromParent();
    glow = {};
}

void DominoPieceObject::sparklesEffect() {
    auto b = board_.lock();
    auto particles = b ? b->particles() : nullptr;
    // The effect is placed in the parent, in the parent's coordinates, so a tile without one shows
    // nothing. A tile at x 200 and 100 wide sparkles at 250. The colour parts are brought from 0
    // to 255 down to 0 to 1.
    auto parent = parentShared();
    if (!particles || !parent) return;
    ParticleColor start{color_.r / 255.0, color_.g / 255.0, color_.b / 255.0, 1};
    particles->particleEffect("star_explosion", parent, x() + width() / 2, y() + height() / 2, 0,
                              SPARKLES_SECONDS, 1, start);
}

void DominoPieceObject::collectLeftItem(std::function<void()>) {
    if (_squareL) _squareL->setTouchable(false);
    if (itemL) itemL->setVisible(true);
}

// Rebuilds only the half named by the message. The texture name is read from the model at that
// moment, so the model must have changed before it sends the message. An unknown id throws instead
// of being passed over.
void DominoPieceObject::onModelMessage(GameEvent& event) {
    Debug::log("Piece view got model message to update its texture");
    const std::string id = event.result()->get("id").toString();
    if (id == "updateLTexture") {
        setLeftTexture(tile_->left->textureAtlasName(), tile_->left->textureName());
    } else if (id == "updateRTexture") {
        setRightTexture(tile_->right->textureAtlasName(), tile_->right->textureName());
    } else {
        throw std::runtime_error("Unrecognized message: " + id);
    }
}

// The effects end before the base class tears the tile down, because ending them still touches its
// filter and children.
void DominoPieceObject::destruct() {
    // Every chain the tile borrowed goes back to its pool.
    endShine();
    endGlow(glowL_);
    endGlow(glowR_);
    GameObject::destruct();
}

}  // namespace zu
