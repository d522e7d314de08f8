/*
 * Supplies the fixed class name that this menu scene returns.
 */
#include "game/hub/TowerMenuSceneObject.h"

namespace zu {

std::string TowerMenuSceneObject::className() const {
    return "TowerMenuSceneObject";
}

}  // namespace zu
