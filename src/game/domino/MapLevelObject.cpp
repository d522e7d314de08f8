/*
 * Draws one level's marker and keeps it in step with the level record. init() creates the art,
 * display() places it, and update() picks the texture, stars and touch state again from the
 * record. The marker art is copied into a batch, so a change to a part needs updateBatch() to
 * appear.
 */
#include "game/domino/MapLevelObject.h"

#include <stdexcept>

#include "game/domino/DominoMapSceneObject.h"
#include "model/core/MyPlayer.h"
#include "view/layout/AlignUtils.h"

namespace zu {

namespace {
// Where the checkmark's top-left corner lies on the marker, before its scale.
constexpr double CHECK_X = 25;
constexpr double CHECK_Y = 40;
constexpr double CHECK_SCALE = 0.8;
// The box of the star row on the marker.
const Rectangle STARS_BOX{50, 28, 140, 40};
}  // namespace

// The base class takes its copy of level first and the move into _level comes after, so both hold
// the record.
MapLevelObject::MapLevelObject(const std::shared_ptr<MapGroupObject>& group, MapLevelPtr level)
    : MapElementObject(group, level), _level(std::move(level)) {}

std::string MapLevelObject::markerTexture() const {
    return _level->unlocked() ? MARKER_UNLOCKED : MARKER_LOCKED;
}

void MapLevelObject::init() {
    MapElementObject::init();
    setModel(_level);
    const std::string marker = markerTexture();
    _img = GameObject::create<UIButton>(_assets, ATLAS, marker, marker);
    _img->setPosition(_img->img()->width() / 2, _img->img()->height() / 2);
    _img->setTouchable(false);
    _stars = GameObject::create<UIObject>("stars");
    _stars->setTouchable(false);
    _img->addChild(_stars);
    _checkmark = GameObject::create<UIImage>(_assets, ATLAS, "checkmark");
    _checkmark->setTouchable(false);
    _checkmark->setVisible(false);
    updateStars();
}

void MapLevelObject::display() {
    MapElementObject::display();
    _baseContainer->addChild(_img);
    _checkmark->setPivotX(_checkmark->width() / 2);
    _checkmark->setPivotY(_checkmark->height() / 2);
    // The pivot is the centre, so the scale shrinks it evenly: a checkmark 50 wide sits at x 50
    // with pivot 25, and spans 30 to 70 instead of 25 to 75.
    _checkmark->setPosition(CHECK_X + _checkmark->width() / 2, CHECK_Y + _checkmark->height() / 2);
    _checkmark->setScale(CHECK_SCALE);
    _img->addChild(_checkmark);

    const double w = _img->img()->width(), h = _img->img()->height();
    _hit = Quad::create(w, h, 0x000000);
    _hit->setAlpha(0);
    _hit->setTouchable(_level->unlocked());
    addChild(_hit);

    // A centre pivot makes a press shrink the marker towards its middle; adding half the size back
    // puts the top-left corner at mapX, mapY at scale 1.
    setPivotX(w / 2);
    setPivotY(h / 2);
    setPosition(_level->mapX + w / 2, _level->mapY + h / 2);

    _number = GameObject::create<UILabel>(0, 0, std::to_string(_level->getCleanGlobalID() + 1),
                                          NUMBER_SIZE, 0x000000, "Hallo");
    _number->setTouchable(false);
    _number->setPosition((w - _number->width()) / 2, (h - _number->height()) / 2);
    addChild(_number);
    updateBatch();
}

void MapLevelObject::update() {
    MapElementObject::update();
    if (auto texture = UIImage::lookup(*_assets, ATLAS, markerTexture())) _img->setTexture(texture);
    updateStars();
    updateBatch();
}

void MapLevelObject::updateStars() {
    _stars->baseContainer()->removeChildren(true);
    // The last fit left its scale and offset on the row; both are reset so that the new stars are
    // fitted from scratch.
    _stars->setScale(1);
    _stars->setPosition(0, 0);
    const std::string suffix = _level->unlocked() ? "" : LOCKED_SUFFIX;
    const int maxStars = _level->maxStars_mode_get(MODE);
    const int stars = _level->stars_mode_get(MODE);
    double x = 0;
    for (int i = 0; i < maxStars; ++i) {
        // The star value counts the empty stars, drawn at the right: with a maximum of 3 and a
        // value of 1, i = 0 and 1 are full and i = 2 is empty. A value of 0 fills the row and
        // shows the checkmark.
        auto star = GameObject::create<UIImage>(
            _assets, ATLAS,
            std::string(i < maxStars - stars ? "star_full" : "star_empty") + suffix);
        star->setX(x);
        x += star->width();
        _stars->baseContainer()->addChild(star);
    }
    _checkmark->setVisible(stars == 0);
    if (maxStars > 0) AlignUtils::fitInRect(*_stars, STARS_BOX, false, true);
}

void MapLevelObject::updateBatch() {
    MapElementObject::updateBatch();
    if (!_img) return;
    auto add = [this](DisplayObject& part) {
        // Taken relative to this marker, so each copy lands where its part sits, parents' scales
        // included.
        Matrix m = part.getTransformationMatrix(this);
        _batch->addDisplayObject(part, &m);
    };
    add(*_img->backgroundImage());
    for (int i = 0; i < _stars->baseContainer()->numChildren(); ++i) {
        auto* star = dynamic_cast<UIImage*>(_stars->baseContainer()->getChildAt(i));
        if (star) add(*star->img());
    }
    if (_checkmark->visible()) add(*_checkmark->img());
    if (_hit) _hit->setTouchable(_level->unlocked());
}

void MapLevelObject::setScale(double v) {
    MapElementObject::setScale(v);
    _lastScale = v;
}

void MapLevelObject::setPressed() {
    // Goes past this class's setScale(), so _lastScale keeps the resting value: 1 becomes 0.95,
    // and a second press gives 0.95 again.
    MapElementObject::setScale(_lastScale - PRESS_STEP);
}

void MapLevelObject::setDepressed() {
    MapElementObject::setScale(_lastScale);
}

void MapLevelObject::onModelMessage(GameEvent& event) {
    const std::string id = event.result()->get("id").toString();
    if (id == MSG_UNLOCKED) {
        update();
    } else if (id == MSG_ACTIVATE) {
        if (MyPlayer::getInstance()->lives() > 0) return;
        if (auto s = std::dynamic_pointer_cast<DominoMapSceneObject>(scene())) s->offerLives();
    } else {
        throw std::runtime_error("Unrecognized level model message!");
    }
}

}  // namespace zu
