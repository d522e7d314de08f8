#include "platform/display/DisplayObject.h"

namespace zu {

// Drawing entry points; the renderer fills these in.
void DisplayObject::render(Painter&) {}
void DisplayObjectContainer::render(Painter&) {}

}  // namespace zu
