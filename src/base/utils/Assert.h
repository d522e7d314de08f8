#pragma once

#include <string_view>

#include "base/core/Value.h"

namespace zu {

// An assertion hook that is compiled in but does nothing: call sites document
// what they expect without ever stopping the game.
class Assert {
  public:
    static void assert_(std::string_view /*description*/, const Value& /*value*/) {}
};

}  // namespace zu
