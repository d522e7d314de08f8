#pragma once

#include <memory>

#include "view/core/GameObject.h"

namespace zu {

// A view that ends itself from inside one of its own callbacks (a popup's
// hide, whose caller still has the queue's callback to run) must not be torn
// down under that caller. The view is taken off the display and disposed on
// the main-thread queue once the current call chain has returned; a view
// disposed meanwhile is left alone.
class DeferredDispose {
  public:
    static void later(const std::shared_ptr<GameObject>& view);
};

}  // namespace zu
