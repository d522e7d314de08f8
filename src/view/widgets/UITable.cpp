/*
 * Lays out widgets as they are added: the table puts rows at a running offset, a row does the same
 * with its cells, and a cell scales and aligns its content within its own size. Parents hold
 * children by shared pointers and children point back weakly, so each lookup of a parent may give
 * null. Row and cell offsets are not worked out again, so column widths and cellMargin must be set
 * before adding.
 */
#include "view/widgets/UITable.h"

#include <algorithm>
#include <stdexcept>

#include "view/layout/AlignUtils.h"

namespace zu {

UITable::UITable(std::vector<double> columnsWidth, bool debug)
    : UIObject("UITable"), columnsWidth(std::move(columnsWidth)), debug(debug) {}

std::shared_ptr<UITableRow> UITable::addRow(double height) {
    auto row = GameObject::create<UITableRow>(sharedAs<UITable>(), height);
    rows.push_back(row);
    row->setY(nextRowY);
    addChild(row);
    // With a margin of 2, rows of heights 40 and 60 lie at 0 and 42, and a third would lie at 104.
    nextRowY += height + cellMargin;
    return row;
}

UITableRow::UITableRow(const std::shared_ptr<UITable>& table, double height)
    : UIObject("UITableRow"), rowHeight(height), _table(table) {}

std::shared_ptr<UITableCell> UITableRow::addCell(UIObjectPtr content, const std::string& hAlign,
                                                 const std::string& vAlign, uint32_t debugColour) {
    auto owner = table();
    // A row whose table is gone throws the same error as a full one. The test precedes any change,
    // so a throw leaves the row as it was.
    if (!owner || cells.size() >= owner->columnsWidth.size())
        throw std::length_error(TOO_MANY_CELLS);
    double width = owner->columnsWidth[cells.size()];
    auto cell = GameObject::create<UITableCell>(sharedAs<UITableRow>(), hAlign, vAlign, width, 0,
                                                debugColour);
    cells.push_back(cell);
    cell->setX(nextCellX);
    addChild(cell);
    nextCellX += width + owner->cellMargin;
    if (content) cell->addContent(content);
    return cell;
}

UITableCell::UITableCell(const std::shared_ptr<UITableRow>& row, std::string hAlign,
                         std::string vAlign, double width, double inset, uint32_t debugColour)
    : UIObject("UITableCell"),
      cellWidth(width),
      inset(inset),
      _row(row),
      _hAlign(std::move(hAlign)),
      _vAlign(std::move(vAlign)),
      _debugColour(debugColour) {}

void UITableCell::init() {
    UIObject::init();
    auto owner = row();
    auto table = owner ? owner->table() : nullptr;
    _background = Quad::create(cellWidth, owner ? owner->rowHeight : 0, _debugColour);
    _background->setAlpha(table && table->debug ? 1 : 0);
    _baseContainer->addChild(_background);
    // Content has its own container, so scaling it to fit leaves the background alone.
    _contentContainer = GameObject::create<UIObject>("UITableCell contentContainer");
    _baseContainer->addChild(_contentContainer);
}

void UITableCell::addContent(const UIObjectPtr& ui) {
    _contentContainer->addChild(ui);
    alignContent();
}

namespace {

// Where content of size `size` (its bounds starting at `from`) goes in a
// span 0..span by an alignment.
double placeIn(double span, double from, double size, const std::string& alignment,
               const char* start, const char* end) {
    // For a span of 100 and content of size 40 starting at 5, the start gives -5, the end 55 and
    // the centre 25. An alignment that matches neither name centres.
    if (alignment == start) return -from;
    if (alignment == end) return span - (from + size);
    return (span - size) / 2 - from;
}

}  // namespace

void UITableCell::alignContent() {
    auto owner = row();
    double height = owner ? owner->rowHeight : 0;
    // Undoes the previous fit first; content without a size then stays at scale 1 and position 0,
    // and the divisions below never meet a zero.
    _contentContainer->setScale(1);
    _contentContainer->setPosition(0, 0);
    Rectangle b = _contentContainer->getVisibleBounds(_contentContainer.get());
    if (b.width <= 0 || b.height <= 0) return;
    // Content of 200 by 80 in a 100 by 50 cell gets min(1, 0.5, 0.625) = 0.5 and becomes 100 by
    // 40.
    double f = std::min({1.0, cellWidth / b.width, height / b.height});
    _contentContainer->setScale(f);
    _contentContainer->setPosition(
        placeIn(cellWidth, b.x * f, b.width * f, _hAlign, AlignUtils::LEFT, AlignUtils::RIGHT),
        placeIn(height, b.y * f, b.height * f, _vAlign, AlignUtils::TOP, AlignUtils::BOTTOM));
}

void UITableCell::removeContent() {
    // The container's own inner container and snapshot stay, so content
    // added later lies where it always did.
    auto children = _contentContainer->children();
    // Runs over a copy, since removeChild changes the container's own list.
    for (auto& child : children)
        if (child != _contentContainer->baseContainer() && child != _contentContainer->batch())
            _contentContainer->removeChild(child.get(), true);
}

}  // namespace zu
