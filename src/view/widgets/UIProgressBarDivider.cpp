/*
 * Swaps one image between a dark and a lit texture. Both switches do nothing while locked is set,
 * so a caller that wants a marker fixed as lit must light it before locking it.
 */
#include "view/widgets/UIProgressBarDivider.h"

#include "view/widgets/UIImage.h"
#include "view/widgets/UISounds.h"

namespace zu {

UIProgressBarDivider::UIProgressBarDivider(AssetStorePtr assets, std::string atlas,
                                           std::string unlitTexture, std::string litTexture,
                                           double percent)
    : UIObject("UIProgressBarDivider"),
      _assets(std::move(assets)),
      _atlas(std::move(atlas)),
      _unlitTexture(std::move(unlitTexture)),
      _litTexture(std::move(litTexture)),
      _percent(percent) {}

void UIProgressBarDivider::init() {
    UIObject::init();
    _image = Image::create(UIImage::lookup(*_assets, _atlas, _unlitTexture));
    _baseContainer->addChild(_image);
    alignPivotCenter();
    // Added in init, so a later setY replaces the drop; the progress bar sets only x.
    setY(y() + DROP);
}

void UIProgressBarDivider::showTexture(const std::string& name) {
    if (auto texture = _assets->getTexture(name)) _image->setTexture(texture);
}

void UIProgressBarDivider::light() {
    if (locked) return;
    showTexture(_litTexture);
    // Sounds only on the change from dark to lit; repeated calls are silent until unlight() resets
    // the flag.
    if (!_lit) UISounds::play(LIT_SOUND);
    _lit = true;
}

void UIProgressBarDivider::unlight() {
    if (locked) return;
    showTexture(_unlitTexture);
    _lit = false;
}

}  // namespace zu
