/*
 * Shows the round's countdown as a number over a ring and answers the messages of its table. init
 * builds the dial first and then makes the countdown; start hands that countdown the finish
 * callback. From then on onModelMessage does the work by message id: a data change redraws number
 * and ring, a tick redraws the number and plays the cues, a stop ends the shine. What is shown is
 * read from the model each time, so no second copy of the time is kept here.
 */
#include "game/round/UITimer.h"

#include "model/core/GameColors.h"
#include "model/database/GameData.h"
#include "model/round/RoundRules.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {
constexpr const char* ATLAS = "ui_core";
constexpr const char* BACKGROUND = "timer_bg";
constexpr const char* RING = "timer_base";
constexpr double COUNTER_SIZE = 80;
constexpr uint32_t COUNTER_COLOR = 0xFFEA00;
constexpr const char* COUNTER_FONT = "Hallo";
constexpr const char* SOUND_TICK = "tick";
constexpr const char* SOUND_TICK_SHORT = "tick_short";

}  // namespace

UITimer::UITimer(const std::shared_ptr<SceneObject>& scene, Callback onFinished, int seconds)
    : UIFrameCounter("UITimer", scene),
      _assets(scene ? scene->assets() : nullptr),
      _onFinished(std::move(onFinished)),
      _seconds(seconds) {}

void UITimer::init() {
    UIFrameCounter::init();
    _background = GameObject::create<UIImage>(_assets, ATLAS, BACKGROUND);
    _baseContainer->addChild(_background);
    // The texture is fetched by itself because centring needs its full size: a dial 120 wide and a
    // ring 100 wide would put the wedge at x = 10.
    TexturePtr ring = UIImage::lookup(*_assets, ATLAS, RING);
    _wedge = RadialImage::create(ring);
    // Centred on the dial, whose art is larger than the ring's; the mesh's
    // own bounds are only the part swept so far.
    _wedge->setPosition(AlignUtils::round((_background->width() - ring->width()) / 2),
                        AlignUtils::round((_background->height() - ring->height()) / 2));
    _wedge->setRatio(0);
    // The ring's art is white, which the yellow seconds cannot be read on
    // once most of the round is gone; it takes the games' first colour.
    const GameColor& red = GameColors::GAME_COLORS[0];
    _wedge->setRGBFromWhite(red.r, red.g, red.b);
    _baseContainer->addChild(_wedge);
    _counter = GameObject::create<UILabel>(_background->width(), _background->height(),
                                           std::to_string(_seconds), COUNTER_SIZE, COUNTER_COLOR,
                                           COUNTER_FONT);
    addChild(_counter);

    // Comes last, because messages of the countdown write to _counter and _wedge, which must exist
    // by then.
    makeCountdown(NAME, _seconds);
}

void UITimer::start() {
    auto timeout = model();
    if (!timeout) return;
    // The countdown gets only a weak hold on the timer, so it neither keeps the timer alive nor
    // runs the finish callback of a disposed one.
    std::weak_ptr<UITimer> weak = sharedAs<UITimer>();
    timeout->start([weak] {
        auto self = weak.lock();
        if (self && !self->isDisposed() && self->_onFinished) self->_onFinished();
    });
}

void UITimer::onModelMessage(GameEvent& event) {
    const std::string id = event.result()->get("id").toString();
    auto scene = _scene.lock();
    if (id == GameData::SET_DATA) {
        showTime();
        auto timeout = model();
        // Taken once and cut to whole seconds; later changes are measured against the same start.
        // A time below one second leaves it at 0, and the next change tries again.
        if (startTime == 0 && timeout) startTime = static_cast<int>(timeout->time());
        if (!scene || !scene->animate || !timeout) return;
        // The tween of the change before may still be running, and two tweens would pull the same
        // ratio to different ends.
        if (_ringTween) scene->animate->stop(_ringTween);
        // On the gameplay clock: the ring stands still while the scene is paused.
        _ringTween = scene->animate->props(
            _wedge, {{"ratio", RoundRules::elapsedRatio(timeout->time(), startTime)}}, RING_SECONDS,
            Transitions::EASE_IN_OUT);
    } else if (id == Timeout::MSG_TICK) {
        showTime();
        auto timeout = model();
        if (!timeout) return;
        RoundRules::Tick cue = RoundRules::tick(timeout->time());
        if (cue.tick) UISounds::play(SOUND_TICK);
        // The short tick sounds even when the scene has gone; only the shine needs the scene's
        // particles clock.
        if (cue.tickShort) {
            if (scene) shineEffect(scene->particlesAnimate, 0, 1, true);
            UISounds::play(SOUND_TICK_SHORT);
        }
    } else if (id == Timeout::MSG_STOP) {
        effectStop(scene ? scene->particlesAnimate : nullptr);
    }
}

void UITimer::showTime() {
    if (auto timeout = model())
        _counter->setText(std::to_string(RoundRules::shownSeconds(timeout->time())));
}

// A scene that has gone is treated like a paused one: the time stands still.
bool UITimer::counts() const {
    auto scene = _scene.lock();
    return UIFrameCounter::counts() && scene && !scene->paused;
}

void UITimer::destruct() {
    // The scene may have gone first; then there is no animator left to stop the tween on, and only
    // the handle is dropped.
    auto scene = _scene.lock();
    if (_ringTween && scene && scene->animate) scene->animate->stop(_ringTween);
    _ringTween.reset();
    effectStop(scene ? scene->particlesAnimate : nullptr);
    UIFrameCounter::destruct();
}

}  // namespace zu
