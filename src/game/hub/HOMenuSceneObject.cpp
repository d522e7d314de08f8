/*
 * Supplies the fixed class name that this menu scene returns.
 */
#include "game/hub/HOMenuSceneObject.h"

namespace zu {

std::string HOMenuSceneObject::className() const {
    return "HOMenuSceneObject";
}

}  // namespace zu
