#pragma once

#include <memory>
#include <string>

#include "model/lumberjack/LumberjackTree.h"
#include "view/widgets/UIImage.h"

namespace zu {

class SceneObject;

// One segment of the lumberjack's tree: the trunk art with a branch at the
// left and one at the right, of which the segment's record shows at most
// one. Which side a branch grows on is the tree's rule (LumberjackTree);
// the segment only draws it.
class LumberjackTrunkObject : public UIImage {
  public:
    static constexpr const char* ATLAS = "game_lumberjack";
    static constexpr const char* TEXTURE = "trunk";
    static constexpr const char* TWIGS[] = {"twig", "twig_2"};
    // A branch overlaps the trunk by this much.
    static constexpr double TWIG_OVERLAP = 2;
    static constexpr double FLASH_SECONDS = 0.3;

    // twigTexture "" picks one of the two branch arts at random.
    LumberjackTrunkObject(const std::shared_ptr<SceneObject>& scene,
                          LumberjackTree::Segment segment, std::string twigTexture = "");

    const LumberjackTree::Segment& segment() const { return _segment; }
    const UIImagePtr& twigLeft() const { return _twigLeft; }
    const UIImagePtr& twigRight() const { return _twigRight; }
    const std::string& twigTexture() const { return _twigTexture; }

    // Lays an additive copy over the segment that fades out on the gameplay
    // clock. The copy is drawn from this segment's record, so it grows no
    // branch of the tree's own.
    void flash();

  protected:
    void init() override;

  private:
    std::weak_ptr<SceneObject> _scene;
    LumberjackTree::Segment _segment;
    std::string _twigTexture;
    UIImagePtr _twigLeft, _twigRight;
};

using LumberjackTrunkObjectPtr = std::shared_ptr<LumberjackTrunkObject>;

}  // namespace zu
