#pragma once

#include <memory>
#include <string>

#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

// A picture with a label under it that rises and fades from where a bonus
// was won, then goes.
class FlyingBonusObject : public UIObject {
  public:
    static constexpr const char* NAME = "flyingBonusObject";
    static constexpr double TEXT_SIZE = 70;
    static constexpr double RISE = 200;
    static constexpr double FLY_SECONDS = 3;

    FlyingBonusObject(const std::shared_ptr<SceneObject>& scene, UIObjectPtr image,
                      std::string text);

    void fly();

  protected:
    void init() override;

  private:
    std::weak_ptr<SceneObject> _scene;
    UIObjectPtr _image;
    std::string _text;
    UILabelPtr _label;
};

}  // namespace zu
