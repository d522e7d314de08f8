/*
 * Gives the domino menu its own class name; the rest is inherited.
 */
#include "game/domino/DominoMenuSceneObject.h"

namespace zu {

std::string DominoMenuSceneObject::className() const {
    return "DominoMenuSceneObject";
}

}  // namespace zu
