/*
 * Shows a bomb's countdown and also drives it: each unpaused frame passes its elapsed time to the
 * model, and the model's tick messages come back to turn the disc. The countdown view ends in one
 * of three ways: an explode message, a collect effect or destruction, and each of them removes the
 * frame listener. The listener id doubles as the running flag, so starting or stopping twice does
 * no harm. A collected bomb first drains, then grants its reward, then jumps.
 */
#include "game/domino/DominoItem_BombObject.h"

#include "game/domino/BoardTweens.h"
#include "game/domino/DominoPieceObject.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoItem_Bomb.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/runtime/SoundManager.h"

namespace zu {

namespace {
void play(const char* sound) {
    SoundManager::instance().play(sound);
}
}  // namespace

DominoItem_BombObject::DominoItem_BombObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item)
    : DominoItemObject(std::move(scene), std::move(item)) {
    // The reward comes from the model's own collectEffect, so the jump's end must not put the bomb
    // itself in the inventory.
    _addToInventory = false;
}

std::shared_ptr<DominoItem_Bomb> DominoItem_BombObject::myModel() const {
    // Gives null when the item is not a bomb, which is why callers test the result.
    return std::dynamic_pointer_cast<DominoItem_Bomb>(item_);
}

void DominoItem_BombObject::init() {
    DominoItemObject::init();
    auto assets = _scene.lock() ? _scene.lock()->assets() : nullptr;
    _overlay =
        RadialImage::create(UIImage::lookup(*assets, DominoPieceObject::ATLAS, "bomb_red_timer"));
    const GameColor c = DominoPieceObject::groupColor();
    _overlay->setRGBFromWhite(c.r, c.g, c.b);
    _overlay->alignPivotCenter();
    _overlay->setRatio(1);
    _overlayContainer = GameObject::create<UIObject>("BombObject container");
    _overlayContainer->addChild(_overlay);
    // Index 1 lies just above the round background, which the base class put at 0.
    _baseContainer->addChildAt(_overlayContainer, 1);
    // Centred on the art.
    _overlayContainer->setPosition(img()->width() / 2, img()->height() / 2);
    // The model starts a layer's bombs before their views exist.
    auto bomb = myModel();
    if (bomb && bomb->timeout() && bomb->timeout()->running()) start();
}

void DominoItem_BombObject::start() {
    // Both init and the start message can lead here; a second listener would count every frame
    // twice.
    if (frameListener_) return;
    std::weak_ptr<DominoItem_BombObject> weak = sharedAs<DominoItem_BombObject>();
    frameListener_ = addEventListener(Event::ENTER_FRAME, [weak](Event& e) {
        auto view = weak.lock();
        if (!view || view->isDisposed()) return;
        auto scene = view->_scene.lock();
        // Time spent paused is dropped, not saved up, so the countdown goes on from where it
        // stood.
        if (scene && scene->paused()) return;
        auto* frame = dynamic_cast<EnterFrameEvent*>(&e);
        if (auto bomb = view->myModel(); bomb && frame) bomb->tick(frame->passedTime());
    });
}

void DominoItem_BombObject::stopTicking() {
    if (!frameListener_) return;
    removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

void DominoItem_BombObject::addParticles() {
    DominoItemObject::addParticles();
}

TweenPtr DominoItem_BombObject::ratioTween(double end, double seconds,
                                           const std::string& transition) {
    auto clock = gameplayClock();
    // The previous sweep is stopped first, or two tweens would write the same ratio.
    BoardTweens::stop(clock, ratioTween_);
    if (!clock) return nullptr;
    ratioTween_ = BoardTweens::property(_overlay, seconds, &RadialQuad::ratio,
                                        &RadialQuad::setRatio, end, transition);
    clock->clock()->add(ratioTween_);
    return ratioTween_;
}

void DominoItem_BombObject::onModelMessage(GameEvent& event) {
    const auto& message = event.result();
    const std::string id = message->get("id").toString();
    if (id == "start") {
        start();
    } else if (id == "tick") {
        auto bomb = myModel();
        const Value& params = message->get("params");
        const double total = bomb ? bomb->time() : 0;
        // The ratio is the share of the total that the reported time leaves over: with a total of
        // 20 and a time of 5 it is (20 - 5) / 20 = 0.75. The disc moves there evenly over one
        // second. A total of 0 is skipped, which also avoids dividing by it.
        if (total > 0 && params.isRecord())
            ratioTween((total - params["time"].asNumber()) / total, TICK_SECONDS,
                       Transitions::LINEAR);
    } else if (id == "explode") {
        explode();
    } else {
        // Only messages not handled above go on to the base class, among them the ratio that
        // uncovers the full art.
        DominoItemObject::onModelMessage(event);
    }
}

void DominoItem_BombObject::explode() {
    // A bomb that went off is done with its countdown.
    stopTicking();
    play("boom");
    auto scene = _scene.lock();
    if (!scene) return;
    auto view = scene->effectsLayer();
    if (auto particles = scene->particles(); particles && view) {
        // The item's position is in its parent's coordinates, while the effect is placed in the
        // effects layer, so it is converted by way of global ones. Without a parent the raw
        // position is used.
        Point at =
            parent() ? view->globalToLocal(parent()->localToGlobal({x(), y()})) : Point{x(), y()};
        particles->particleEffect("bomb_explosion", view, at.x, at.y, 0, EXPLOSION_SECONDS, 1);
    }
    // The life is taken even if no explosion could be drawn.
    if (auto game = scene->puzzleModel()) game->decLives();
}

void DominoItem_BombObject::collectEffect(Callback onFinished, bool playerInitiated) {
    // A collected bomb counts no more, whichever way it went.
    stopTicking();
    auto bomb = myModel();
    // The model is stopped before the clock is looked for, so the countdown ends even when there
    // is nothing to animate with.
    if (bomb) bomb->stop();
    play("bombdown");
    auto clock = gameplayClock();
    if (!clock) return;
    if (!playerInitiated) {
        // A bomb not collected by the player fades in one second and grants nothing here. The disc
        // and its container fade side by side, but only the container's tween carries the
        // callback, so it runs once.
        clock->props(_overlay, {{"alpha", 0}}, EXPIRE_FADE_SECONDS, Transitions::EASE_IN_OUT);
        clock->props(_baseContainer, {{"alpha", 0}}, EXPIRE_FADE_SECONDS, Transitions::EASE_IN_OUT,
                     std::move(onFinished));
        return;
    }
    // The disc runs down to 0 in the same two seconds in which the container fades, and this also
    // replaces any sweep left over from the last tick.
    ratioTween(0, DRAIN_SECONDS, Transitions::EASE_OUT);
    std::weak_ptr<DominoItem_BombObject> weak = sharedAs<DominoItem_BombObject>();
    clock->props(_baseContainer, {{"alpha", 0}}, DRAIN_SECONDS, Transitions::EASE_IN_OUT,
                 [weak, onFinished = std::move(onFinished)] {
                     auto view = weak.lock();
                     if (!view || view->isDisposed()) return;
                     auto model = view->myModel();
                     // The reward is granted between the drain and the jump, not when collecting
                     // starts as with coins, hints or lives.
                     if (model) model->collectEffect();
                     // Worked out now, so the closure carries a plain flag and needs neither the
                     // view nor the model when the jump ends.
                     const bool coins = model && model->itemName() == "coin";
                     view->sparkleJump(view->x() + JUMP_X, view->y() + JUMP_Y, 0,
                                       [onFinished, coins] {
                                           if (onFinished) onFinished();
                                           if (coins) SoundManager::instance().play("coins");
                                       });
                 });
}

void DominoItem_BombObject::destruct() {
    // The model can outlive this view, so a countdown still running is stopped along with it. The
    // bomb's own listener and tween go before the base class ends the rest.
    if (auto bomb = myModel(); bomb && bomb->timeout() && bomb->timeout()->running()) bomb->stop();
    stopTicking();
    BoardTweens::stop(gameplayClock(), ratioTween_);
    DominoItemObject::destruct();
}

}  // namespace zu
