#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "platform/display/Quad.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UITable.h"

namespace zu {

// A drop-down list of texts: a white box with a rim and a caret, showing the
// chosen item, and below
// it a list that a touch on the box opens and closes. A touch on an item
// (when the finger goes down, not when it lifts) closes the list, shows the
// item and calls onChanged with its text, also for the item already shown.
class UISelectBox : public UIObject {
  public:
    using OnChanged = std::function<void(const std::string& text)>;
    static constexpr const char* ROW_PREFIX = "row_";
    static constexpr uint32_t ROW_COLOUR = 4997961;
    static constexpr double ROW_GAP = 2;

    // items: records with a `text`.
    UISelectBox(std::vector<RecordPtr> items, double w, double h, double size = 45,
                uint32_t colour = 0xFFFFFF, std::string font = "Segoe",
                OnChanged onChanged = nullptr);

    const UILabelPtr& mainLabel() const { return _mainLabel; }
    const UITablePtr& list() const { return _list; }
    const QuadPtr& box() const { return _box; }
    // Points down while the list is closed, up while it is open.
    const GameObjectPtr& caret() const { return _caret; }

  protected:
    void init() override;

  private:
    void choose(const std::string& rowName);
    void showCaret();
    static std::string textOf(const RecordPtr& item);

    std::vector<RecordPtr> _items;
    double _w, _h, _size;
    uint32_t _colour;
    std::string _font;
    OnChanged _onChanged;
    QuadPtr _box;
    UILabelPtr _mainLabel;
    UITablePtr _list;
    GameObjectPtr _caret;
};

}  // namespace zu
