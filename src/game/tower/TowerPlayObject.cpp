/*
 * Turns the tower rules kept in _play into layers, moving blocks, scrolls and sounds. The top
 * block sweeps to and fro until a tap hands its x to _play; the answer trims the block, shows a
 * rating and leads, after a delay or a scroll, to nextWall and a new sweep. A miss or the end of
 * the time scrolls back to the foot of the tower and reports through the handlers, and revive
 * returns to the remembered place. The views in stack must match the blocks of _play index for
 * index, with lastWall as the block in motion.
 */
#include "game/tower/TowerPlayObject.h"

#include <random>

#include "base/time/Tweener.h"
#include "game/round/FieldBackdrop.h"
#include "game/tower/FlyingBonusObject.h"
#include "model/core/MyPlayer.h"
#include "model/tower/TowerFlyingBonus.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/DisplayTweens.h"
#include "services/wrappers/Cheating.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {

// The clouds' places and the side a new block comes from are left to
// chance, unseeded: they change nothing of the score.
double uniform() {
    // Made on the first call and then kept, so later calls go on along the same sequence.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine);
}

struct Decoration {
    const char* texture;
    double x;
};
constexpr Decoration DECORATION[] = {
    {"tinyguy", 10}, {"tree1", 80}, {"tree2", 185}, {"tree1", 1030}};
// The decoration stands this far into the ground.
constexpr double DECORATION_SINK = 2;

}  // namespace

TowerPlayObject::TowerPlayObject(const std::shared_ptr<SceneObject>& scene, Handlers handlers)
    : GameObject("towerPlay"), _scene(scene), _handlers(std::move(handlers)) {}

void TowerPlayObject::init() {
    GameObject::init();
    auto scene = _scene.lock();
    AssetStorePtr assets = scene->assets();
    _stageWidth = AlignUtils::stageWidth(scene.get());
    _stageHeight = AlignUtils::stageHeight(scene.get());
    const double W = _stageWidth, H = _stageHeight;

    bgContainer = GameObject::create<UIObject>("bgContainer");
    cloudsObject = GameObject::create<UIObject>("cloudsObject");
    gameField = GameObject::create<UIObject>("gameField");
    toastContainer = GameObject::create<UIObject>("toastContainer");
    // Added from back to front: later layers are drawn over earlier ones, so the toasts lie over
    // the field and the field over the clouds.
    for (const auto& layer : {bgContainer, cloudsObject, gameField, toastContainer})
        addChild(layer);
    // Toasts and clouds are looked at, never touched.
    toastContainer->setTouchable(false);
    cloudsObject->setTouchable(false);
    bgContainer->setTouchable(false);

    bgContainer->addChild(FieldBackdrop::sky(W, H));

    // Goes into the field before the ground and the blocks, so it lies beneath them and still
    // catches a tap wherever nothing else is hit.
    tempQuad = FieldBackdrop::touchSurface(W, H);
    gameField->addChild(tempQuad);

    for (int i = 0; i < CLOUDS; ++i) {
        auto cloud = GameObject::create<UIImage>(assets, ATLAS, "cloud");
        // Sizes before scaling, since setScale comes last; the places below are reckoned with the
        // unscaled size.
        const double w = cloud->width(), h = cloud->height();
        const double u1 = uniform(), u2 = uniform(), u3 = uniform();
        cloud->setX(u1 * W - w);
        // Spreads the clouds over two stage heights, from -h to 2H - h. For H = 1000, a cloud at y
        // = 0 gets alpha 0.5 and one at y = 1000 gets 0.5 - 0.35 * 1000 / 2000 = 0.325.
        cloud->setY(u2 * 2 * H - h);
        // The higher a cloud, the more opaque.
        cloud->setAlpha(0.5 - 0.35 * cloud->y() / (2 * H));
        cloud->setScale(0.3 + 0.7 * u3);
        cloudsObject->addChild(cloud);
    }
    // Starts one stage height up, so the upper half of the clouds is out of sight and comes down
    // as the layer drifts.
    cloudsObject->setY(-H);

    const double groundTop = H - GROUND_HEIGHT;
    auto ground = Quad::create(W, GROUND_HEIGHT, GROUND_COLOR);
    ground->setY(groundTop);
    gameField->addChild(ground);
    for (const Decoration& d : DECORATION) addDecoration(d.texture, d.x, groundTop);

    TowerWallObject::resetColorIndex();
    stackObject = GameObject::create<UIObject>("stackObject");
    // _play holds its base block from the start, so only the view is made here. It is index 0 of
    // stack, which addWallView counts on for the blocks that follow.
    auto base = GameObject::create<TowerWallObject>(scene, std::make_shared<TowerWallModel>());
    stack.push_back(base);
    stackObject->addChild(base);
    gameField->addChild(stackObject);
    base->setX(_play.blocks().front().x);
    // With H = 1000 and a wall height of 100, the origin of the stack lies at 800, two blocks
    // above the bottom of the stage.
    stackObject->setY(H - 2 * TowerStack::WALL_HEIGHT);
    lastWall = base;

    // The second block is put up at once but stands still until startPlay sets it moving.
    addWall();

    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    _touchListener = gameField->addEventListener(
        Event::TOUCH,
        [weak](Event& e) {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->onTouch(e);
        },
        weak);
}

void TowerPlayObject::addDecoration(const char* texture, double x, double groundTop) {
    auto scene = _scene.lock();
    auto image = GameObject::create<UIImage>(scene->assets(), ATLAS, texture);
    // With the pivot on the lower edge, y is where the image stands: a ground top of 800 puts its
    // foot at 802.
    image->setPivotY(image->height());
    image->setPosition(x, groundTop + DECORATION_SINK);
    gameField->addChild(image);
}

// gameField is null when init has not run. The sweep, the waiting block and the field's scroll are
// ended before the base class takes the object apart.
void TowerPlayObject::destruct() {
    if (gameField) gameField->removeEventListener(Event::TOUCH, _touchListener);
    _touchListener = 0;
    stopLeg();
    dropNextWall();
    if (scrollTween) scrollTween->kill();
    scrollTween.reset();
    GameObject::destruct();
}

// _play must hold the new block already, since its place and cuts are read from there. k is taken
// before the push and so is the new block's own index: with two blocks standing, the third is
// placed at blockY(2).
TowerWallObjectPtr TowerPlayObject::addWallView() {
    const size_t k = stack.size();
    const TowerStack::Block& block = _play.lastWall();
    auto wall =
        GameObject::create<TowerWallObject>(_scene.lock(), std::make_shared<TowerWallModel>());
    wall->setCutLeft(block.cutLeft);
    wall->setCutRight(block.cutRight);
    wall->setPosition(block.x, TowerStack::blockY(k));
    stack.push_back(wall);
    stackObject->addChild(wall);
    lastWall = wall;
    return wall;
}

void TowerPlayObject::addWall() {
    _play.addWall();
    addWallView();
}

void TowerPlayObject::startPlay() {
    _play.start();
    moveRight();
}

// Runs one leg of the swing from wherever the block is. The end of a leg starts the opposite one,
// so moveRight and moveLeft go on calling each other through here until stopLeg. Stopping first
// keeps two legs from pulling one block, and the duration is asked of _play anew for each leg.
void TowerPlayObject::sweepTo(double x, bool thenLeft) {
    stopLeg();
    if (!lastWall) return;
    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    wallTween = tween(lastWall, _play.legSeconds(), X{x});
    wallTween->onComplete([weak, thenLeft] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        if (thenLeft)
            self->moveLeft();
        else
            self->moveRight();
    });
    Tweener::add(wallTween);
}

void TowerPlayObject::moveRight() {
    sweepTo(_play.rightEnd(), true);
}

void TowerPlayObject::moveLeft() {
    sweepTo(_play.leftEnd(), false);
}

void TowerPlayObject::moveTopWall() {
    stopLeg();
    lastWall = stack.back();
    moveLeft();
}

void TowerPlayObject::stopLeg() {
    if (wallTween) wallTween->kill();
    wallTween.reset();
}

void TowerPlayObject::dropNextWall() {
    if (newWallTimeout) newWallTimeout->cancel();
    newWallTimeout.reset();
}

// Called late, by a delay or at the end of a scroll, when the round may have moved on; unless
// _play is still waiting for a block, nothing is added.
void TowerPlayObject::nextWall() {
    if (_play.state() != TowerStack::State::Waiting) return;
    const bool fromRight = uniform() >= 0.5;
    // _play and the view get the same side, so the block starts at the end from which it is then
    // swept.
    _play.nextWall(fromRight);
    sweepNewWall(fromRight);
}

void TowerPlayObject::sweepNewWall(bool fromRight) {
    // The view must be added first: it becomes lastWall, which is the block that the sweep moves.
    addWallView();
    if (fromRight)
        moveLeft();
    else
        moveRight();
}

void TowerPlayObject::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    // Only the start of a touch counts, so holding or dragging a finger does not drop further
    // blocks. Touches outside the Play state end below, before tap can count them.
    if (!touches || !touches->getTouch(gameField.get(), TouchPhase::Began)) return;
    if (_play.state() != TowerStack::State::Play) return;
    tap();
}

void TowerPlayObject::tap() {
    Cheating::incTaps();
    // The block is halted before its x is read, so the rules judge the place where the player sees
    // it stop.
    stopLeg();
    const TowerStack::Tap result = _play.tap(lastWall->x());
    if (!result.acted) return;
    if (!result.placed) {
        miss();
        return;
    }
    auto player = MyPlayer::getInstance();
    player->setCoins(player->coins() + result.points);
    // A side that was not cut drops no piece, so a tap may send down two pieces, one or none.
    if (result.left.falls) lastWall->animateFall("left", result.left.newCut, result.left.oldCut);
    if (result.right.falls)
        lastWall->animateFall("right", result.right.newCut, result.right.oldCut);
    // Both cuts are set even when nothing fell, which keeps the view equal to the block in _play.
    lastWall->setCutLeft(_play.newCutLeft());
    lastWall->setCutRight(_play.newCutRight());
    UISounds::play(TAP_SOUND);
    showRating(result.rating);

    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    auto next = [weak] {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->nextWall();
    };
    // One path or the other brings the next block: after a scroll it comes when the field has
    // arrived, otherwise after NEXT_WALL_DELAY on the scene's clock.
    if (result.scrollUp) {
        scrollUp(next);
    } else if (auto scene = _scene.lock(); scene && scene->animate) {
        // Cancels a call that may still be waiting, so at most one is pending.
        dropNextWall();
        newWallTimeout = scene->animate->clock()->delayCall(next, NEXT_WALL_DELAY);
    }
}

// A rating without a text shows nothing at all. Good gets the toast alone; other ratings with a
// text also get the sound and a flash, whose argument is true for Perfect only.
void TowerPlayObject::showRating(TowerStack::Rating rating) {
    const char* text = TowerFlyingBonus::text(rating);
    if (!text) return;
    if (rating != TowerStack::Rating::Good) {
        UISounds::play(RATING_SOUND);
        lastWall->flash(rating == TowerStack::Rating::Perfect);
    }
    auto toast = GameObject::create<tower::FlyingBonusObject>(_scene.lock(), nullptr, text);
    // The toast is made first because its start depends on its finished width.
    toast->setPosition(TowerFlyingBonus::startX(_stageWidth, toast->width()),
                       TowerFlyingBonus::START_Y);
    toastContainer->addChild(toast);
    toast->fly();
}

// Must run before the field and the clouds are sent off, because revive scrolls back to these two
// values.
void TowerPlayObject::rememberScroll() {
    beforeDeathScrollY = gameField->y();
    beforeDeathCloudY = cloudsObject->y();
}

// Reports in two steps: onMiss at once, onMissScrolled when the field has come back to 0, the
// place it had before the first scroll.
void TowerPlayObject::miss() {
    if (_handlers.onMiss) _handlers.onMiss();
    dropNextWall();
    rememberScroll();
    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    scrollFieldTo(0, MISS_SCROLL_SECONDS, [weak] {
        auto self = weak.lock();
        if (self && !self->isDisposed() && self->_handlers.onMissScrolled)
            self->_handlers.onMissScrolled();
    });
    if (auto scene = _scene.lock(); scene && scene->animate)
        scene->animate->props(cloudsObject, {{"y", cloudsObject->y() + CLOUD_DRIFT}},
                              MISS_SCROLL_SECONDS);
}

// Replaces the scroll started here before, so one tween at most moves the field on this path.
// Visibility is worked out at each update, because a long way back passes blocks that were hidden.
void TowerPlayObject::scrollFieldTo(double y, double seconds, Callback onComplete) {
    if (scrollTween) scrollTween->kill();
    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    scrollTween = tween(gameField, seconds, Y{y});
    scrollTween->setTransition(Tweener::DEFAULT_TRANSITION);
    scrollTween->onUpdate([weak] {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->optimizeStack();
    });
    scrollTween->onComplete(std::move(onComplete));
    Tweener::add(scrollTween);
}

void TowerPlayObject::timeUp() {
    // The block may be in the middle of a sweep that _play does not follow, so its x is handed
    // over before the rules end the round.
    _play.setLastWallX(lastWall->x());
    _play.timeUp();
    stopLeg();
    dropNextWall();
    // The scroll under way ends here, and starts no block.
    const std::vector<TweenPtr> scrolls = std::move(_scrollUp);
    // The member is emptied before the callbacks run, so whatever they do to _scrollUp cannot
    // disturb the loop below.
    _scrollUp.clear();
    // Finishing brings the field to the end of its step, so rememberScroll stores a whole step: a
    // scroll of 100 caught at 40 is stored as 100. The callback that this sets off reaches
    // nextWall, which adds nothing because _play has already been told that the time is up.
    for (const TweenPtr& t : scrolls)
        if (t && !t->isComplete()) t->finish();
    rememberScroll();
    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    scrollFieldTo(0, TIME_UP_SCROLL_SECONDS, [weak] {
        auto self = weak.lock();
        if (self && !self->isDisposed() && self->_handlers.onTimeUpScrolled)
            self->_handlers.onTimeUpScrolled();
    });
}

// Returns without running the callback while the tower is no taller than SCROLL_ABOVE, so tap
// comes here only when the rules ask for a scroll.
void TowerPlayObject::scrollUp(Callback callback) {
    if (_play.blocks().size() <= TowerStack::SCROLL_ABOVE) return;
    auto scene = _scene.lock();
    if (!scene || !scene->animate) return;
    // Field and touch surface move by the same step in opposite directions: after three steps of
    // 100 the field is at 300 and the surface within it at -300, which leaves it in place on the
    // stage.
    const double step = TowerStack::WALL_HEIGHT;
    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    _scrollUp.clear();
    _scrollUp.push_back(scene->animate->props(gameField, {{"y", gameField->y() + step}},
                                              SCROLL_UP_SECONDS, Animate::DEFAULT_TRANSITION,
                                              [weak, callback = std::move(callback)] {
                                                  auto self = weak.lock();
                                                  if (!self || self->isDisposed()) return;
                                                  // Runs before the visibility pass, so a block added
                                                  // by the callback is checked along with the rest.
                                                  if (callback) callback();
                                                  self->optimizeStack();
                                              }));
    // The touch surface keeps covering the screen as the field goes down.
    _scrollUp.push_back(
        scene->animate->props(tempQuad, {{"y", tempQuad->y() - step}}, SCROLL_UP_SECONDS));
    _scrollUp.push_back(scene->animate->props(
        cloudsObject, {{"y", cloudsObject->y() + CLOUD_DRIFT}}, SCROLL_UP_SECONDS));
}

// Hides the blocks that the rules count as out of view. The corner is taken in global coordinates,
// which include the scroll of the field and the offset of the stack, and so can be compared with
// the stage height.
void TowerPlayObject::optimizeStack() {
    for (const auto& wall : stack) {
        const Point corner = wall->localToGlobal({0, 0});
        wall->setVisible(TowerStack::shown(corner.y, _stageHeight));
    }
}

// Works in two stages. At once, the movement under way is ended and the trimmed blocks grow back;
// only when the field has scrolled up again does finishRevive let play go on, so no block sweeps
// during the scroll.
void TowerPlayObject::revive() {
    _play.setLastWallX(lastWall->x());
    stopLeg();
    dropNextWall();
    if (scrollTween) scrollTween->kill();
    scrollTween.reset();
    // The indices come from _play and are used directly on the views, which is why both lists must
    // keep the same order and length.
    for (const TowerStack::Regrowth& r : _play.revive()) stack[r.index]->grow(r.ratio);

    std::weak_ptr<TowerPlayObject> weak = sharedAs<TowerPlayObject>();
    // Goes one block beyond the remembered place: 300 stored and a wall height of 100 give 400.
    scrollFieldTo(beforeDeathScrollY + TowerStack::WALL_HEIGHT, REVIVE_SCROLL_SECONDS, [weak] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        // Must come before sweepNewWall, after which the last entry of stack would be the new
        // block.
        self->stack.back()->setX(TowerStack::centreX());
        const bool fromRight = uniform() >= 0.5;
        self->_play.finishRevive(fromRight);
        // A new block is added only if finishRevive has put the rules back into Play.
        if (self->_play.state() == TowerStack::State::Play) self->sweepNewWall(fromRight);
    });
    // The clouds return to exactly the stored height, without the extra step of the field.
    if (auto scene = _scene.lock(); scene && scene->animate)
        scene->animate->props(cloudsObject, {{"y", beforeDeathCloudY}}, REVIVE_SCROLL_SECONDS);
}

}  // namespace zu
