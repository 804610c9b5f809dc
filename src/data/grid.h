#pragma once
// The table behind every grid of the main window: texts by (column, row), pictures, check boxes,
// hidden columns, a spin-editor column, sorting and the loading of delimiter-separated files.
// The Qt view draws it and forwards the user's actions; every rule lives here. Cell texts are 8-bit
// Windows-1252 text, like the simulator's records and the files the grids load and save.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// Raised by the reading of numbers and by LoadFromCSV.
class GridError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Grid {
public:
    enum class SortDirection { Ascending, Descending };
    enum class SortKind { Text, TextNoCase, Number };  // Number: compared as Floats

    Grid(int colCount = 5, int rowCount = 5);

    // ----- Size and selection
    int RowCount() const { return static_cast<int>(cells_.size()); }
    int ColCount() const { return colCount_; }
    void setRowCount(int n);  // new rows are empty
    void setColCount(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    int Row() const { return row_; }
    int Col() const { return col_; }
    // Moves the selection, clamped into the grid. Does not raise cellChanging: that is the view's
    // job for user moves (see selectCell).
    void setRow(int r);
    void setCol(int c);
    // A user move: raises cellChanging, moves only when allowed. Returns whether it moved.
    bool selectCell(int col, int row);
    bool RowSelect = false;  // whole-row selection in the view

    // ----- Cells (out-of-range reads give empty text; writes grow nothing and are ignored)
    const std::string& Cells(int col, int row) const;
    void setCells(int col, int row, std::string text);
    int Ints(int col, int row) const;   // throws GridError "Cell does not contain integer value"
    void setInts(int col, int row, long long value);
    double Floats(int col, int row) const;    // throws GridError "Cell does not contain a float value"
    void setFloats(int col, int row, double value);
    // The reading rule of Floats over any text; thousandSep '\0' takes thousandSeparatorFor(decSep).
    static double cellFloat(std::string_view text, char decSep, char thousandSep = '\0');
    // "," beside the decimal point "."; beside ",", where "." is a point too, the no-break space
    // (Windows-1252 0xA0) that groups the thousands there.
    static char thousandSeparatorFor(char decSep) { return decSep == '.' ? ',' : '\xA0'; }
    // The float format: decimals after the separator; the separator is also the one Floats accepts
    // beside ".".
    int FloatDecimals = 2;
    char DecimalSeparator = '.';
    char ThousandSeparator = '\0';  // '\0': the one that goes with DecimalSeparator

    // ----- Rows
    void InsertRows(int index, int count);  // empty rows before index (index == RowCount appends)
    void RemoveRows(int index, int count);
    void AddRow();
    void SwapRows(int a, int b);
    void MoveRow(int from, int to);
    void ClearRows(int index, int count);           // every cell of the rows
    void ClearNormalRows(int index, int count);     // the non-fixed cells of the rows
    void ClearNormalCells();                        // every cell outside fixed rows and columns
    void Clear();                                   // every cell of the grid

    // ----- Columns: hiding keeps the cells and their indices
    void HideColumn(int col);
    void HideColumns(int from, int to);
    void UnHideColumn(int col);
    void UnHideColumnsAll();
    bool IsHiddenColumn(int col) const;
    int ColWidths(int col) const;
    void setColWidths(int col, int width);
    const std::string& ColumnCaption(int col) const;  // row 0's text where there is a fixed row
    void setColumnCaption(int col, std::string caption);
    int DefaultColWidth = 64;

    // ----- Pictures, check boxes, spin editor
    static constexpr int NoPicture = -1;
    void AddImageIdx(int col, int row, int imageIndex);  // centred picture of the image list
    void RemoveImageIdx(int col, int row);
    int ImageIdx(int col, int row) const;  // NoPicture when none
    void AddCheckBox(int col, int row, bool state);
    void RemoveCheckBox(int col, int row);
    bool HasCheckBox(int col, int row) const;
    bool GetCheckBoxState(int col, int row) const;
    void SetCheckBoxState(int col, int row, bool state);  // no-op without a check box
    struct SpinEditor {
        int col = -1;  // -1: none
        int min = 0, max = 100, step = 1;
    };
    void setSpinColumn(int col, int min, int max, int step);
    const SpinEditor& spinEditor() const { return spin_; }
    // An arrow click on the spin editor of (col, row): new value = cell value + step * direction,
    // clamped; the cell takes it and the spin event fires. Returns the new value.
    int spinClick(int col, int row, int direction);
    bool Editable = false;  // cell texts editable in the view (plain columns)

    // ----- Sorting: the non-fixed rows by SortColumn
    int SortColumn = 0;
    SortDirection SortDir = SortDirection::Ascending;
    SortKind SortType = SortKind::Text;
    void Sort();
    void SortByColumn(int col);

    // ----- Delimiter-separated files
    char Delimiter = '\0';  // none: chosen from the file for each load
    // Fields in double quotes ("" inside standing for one); without it a quote is text like any other.
    bool Quoting = true;
    // A load whose grid would hold more cells (RowCount x ColCount) raises the load error and
    // changes nothing: such a file is no table of the program's.
    static constexpr long long MaxLoadCells = 1 << 22;
    void LoadFromCSV(const std::string& fileName);
    // The same rules over text in memory; name is the file named by the load error.
    void loadFromText(std::string_view text, const std::string& name = {});
    // The delimiter a load of `text` would use when the grid has none ('\0' when no candidate).
    static char chooseDelimiter(std::string_view line1, std::string_view line2);
    // Lines written with the grid's Delimiter, fields quoted (with Quoting) when they hold it or a quote.
    std::string saveToText(std::string_view lineEnd = "\r\n") const;

    // ----- Events (set by the window)
    std::function<void(int col, int row)> onClickCell;
    std::function<void(int newCol, int newRow, bool& allow)> onCellChanging;
    std::function<void(int col, int row)> onEditDone;
    std::function<void(int col, int row, int value)> onSpin;
    // The view's edit of a cell's text: stores it and raises editDone.
    void editCell(int col, int row, std::string text);
    void clickCell(int col, int row);

    // ----- Change notification for the view: whole reset (structure) or a cell range
    struct Observer {
        std::function<void()> reset;                          // rows/cols/captions/hidden changed
        std::function<void(int c0, int r0, int c1, int r1)> cells;  // texts or decorations changed
        std::function<void()> selection;
    };
    void setObserver(Observer o) { observer_ = std::move(o); }
    // Many changes in one: notifications are held and one reset is sent at the end.
    class Batch {
    public:
        explicit Batch(Grid& g) : g_(g) { ++g_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    private:
        Grid& g_;
    };

private:
    struct Cell {
        std::string text;
        int image = NoPicture;
        signed char check = -1;  // -1 none, 0 off, 1 on
    };
    // A row holds its cells up to the last one written; the cells after it read as empty, so a
    // wide line does not give every row its width in memory.
    using RowData = std::vector<Cell>;

    bool inRange(int col, int row) const;
    const Cell* find(int col, int row) const;  // nullptr when out of range or not held
    Cell& cell(int col, int row);              // in range; grows the row to hold it
    void notifyReset();
    void notifyCells(int c0, int r0, int c1, int r1);
    void notifySelection();
    void clampSelection();
    void setColumnsFromRow(std::size_t fields);

    int colCount_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 0, col_ = 0;
    std::vector<RowData> cells_;
    std::vector<bool> hidden_;
    std::vector<int> widths_;
    SpinEditor spin_;
    Observer observer_;
    int batchDepth_ = 0;
    bool pendingReset_ = false;
};

// A table's set-up as one description: its size, its fixed rows and columns, the editing rules,
// and per column a caption (row 0's text where there is a fixed row) and a width (0: left as it is).
struct GridColumn {
    const char* caption = "";
    int width = 0;
};
struct GridShape {
    int cols = 0, rows = 2, fixedRows = 1, fixedCols = 0;
    bool editable = false, rowSelect = false;
    int floatDecimals = 2;
    std::span<const GridColumn> columns;  // none, or the first columns in order
};
// The shape in one change: the view is told once.
void applyShape(Grid& g, const GridShape& shape);

}  // namespace zephal
