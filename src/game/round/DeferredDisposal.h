#pragma once

#include <memory>

namespace zu {

class GameObject;

// A view that is done with itself inside one of its own callbacks (a timer
// run out, a hide ended) cannot be torn down there: the caller still runs on
// it when the callback returns. It leaves its parent at once and is disposed
// by the frame loop's next round of tasks, which holds it until then.
class DeferredDisposal {
  public:
    static void removeAndDispose(const std::shared_ptr<GameObject>& view);
};

}  // namespace zu
