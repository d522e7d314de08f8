/*
 * Draws the tree and the lumberjack and turns touches into chops. _tree holds the rules and
 * decides what a chop does; stack holds the matching display objects, the bottom segment at the
 * front. A chop takes the front segment off, adds the one the tree reports at the back and slides
 * the whole container down a step. When the slide ends, or the next chop cuts it short, that step
 * is moved from the container into the segments. Death goes out through the callback, and reviving
 * stands him up again.
 */
#include "game/lumberjack/LumberjackPlayObject.h"

#include <numbers>
#include <random>

#include "base/time/Tween.h"
#include "game/round/FieldBackdrop.h"
#include "model/core/MyPlayer.h"
#include "platform/display/TouchEvent.h"
#include "services/wrappers/Cheating.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {

// Where a chopped segment flies and which chop sounds are left to chance,
// unseeded: they change nothing of the tree.
double uniform() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine);
}

}  // namespace

LumberjackPlayObject::LumberjackPlayObject(const std::shared_ptr<SceneObject>& scene,
                                           Callback onDeath)
    : GameObject("lumberjackPlay"),
      _scene(scene),
      _onDeath(std::move(onDeath)),
      _tree(MyPlayer::getInstance()->randSeed()) {}

// The distance from one segment to the next, less than a full height because neighbours overlap.
// It is measured on the segment now at the front, and is 0 for an empty stack.
double LumberjackPlayObject::segmentStep() const {
    return stack.empty() ? 0 : stack.front()->img()->height() - SEGMENT_OVERLAP;
}

void LumberjackPlayObject::init() {
    GameObject::init();
    auto scene = _scene.lock();
    AssetStorePtr assets = scene->assets();
    _stageWidth = AlignUtils::stageWidth(scene.get());
    _stageHeight = AlignUtils::stageHeight(scene.get());
    const double W = _stageWidth, H = _stageHeight;
    _groundTop = H - GROUND_HEIGHT;

    bgContainer = GameObject::create<UIObject>("bgContainer");
    gameField = GameObject::create<UIObject>("gameField");
    toastContainer = GameObject::create<UIObject>("toastContainer");
    for (const auto& layer : {bgContainer, gameField, toastContainer}) addChild(layer);
    // Neither the backdrop nor the toasts may catch a touch meant for gameField, which carries the
    // listener.
    bgContainer->setTouchable(false);
    toastContainer->setTouchable(false);

    bgContainer->addChild(FieldBackdrop::sky(W, H));

    tempQuad = FieldBackdrop::touchSurface(W, H);
    gameField->addChild(tempQuad);
    auto ground = Quad::create(W, GROUND_HEIGHT, GROUND_COLOR);
    ground->setY(_groundTop);
    gameField->addChild(ground);

    stackObject = GameObject::create<UIObject>("stackObject");
    // Bottom segment first, since each one is placed on top of the one before it.
    for (const LumberjackTree::Segment& segment : _tree.segments()) addSegment(segment);
    // The container stands on the ground's top edge; the bottom segment's
    // own step down reaches into the ground by the overlap.
    _treeY = _groundTop;
    stackObject->setY(_treeY);
    // The trunk stands in the middle of the stage, whatever its branches.
    const double trunkWidth = stack.front()->img()->width();
    stackObject->setX(AlignUtils::round(W / 2 - trunkWidth / 2));
    gameField->addChild(stackObject);

    lumberjack = GameObject::create<UIObject>("lumberjack");
    lumberjackStand = GameObject::create<UIImage>(assets, ATLAS, "lumberjack");
    lumberjackChop = GameObject::create<UIImage>(assets, ATLAS, "lumberjack_chop");
    lumberjackChop->setVisible(false);
    lumberjack->addChild(lumberjackStand);
    lumberjack->addChild(lumberjackChop);
    // Turned and mirrored about his feet.
    lumberjack->setPivotX(lumberjackStand->width() / 2);
    lumberjack->setPivotY(lumberjackStand->height());
    gameField->addChild(lumberjack);
    placeLumberjack();

    std::weak_ptr<LumberjackPlayObject> weak = sharedAs<LumberjackPlayObject>();
    _touchListener = gameField->addEventListener(
        Event::TOUCH,
        [weak](Event& e) {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->onTouch(e);
        },
        weak);
}

void LumberjackPlayObject::destruct() {
    if (gameField) gameField->removeEventListener(Event::TOUCH, _touchListener);
    _touchListener = 0;
    GameObject::destruct();
}

double LumberjackPlayObject::treeCentreX() const {
    return stackObject->x() + (stack.empty() ? 0 : stack.front()->img()->width() / 2);
}

LumberjackTrunkObjectPtr LumberjackPlayObject::addSegment(const LumberjackTree::Segment& segment) {
    auto trunk = GameObject::create<LumberjackTrunkObject>(_scene.lock(), segment);
    // Just above the top of the tree, which after a chop stands a step
    // higher than its length says until the tree has dropped.
    const double step = trunk->img()->height() - SEGMENT_OVERLAP;
    // With a step of 100 the first segments stand at -100, -200 and -300. A chop takes the first
    // away, the new one goes to -400, and rebase then brings them to -100, -200 and -300 again.
    trunk->setY((stack.empty() ? 0 : stack.back()->y()) - step);
    stack.push_back(trunk);
    stackObject->addChild(trunk);
    return trunk;
}

void LumberjackPlayObject::placeLumberjack() {
    const bool right = _tree.side() == LumberjackTree::Side::Right;
    lumberjack->setScaleX(right ? -1 : 1);
    if (_lying) {
        // Turned about his feet, head away from the tree.
        const double trunkWidth = stack.empty() ? 0 : stack.front()->img()->width();
        // Negative on the left lays his head to the left, positive on the right lays it to the
        // right. The pivot is at his feet, so x below places the feet beside the trunk's near
        // edge.
        lumberjack->setRotation((right ? 1 : -1) * std::numbers::pi / 2);
        lumberjack->setX(right ? stackObject->x() + trunkWidth + DEAD_FEET_GAP
                               : stackObject->x() - DEAD_FEET_GAP);
        lumberjack->setY(_groundTop - DEAD_LIFT);
        return;
    }
    lumberjack->setRotation(0);
    lumberjack->setY(_groundTop);
    // On the left his left edge is the stage's, facing the tree; on the
    // right he is mirrored about his middle.
    lumberjack->setX(right ? RIGHT_CENTRE_X : lumberjackStand->width() / 2);
}

void LumberjackPlayObject::showChopping(bool chopping) {
    lumberjackChop->setVisible(chopping);
    lumberjackStand->setVisible(!chopping);
}

void LumberjackPlayObject::startPlay() {
    _tree.start();
}

void LumberjackPlayObject::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    // Only the start of a touch counts, so a finger held down chops once.
    Touch* touch = touches ? touches->getTouch(gameField.get(), TouchPhase::Began) : nullptr;
    if (!touch || _tree.state() != LumberjackTree::State::Play) return;
    Cheating::incTaps();
    const Point at = touch->getLocation(nullptr);
    // The exact middle counts as right: on a stage 1000 wide, 499 is left and 500 is right.
    chop(at.x < _stageWidth / 2 ? LumberjackTree::Side::Left : LumberjackTree::Side::Right);
}

void LumberjackPlayObject::chop(LumberjackTree::Side side) {
    // A slide still running must be completed first. The next one again starts from _treeY, so a
    // step not yet moved into the segments would be lost and the tree would hang too high.
    finishShift();
    const LumberjackTree::Chop result = _tree.chop(side);
    // A chop the tree does not accept changes neither the picture nor the coins.
    if (!result.acted) return;
    placeLumberjack();
    showChopping(true);
    UISounds::play(SWISH_SOUND);
    UISounds::play(CHOP_SOUNDS[uniform() < 0.5 ? 0 : 1]);

    // Held here because it leaves the stack before flyOff passes it on to gameField.
    LumberjackTrunkObjectPtr removed = stack.front();
    stack.pop_front();
    flyOff(removed);
    if (!stack.empty()) stack.front()->flash();

    // A deadly chop still drops the tree, but earns no points and adds no segment. The callback
    // comes last, when he already lies down and the slide is set up.
    if (result.died) {
        UISounds::play(DEATH_SOUND);
        lieDown();
        shiftTree();
        if (_onDeath) _onDeath();
        return;
    }
    auto player = MyPlayer::getInstance();
    player->setCoins(player->coins() + result.points);
    if (result.added) addSegment(*result.added);
    // Above the segment that flies off.
    gameField->setChildIndex(stackObject.get(), gameField->numChildren() - 1);
    shiftTree();
}

void LumberjackPlayObject::flyOff(const LumberjackTrunkObjectPtr& segment) {
    // Out of the tree's container, so that the slide does not carry it along.
    segment->giveToObject(gameField);
    auto scene = _scene.lock();
    if (!scene || !scene->animate) return;
    // Just beyond the left or the right edge, each with an even chance.
    const double toX = uniform() < 0.5 ? -segment->width() : _stageWidth;
    const double rise = FLY_RISE_MIN + (FLY_RISE_MAX - FLY_RISE_MIN) * uniform();
    std::weak_ptr<LumberjackTrunkObject> weak = segment;
    scene->animate->props(segment, {{"x", toX}}, FLY_SECONDS, Transitions::LINEAR, [weak] {
        if (auto s = weak.lock()) {
            s->removeFromParent();
            s->dispose();
        }
    });
    // Up and back down on the jump curve.
    scene->animate->props(segment, {{"y", segment->y() - rise}}, FLY_SECONDS, Animate::JUMP);
}

// Called once the chopped segment is off the stack, so the step is that of the new bottom segment.
// The tween is kept in treeTween, which marks a step still owed to the segments.
void LumberjackPlayObject::shiftTree() {
    auto scene = _scene.lock();
    if (!scene || !scene->animate) return;
    std::weak_ptr<LumberjackPlayObject> weak = sharedAs<LumberjackPlayObject>();
    treeTween = scene->animate->props(stackObject, {{"y", _treeY + segmentStep()}}, SHIFT_SECONDS,
                                      Animate::DEFAULT_TRANSITION, [weak] {
                                          if (auto self = weak.lock(); self && !self->isDisposed())
                                              self->rebase();
                                      });
}

void LumberjackPlayObject::finishShift() {
    // No slide is pending, and a rebase now would sink every segment a step too far.
    if (!treeTween) return;
    auto scene = _scene.lock();
    if (scene && scene->animate) scene->animate->stop(treeTween);
    rebase();
}

// Changes the bookkeeping without a visible jump after a full slide. With _treeY 1000 and a step
// of 100, a segment at -200 in the container at 1100 shows at 900; afterwards it is at -100 in a
// container at 1000, again 900. The front segment must be the one shiftTree measured, which holds
// because chop finishes a slide before it touches the stack.
void LumberjackPlayObject::rebase() {
    treeTween.reset();
    const double step = segmentStep();
    for (const auto& trunk : stack) trunk->setY(trunk->y() + step);
    stackObject->setY(_treeY);
    // The chopping pose lasts as long as the slide.
    showChopping(false);
}

void LumberjackPlayObject::lieDown() {
    _lying = true;
    placeLumberjack();
}

void LumberjackPlayObject::standUp() {
    _lying = false;
    placeLumberjack();
}

bool LumberjackPlayObject::timeUp() {
    return _tree.timeUp();
}

void LumberjackPlayObject::revive() {
    // Read before the tree is revived, since that can change the state. Only a lumberjack who had
    // died needs to be stood up.
    const bool wasDead = _tree.state() == LumberjackTree::State::Dead;
    _tree.revive();
    if (wasDead) standUp();
}

}  // namespace zu
