/*
 * Posts a task that holds the view weakly, so a view dropped before the task runs stays dropped.
 */
#include "view/core/DeferredDispose.h"

#include "base/time/TaskQueue.h"

namespace zu {

void DeferredDispose::later(const std::shared_ptr<GameObject>& view) {
    std::weak_ptr<GameObject> weak = view;
    TaskQueue::main().post([weak] {
        auto v = weak.lock();
        if (!v || v->isDisposed()) return;
        v->removeFromParent();
        v->dispose();
    });
}

}  // namespace zu
