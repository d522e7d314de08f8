#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "view/widgets/UIObject.h"

namespace zu {

class UITableRow;
class UITableCell;

// Widgets in rows of fixed column widths, rows stacked from the top. Row r
// lies at the heights of the rows before it plus r times cellMargin, cell c
// of a row at the widths of the columns before it plus c times cellMargin.
// A table is as large as its rows and cells measure.
//
// To empty a table, callers take each row off the display and out of
// `rows` and set nextRowY back to 0.
class UITable : public UIObject {
  public:
    explicit UITable(std::vector<double> columnsWidth, bool debug = false);

    std::shared_ptr<UITableRow> addRow(double height);

    std::vector<double> columnsWidth;
    double nextRowY = 0;
    // The gap between rows and between cells.
    double cellMargin = 0;
    // Cell backgrounds visible, in their debug colours.
    bool debug;
    std::vector<std::shared_ptr<UITableRow>> rows;
};

class UITableRow : public UIObject {
  public:
    static constexpr uint32_t DEBUG_RED = 0xFF0000;
    static constexpr const char* TOO_MANY_CELLS =
        "Unexpected number of row cells for your table(too many), define additional column "
        "widths in table constructor call";

    UITableRow(const std::shared_ptr<UITable>& table, double height);

    // A cell as wide as the next column, holding content when given. Throws
    // std::length_error TOO_MANY_CELLS when every column has its cell; the
    // cells made before stay.
    std::shared_ptr<UITableCell> addCell(UIObjectPtr content = nullptr,
                                         const std::string& hAlign = "center",
                                         const std::string& vAlign = "center",
                                         uint32_t debugColour = DEBUG_RED);

    std::shared_ptr<UITable> table() const { return _table.lock(); }
    double rowHeight;
    double nextCellX = 0;
    std::vector<std::shared_ptr<UITableCell>> cells;

  private:
    std::weak_ptr<UITable> _table;  // the table holds its rows
};

class UITableCell : public UIObject {
  public:
    UITableCell(const std::shared_ptr<UITableRow>& row, std::string hAlign = "center",
                std::string vAlign = "center", double width = 0, double inset = 0,
                uint32_t debugColour = UITableRow::DEBUG_RED);

    // Puts the widget in the cell and lays the cell's content out again.
    void addContent(const UIObjectPtr& ui);
    // Scales the content down (never up) to fit the cell, keeping its
    // aspect, and places it by the cell's alignments.
    void alignContent();
    // Takes every widget out of the cell and disposes it.
    void removeContent();

    std::shared_ptr<UITableRow> row() const { return _row.lock(); }
    const UIObjectPtr& contentContainer() const { return _contentContainer; }
    const QuadPtr& background() const { return _background; }
    double cellWidth;
    double inset;  // kept for callers; it moves nothing

  protected:
    void init() override;

  private:
    std::weak_ptr<UITableRow> _row;
    std::string _hAlign, _vAlign;
    uint32_t _debugColour;
    QuadPtr _background;
    UIObjectPtr _contentContainer;
};

using UITablePtr = std::shared_ptr<UITable>;
using UITableRowPtr = std::shared_ptr<UITableRow>;
using UITableCellPtr = std::shared_ptr<UITableCell>;

}  // namespace zu
