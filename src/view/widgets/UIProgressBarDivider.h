#pragma once

#include <string>

#include "platform/display/Image.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIObject.h"

namespace zu {

// A star marker that a progress bar carries at a percentage: dark until the
// bar reaches it, lit (with a chime the first time) once it has. A locked
// marker keeps the state it has.
class UIProgressBarDivider : public UIObject {
  public:
    static constexpr const char* LIT_SOUND = "star";
    // The star hangs below the bar's top edge.
    static constexpr double DROP = 25;

    UIProgressBarDivider(AssetStorePtr assets, std::string atlas, std::string unlitTexture,
                         std::string litTexture, double percent);

    double percent() const { return _percent; }
    bool lit() const { return _lit; }
    const ImagePtr& image() const { return _image; }

    void light();
    void unlight();

    bool locked = false;

  protected:
    void init() override;

  private:
    void showTexture(const std::string& name);

    AssetStorePtr _assets;
    std::string _atlas, _unlitTexture, _litTexture;
    double _percent;
    bool _lit = false;
    ImagePtr _image;
};

using UIProgressBarDividerPtr = std::shared_ptr<UIProgressBarDivider>;

}  // namespace zu
