/*
 * Feeds frame time into a Timeout for as long as the widget is on the stage. makeCountdown
 * supplies the model; arriving on the stage attaches an ENTER_FRAME listener, which passes on the
 * frame's time when counts() agrees. Leaving the stage or destruct detaches it.
 */
#include "game/round/UIFrameCounter.h"

#include "model/core/MyPlayer.h"
#include "platform/display/EnterFrameEvent.h"
#include "view/scene/SceneObject.h"

namespace zu {

UIFrameCounter::UIFrameCounter(std::string name, const std::shared_ptr<SceneObject>& scene)
    : UIObject(std::move(name)), _scene(scene) {}

void UIFrameCounter::makeCountdown(const std::string& name, int seconds) {
    // Not saved: a round is never resumed after a restart.
    auto timeout = Timeout::create(name, seconds, false, true, false);
    setModel(timeout);
    timeout->rewind();
}

bool UIFrameCounter::counts() const {
    return MyPlayer::getInstance()->selectedWorld() > 0;
}

void UIFrameCounter::onObjectAddedToStage(Event& event) {
    UIObject::onObjectAddedToStage(event);
    // Zero means not listening. A second listener would advance the countdown twice per frame.
    if (_frameListener) return;
    std::weak_ptr<UIFrameCounter> weak = sharedAs<UIFrameCounter>();
    _frameListener = addEventListener(
        Event::ENTER_FRAME,
        [weak](Event& e) {
            // The lock keeps the widget alive until update returns, even if the countdown's end
            // removes it.
            auto self = weak.lock();
            if (!self || self->isDisposed() || !self->counts()) return;
            // The countdown's end may take this widget away.
            if (auto timeout = self->model())
                timeout->update(static_cast<EnterFrameEvent&>(e).passedTime());
        },
        weak);
}

void UIFrameCounter::onObjectRemovedFromStage(Event& event) {
    stopCounting();
    UIObject::onObjectRemovedFromStage(event);
}

// Resetting the id lets a later return to the stage attach again.
void UIFrameCounter::stopCounting() {
    removeEventListener(Event::ENTER_FRAME, _frameListener);
    _frameListener = 0;
}

void UIFrameCounter::destruct() {
    stopCounting();
    UIObject::destruct();
}

}  // namespace zu
