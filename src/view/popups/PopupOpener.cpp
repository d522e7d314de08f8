/*
 * Builds and queues a popup only when the last one opened has left its queue, asking the queue
 * itself instead of keeping a flag.
 */
#include "view/popups/PopupOpener.h"

#include "view/popups/PopupManagerObject.h"

namespace zu {

bool PopupOpener::open(PopupManagerObject& queue, const Factory& make) {
    if (isOpen()) return false;
    PopupPtr popup = make();
    if (!popup) return false;
    _popup = popup;
    _queue = queue.sharedAs<PopupManagerObject>();
    queue.queuePopup(popup);
    return true;
}

bool PopupOpener::isOpen() const {
    auto popup = _popup.lock();
    auto queue = _queue.lock();
    // A popup or queue that no longer exists counts as not open.
    return popup && queue && !queue->isDisposed() && queue->holds(popup);
}

}  // namespace zu
