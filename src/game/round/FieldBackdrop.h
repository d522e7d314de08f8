#pragma once

#include "platform/display/Quad.h"

namespace zu {

// What the stack tower and the lumberjack game both lay under their play: an
// evening sky from lilac at the top to peach at the bottom, and the
// transparent surface that takes every touch of the field.
class FieldBackdrop {
  public:
    static constexpr uint32_t SKY_TOP = 0xECCAFF;
    static constexpr uint32_t SKY_BOTTOM = 0xFF9471;

    static QuadPtr sky(double width, double height);
    static QuadPtr touchSurface(double width, double height);
};

}  // namespace zu
