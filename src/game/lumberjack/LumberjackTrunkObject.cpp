/*
 * Builds one tree segment as a trunk image with two child branch images, at most one of them
 * visible, and lays a short-lived glow over it on request. The constructor settles the segment's
 * record and branch art, which init then turns into placed children measured against the trunk. A
 * flash makes a second segment from the same record and art, so the glow has the shape of what it
 * covers.
 */
#include "game/lumberjack/LumberjackTrunkObject.h"

#include <random>

#include "view/scene/SceneObject.h"

namespace zu {

namespace {

AssetStorePtr assetsOf(const std::shared_ptr<SceneObject>& scene) {
    return scene ? scene->assets() : nullptr;
}

// The branch art is a matter of looks, left to chance unseeded.
const char* randomTwig() {
    static std::mt19937 engine{std::random_device{}()};
    // Both ends of the range are included, so 0 and 1 match the two entries of TWIGS; the bounds
    // must follow the array's size.
    return LumberjackTrunkObject::TWIGS[std::uniform_int_distribution<int>(0, 1)(engine)];
}

}  // namespace

LumberjackTrunkObject::LumberjackTrunkObject(const std::shared_ptr<SceneObject>& scene,
                                             LumberjackTree::Segment segment,
                                             std::string twigTexture)
    : UIImage(assetsOf(scene), ATLAS, TEXTURE),
      _scene(scene),
      _segment(segment),
      _twigTexture(twigTexture.empty() ? randomTwig() : std::move(twigTexture)) {}

void LumberjackTrunkObject::init() {
    UIImage::init();
    setName("LumberjackTrunkObject");
    AssetStorePtr assets = assetsOf(_scene.lock());
    const double trunkWidth = _img->width(), trunkHeight = _img->height();
    _twigLeft = GameObject::create<UIImage>(assets, ATLAS, _twigTexture);
    _twigRight = GameObject::create<UIImage>(assets, ATLAS, _twigTexture);
    const double w = _twigLeft->width(), h = _twigLeft->height();
    // With a branch 40 wide, x is -38, so its last 2 units lie under the trunk's left edge.
    _twigLeft->setPosition(-w + TWIG_OVERLAP, (trunkHeight - h) / 2);
    // The right branch is the left one mirrored.
    _twigRight->setScaleX(-1);
    // The mirrored image extends leftwards from its x: with a trunk of 100 and a branch of 40, x
    // is 138 and the branch covers 98 to 138.
    _twigRight->setPosition(trunkWidth + w - TWIG_OVERLAP, (trunkHeight - h) / 2);
    _twigLeft->setVisible(_segment.branch == LumberjackTree::Side::Left);
    _twigRight->setVisible(_segment.branch == LumberjackTree::Side::Right);
    // Behind the trunk, so the trunk covers the branch's root.
    addChildAt(_twigLeft, 0);
    addChildAt(_twigRight, 0);
}

void LumberjackTrunkObject::flash() {
    auto scene = _scene.lock();
    // The fade's end is what removes the copy, so without an animator none is added.
    if (!scene || !scene->animate) return;
    auto light = GameObject::create<LumberjackTrunkObject>(scene, _segment, _twigTexture);
    light->setBlendMode(BlendMode::Add);
    addChild(light);
    std::weak_ptr<LumberjackTrunkObject> weak = light;
    scene->animate->props(light, {{"alpha", 0}}, FLASH_SECONDS, Animate::DEFAULT_TRANSITION,
                          [weak] {
                              if (auto l = weak.lock()) {
                                  l->removeFromParent();
                                  l->dispose();
                              }
                          });
}

}  // namespace zu
