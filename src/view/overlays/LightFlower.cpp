/*
 * Builds a cross of four fading triangles about the origin and turns it with one endless tween,
 * which is kept so that a new animate() or the destruction can stop it.
 */
#include "view/overlays/LightFlower.h"

#include <numbers>

#include "base/time/Tweener.h"
#include "platform/display/Mesh.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/layout/AlignUtils.h"

namespace zu {

namespace {
constexpr int RAYS = 4;
// Seen from the origin these corners lie at about 54 and 27 degrees, so a ray is some 28 degrees
// wide and leaves a gap of about 62 to the next.
constexpr double FAR_CORNER_X = 500, FAR_CORNER_Y = 700;
constexpr double SIDE_CORNER_X = 700, SIDE_CORNER_Y = 350;
}  // namespace

LightFlower::LightFlower() : GameObject("LightFlower") {}

void LightFlower::init() {
    GameObject::init();
    for (int i = 0; i < RAYS; ++i) {
        auto ray = Mesh::create();
        ray->setNumVertices(3);
        ray->setVertexPosition(0, 0, 0);
        ray->setVertexPosition(1, FAR_CORNER_X, FAR_CORNER_Y);
        ray->setVertexPosition(2, SIDE_CORNER_X, SIDE_CORNER_Y);
        ray->setVertexColor(0, 0xFFFFFF);
        ray->setVertexAlpha(0, CENTRE_ALPHA);
        for (int outer : {1, 2}) {
            ray->setVertexColor(outer, 0x000000);
            ray->setVertexAlpha(outer, 0);
        }
        ray->addTriangle(0, 1, 2);
        ray->setTouchable(false);
        auto holder = GameObject::create<GameObject>("ray");
        holder->addChild(ray);
        holder->setRotation(i * std::numbers::pi / 2);
        addChild(holder);
    }
    setTouchable(false);
}

void LightFlower::centerToStage() {
    setPosition(AlignUtils::stageWidth(this) / 2, AlignUtils::stageHeight(this) / 2);
}

void LightFlower::animate(double seconds, double turns) {
    // Two rotation tweens would fight over the same angle, so the earlier one goes first.
    if (_rotation) _rotation->kill();
    _rotation = tween(sharedAs<LightFlower>(), seconds, Rotation{turns * 2 * std::numbers::pi});
    // Zero repeats without end. The jump back to the start is unseen because whole turns end where
    // they began.
    _rotation->setRepeatCount(0);
    Tweener::add(_rotation);
}

void LightFlower::destruct() {
    if (_rotation) _rotation->kill();
    _rotation.reset();
    GameObject::destruct();
}

}  // namespace zu
