#include "data/file_read.h"
#include "data/grid.h"

#include "data/ascii.h"
#include "data/num_text.h"

#include <algorithm>

namespace zephal {

namespace {

// Returned by reference for cells that hold nothing, so it has to outlive the call; a local string
// would leave a dangling reference.
const std::string kEmpty;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Fields of one line; with quoting, a field may be quoted, "" inside quotes standing for one quote.
std::vector<std::string> splitFields(std::string_view line, char delim, bool quoting) {
    std::vector<std::string> fields;
    if (delim == '\0') {
        fields.emplace_back(line);
        return fields;
    }
    std::string field;
    std::size_t i = 0;
    while (true) {
        field.clear();
        if (quoting && i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Text after the closing quote up to the delimiter belongs to the field.
            while (i < line.size() && line[i] != delim) field += line[i++];
        } else {
            while (i < line.size() && line[i] != delim) field += line[i++];
        }
        fields.push_back(field);
        if (i >= line.size()) break;
        ++i;  // the delimiter
    }
    return fields;
}

// Counts the runs of c that are exactly one long: for a comma, "a,,b,c" gives 1, as the doubled
// comma is skipped whole.
int singleCount(std::string_view line, char c) {
    int n = 0;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] != c) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] == c) ++j;
        if (j - i == 1) ++n;
        i = j;
    }
    return n;
}

int plainCount(std::string_view line, char c) {
    return static_cast<int>(std::count(line.begin(), line.end(), c));
}

}  // namespace

Grid::Grid(int colCount, int rowCount) {
    setColCount(colCount);
    setRowCount(rowCount);
    // The selection starts on the first row below the fixed ones, or on the last row when there
    // are too few: with one fixed row, 5 rows select row 1 and a single row selects row 0.
    row_ = std::min(fixedRows_, std::max(0, RowCount() - 1));
}

Grid::Batch::~Batch() {
    // Only the outermost batch reports. The depth drops first, since notifyReset would otherwise
    // set the pending flag again instead of calling the observer.
    if (--g_.batchDepth_ == 0 && g_.pendingReset_) {
        g_.pendingReset_ = false;
        g_.notifyReset();
    }
}

// ----- Notifications

void Grid::notifyReset() {
    if (batchDepth_ > 0) {
        pendingReset_ = true;
        return;
    }
    if (observer_.reset) observer_.reset();
}

void Grid::notifyCells(int c0, int r0, int c1, int r1) {
    if (batchDepth_ > 0) {
        pendingReset_ = true;
        return;
    }
    if (observer_.cells) observer_.cells(c0, r0, c1, r1);
}

void Grid::notifySelection() {
    if (batchDepth_ > 0) {
        pendingReset_ = true;
        return;
    }
    if (observer_.selection) observer_.selection();
}

// ----- Size and selection

void Grid::setRowCount(int n) {
    n = std::max(n, 0);
    cells_.resize(static_cast<std::size_t>(n));
    clampSelection();
    notifyReset();
}

void Grid::setColCount(int n) {
    n = std::max(n, 0);
    colCount_ = n;
    // Rows are cut but not widened, because a short row already reads as empty up to the column
    // count. Columns cut off here are lost: widening again brings them back empty, shown and at
    // default width.
    for (auto& r : cells_)
        if (r.size() > static_cast<std::size_t>(n)) r.resize(static_cast<std::size_t>(n));
    hidden_.resize(static_cast<std::size_t>(n), false);
    widths_.resize(static_cast<std::size_t>(n), -1);
    if (spin_.col >= n) spin_.col = -1;
    clampSelection();
    notifyReset();
}

void Grid::setFixedRows(int n) {
    fixedRows_ = std::max(n, 0);
    notifyReset();
}

void Grid::setFixedCols(int n) {
    fixedCols_ = std::max(n, 0);
    notifyReset();
}

void Grid::clampSelection() {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. An empty grid thus reports row 0 and column 0 although neither exists.
    row_ = std::clamp(row_, 0, std::max(0, RowCount() - 1));
    col_ = std::clamp(col_, 0, std::max(0, colCount_ - 1));
}

void Grid::setRow(int r) {
    row_ = r;
    clampSelection();
    notifySelection();
}

void Grid::setCol(int c) {
    col_ = c;
    clampSelection();
    notifySelection();
}

bool Grid::selectCell(int col, int row) {
    if (!inRange(col, row)) return false;
    bool allow = true;
    // The handler runs before the move, so Row and Col still give the old cell while it decides.
    // Without a handler the move is allowed.
    if (onCellChanging) onCellChanging(col, row, allow);
    if (!allow) return false;
    col_ = col;
    row_ = row;
    notifySelection();
    return true;
}

// ----- Cells

bool Grid::inRange(int col, int row) const {
    return col >= 0 && row >= 0 && col < colCount_ && row < RowCount();
}

const Grid::Cell* Grid::find(int col, int row) const {
    if (!inRange(col, row)) return nullptr;
    const RowData& r = cells_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < r.size() ? &r[static_cast<std::size_t>(col)] : nullptr;
}

// The caller must have checked the range, as nothing here does. The reference holds only until the
// row grows again or rows are added or removed.
Grid::Cell& Grid::cell(int col, int row) {
    RowData& r = cells_[static_cast<std::size_t>(row)];
    if (r.size() <= static_cast<std::size_t>(col)) {
        // A row written cell by cell (a result row) takes its width in one allocation.
        if (r.capacity() < static_cast<std::size_t>(colCount_)) r.reserve(static_cast<std::size_t>(colCount_));
        r.resize(static_cast<std::size_t>(col) + 1);
    }
    return r[static_cast<std::size_t>(col)];
}

const std::string& Grid::Cells(int col, int row) const {
    const Cell* c = find(col, row);
    return c ? c->text : kEmpty;
}

void Grid::setCells(int col, int row, std::string text) {
    if (!inRange(col, row)) return;
    // Empty text for a cell not held is not stored, so clearing cells does not lengthen rows; a
    // held cell is overwritten.
    if (!text.empty() || find(col, row)) cell(col, row).text = std::move(text);
    notifyCells(col, row, col, row);
}

int Grid::Ints(int col, int row) const {
    const std::string& t = Cells(col, row);
    if (t.empty() || t == "-") return 0;
    auto v = parseInt(t);
    if (!v) throw GridError("Cell does not contain integer value");
    return *v;
}

void Grid::setInts(int col, int row, long long value) { setCells(col, row, intText(value)); }

// Copies the number into num in plain form, with '.' as the point and no thousands separators,
// then parses that. With '.' as decSep, "$-1,234.5 kt" becomes "1234.5" and gives -1234.5. With
// ',' as decSep both '.' and ',' are points, so "1.234,5" has two and throws.
double Grid::cellFloat(std::string_view t, char decSep, char thousandSep) {
    if (thousandSep == '\0') thousandSep = thousandSeparatorFor(decSep);
    auto isPoint = [&](char c) { return c == '.' || c == decSep; };
    auto isThousand = [&](char c) { return c == thousandSep && !isPoint(c); };
    std::size_t i = 0;
    bool negative = false;
    // Leading characters that cannot begin a number; a "-" among them negates.
    while (i < t.size() && !isDigit(t[i]) && !isPoint(t[i])) {
        if (t[i] == '-') negative = true;
        ++i;
    }
    std::string num;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (isDigit(c)) {
            num += c;
            digits = true;
        } else if (isThousand(c)) {
            continue;
        } else if (isPoint(c)) {
            if (point) throw GridError("Cell does not contain a float value");
            point = true;
            num += '.';
        } else if ((c == 'e' || c == 'E') && digits) {
            // An exponent only when digits follow it; otherwise the number stops here.
            std::size_t j = i + 1;
            if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
            // "12e" and "12e+" stop before the e and read as 12, while "12e+3" keeps its exponent.
            if (j < t.size() && isDigit(t[j])) {
                num += 'e';
                num.append(t.substr(i + 1, j - i - 1));
                for (i = j; i < t.size() && isDigit(t[i]); ++i) num += t[i];
            }
            break;
        } else {
            break;
        }
    }
    // Text without digits is 0 and not an error, which covers empty cells and plain words.
    if (!digits) return 0.0;
    auto v = parseFloat(num, '.');
    if (!v) throw GridError("Cell does not contain a float value");
    return negative ? -*v : *v;
}

double Grid::Floats(int col, int row) const { return cellFloat(Cells(col, row), DecimalSeparator, ThousandSeparator); }

void Grid::setFloats(int col, int row, double value) {
    setCells(col, row, fixedText(value, FloatDecimals, DecimalSeparator));
}

// ----- Rows

void Grid::InsertRows(int index, int count) {
    if (count <= 0) return;
    // An index outside the grid is moved to the nearest end here, while RemoveRows ignores it. The
    // selection keeps its row number, so it can end up on different content.
    index = std::clamp(index, 0, RowCount());
    cells_.insert(cells_.begin() + index, static_cast<std::size_t>(count), RowData());
    notifyReset();
}

void Grid::RemoveRows(int index, int count) {
    if (index < 0 || index >= RowCount() || count <= 0) return;
    int end = std::min(RowCount(), index + count);
    cells_.erase(cells_.begin() + index, cells_.begin() + end);
    clampSelection();
    notifyReset();
}

void Grid::AddRow() { InsertRows(RowCount(), 1); }

void Grid::SwapRows(int a, int b) {
    if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount() || a == b) return;
    std::swap(cells_[static_cast<std::size_t>(a)], cells_[static_cast<std::size_t>(b)]);
    notifyCells(0, std::min(a, b), colCount_ - 1, std::max(a, b));
}

void Grid::MoveRow(int from, int to) {
    if (from < 0 || to < 0 || from >= RowCount() || to >= RowCount() || from == to) return;
    // The rows in between shift by one to close the gap. Moving 1 to 3 turns A B C D into A C D B;
    // moving 3 to 1 gives A D B C.
    auto first = cells_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    notifyCells(0, std::min(from, to), colCount_ - 1, std::max(from, to));
}

void Grid::ClearRows(int index, int count) {
    int end = std::min(RowCount(), index + count);
    // Swapping with an empty row releases the cells' memory and drops pictures and check boxes
    // along with the texts; the number of rows stays.
    for (int r = std::max(0, index); r < end; ++r) RowData().swap(cells_[static_cast<std::size_t>(r)]);
    if (end > index) notifyCells(0, index, colCount_ - 1, end - 1);
}

void Grid::ClearNormalRows(int index, int count) {
    int end = std::min(RowCount(), index + count);
    for (int r = std::max(index, fixedRows_); r < end; ++r) {
        auto& row = cells_[static_cast<std::size_t>(r)];
        // Cutting the row at the fixed columns empties everything to their right, and a row
        // already that short needs nothing. Fixed rows are skipped by the loop's start.
        if (row.size() > static_cast<std::size_t>(fixedCols_)) row.resize(static_cast<std::size_t>(fixedCols_));
    }
    if (end > index) notifyCells(0, index, colCount_ - 1, end - 1);
}

void Grid::ClearNormalCells() { ClearNormalRows(fixedRows_, RowCount() - fixedRows_); }

void Grid::Clear() { ClearRows(0, RowCount()); }

// ----- Columns

void Grid::HideColumn(int col) { HideColumns(col, col); }

void Grid::HideColumns(int from, int to) {
    for (int c = std::max(0, from); c <= to && c < colCount_; ++c) hidden_[static_cast<std::size_t>(c)] = true;
    notifyReset();
}

void Grid::UnHideColumn(int col) {
    if (col < 0 || col >= colCount_) return;
    hidden_[static_cast<std::size_t>(col)] = false;
    notifyReset();
}

void Grid::UnHideColumnsAll() {
    std::fill(hidden_.begin(), hidden_.end(), false);
    notifyReset();
}

bool Grid::IsHiddenColumn(int col) const {
    return col >= 0 && col < colCount_ && hidden_[static_cast<std::size_t>(col)];
}

int Grid::ColWidths(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    int w = widths_[static_cast<std::size_t>(col)];
    // A negative entry means no width was set, so such columns follow later changes of
    // DefaultColWidth; a width of 0 is a real one.
    return w < 0 ? DefaultColWidth : w;
}

void Grid::setColWidths(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    widths_[static_cast<std::size_t>(col)] = std::max(0, width);
    notifyReset();
}

const std::string& Grid::ColumnCaption(int col) const { return fixedRows_ > 0 ? Cells(col, 0) : kEmpty; }

void Grid::setColumnCaption(int col, std::string caption) {
    if (fixedRows_ > 0) setCells(col, 0, std::move(caption));
}

// ----- Pictures, check boxes, spin editor

void Grid::AddImageIdx(int col, int row, int imageIndex) {
    if (!inRange(col, row)) return;
    if (imageIndex != NoPicture || find(col, row)) cell(col, row).image = imageIndex;
    notifyCells(col, row, col, row);
}

void Grid::RemoveImageIdx(int col, int row) { AddImageIdx(col, row, NoPicture); }

int Grid::ImageIdx(int col, int row) const {
    const Cell* c = find(col, row);
    return c ? c->image : NoPicture;
}

void Grid::AddCheckBox(int col, int row, bool state) {
    if (!inRange(col, row)) return;
    cell(col, row).check = state ? 1 : 0;
    notifyCells(col, row, col, row);
}

void Grid::RemoveCheckBox(int col, int row) {
    if (!inRange(col, row)) return;
    if (find(col, row)) cell(col, row).check = -1;
    notifyCells(col, row, col, row);
}

bool Grid::HasCheckBox(int col, int row) const {
    const Cell* c = find(col, row);
    return c && c->check >= 0;
}

bool Grid::GetCheckBoxState(int col, int row) const {
    const Cell* c = find(col, row);
    return c && c->check == 1;
}

void Grid::SetCheckBoxState(int col, int row, bool state) {
    if (HasCheckBox(col, row)) AddCheckBox(col, row, state);
}

void Grid::setSpinColumn(int col, int min, int max, int step) {
    spin_ = SpinEditor{col, min, max, step};
    notifyReset();
}

int Grid::spinClick(int col, int row, int direction) {
    int current = 0;
    try {
        current = Ints(col, row);
    } catch (const GridError&) {
        // Text that is no integer starts from the minimum, whereas an empty cell starts from 0
        // through Ints.
        current = spin_.min;
    }
    // Computed in long long so that the sum cannot overflow before it is clamped. With 98 in the
    // cell, step 5 and maximum 100, a click up gives 103 and stores 100. Direction counts by its
    // sign only, and 0 goes up.
    long long next = static_cast<long long>(current) + static_cast<long long>(spin_.step) * (direction < 0 ? -1 : 1);
    int value = static_cast<int>(std::clamp<long long>(next, spin_.min, spin_.max));
    setInts(col, row, value);
    if (onSpin) onSpin(col, row, value);
    return value;
}

void Grid::editCell(int col, int row, std::string text) {
    setCells(col, row, std::move(text));
    if (onEditDone) onEditDone(col, row);
}

void Grid::clickCell(int col, int row) {
    if (onClickCell) onClickCell(col, row);
}

// ----- Sorting

void Grid::SortByColumn(int col) {
    SortColumn = col;
    Sort();
}

void Grid::Sort() {
    // With at most one row below the fixed ones there is nothing to order. The test also keeps the
    // start iterator below within the rows.
    if (SortColumn < 0 || SortColumn >= colCount_ || RowCount() <= fixedRows_ + 1) return;
    const auto c = static_cast<std::size_t>(SortColumn);
    auto text = [&](const RowData& r) -> const std::string& { return c < r.size() ? r[c].text : kEmpty; };
    auto key = [&](const RowData& r) -> double {
        try {
            return cellFloat(text(r), DecimalSeparator, ThousandSeparator);
        } catch (const GridError&) {
            // An unreadable number sorts as 0, so no exception leaves std::stable_sort while it is
            // moving rows.
            return 0.0;
        }
    };
    auto less = [&](const RowData& a, const RowData& b) {
        switch (SortType) {
            case SortKind::Number: return key(a) < key(b);
            case SortKind::TextNoCase: return lessNoCase(text(a), text(b));
            case SortKind::Text: break;
        }
        return text(a) < text(b);
    };
    auto first = cells_.begin() + fixedRows_;
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their order in both directions.
    if (SortDir == SortDirection::Ascending)
        std::stable_sort(first, cells_.end(), less);
    else
        std::stable_sort(first, cells_.end(), [&](const RowData& a, const RowData& b) { return less(b, a); });
    notifyReset();
}

// ----- Delimiter-separated files

char Grid::chooseDelimiter(std::string_view line1, std::string_view line2) {
    // The order breaks ties: with one ',' and one ';' in each line, the comma wins because it
    // comes first.
    static constexpr char candidates[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
    char chosen = '\0';
    int best = 0;
    // A later candidate wins only with a strictly higher count; each pass runs only when the
    // earlier ones chose nothing.
    for (char c : candidates) {
        // Runs are ignored in this pass: "a--b;c" and "d--e;f" have no single '-' but one ';'
        // each, so ';' is chosen.
        int a = singleCount(line1, c), b = singleCount(line2, c);
        if (a == b && a > best) {
            best = a;
            chosen = c;
        }
    }
    if (chosen != '\0') return chosen;
    for (char c : candidates) {
        int a = plainCount(line1, c), b = plainCount(line2, c);
        if (a == b && a > best) {
            best = a;
            chosen = c;
        }
    }
    if (chosen != '\0') return chosen;
    // Reached when no count matches, as with "a;b;c" and "d;e", or with a one-line text whose
    // second line is empty. The highest count in either line decides, here 2 for ';'.
    for (char c : candidates) {
        int n = std::max(plainCount(line1, c), plainCount(line2, c));
        if (n > best) {
            best = n;
            chosen = c;
        }
    }
    return chosen;
}

void Grid::LoadFromCSV(const std::string& fileName) {
    const std::optional<std::string> text = readWholeFile(fileName);
    if (!text) throw GridError("Cannot open file " + fileName);
    loadFromText(*text, fileName);
}

void Grid::loadFromText(std::string_view text, const std::string& name) {
    const auto lines = lineViews(text);
    char delim = Delimiter;
    if (delim == '\0')
        delim = chooseDelimiter(lines.empty() ? std::string_view{} : lines[0],
                                lines.size() < 2 ? std::string_view{} : lines[1]);
    // The size the grid takes, before anything changes: one line at a time, nothing held.
    std::size_t cols = static_cast<std::size_t>(colCount_);
    for (std::string_view line : lines)
        if (!line.empty()) cols = std::max(cols, splitFields(line, delim, Quoting).size());
    // Rows count even without columns: each takes its place.
    const long double cells = static_cast<long double>(lines.size()) * static_cast<long double>(std::max<std::size_t>(cols, 1));
    if (cells > static_cast<long double>(MaxLoadCells)) throw GridError("Cannot open file " + name);

    Batch batch(*this);
    if (static_cast<int>(cols) > colCount_) setColCount(static_cast<int>(cols));
    if (RowCount() < static_cast<int>(lines.size())) setRowCount(static_cast<int>(lines.size()));
    for (std::size_t r = 0; r < lines.size(); ++r) {
        if (lines[r].empty()) continue;  // an empty line leaves its row as it was
        auto fields = splitFields(lines[r], delim, Quoting);
        auto& row = cells_[r];
        if (row.size() < fields.size()) row.resize(fields.size());
        for (std::size_t c = 0; c < fields.size(); ++c) row[c].text = std::move(fields[c]);
    }
    setRowCount(static_cast<int>(lines.size()));
    notifyReset();
}

std::string Grid::saveToText(std::string_view lineEnd) const {
    std::string out;
    for (const auto& row : cells_) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(colCount_); ++c) {
            if (c > 0 && Delimiter != '\0') out += Delimiter;
            const std::string& t = c < row.size() ? row[c].text : kEmpty;
            bool quote = Quoting && ((Delimiter != '\0' && t.find(Delimiter) != std::string::npos) ||
                                     t.find('"') != std::string::npos);
            if (!quote) {
                out += t;
                continue;
            }
            out += '"';
            for (char ch : t) {
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
        }
        out += lineEnd;
    }
    return out;
}

void applyShape(Grid& g, const GridShape& shape) {
    Grid::Batch batch(g);
    g.setColCount(shape.cols);
    g.setRowCount(shape.rows);
    g.setFixedRows(shape.fixedRows);
    g.setFixedCols(shape.fixedCols);
    g.Editable = shape.editable;
    g.RowSelect = shape.rowSelect;
    g.FloatDecimals = shape.floatDecimals;
    int c = 0;
    for (const GridColumn& col : shape.columns) {
        if (*col.caption) g.setColumnCaption(c, col.caption);
        if (col.width > 0) g.setColWidths(c, col.width);
        ++c;
    }
}

}  // namespace zephal
