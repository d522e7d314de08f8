#pragma once

#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "model/tower/TowerWallModel.h"
#include "view/widgets/UIImage.h"

namespace zu {

class SceneObject;

// One block of the tower: the white "wall" art tinted from the shared ramp,
// with a mask that hides its cuts at the left and the right. The mask lies
// on the image alone, so the block still counts as the whole 600 wide, and
// its own children (the falling overhang, the light-up copy) are drawn
// unclipped.
class TowerWallObject : public UIImage {
  public:
    static constexpr const char* ATLAS = "game_tower";
    static constexpr const char* TEXTURE = "wall";
    static constexpr double FALL_DISTANCE = 1000;
    static constexpr double FALL_SECONDS = 2;
    static constexpr double FLASH_SECONDS = 1;
    static constexpr double FLASH_PARTICLE_SECONDS = 0.2;
    static constexpr double GROW_SECONDS = 2;
    static constexpr const char* FLASH_PARTICLES = "star_explosion";
    static constexpr const char* FLASH_SOUND = "sparkles1";

    TowerWallObject(const std::shared_ptr<SceneObject>& scene,
                    std::shared_ptr<TowerWallModel> model);

    // The ramp starts again; the tower does this before its base block.
    static void resetColorIndex();

    double cutLeft() const { return _cutLeft; }
    double cutRight() const { return _cutRight; }
    void setCutLeft(double v);
    void setCutRight(double v);

    // The overhang cut away at one side ("left", else the right) falls and
    // fades: a copy showing the strip between the old and the new cut.
    void animateFall(const std::string& side, double newCut, double oldCut);
    // An additive copy that fades out on the gameplay clock; with particles
    // also a burst of stars over the block and a sparkle.
    void flash(bool particles = false);
    // Tweens the cuts and x toward the whole block in the centre by the
    // ratio; a running regrowth gives way to the new one.
    void grow(double ratio = 1);

    std::shared_ptr<TowerWallModel> model() const { return modelAs<TowerWallModel>(); }
    // The tint the ramp gave this block, as colour multipliers.
    double tintRed() const { return _tint[0]; }
    double tintGreen() const { return _tint[1]; }
    double tintBlue() const { return _tint[2]; }

  protected:
    void init() override;
    void destruct() override;

  private:
    std::shared_ptr<TowerWallObject> copy();
    void applyMask();

    std::weak_ptr<SceneObject> _scene;
    std::shared_ptr<TowerWallModel> _model;
    double _cutLeft = 0, _cutRight = 0;
    double _tint[3] = {1, 1, 1};
    TweenPtr _growTween;
};

using TowerWallObjectPtr = std::shared_ptr<TowerWallObject>;

}  // namespace zu
