#pragma once

#include <string>

#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UITable.h"

namespace zu {

// An icon and a caption side by side in one w x h row, the face of many
// buttons: the icon takes the first w * iconRatio, scaled down (never up)
// to fit and placed at the left, vertically centred; the caption is a
// shrink-to-fit label exactly the size of the rest. The cells are
// CELL_MARGIN apart, so the whole is w + CELL_MARGIN wide.
class UIIconLabel : public UIObject {
  public:
    static constexpr double CELL_MARGIN = 2;

    UIIconLabel(AssetStorePtr assets, std::string atlas, std::string icon, double iconRatio,
                double w, double h, std::string text, double size = 45, uint32_t colour = 0xFFFFFF,
                std::string font = "Segoe", bool alignPivot = true);

    void setText(const std::string& text) { _label->setText(text); }
    const TextFieldPtr& textField() const { return _label->textField(); }
    const UITablePtr& table() const { return _table; }
    const UIImagePtr& icon() const { return _icon; }
    const UILabelPtr& label() const { return _label; }

  protected:
    void init() override;

  private:
    AssetStorePtr _assets;
    std::string _atlas, _iconName;
    double _iconRatio, _w, _h;
    std::string _text;
    double _size;
    uint32_t _colour;
    std::string _font;
    bool _alignPivot;
    UITablePtr _table;
    UIImagePtr _icon;
    UILabelPtr _label;
};

using UIIconLabelPtr = std::shared_ptr<UIIconLabel>;

}  // namespace zu
