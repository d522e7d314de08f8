#pragma once

#include <string>

#include "base/time/Tweener.h"
#include "platform/display/Image.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIObject.h"

namespace zu {

// One texture of the scene's assets, by atlas and name ("" for a loose
// texture), at (0, 0) in the widget's container.
class UIImage : public UIObject {
  public:
    static constexpr double REVEAL_SECONDS = 1;

    UIImage(AssetStorePtr assets, std::string atlas, std::string texture);

    // The texture of an atlas, or a loose one for atlas ""; throws
    // std::invalid_argument when the assets lack it.
    static TexturePtr lookup(const AssetStore& assets, const std::string& atlas,
                             const std::string& texture);
    // The colour transform that tints white art to r, g, b (0 to 255, more
    // allowed).
    static ColorTransform tintFromWhite(double r, double g, double b);

    const ImagePtr& img() const { return _img; }
    const std::string& textureName() const { return _textureName; }
    const std::string& textureAtlasName() const { return _textureAtlasName; }

    // Tints the image and marks it tinted: from then on the widget's alpha
    // also sets the tint's alpha.
    void setRGBFromWhite(double r, double g, double b);
    bool tinted() const { return _tinted; }
    void setAlpha(double v) override;
    void setTexture(TexturePtr texture);

    // Shows only the bottom share (clamped to 0..1) of the image; animated,
    // the share moves there over REVEAL_SECONDS after the reveals already
    // queued.
    void showPartVertical(double progress, bool animate = false);
    double revealRatio() const { return _animatedRatio; }

    std::string getObjectDetails() override;

    // The image itself, for callers that reach into it.
    ImagePtr _img;

  protected:
    void init() override;
    void destruct() override;

  private:
    void applyRatio(double ratio);

    AssetStorePtr _assets;
    std::string _textureAtlasName, _textureName;
    bool _tinted = false;
    bool _masked = false;
    double _maskWidth = 0, _maskHeight = 0;
    TweenTimelinePtr _reveal;
    double _animatedRatio = 0;
};

using UIImagePtr = std::shared_ptr<UIImage>;

}  // namespace zu
