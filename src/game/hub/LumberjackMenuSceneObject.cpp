/*
 * Supplies the fixed class name that this menu scene returns.
 */
#include "game/hub/LumberjackMenuSceneObject.h"

namespace zu {

std::string LumberjackMenuSceneObject::className() const {
    return "LumberjackMenuSceneObject";
}

}  // namespace zu
