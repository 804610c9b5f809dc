#include "tools/sidstar.h"

#include "data/ascii.h"
#include "data/coords.h"
#include "data/file_read.h"
#include "data/num_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace zephal {

// The hex escape stands for one Windows-1252 byte; the blank after it ends the escape, which would
// otherwise take in a following digit or letter a to f.
const char* const kSidStarHeading1 = "SIDSTAR - Date mise \xE0 jour/update : ";
const char* const kSidStarHeading2 =
    ";Export;SID STAR key(Unique);Airport Key;Sid Star name;Sequence number;SID or STAR;WAYPOINT ID;"
    "WAYPOINT Type;Altitude;Latitude;Longitude";

namespace {

// Longer texts are cut; the record keeps its NUL end.
template <std::size_t N>
void copyText(char (&dst)[N], std::string_view s) {
    const std::size_t n = s.copy(dst, N - 1);
    dst[n] = '\0';
}

// Leading blanks, an optional sign, the leading digits; what follows is ignored and no digits give
// 0. Saturates at the 32-bit range.
std::int32_t leadingInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // One past INT_MAX is kept so that the sign can still be applied: "-2147483648" gives
        // exactly INT_MIN, while the same digits without a sign are clamped to INT_MAX below.
        // Capping after each digit also keeps v from overflowing, however many digits follow.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Either decimal separator, blanks around; nullopt for text that is no finite number.
std::optional<double> coordinate(std::string_view s) {
    s = trimBlanks(s);
    const bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    const std::size_t first = !plus && !s.empty() && s.front() == '-' ? 1 : 0;
    // A number begins with a digit or the point: no "nan", "inf" or a second sign.
    if (first >= s.size() || !((s[first] >= '0' && s[first] <= '9') || s[first] == '.' || s[first] == ',')) return std::nullopt;
    // std::from_chars takes only ".": a comma is swapped in a copy, which is bounded.
    char buf[64];
    const char* b = s.data();
    if (const std::size_t comma = s.find(','); comma != std::string_view::npos) {
        if (s.size() >= sizeof buf) return std::nullopt;
        s.copy(buf, s.size());
        buf[comma] = '.';
        b = buf;
    }
    double v = 0;
    const auto [p, ec] = std::from_chars(b, b + s.size(), v, std::chars_format::general);
    if (ec != std::errc{} || p != b + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Far beyond any real procedure file: a damaged file must not fill the memory.
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr std::size_t kMaxRowsPerFile = 200000, kMaxRows = 2000000;

bool isCsvName(const std::string& name) {
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // four characters.
    return name.size() > 4 && name[0] != '.' && equalsNoCase(std::string_view(name).substr(name.size() - 4), ".csv");
}

// Difference of two longitudes in arc-seconds, across the zero meridian too.
double lonDiff(double a, double b) {
    // A full circle is 1296000 arc-seconds, and the shorter way round counts: 1295999 and 2 are
    // 1295997 apart one way and 3 the other, so the result is 3.
    double d = std::fmod(std::fabs(a - b), 1296000.0);
    return std::min(d, 1296000.0 - d);
}

// The longitude limit is not scaled by latitude, so the box gets narrower on the ground towards
// the poles.
bool near(double lat1, double lon1, double lat2, double lon2) {
    return std::fabs(lat1 - lat2) < 10.0 && lonDiff(lon1, lon2) < 10.0;
}

std::string prefix7(std::string_view key) { return std::string(key.substr(0, TPlnPoint::DbKeyMax)); }

TPlnPoint pointFromRow(const TSidStarRec& r, const NavTables& nav, bool& userPoint) {
    TPlnPoint p;
    for (TNavaidRec n : nav.Navaids) {
        if (n.Ident() != r.wptId() || !near(n.Lat(), n.Lon(), r.Lat, r.Lon)) continue;
        p.setName(std::string(n.Name()));
        p.setDbKey(prefix7(n.Key()));
        p.Lat = n.Lat();
        p.Lon = n.Lon();
        p.setTypeTag("snav");
        p.Ident = std::string(n.Ident());
        p.Kind = n.Kind();
        p.Freq = n.Freq();
        p.Alt = r.Altitude;
        p.Speed = -1;
        return p;
    }
    for (TWaypointRec w : nav.Waypoints) {
        if (w.Ident() != r.wptId() || !near(w.Lat(), w.Lon(), r.Lat, r.Lon)) continue;
        p.setName(std::string(w.Ident()));
        p.Ident = std::string(w.Ident());
        p.setDbKey(prefix7(w.Key()));
        p.Lat = w.Lat();
        p.Lon = w.Lon();
        p.setTypeTag("wywy");
        p.Kind = 4096;
        p.Alt = r.Altitude;
        p.Speed = -1;
        return p;
    }
    userPoint = true;
    p.setName(std::string(r.wptId()));
    p.Lat = r.Lat;
    p.Lon = r.Lon;
    p.setTypeTag(r.WptType == 4096 ? "usrw" : "snav");
    p.Kind = r.WptType;
    // The column holds the planned altitude (a constraint in the published files): none at 0.
    p.Alt = r.Altitude > 0 ? r.Altitude : TPlnPoint::NoAlt;
    p.Speed = -1;
    return p;
}

bool rowHasText(const Grid& g, int row) {
    for (int c = 0; c < g.ColCount(); ++c)
        if (!g.Cells(c, row).empty()) return true;
    return false;
}

}  // namespace

namespace {

void parseInto(TSidStarRec& r, std::string_view line) {
    // The row reads at most eleven fields that end at a ";": the rest of the line is the last one.
    constexpr std::size_t MaxEnded = 11;
    std::array<std::string_view, MaxEnded> f{};
    std::size_t ended = 0, start = 0;
    for (std::size_t i = 0; i < line.size() && ended < MaxEnded; ++i)
        if (line[i] == ';') {
            f[ended++] = line.substr(start, i - start);
            start = i + 1;
        }
    const std::string_view rest = line.substr(start);
    // Field 0 and field 1 ("Export") are dropped; fields that are missing read as empty.
    copyText(r.Key, f[2]);
    copyText(r.AirportKey, f[3]);
    copyText(r.Name, f[4]);
    r.SeqNo = leadingInt(f[5]);
    r.SidOrStar = leadingInt(f[6]);
    copyText(r.WptId, f[7]);
    r.WptType = leadingInt(f[8]);
    if (ended < 10) {
        r.Altitude = leadingInt(rest);
        return;
    }
    r.Altitude = leadingInt(f[9]);
    // With no ";" after the latitude the latitude is empty and the rest is the longitude.
    const std::optional<double> lat = coordinate(f[10]), lon = coordinate(rest);
    if (lat) r.Lat = *lat;
    if (lon) r.Lon = *lon;
    r.HasPosition = lat && lon;
}

// Appends the rows of a file's bytes, unless it has more than maxLines lines: then the table is
// left as it was and false comes back. Rows past the bound are never made.
bool appendBounded(SidStarTable& tab, std::string_view bytes, std::size_t maxLines) {
    const std::size_t first = tab.rows.size();
    std::size_t n = 0;
    forEachLine(bytes, [&](std::string_view line) {
        if (n++ < 2 || n > maxLines) return;
        parseInto(tab.rows.emplace_back(), line);
    });
    if (n <= maxLines) return true;
    tab.rows.resize(first);
    return false;
}

}  // namespace

TSidStarRec parseSidStarLine(std::string_view line) {
    TSidStarRec r;
    parseInto(r, line);
    return r;
}

void appendSidStarText(SidStarTable& tab, std::string_view bytes) { appendBounded(tab, bytes, SIZE_MAX); }

SidStarReadResult readSidStarFolder(const std::string& folder, SidStarTable& tab) {
    namespace fs = std::filesystem;
    SidStarReadResult result;
    std::vector<std::string> files;
    std::uintmax_t folderBytes = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isCsvName(name)) continue;
        // Files, and links to nothing (which then cannot be read); never folders or pipes.
        std::error_code fec;
        if (it->is_regular_file(fec)) {
            files.push_back(it->path().string());
            if (const std::uintmax_t size = it->file_size(fec); !fec) folderBytes += size;
        } else if (it->is_symlink(fec) && !fs::exists(it->path(), fec)) {
            files.push_back(it->path().string());
        }
    }
    if (files.empty()) return result;
    std::sort(files.begin(), files.end());
    result.anyFile = true;
    tab.rows.clear();
    // Procedure lines run to some 80 bytes: room for a row every 40 (up to one file's bound) keeps
    // the table from being moved as it grows; room left over is never touched.
    tab.rows.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(folderBytes / 40, kMaxRowsPerFile)));
    for (const std::string& f : files) {
        const std::optional<std::string> bytes = readFileUpTo(f, kMaxFileBytes + 1);
        // Rows of blank lines cost the table far more than the file: bound them too.
        const std::size_t maxLines = std::min(kMaxRowsPerFile, kMaxRows - tab.count());
        if (!bytes || bytes->size() > kMaxFileBytes || !appendBounded(tab, *bytes, maxLines))
            result.unreadable.push_back(f);
    }
    return result;
}

int sidStarPointImage(std::int32_t t) {
    switch (t) {
        case 0: return 10;
        case 1:
        case 17: return 5;
        case 8: return 3;
        case 4096: return 12;
        default: return 0;
    }
}

// Depends on table order: sequence number 10 opens a procedure, and the matching rows after it are
// its points until the next 10. A row numbered 10 makes two nodes with the same row index, the
// procedure and its first point, so the sequence 10, 20, 10 gives the levels 0, 1, 1, 0, 1.
std::vector<SidStarNode> buildSidStarTree(const SidStarTable& tab, std::string_view airportKey, int sidOrStar) {
    std::vector<SidStarNode> nodes;
    bool inProcedure = false;
    for (std::size_t i = 0; i < tab.rows.size(); ++i) {
        const TSidStarRec& r = tab.rows[i];
        if (r.airportKey() != airportKey || r.SidOrStar != sidOrStar) continue;
        if (r.SeqNo == 10) {
            nodes.push_back({i, 0, std::string(r.name()), 12, true});
            inProcedure = true;
        }
        nodes.push_back({i, inProcedure ? 1 : 0, std::string(r.wptId()), sidStarPointImage(r.WptType), false});
    }
    return nodes;
}

// Both directions keep the order of the rows. With the plan A B and the rows X Y, a departure at
// index 0 steps first and puts X at 1 and Y at 2; an arrival at index 1 inserts first and steps
// afterwards, to the same places. Either way the plan becomes A X Y B.
InsertResult insertProcedure(const SidStarTable& tab, std::span<const std::size_t> pointRows, const NavTables& nav,
                             PlanList& plan, long selectedIndex, bool departure) {
    InsertResult res;
    long p = selectedIndex;
    for (std::size_t rowIndex : pointRows) {
        // An index past the end of the table is skipped, not read out of bounds.
        if (rowIndex >= tab.rows.size()) continue;
        const TSidStarRec& r = tab.rows[rowIndex];
        if (r.WptType < 1) continue;
        if (!r.HasPosition) {
            res.positionMissing = true;
            continue;
        }
        TPlnPoint pt = pointFromRow(r, nav, res.userPointMade);
        if (departure) ++p;
        // Brings a selection of -1 or one past the plan into range. p then takes the clamped
        // value, so that the next point follows this one.
        const long at = std::clamp<long>(p, 0, static_cast<long>(plan.size()));
        plan.insert(plan.begin() + at, std::move(pt));
        p = at;
        if (!departure) ++p;
        ++res.inserted;
    }
    return res;
}

std::vector<GeoPoint> sidStarPreviewPoints(const SidStarTable& tab, std::span<const std::size_t> pointRows,
                                           int choice, const PlanList& plan) {
    std::vector<GeoPoint> pts;
    if (choice == 1 && !plan.empty()) pts.push_back({plan.front().Lat, plan.front().Lon});
    for (std::size_t i : pointRows) {
        if (i >= tab.rows.size()) continue;
        const TSidStarRec& r = tab.rows[i];
        if (r.WptType > 0 && r.HasPosition) pts.push_back({r.Lat, r.Lon});
    }
    if (choice == 0 && !plan.empty()) pts.push_back({plan.back().Lat, plan.back().Lon});
    return pts;
}

// ----- The editor

namespace {
constexpr GridColumn kSidStarColumns[sidcol::Count] = {
    {""},         {""},         {"Key Unique"}, {"Airport Key"}, {"SID/STAR Name"}, {"Order"},
    {"SID/STAR"}, {"WPT ID"},   {"WPT Type"},   {"Altitude"},    {"Latitude"},      {"Longitude"}};
}  // namespace

void setSidStarCaptions(Grid& g) {
    for (int c = 0; c < sidcol::Count; ++c) g.setCells(c, 0, kSidStarColumns[c].caption);
}

void setupSidStarGrid(Grid& g) {
    Grid::Batch batch(g);
    applyShape(g, {.cols = sidcol::Count, .rows = 2, .fixedRows = 1, .fixedCols = 2, .editable = true,
                   .columns = kSidStarColumns});
    // The editor's files are ";"-separated and, like the table's reader, give quotes no meaning: a
    // guessed delimiter or a cell starting with a quote would not open as it was saved.
    g.Delimiter = ';';
    g.Quoting = false;
    g.setRow(1);
    setSidStarCaptions(g);
}

// sidStarFileText writes cells without quotes, so a ";" would shift the fields after it and a line
// break would split the row on the next read.
bool badSidStarText(std::string_view t) { return t.find_first_of(";\r\n") != std::string_view::npos; }

std::optional<std::pair<int, int>> badSidStarCell(const Grid& g) {
    for (int r = 1; r < g.RowCount(); ++r)
        for (int c = sidcol::Export; c <= sidcol::Lon; ++c)
            if (badSidStarText(g.Cells(c, r))) return std::make_pair(c, r);
    return std::nullopt;
}

std::string sidStarFileText(const Grid& g, std::string_view date) {
    std::string out;
    out += kSidStarHeading1;
    out += date;
    out += "\r\n";
    out += kSidStarHeading2;
    out += "\r\n";
    for (int r = 1; r < g.RowCount(); ++r) {
        // Each cell comes after its ";", so a line starts with the empty field 0 that parseInto
        // drops and ends without a ";", leaving the longitude as the rest.
        for (int c = sidcol::Export; c <= sidcol::Lon; ++c) {
            out += ';';
            const std::string& t = g.Cells(c, r);
            // Marks where this cell starts, so that the replacement leaves the headings and the
            // date alone.
            const std::size_t from = out.size();
            out += t;
            std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), ',', '.');
        }
        out += "\r\n";
    }
    return out;
}

OpenResult openSidStarText(Grid& g, std::string_view bytes, int& gSidRowCount, char decSep, const std::string& name) {
    if (countLines(bytes) < 2) return OpenResult::TooShort;
    {
        // A file the grid refuses (far too many cells) must find the editor as it was: try it on an
        // empty grid of the same shape first.
        Grid trial(g.ColCount(), 0);
        trial.Delimiter = g.Delimiter;
        trial.Quoting = g.Quoting;
        trial.loadFromText(bytes, name);
    }
    Grid::Batch batch(g);
    // A shorter file must not keep the last one's cells, which a save would write back.
    g.Clear();
    g.loadFromText(bytes, name);
    if (g.ColCount() < sidcol::Count) g.setColCount(sidcol::Count);
    gSidRowCount = g.RowCount() - 1;
    setSidStarCaptions(g);
    g.ClearRows(1, 1);
    g.RemoveRows(1, 1);
    for (int r = 1; r < g.RowCount(); ++r) {
        g.setCells(sidcol::Key, r, Format("%s%.3d", {g.Cells(sidcol::Name, r), g.Ints(sidcol::Order, r)}));
        for (int c : {sidcol::Altitude, sidcol::Lat, sidcol::Lon})
            g.setCells(c, r, LocalDecSep(g.Cells(c, r), decSep));
    }
    return OpenResult::Opened;
}

OpenResult openSidStarFile(Grid& g, const std::string& path, int& gSidRowCount, char decSep) {
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) throw GridError("Cannot open file " + path);
    return openSidStarText(g, *bytes, gSidRowCount, decSep, path);
}

// The result refers to a string inside p and is good only as long as p is.
const std::string& procedurePointId(const TPlnPoint& p) {
    return p.TypeTag == "usrw" || p.TypeTag == "srnw" ? p.Name : p.Ident;
}

void createProcedureRows(Grid& g, int& gSidRowCount, const PlanList& plan, const std::string& name, bool departure) {
    if (plan.empty()) return;
    Grid::Batch batch(g);
    const int kind = departure ? TSidStarRec::Sid : TSidStarRec::Star;
    const std::string& airportKey = departure ? plan.front().DbKey : plan.back().DbKey;
    for (int r = 1; r < g.RowCount();) {
        if (g.Cells(sidcol::Name, r) == name && g.Ints(sidcol::Kind, r) == kind) {
            g.RemoveRows(r, 1);
            --gSidRowCount;
        } else {
            ++r;
        }
    }
    // After the last row that holds text, never into the caption row or over typed rows.
    int last = g.RowCount() - 1;
    while (last >= 1 && !rowHasText(g, last)) --last;
    gSidRowCount = std::max(last + 1, 1);
    const int end = gSidRowCount + static_cast<int>(plan.size());
    if (g.RowCount() < end) g.setRowCount(end);
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const TPlnPoint& p = plan[k];
        const int r = gSidRowCount++;
        const long long order = static_cast<long long>(k + 1) * 10;
        const bool user = p.TypeTag == "usrw" || p.TypeTag == "srnw";
        // The planned altitude, which insertion gives back; 0 stands for none.
        writeSidStarRow(g, r, {name, order, kind, airportKey, procedurePointId(p), user ? "4096" : intText(p.Kind),
                               p.Alt > 0 ? p.Alt : 0.0, p.Lat, p.Lon});
    }
    g.setRowCount(gSidRowCount);
}

void writeSidStarRow(Grid& g, int r, const SidStarRowFields& f) {
    g.setCells(0, r, "0");
    // Three digits are the least, not the most: order 10 is written "010" and order 1000 stays
    // "1000".
    g.setCells(sidcol::Key, r, Format("%s%.3d", {std::string(f.name), f.order}));
    g.setCells(sidcol::AirportKey, r, std::string(f.airportKey));
    g.setCells(sidcol::Name, r, std::string(f.name));
    g.setInts(sidcol::Order, r, f.order);
    g.setInts(sidcol::Kind, r, f.kind);
    g.setCells(sidcol::WptId, r, std::string(f.wptId));
    g.setCells(sidcol::WptType, r, std::string(f.wptType));
    g.setFloats(sidcol::Altitude, r, f.altitude);
    g.setFloats(sidcol::Lat, r, f.lat);
    g.setFloats(sidcol::Lon, r, f.lon);
}

void sidDeleteRow(Grid& g, int& gSidRowCount) {
    const int r = g.Row();
    if (r < 1 || r >= g.RowCount()) return;
    g.ClearRows(r, 1);
    // One row has to remain under the captions, so with only two rows the row is emptied and kept,
    // and 1 is again the next free index.
    if (g.RowCount() >= 3) {
        g.RemoveRows(r, 1);
        --gSidRowCount;
    } else {
        gSidRowCount = 1;
    }
}

void sidInsertRow(Grid& g, int& gSidRowCount) {
    const int r = g.Row();
    // Row 0 is accepted here: the new row then becomes row 1, right under the captions.
    if (r < 0 || r >= g.RowCount()) return;
    g.InsertRows(r + 1, 1);
    ++gSidRowCount;
}

void sidRowUp(Grid& g) {
    const int r = g.Row();
    // Row 1 cannot go up, as row 0 holds the captions. The order number moves with its row and is
    // not renumbered.
    if (r < 2 || r >= g.RowCount()) return;
    g.SwapRows(r, r - 1);
    g.setRow(r - 1);
}

void sidRowDown(Grid& g) {
    const int r = g.Row();
    if (r < 1 || r + 1 >= g.RowCount()) return;
    g.SwapRows(r, r + 1);
    // The selection goes with the row, so repeating the command moves the same row further.
    g.setRow(r + 1);
}

}  // namespace zephal
