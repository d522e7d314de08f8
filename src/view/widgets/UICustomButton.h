#pragma once

#include <string>

#include "view/widgets/UIButtonBase.h"
#include "view/widgets/UILabel.h"

namespace zu {

// A push button whose face is any widget (an image, an icon label), centred
// on its background texture. Unlike UIButton it taps the moment the finger
// lifts and is back at its resting scale at once.
class UICustomButton : public UIButtonBase {
  public:
    UICustomButton(AssetStorePtr assets, std::string atlas, std::string defaultTexture,
                   std::string pressedTexture, UIObjectPtr content = nullptr);

    const ImagePtr& backgroundImage() const { return _background; }
    const UIObjectPtr& content() const { return _content; }
    void setRGBFromWhite(double r, double g, double b);

    void setDepressed() override;

    // Always null: the face is the content.
    UILabelPtr label;

  protected:
    void init() override;
    void release() override;
    Image& background() override { return *_background; }

  private:
    UIObjectPtr _content;
    ImagePtr _background;
};

using UICustomButtonPtr = std::shared_ptr<UICustomButton>;

}  // namespace zu
