/*
 * Passes wheel scrolls on as events from one shared object, and reports activation only when it
 * differs from the stored state, initially active.
 */
#include "platform/runtime/NativeStage.h"

namespace zu {

NativeStage& NativeStage::instance() {
    static std::shared_ptr<NativeStage> stage = std::make_shared<NativeStage>();
    return *stage;
}

void NativeStage::wheel(double delta, double x, double y) {
    MouseWheelEvent e(delta, x, y);
    dispatchEvent(e);
}

void NativeStage::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

}  // namespace zu
