/*
 * Answers the board's queries by locking the weakly held scene for the length of each call. Once
 * the scene is gone, or before one is set, callers get null services and must check for them.
 */
#include "game/domino/DominoSceneBoard.h"

namespace zu {

AssetStorePtr DominoSceneBoard::assets() const {
    auto s = scene();
    return s ? s->assets() : nullptr;
}

AnimatePtr DominoSceneBoard::animate() const {
    auto s = scene();
    return s ? s->animate : nullptr;
}

AnimatePtr DominoSceneBoard::particlesAnimate() const {
    auto s = scene();
    return s ? s->particlesAnimate : nullptr;
}

FilterPoolPtr DominoSceneBoard::filters() const {
    auto s = scene();
    return s ? s->filters : nullptr;
}

ParticleEffectsPtr DominoSceneBoard::particles() const {
    auto s = scene();
    return s ? s->particles : nullptr;
}

std::shared_ptr<DisplayObjectContainer> DominoSceneBoard::effectsLayer() const {
    auto s = scene();
    return s ? s->effectsLayer : nullptr;
}

// With no scene the board counts as running, not paused.
bool DominoSceneBoard::paused() const {
    auto s = scene();
    return s && s->paused;
}

}  // namespace zu
