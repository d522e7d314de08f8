/*
 * Lays out an icon and a label as the two cells of a one-row table, built in init from the values
 * the constructor stored.
 */
#include "view/widgets/UIIconLabel.h"

#include "view/layout/AlignUtils.h"

namespace zu {

UIIconLabel::UIIconLabel(AssetStorePtr assets, std::string atlas, std::string icon,
                         double iconRatio, double w, double h, std::string text, double size,
                         uint32_t colour, std::string font, bool alignPivot)
    : UIObject("UIIconLabel"),
      _assets(std::move(assets)),
      _atlas(std::move(atlas)),
      _iconName(std::move(icon)),
      _iconRatio(iconRatio),
      _w(w),
      _h(h),
      _text(std::move(text)),
      _size(size),
      _colour(colour),
      _font(std::move(font)),
      _alignPivot(alignPivot) {}

void UIIconLabel::init() {
    UIObject::init();
    // With _w = 200 and a ratio of 0.25 the columns are 50 and 150 wide. The ratio must stay
    // between 0 and 1: 1.2 would give the label a width of -40.
    double iconWidth = _w * _iconRatio;
    _table = GameObject::create<UITable>(std::vector<double>{iconWidth, _w - iconWidth});
    _table->cellMargin = CELL_MARGIN;
    _baseContainer->addChild(_table);
    auto row = _table->addRow(_h);
    _icon = GameObject::create<UIImage>(_assets, _atlas, _iconName);
    row->addCell(_icon, AlignUtils::LEFT, AlignUtils::CENTER);
    _label = GameObject::create<UILabel>(_w - iconWidth, _h, _text, _size, _colour, _font,
                                         AlignUtils::CENTER, AlignUtils::CENTER);
    row->addCell(_label, AlignUtils::CENTER, AlignUtils::CENTER);
    // Comes last because the centre depends on the finished row.
    if (_alignPivot) alignPivotCenter();
}

}  // namespace zu
