#pragma once

#include <memory>
#include <string>

#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

namespace tower {

// The tower's rating toast: a text (and an optional image) that rises and
// fades on the scene's particles clock, so a popup does not hold it, and
// then removes itself.
class FlyingBonusObject : public UIObject {
  public:
    static constexpr const char* NAME = "flyingBonusObject";
    static constexpr double TEXT_SIZE = 70;

    // image may be null: the toast is then the text alone.
    FlyingBonusObject(const std::shared_ptr<SceneObject>& scene, UIImagePtr image,
                      std::string text);

    void fly();

    const UILabelPtr& label() const { return _label; }

  protected:
    void init() override;

  private:
    std::weak_ptr<SceneObject> _scene;
    UIImagePtr _image;
    std::string _text;
    UILabelPtr _label;
};

using FlyingBonusObjectPtr = std::shared_ptr<FlyingBonusObject>;

}  // namespace tower
}  // namespace zu
