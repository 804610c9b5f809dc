/*
 * Holds airport routes as text lines of fields ended by ";" and moves them between the route file,
 * a list and an editor with its grid. Parsing splits a line into six head fields, points of three
 * fields each and an unparsed tail; writing joins the same parts again. The list keeps numbers
 * with the local decimal separator and the file keeps them with ".", so loading and saving both
 * rewrite the numbers. Grid functions that change rows renumber them before they return. Parkings
 * for the hover are derived from the list's routes, and a save backs up the existing file first.
 */
#include "tools/atc_routes.h"

#include "data/ascii.h"
#include "data/atomic_file.h"
#include "data/coords.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/text_codec.h"
#include "map/view.h"
#include "tools/text_lines.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace zephal {

namespace {

// Callers that want no message pass null.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// One of these characters inside a field would shift the fields or split the line when the text is
// read back.
bool hasBreakOrSeparator(std::string_view s) { return s.find_first_of(";\r\n") != std::string_view::npos; }

// Case decides only between lines that are otherwise equal, so two lines tie only when they are
// identical and the order does not depend on how they arrived.
bool lineLess(const std::string& a, const std::string& b) {
    if (lessNoCase(a, b)) return true;
    if (lessNoCase(b, a)) return false;
    return a < b;
}

// Without a ";" the whole line counts as the field.
std::string_view airportField(std::string_view line) { return line.substr(0, line.find(';')); }

}  // namespace

// ----- Route lines

std::optional<RouteLine> parseRouteLine(std::string_view line) {
    if (trimBlanks(line).empty()) return std::nullopt;
    // The fields are views into line, which is what lets the start of the tail be computed from a
    // field's address below.
    std::vector<std::string_view> f;
    std::size_t start = 0;
    bool open = false;
    // "a;b;" and "a;b" both give two fields; only the second sets open. A final ";" adds no empty
    // field after it.
    while (start < line.size()) {
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) {
            f.push_back(line.substr(start));  // a last field without its ";"
            open = true;
            break;
        }
        f.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    if (f.size() < 6) return std::nullopt;
    RouteLine r{std::string(f[0]), std::string(f[1]), std::string(f[2]),
                std::string(f[3]), std::string(f[4]), std::string(f[5]), {}, {}, true};
    std::size_t i = 6;
    // Only complete groups of three become points. With 11 fields, fields 6 to 8 make one point,
    // and fields 9 and 10 go into the tail with their separators.
    for (; i + 2 < f.size(); i += 3)
        r.points.push_back({std::string(f[i]), std::string(f[i + 1]), std::string(f[i + 2])});
    if (i < f.size())
        r.tail = std::string(line.substr(static_cast<std::size_t>(f[i].data() - line.data())));
    else
        r.closed = !open;
    return r;
}

std::string routeLineText(const RouteLine& r) {
    std::string s;
    for (const std::string* f : {&r.airport, &r.runway, &r.kind, &r.parkName, &r.heading, &r.pattern}) {
        s += *f;
        s += ';';
    }
    for (const RouteTriplet& t : r.points) s += t.lat + ';' + t.lon + ';' + t.type + ';';
    // The six head fields have each added a ";", so there is always one to remove.
    if (!r.closed && r.tail.empty()) s.pop_back();
    s += r.tail;
    return s;
}

std::string routeHeader(std::string_view airport, std::string_view runway, char kind, std::string_view parkName,
                        std::string_view heading, int pattern) {
    // A kind of 0 gives an empty field, not a zero character in the line.
    return Format("%s;%s;%s;%s;%s;%d;",
                  {airport, runway, std::string(kind ? 1 : 0, kind), parkName, heading, pattern});
}

// Rewrites both "." and "," in the heading and the points. Names, runway and tail are left alone,
// since a "." there is part of the text.
std::string withNumberSeparator(const RouteLine& r, char sep) {
    auto number = [sep](std::string s) {
        for (char& c : s)
            if (c == '.' || c == ',') c = sep;
        return s;
    };
    RouteLine c = r;
    c.heading = number(c.heading);
    for (RouteTriplet& t : c.points) {
        t.lat = number(t.lat);
        t.lon = number(t.lon);
        t.type = number(t.type);
    }
    return routeLineText(c);
}

// ----- The list

int AtcWays::add(std::string line) {
    // The binary search relies on the list being in lineLess order. A line equal to one already
    // present goes in after it.
    const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, lineLess) - lines_.begin();
    lines_.insert(lines_.begin() + at, std::move(line));
    return static_cast<int>(at);
}

int AtcWays::replaceOrAdd(std::string_view header, std::string line) {
    // A route of no point may have come from the file without its final ";".
    const std::string_view open = header.ends_with(';') ? header.substr(0, header.size() - 1) : header;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The header ends with ";", so a prefix match stops at a field border: pattern "1;" does
        // not match a line with "10;". The first match is replaced in place and keeps its index.
        if (std::string_view(lines_[i]).substr(0, header.size()) == header || lines_[i] == open) {
            lines_[i] = std::move(line);
            return static_cast<int>(i);
        }
    }
    return add(std::move(line));
}

bool AtcWays::remove(int index) {
    if (index < 0 || index >= size()) return false;
    lines_.erase(lines_.begin() + index);
    return true;
}

int AtcWays::findAirport(std::string_view airport) const {
    if (airport.empty()) return -1;
    // The comparison is exact, case included. The ";" test leaves out a line that consists of
    // nothing but the airport's text.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (airportField(lines_[i]) == airport && lines_[i].find(';') != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::string AtcWays::fileText() const {
    std::string out;
    for (const std::string& line : lines_) {
        const std::optional<RouteLine> r = parseRouteLine(line);
        // A line that does not parse as a route is written unchanged, so it is not lost.
        out += r ? withNumberSeparator(*r, '.') : line;
        out += "\r\n";
    }
    return out;
}

bool AtcWays::loadFileText(std::string_view text, char decSep, int* skipped) {
    if (text.size() > MaxBytes) return false;
    std::vector<std::string> lines;
    int bad = 0;
    for (std::string_view l : lineViews(text)) {
        const std::optional<RouteLine> r = parseRouteLine(l);
        if (!r) {
            // Blank lines are dropped without being counted; only lines with text that are no
            // route count as skipped.
            if (!trimBlanks(l).empty()) ++bad;
            continue;
        }
        lines.push_back(withNumberSeparator(*r, decSep));
    }
    // The file may hold its lines in any order, while add searches a sorted list.
    std::stable_sort(lines.begin(), lines.end(), lineLess);
    // The old list is replaced only here, so a text refused for its size leaves the list as it
    // was.
    lines_ = std::move(lines);
    if (skipped) *skipped = bad;
    return true;
}

bool AtcWays::loadFile(const std::string& path, char decSep, int* skipped, std::string* error) {
    // One byte past the cap is enough to refuse a file that is too large.
    const std::optional<std::string> text = readFileUpTo(path, MaxBytes + 1);
    if (!text) {
        setError(error, MsgFormat(msg::ReadFailed, path));
        return false;
    }
    if (!loadFileText(*text, decSep, skipped)) {
        setError(error, Msg(msg::FileTooLarge));
        return false;
    }
    return true;
}

// ----- The editor

void setupAtcGrid(Grid& g, char decSep) {
    static constexpr GridColumn columns[atccol::Count] = {
        {"n\xB0", 40}, {"point", 40}, {"latitude", 90}, {"longitude", 90}, {"type", 40}};
    Grid::Batch batch(g);
    applyShape(g, {.cols = atccol::Count, .rows = 2, .fixedRows = 1, .fixedCols = 0, .editable = true,
                   .floatDecimals = 6, .columns = columns});
    g.DecimalSeparator = decSep;
    g.setSpinColumn(atccol::Type, 0, 1, 1);
    renumberAtcGrid(g);
}

void renumberAtcGrid(Grid& g) {
    Grid::Batch batch(g);
    // Row 1 shows 0, the same counting that the bad point message uses.
    for (int r = 1; r < g.RowCount(); ++r) g.setCells(atccol::No, r, intText(r - 1));
}

std::optional<std::string> editedRouteLine(const RouteEditor& e, const Grid& g, char decSep, std::string* header,
                                           std::string* error) {
    if (hasBreakOrSeparator(e.airport) || hasBreakOrSeparator(e.runway) || hasBreakOrSeparator(e.parkName)) {
        setError(error, Msg(msg::AtcBadText));
        return std::nullopt;
    }
    if (!localNumber(e.heading, decSep)) {
        setError(error, Msg(msg::AtcHeadingNotANumber));
        return std::nullopt;
    }
    // A kind outside 0 to 4 takes the nearest end, so the index stays inside the table.
    const char kind = RouteKinds[std::clamp(e.kind, 0, 4)];
    // A heading typed "270.5" where the list holds "270,5" names the same route.
    std::string line = routeHeader(e.airport, e.runway, kind, e.parkName, LocalDecSep(e.heading, decSep), e.pattern);
    // Set before the points are checked, so the caller may find it filled even when no line is
    // returned.
    if (header) *header = line;
    for (int r = 1; r <= pointRows(g); ++r) {
        for (int c : {atccol::Lat, atccol::Lon, atccol::Type}) {
            if (!localNumber(g.Cells(c, r), decSep)) {
                setError(error, MsgFormat(msg::AtcBadPoint, std::to_string(r - 1)));
                return std::nullopt;
            }
            // Stores the number with the separator the list uses, whichever one was typed.
            line += LocalDecSep(g.Cells(c, r), decSep);
            line += ';';
        }
    }
    return line;
}

int addEditedRoute(AtcWays& ways, const RouteEditor& e, const Grid& g, char decSep, std::string* error) {
    std::string header;
    // The header comes back separately because it identifies the route: an existing line with the
    // same header is replaced, otherwise the line is added. -1 means the editor's content was
    // refused and the list is unchanged.
    std::optional<std::string> line = editedRouteLine(e, g, decSep, &header, error);
    if (!line) return -1;
    return ways.replaceOrAdd(header, std::move(*line));
}

void eraseRoute(Grid& g) {
    Grid::Batch batch(g);
    // Row 1 survives the cut to two rows, so its cells have to be cleared as well.
    g.ClearNormalRows(1, g.RowCount() - 1);
    g.setRowCount(2);
    renumberAtcGrid(g);
}

bool loadRouteIntoEditor(std::string_view line, RouteEditor& e, Grid& g) {
    const std::optional<RouteLine> r = parseRouteLine(line);
    // Parsing comes first, so a line that is no route changes neither the editor nor the grid.
    if (!r) return false;
    Grid::Batch batch(g);
    g.ClearNormalRows(1, g.RowCount() - 1);
    // Three points give five rows: the captions, rows 1 to 3, and an empty row at the end for
    // further input.
    g.setRowCount(static_cast<int>(r->points.size()) + 2);
    e.airport = r->airport;
    e.runway = r->runway;
    // An unknown kind leaves the editor's present choice, as does a pattern other than "0" or "1"
    // below.
    if (r->kind.size() == 1)
        if (const char* k = std::find(RouteKinds, RouteKinds + 5, r->kind[0]); k != RouteKinds + 5)
            e.kind = static_cast<int>(k - RouteKinds);
    e.parkName = r->parkName;
    e.heading = r->heading;
    if (r->pattern == "0") e.pattern = 0;
    if (r->pattern == "1") e.pattern = 1;
    for (std::size_t i = 0; i < r->points.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        g.setCells(atccol::Lat, row, r->points[i].lat);
        g.setCells(atccol::Lon, row, r->points[i].lon);
        g.setCells(atccol::Type, row, r->points[i].type);
    }
    if (!r->points.empty()) {
        // Kind "a" shows the parking name at its last point and kind "d" at its first, the same
        // ends from which GetParking takes the position.
        if (r->kind == "a" || r->kind == "A") g.setCells(atccol::Point, pointRows(g), r->parkName);
        if (r->kind == "d" || r->kind == "D") g.setCells(atccol::Point, 1, r->parkName);
    }
    renumberAtcGrid(g);
    return true;
}

bool deletePointRow(Grid& g) {
    const int row = g.Row();
    if (!isPointRow(g, row)) return false;
    Grid::Batch batch(g);
    g.RemoveRows(row, 1);
    renumberAtcGrid(g);
    return true;
}

bool movePointRowUp(Grid& g) {
    const int row = g.Row();
    // Row 1 cannot move up, because row 0 holds the captions.
    if (row < 2 || !isPointRow(g, row)) return false;
    Grid::Batch batch(g);
    g.SwapRows(row, row - 1);
    // The selection follows the moved point, so repeated calls carry the same point further.
    g.setRow(row - 1);
    renumberAtcGrid(g);
    return true;
}

bool movePointRowDown(Grid& g) {
    const int row = g.Row();
    // Both rows must hold points, so a point is never swapped with a row that holds none.
    if (!isPointRow(g, row) || !isPointRow(g, row + 1)) return false;
    Grid::Batch batch(g);
    g.SwapRows(row, row + 1);
    g.setRow(row + 1);
    renumberAtcGrid(g);
    return true;
}

std::optional<std::string> reverseRunway(std::string_view runway) {
    char side = '\0';
    // A third character is taken as the side letter and cut off, leaving only the number to check.
    // Anything after it is ignored.
    if (runway.size() > 2) {
        side = runway[2];
        runway = runway.substr(0, 2);
    }
    if (runway.empty() || !std::all_of(runway.begin(), runway.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int n = 0;
    for (char c : runway) n = n * 10 + (c - '0');
    // The opposite direction lies 18 tens of degrees away: 9 becomes 27, 27 becomes 9, and 18
    // becomes 36, not 0. With the sides exchanged below, "09L" gives "27R".
    n = n > 18 ? n - 18 : n + 18;
    std::string out = intText(n, 0, 2);
    if (side == 'R') out += 'L';
    if (side == 'L') out += 'R';
    if (side == 'C') out += 'C';
    return out;
}

bool reverseRoute(RouteEditor& e, Grid& g, std::string* error) {
    // The runway is worked out before anything changes, so a refusal leaves editor and grid as
    // they were.
    const std::optional<std::string> runway = reverseRunway(e.runway);
    if (!runway) {
        setError(error, MsgFormat(msg::AtcRunwayNotNumbered, cp1252ToUtf8(e.runway)));
        return false;
    }
    Grid::Batch batch(g);
    // Swaps from both ends towards the middle: with five points, rows 1 and 5, then 2 and 4, while
    // row 3 stays.
    for (int a = 1, b = pointRows(g); a < b; ++a, --b) g.SwapRows(a, b);
    e.runway = *runway;
    // Kinds 0 and 1 change places, as do 2 and 3, and 4 stays, so reversing twice restores the
    // kind.
    static constexpr int swapped[5] = {1, 0, 3, 2, 4};
    if (e.kind >= 0 && e.kind < 5) e.kind = swapped[e.kind];
    renumberAtcGrid(g);
    return true;
}

bool dropRoutePoint(Grid& g, int row, const TaxiHoverState& hover, double userLat, double userLon) {
    // The row must already exist. The new point is inserted there and pushes that row down, so an
    // empty last row stays last.
    if (row < 1 || row >= g.RowCount()) return false;
    Grid::Batch batch(g);
    g.InsertRows(row, 1);
    // With a node or parking under the pointer, the point takes its exact position and index;
    // otherwise it takes the user's position and the number -1.
    const bool taxi = hover.index > -1;
    g.setCells(atccol::Point, row, intText(taxi ? hover.index : -1));
    g.setFloats(atccol::Lat, row, taxi ? hover.lat : userLat);
    g.setFloats(atccol::Lon, row, taxi ? hover.lon : userLon);
    g.setCells(atccol::Type, row, "0");
    renumberAtcGrid(g);
    return true;
}

// ----- Parkings and their hover

ParkingList GetParking(const AtcWays& ways, std::string_view airport, char decSep) {
    ParkingList out;
    if (airport.empty()) return out;
    for (const std::string& line : ways.lines()) {
        // Comparing the first field is cheap and saves a full parse of the other airports' lines.
        if (airportField(line) != airport) continue;
        const std::optional<RouteLine> r = parseRouteLine(line);
        if (!r || r->points.empty()) continue;
        // The first usable route gives a parking its position. A route skipped for unreadable
        // numbers adds nothing, so a later route can still supply the same parking.
        if (std::any_of(out.begin(), out.end(), [&](const TParking& p) { return p.Name == r->parkName; })) continue;
        const RouteTriplet* t = nullptr;
        if (r->kind == "d" || r->kind == "D") t = &r->points.front();
        if (r->kind == "a" || r->kind == "A") t = &r->points.back();
        // Other kinds have no parking end and give no entry.
        if (!t) continue;
        const std::optional<double> lat = localNumber(t->lat, decSep), lon = localNumber(t->lon, decSep);
        if (!lat || !lon) continue;
        out.push_back({r->parkName, *lat, *lon});
    }
    return out;
}

namespace {

// Whether a point lies in the hover box around the pointer, whose longitude is on the drawing's side.
bool underPointer(double lat, double lon, double pointLat, double pointLon) {
    // The area is a square with strict limits, so a point exactly at the radius is outside. Only
    // the point's longitude is converted here; the caller must already have converted the
    // pointer's.
    return std::fabs(lat - pointLat) < TaxiHoverRadius && std::fabs(lon - drawingLon(pointLon)) < TaxiHoverRadius;
}

}  // namespace

void hoverParkings(const ParkingList& parkings, double lat, double lon, char decSep, TaxiHoverHit& hit) {
    lon = drawingLon(lon);
    // The first parking in list order wins, even if a later one is nearer.
    for (std::size_t i = 0; i < parkings.size(); ++i) {
        const TParking& p = parkings[i];
        if (!underPointer(lat, lon, p.Lat, p.Lon)) continue;
        hit.index = static_cast<int>(i);
        hit.lat = p.Lat;
        hit.lon = p.Lon;
        hit.lines.push_back(Format("Parking %s (lat %f, lon %f)", {cp1252ToUtf8(p.Name), p.Lat, p.Lon}, decSep));
        hit.lines.emplace_back();
        return;
    }
}

TaxiHoverHit taxiHover(const ParkingList& parkings, const std::vector<TTaxiNode>& nodes, double lat, double lon,
                       char decSep) {
    TaxiHoverHit hit;
    hoverParkings(parkings, lat, lon, decSep, hit);
    // Converted only after the call above, because hoverParkings takes the raw longitude and
    // converts its own copy.
    lon = drawingLon(lon);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TTaxiNode& n = nodes[i];
        if (!underPointer(lat, lon, n.Lat, n.Lon)) continue;
        // A node overrides the parking's index and position, and the index then counts in nodes.
        // The parking's text lines stay, so the hint shows both.
        hit.index = static_cast<int>(i);
        hit.lat = n.Lat;
        hit.lon = n.Lon;
        hit.lines.push_back(
            Format("Point n\u00B0 %d (lat %f, lon %f) %d", {static_cast<long long>(i), n.Lat, n.Lon, n.Flow}, decSep));
        hit.lines.emplace_back();
        break;
    }
    return hit;
}

// ----- The file

std::string backupFileName(const std::string& folder, const std::tm& when) {
    // tm_year counts from 1900 and tm_mon from 0, so a tm_year of 124 gives 24 and a tm_mon of 2
    // gives month 3.
    const std::string stamp = intText(when.tm_year % 100, 0, 2) + intText(when.tm_mon + 1, 0, 2) +
                              intText(when.tm_mday, 0, 2) + "_" + intText(when.tm_hour, 0, 2) +
                              intText(when.tm_min, 0, 2);
    const std::filesystem::path dir(folder);
    std::string name = (dir / ("ATCways" + stamp + ".txt")).string();
    std::error_code ec;
    // The stamp has no seconds, so a second backup within the same minute gets "_2", the next
    // "_3". An error while testing for the file counts as not existing and ends the search.
    for (int n = 2; std::filesystem::exists(name, ec) && n < 10000; ++n)
        name = (dir / ("ATCways" + stamp + "_" + std::to_string(n) + ".txt")).string();
    return name;
}

bool saveAtcFile(const std::string& path, std::string_view text, const std::tm& when, std::string* backupPath,
                 std::string* error) {
    // A file that cannot be replaced gets no backup either.
    std::string why;
    if (!fileReplaceable(path, &why)) {
        setError(error, MsgFormat(msg::SaveFailed, why));
        return false;
    }
    // The first save to a path has nothing to back up and leaves backupPath untouched.
    if (fileExists(path)) {
        const std::string backup = backupFileName(std::filesystem::path(path).parent_path().string(), when);
        std::error_code ec;
        // With these options an existing target is an error, so an older backup is not overwritten
        // even if the name search ran out. A failed copy stops the save before the route file is
        // touched.
        if (!std::filesystem::copy_file(path, backup, std::filesystem::copy_options::none, ec)) {
            setError(error, MsgFormat(msg::AtcBackupFailed, ec ? ec.message() : backup));
            return false;
        }
        // Reported before the write, so the caller knows the backup even when the write then
        // fails.
        if (backupPath) *backupPath = backup;
    }
    if (!writeFileAtomic(path, text, &why)) {
        setError(error, MsgFormat(msg::SaveFailed, why));
        return false;
    }
    return true;
}

}  // namespace zephal
