#pragma once

#include <memory>

#include "base/time/Tween.h"
#include "view/core/GameObject.h"

namespace zu {

// A light burst: four rays, a quarter turn apart about the flower's origin,
// each a triangle that is white at the origin and fades out to nothing at
// its far end. It turns endlessly on the tween library.
class LightFlower : public GameObject {
  public:
    static constexpr double CENTRE_ALPHA = 0.65;

    LightFlower();

    void centerToStage();
    // Turns by `turns` whole turns every `seconds`, without end, seamlessly
    // from turn to turn; a negative count turns counter-clockwise.
    void animate(double seconds, double turns);
    const TweenPtr& rotationTween() const { return _rotation; }

  protected:
    void init() override;
    void destruct() override;

  private:
    TweenPtr _rotation;
};

using LightFlowerPtr = std::shared_ptr<LightFlower>;

}  // namespace zu
