/*
 * Builds a field's two quads; the sky's gradient comes from giving vertices 0 and 1 the top
 * colour, 2 and 3 the bottom one.
 */
#include "game/round/FieldBackdrop.h"

namespace zu {

QuadPtr FieldBackdrop::sky(double width, double height) {
    auto quad = Quad::create(width, height);
    quad->setVertexColor(0, SKY_TOP);
    quad->setVertexColor(1, SKY_TOP);
    quad->setVertexColor(2, SKY_BOTTOM);
    quad->setVertexColor(3, SKY_BOTTOM);
    return quad;
}

QuadPtr FieldBackdrop::touchSurface(double width, double height) {
    auto quad = Quad::create(width, height);
    quad->setAlpha(0);
    return quad;
}

}  // namespace zu
