/*
 * Keeps a waypoint list in a grid whose column numbers are also the field numbers of its file.
 * Plan points enter as new rows, the rows are written out as text, and that text is read back into
 * the same columns. Export and loading check the input before they hand over text or touch the
 * table, reporting the reason through an optional error string. A row can also be copied back onto
 * a plan point, and the folder for the file dialogs is worked out here too.
 */
#include "tools/user_waypoints.h"

#include "data/ascii.h"
#include "data/coords.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/sim_path.h"
#include "tools/text_lines.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace zephal {

namespace {

// The entries stand in dexcol order, since a caption belongs to the column at its index. Moving
// one without its constant would put a caption over another field's data.
constexpr GridColumn kColumns[dexcol::Count] = {
    {"", 12}, {"", 24}, {"Waypoint Key (Unique)"}, {"Name"}, {"Country"}, {"State"}, {"Waypoint At Navaid"},
    {"Type"}, {"Usage"}, {"Latitude"}, {"Longitude"}, {"Magnetic Variation"}, {"Bearing To Navaid"},
    {"Distance To Navaid (nm)"}, {"Navaid Key"}};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The test starts at the key, so a row holding nothing but an Export value still counts as empty.
bool rowIsEmpty(const Grid& g, int row) {
    for (int c = dexcol::Key; c < dexcol::Count; ++c)
        if (!g.Cells(c, row).empty()) return false;
    return true;
}

}  // namespace

void setupDexGrid(Grid& g) {
    applyShape(
        g, {.cols = dexcol::Count, .rows = 2, .fixedRows = 1, .fixedCols = 2, .editable = true, .columns = kColumns});
}

void clearDexGrid(Grid& g) {
    Grid::Batch batch(g);
    g.ClearNormalCells();
    g.setRowCount(2);
}

int addDexRow(Grid& g, const TPlnPoint& p, char decSep) {
    Grid::Batch batch(g);
    if (g.RowCount() < 2) g.setRowCount(2);
    int row = g.RowCount() - 1;
    // Only the key decides whether the last row is free. After a load of 2 waypoints the table has
    // 4 rows and row 3 is empty: the first add fills row 3, the next one appends row 4.
    if (!g.Cells(dexcol::Key, row).empty()) {
        g.AddRow();
        row = g.RowCount() - 1;
    }
    auto put = [&](int col, std::string text) { g.setCells(col, row, std::move(text)); };
    put(dexcol::Export, "0");
    put(dexcol::Key, p.Name + "ZZ");
    put(dexcol::Name, p.Name);
    put(dexcol::Country, "ZZ");
    put(dexcol::State, "");
    put(dexcol::AtNavaid, "0");
    put(dexcol::Type, "8");
    put(dexcol::Usage, "4");
    put(dexcol::Lat, fixedText(p.Lat, 2, decSep));
    put(dexcol::Lon, fixedText(p.Lon, 2, decSep));
    for (int c : {dexcol::MagVar, dexcol::Bearing, dexcol::Distance, dexcol::NavaidKey}) put(c, "0");
    return row;
}

// One refused cell or position drops the whole text, so a caller never gets a partial list. The
// row number in the message is the grid row, with the caption row as 0.
std::optional<std::string> dexFileText(const Grid& g, char decSep, std::string* error) {
    std::string out = "WAYPOINT\r\n";
    out += DexFileHeader;
    out += "\r\n";
    for (int r = 1; r < g.RowCount(); ++r) {
        if (rowIsEmpty(g, r)) continue;  // the row left to add into
        std::string line;
        for (int c = dexcol::Export; c < dexcol::Count; ++c) {
            const std::string& t = g.Cells(c, r);
            if (t.find_first_of(";\r\n") != std::string::npos) {
                setError(error, MsgFormat(msg::DexBadCell, std::to_string(r)));
                return std::nullopt;
            }
            // The separator goes before each cell, so a line begins with ";" and its field 0 is
            // empty. That stands for the fixed column 0, and field numbers equal column numbers on
            // reading.
            line += ';';
            if (t.empty() || t.front() != '"') {
                line += t;
                continue;
            }
            // A leading quote would open a quoted field when the list is read again.
            line += '"';
            // Inner quotes are doubled: a cell "A" with its quotes is written as """A""". A quote
            // further inside a cell that does not begin with one is written unchanged.
            for (char ch : t) line.append(ch == '"' ? 2 : 1, ch);
            line += '"';
        }
        if (!localNumber(g.Cells(dexcol::Lat, r), decSep) || !localNumber(g.Cells(dexcol::Lon, r), decSep)) {
            setError(error, MsgFormat(msg::DexBadPosition, std::to_string(r)));
            return std::nullopt;
        }
        out += line;
        out += "\r\n";
    }
    return out;
}

bool loadDexText(Grid& g, std::string_view text, std::string* error) {
    if (text.size() > DexMaxBytes) {
        setError(error, Msg(msg::FileTooLarge));
        return false;
    }
    const std::vector<std::string_view> lines = lineViews(text);
    if (lines.empty() || !equalsNoCase(trimBlanks(lines[0]), "WAYPOINT")) {
        setError(error, Msg(msg::DexNotWaypointList));
        return false;
    }
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (trimBlanks(lines[i]).empty()) continue;
        if (rows.size() >= static_cast<std::size_t>(DexMaxRows)) {
            setError(error, MsgFormat(msg::DexTooManyRows, std::to_string(DexMaxRows)));
            return false;
        }
        rows.push_back(splitDelimited(lines[i], ';', dexcol::Count));
    }
    // The table is changed only from here on, after every check has passed and all rows are split,
    // which is what leaves the old list intact on a refusal.
    Grid::Batch batch(g);
    g.ClearRows(1, g.RowCount() - 1);  // fixed columns included: nothing of the old list stays
    g.setColCount(dexcol::Count);
    // The two extra rows are the caption row and the closing empty one: 3 waypoints give 5 rows,
    // with the data in rows 1 to 3.
    g.setRowCount(static_cast<int>(rows.size()) + 2);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.setCells(static_cast<int>(c), static_cast<int>(r) + 1, std::move(rows[r][c]));
    return true;
}

bool loadDexFile(Grid& g, const std::string& path, std::string* error) {
    // One byte past the cap tells a list that is too large, whatever the file's size.
    const std::optional<std::string> text = readFileUpTo(path, DexMaxBytes + 1);
    if (!text) {
        setError(error, "Cannot open file " + path);
        return false;
    }
    return loadDexText(g, *text, error);
}

std::string dexDialogFolder(const std::string& flyDir, bool forSave) {
    const std::string sidStar = simPath(flyDir, "SidStar");
    const std::string dex = simPath(flyDir, "SidStar\\DEX");
    std::error_code ec;
    if (std::filesystem::is_directory(dex, ec)) return dex;
    if (!std::filesystem::is_directory(sidStar, ec)) return forSave ? dex : sidStar;
    if (!forSave) return sidStar;
    // This makes one level only, which suffices because SidStar is known to exist here. A failure
    // lands in ec and is ignored, so the returned path may not exist.
    std::filesystem::create_directory(dex, ec);
    return dex;
}

bool copyDexRowToPoint(const Grid& g, int row, TPlnPoint& p, char decSep) {
    if (row < 1 || row >= g.RowCount()) return false;
    const std::optional<double> lat = localNumber(g.Cells(dexcol::Lat, row), decSep);
    const std::optional<double> lon = localNumber(g.Cells(dexcol::Lon, row), decSep);
    // Both numbers are read before the first write to p, so a bad longitude cannot leave a point
    // with only its latitude moved.
    if (!lat || !lon) return false;
    p.setName(g.Cells(dexcol::Name, row));
    p.Lat = *lat;
    p.Lon = *lon;
    p.Elevation = 0;
    p.LlpsFourth = 0;
    p.setDbKey("");
    p.setTypeTag("usrw");
    p.Alt = TPlnPoint::NoAlt;
    p.Speed = -1;
    p.MagVar = 0;
    return true;
}

}  // namespace zephal
