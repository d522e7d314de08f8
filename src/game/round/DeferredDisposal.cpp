/*
 * Detaches a view and posts its disposal as a task; null or already disposed views are ignored.
 */
#include "game/round/DeferredDisposal.h"

#include "base/time/TaskQueue.h"
#include "view/core/GameObject.h"

namespace zu {

void DeferredDisposal::removeAndDispose(const std::shared_ptr<GameObject>& view) {
    if (!view || view->isDisposed()) return;
    view->removeFromParent();
    TaskQueue::main().post([view] { view->dispose(); });
}

}  // namespace zu
