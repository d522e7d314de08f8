#include "game/round/UICountdown.h"

#include "base/time/TaskQueue.h"
#include "base/time/Tweener.h"
#include "model/round/RoundRules.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {
constexpr double DIM_ALPHA = 0.5;
constexpr double COUNTER_SIZE = 140;
constexpr const char* COUNTER_FONT = "Hallo";
constexpr double COUNTER_DROP = 2;
constexpr const char* SOUND_TICK_SHORT = "tick_short";
}  // namespace

UICountdown::UICountdown(const std::shared_ptr<SceneObject>& scene, Callback onFinished)
    : UIFrameCounter("UICountdown", scene), _onFinished(std::move(onFinished)) {}

void UICountdown::init() {
    UIFrameCounter::init();
    double w = AlignUtils::stageWidth(this), h = AlignUtils::stageHeight(this);
    // Touchable: a touch that begins on the dim goes no further.
    _dim = Quad::create(w, h, 0x000000);
    _dim->setAlpha(DIM_ALPHA);
    _baseContainer->addChild(_dim);
    _counter = GameObject::create<UILabel>(w, h, std::to_string(SECONDS), COUNTER_SIZE,
                                           UILabel::WHITE, COUNTER_FONT);
    _counter->setY(COUNTER_DROP);
    addChild(_counter);
    makeCountdown(NAME, SECONDS);
    setAlpha(0);
}

void UICountdown::onObjectAddedToStage(Event& event) {
    // Counting starts here, whether the scene is paused or not.
    UIFrameCounter::onObjectAddedToStage(event);
    if (_appeared) return;
    _appeared = true;
    if (auto scene = _scene.lock()) scene->paused = true;
    std::weak_ptr<UICountdown> weak = sharedAs<UICountdown>();
    // The tween library runs while the scene is paused.
    auto fade = tween(sharedAs<DisplayObject>(), FADE_SECONDS, Alpha{1});
    fade->setTransition(Tweener::DEFAULT_TRANSITION);
    fade->onComplete([weak] {
        auto self = weak.lock();
        if (self && !self->isDisposed()) self->start();
    });
    Tweener::add(fade);
}

void UICountdown::start() {
    auto timeout = model();
    if (!timeout) return;
    std::weak_ptr<UICountdown> weak = sharedAs<UICountdown>();
    timeout->start([weak] {
        auto self = weak.lock();
        if (self && !self->isDisposed()) self->finish();
    });
}

void UICountdown::finish() {
    auto self = sharedAs<UICountdown>();
    if (_onFinished) _onFinished();
    if (isDisposed()) return;
    // A dialog or an overlay that came up during the count keeps the scene
    // paused; its queue resumes it when the last of them has gone.
    if (auto scene = _scene.lock()) {
        bool covered = (scene->popupManager && !scene->popupManager->queueEmpty()) ||
                       (scene->overlayManager && !scene->overlayManager->queueEmpty());
        if (!covered) scene->paused = false;
    }
    // Inside the countdown's own update: off the stage as play begins, torn
    // down once that update has returned.
    removeFromParent();
    TaskQueue::main().post([self] { self->dispose(); });
}

void UICountdown::onModelMessage(GameEvent& event) {
    if (event.result()->get("id").toString() != Timeout::MSG_TICK) return;
    if (auto timeout = model())
        _counter->setText(std::to_string(RoundRules::shownSeconds(timeout->time())));
    UISounds::play(SOUND_TICK_SHORT);
}

void UICountdown::onObjectRemovedFromStage(Event& event) {
    UISounds::play(SOUND_TICK_SHORT);
    UIFrameCounter::onObjectRemovedFromStage(event);
}

}  // namespace zu
