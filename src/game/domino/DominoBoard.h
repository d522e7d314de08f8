#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/runtime/AssetStore.h"
#include "view/anim/Animate.h"
#include "view/anim/FilterPool.h"
#include "view/anim/ParticleEffects.h"

namespace zu {

class DominoGame;
class DominoLayerObject;

// What the board's views (tiles, slots, bonus items, layers, the tray) take
// from the puzzle screen that holds them and from its scene: the asset
// store, the two scene clocks, the filter and particle pools, the pause, the
// layer that collected items fly in, the puzzle model and the active layer
// view. The puzzle screen implements it by forwarding to its scene.
//
// Views hold their board weakly, and every getter may give null once the
// scene has let go of what it names (a scene's disposal purges its clocks
// and clears its pools before its children go): a view then skips what it
// would have done with it.
class DominoBoard {
  public:
    virtual ~DominoBoard() = default;

    virtual AssetStorePtr assets() const = 0;
    // The gameplay clock, which stands still while the scene is paused.
    virtual AnimatePtr animate() const = 0;
    // The clock that runs under popups.
    virtual AnimatePtr particlesAnimate() const = 0;
    virtual FilterPoolPtr filters() const = 0;
    virtual ParticleEffectsPtr particles() const = 0;
    virtual bool paused() const = 0;
    // Where a collected item and its sparkles fly: above the board, in the
    // scene's own space, and under the scene's dialogs and overlays, which
    // pause the flight and must cover it.
    virtual std::shared_ptr<DisplayObjectContainer> effectsLayer() const = 0;
    virtual std::shared_ptr<DominoGame> puzzleModel() const = 0;
    virtual std::shared_ptr<DominoLayerObject> getActiveLayerObject() const = 0;
};

using DominoBoardPtr = std::shared_ptr<DominoBoard>;
using DominoBoardRef = std::weak_ptr<DominoBoard>;

}  // namespace zu
