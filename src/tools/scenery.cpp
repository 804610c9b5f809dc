/*
 * Turns scenery configuration texts into records with numeric boxes, shows and searches those
 * records through grids, and measures the extent of the positions held in a scenery archive. In
 * the first path a file's text is read into a record's strings, a second pass converts them to
 * arc-seconds, and the grid, map and search functions then work from the table. Table index and
 * grid row are the same number, so the table must keep its order while the grid shows it. The
 * archive path shares none of this: positions from successive members are folded into one result,
 * whose longitudes are kept per degree until the arc is settled from them.
 */
#include "tools/scenery.h"

#include "data/aircraft.h"
#include "data/ascii.h"
#include "data/coords.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/pod.h"
#include "data/text_codec.h"
#include "data/user_error.h"
#include "map/view.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zephal {

namespace {

namespace fs = std::filesystem;

enum class TagKind { None, OneLine, Box };

// The tag may stand anywhere in the line, in lower case. The kind tells the reader how many value
// lines follow: one for OneLine, two for Box. A line holding tags of both kinds counts as OneLine,
// which is tested first.
TagKind tagKind(std::string_view line) {
    for (const char* t : {"<name>", "<file>"})
        if (line.find(t) != std::string_view::npos) return TagKind::OneLine;
    for (const char* t : {"<call>", "<caur>", "<ldll>", "<ldur>"})
        if (line.find(t) != std::string_view::npos) return TagKind::Box;
    return TagKind::None;
}

}  // namespace

void readScfText(std::string_view text, TScf& scf) {
    const std::vector<std::string_view> lines = lineViews(text);
    std::string* const boxFields[4][2] = {{&scf.CallLatS, &scf.CallLonS},
                                          {&scf.CaurLatS, &scf.CaurLonS},
                                          {&scf.LdllLatS, &scf.LdllLonS},
                                          {&scf.LdurLatS, &scf.LdurLonS}};
    // Past the end of the text this gives an empty string, so a file cut off after a tag yields
    // empty fields, not a read out of range.
    auto value = [&](std::size_t i) { return i < lines.size() ? trimLine(lines[i]) : std::string(); };
    int position = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TagKind kind = tagKind(lines[i]);
        if (kind == TagKind::None) continue;
        // Tags of both kinds advance the count, even those whose values are then dropped. In a
        // file without "<name>", "<call>" is position 1 and stores nothing, and "<caur>" at
        // position 2 fills the Call fields.
        ++position;
        if (kind == TagKind::OneLine) {
            if (position == 1) scf.Name = value(i + 1);
            if (position == 6) scf.FileTag = value(i + 1);
            i += 1;
        } else {
            if (position >= 2 && position <= 5) {
                *boxFields[position - 2][0] = value(i + 1);
                *boxFields[position - 2][1] = value(i + 2);
            }
            i += 2;
        }
    }
}

bool convertScf(TScf& scf) {
    // The order of the conversions decides what a failure leaves behind: a bad CaurLatS keeps
    // CallLat converted and the other seven numbers at their initial 0. Exceptions other than
    // invalid_argument pass to the caller.
    try {
        scf.CallLat = Lat_StrToFloat(scf.CallLatS);
        scf.CaurLat = Lat_StrToFloat(scf.CaurLatS);
        scf.LdllLat = Lat_StrToFloat(scf.LdllLatS);
        scf.LdurLat = Lat_StrToFloat(scf.LdurLatS);
        scf.CallLon = Lon_StrToFloat(scf.CallLonS);
        scf.CaurLon = Lon_StrToFloat(scf.CaurLonS);
        scf.LdllLon = Lon_StrToFloat(scf.LdllLonS);
        scf.LdurLon = Lon_StrToFloat(scf.LdurLonS);
    } catch (const std::invalid_argument&) {  // a corner that is no position
        return false;
    }
    return true;
}

std::string scfDisplayName(const std::string& path) {
    // Either separator ends the folder part, so "a\b/c.scf" gives "C.SCF"; a path with no
    // separator is taken whole.
    const std::size_t slash = path.find_last_of("/\\");
    return asciiUpper(slash == std::string::npos ? path : path.substr(slash + 1));
}

SceneryLoad loadSceneryFiles(const std::string& sceneryDir) {
    SceneryLoad load;
    std::error_code ec;
    if (!sceneryDir.empty() && fs::is_directory(sceneryDir, ec)) FindFilesRecursive(load.fileList, sceneryDir, "*.SCF");
    // Sorting pairs compares names first and paths on a tie, which gives files of the same name in
    // different folders a fixed order. fileList keeps the order of the search, so its indices do
    // not match the table's rows.
    std::vector<std::pair<std::string, std::string>> order;  // upper-case name, path
    order.reserve(load.fileList.size());
    for (const std::string& p : load.fileList) order.emplace_back(scfDisplayName(p), p);
    std::sort(order.begin(), order.end());
    for (const auto& [name, path] : order) {
        const std::uintmax_t size = fs::file_size(path, ec);
        std::optional<std::string> text;
        // A failed size query, a file over the limit and a failed read all leave text without a
        // value, and so end in the unreadable list.
        if (!ec && size <= MaxScfFileSize) text = readWholeFile(path);
        if (!text) {
            load.unreadable.push_back(name);
            continue;
        }
        TScf scf;
        scf.FileName = path;
        readScfText(*text, scf);
        load.tab.push_back(std::move(scf));
    }
    // A record whose boxes do not convert is reported but stays in the table, with zeros where
    // conversion stopped.
    for (TScf& scf : load.tab)
        if (!convertScf(scf)) load.badBoxes.push_back(scf.FileName);
    return load;
}

void fillScfGrid(Grid& g, const std::vector<TScf>& tab) {
    Grid::Batch batch(g);
    g.Clear();
    g.setRowCount(std::max<int>(1, static_cast<int>(tab.size())));
    // Row 0 exists even for an empty table, and must then offer no box to tick; with records, the
    // loop below gives it one again.
    for (int c = 0; c < 3; ++c) g.RemoveCheckBox(c, 0);
    for (std::size_t i = 0; i < tab.size(); ++i) {
        const int r = static_cast<int>(i);
        g.AddCheckBox(0, r, false);
        g.setCells(1, r, utf8ToCp1252(scfDisplayName(tab[i].FileName)));
        g.setCells(2, r, tab[i].FileName);
    }
    g.HideColumn(2);
}

std::vector<ScfLimits> tickedScfLimits(const Grid& g, const std::vector<TScf>& tab) {
    std::vector<ScfLimits> out;
    // Bounded by both sizes: the grid's one empty row has no record behind it when the table is
    // empty.
    for (int r = 0; r < g.RowCount() && r < static_cast<int>(tab.size()); ++r) {
        if (!g.GetCheckBoxState(0, r)) continue;
        const TScf& s = tab[static_cast<std::size_t>(r)];
        // The values go in by position, latitude before longitude for each corner, so their order
        // must stay that of ScfLimits.
        out.push_back({s.CallLat, s.CallLon, s.CaurLat, s.CaurLon, s.LdllLat, s.LdllLon, s.LdurLat, s.LdurLon});
    }
    return out;
}

ScfDetailRows scfDetailTexts(const TScf& s, char decSep) {
    auto height = [&](double lo, double hi) { return Format(Msg(msg::SceneryHeight), {(hi - lo) / 3600}, decSep); };
    auto width = [&](double a, double b) {
        // Takes the shorter way round: corners at 359° and 2° differ by 357, which becomes 3.
        double w = std::fabs(b - a) / 3600;
        if (w > 180) w = 360 - w;
        return Format(Msg(msg::SceneryWidth), {w}, decSep);
    };
    ScfDetailRows rows;
    // The name has no second text; nullopt leaves that cell untouched.
    rows[0] = {s.Name, std::nullopt};
    rows[1] = {s.CallLatS, s.CallLonS};
    rows[2] = {s.CaurLatS, s.CaurLonS};
    rows[3] = {height(s.CallLat, s.CaurLat), width(s.CallLon, s.CaurLon)};
    rows[4] = {s.LdllLatS, s.LdllLonS};
    rows[5] = {s.LdurLatS, s.LdurLonS};
    rows[6] = {height(s.LdllLat, s.LdurLat), width(s.LdllLon, s.LdurLon)};
    const LatLon c = scfCoverageCentre(s);
    rows[7] = {Lat_FloatToStr(false, c.lat), Lon_FloatToSTr(false, c.lon)};
    return rows;
}

void setupScfDetail(Grid& g) {
    static constexpr GridColumn columns[3] = {{"Tag", 50}, {"Lat.", 130}, {"Lon.", 130}};
    Grid::Batch batch(g);
    applyShape(g, {.cols = 3, .rows = 9, .fixedRows = 1, .fixedCols = 1, .columns = columns});
    // After the caption, the labels follow the order of ScfDetailRows, because its row r is
    // written to grid row r + 1. A change to one needs the same change to the other.
    const char* const rows[9] = {"Tag", "name", "call", "caur", "Cove", "ldll", "ldur", "Load", "Centre"};
    for (int r = 0; r < 9; ++r) g.setCells(0, r, rows[r]);
}

void writeScfDetail(Grid& g, const TScf& scf, char decSep) {
    const ScfDetailRows rows = scfDetailTexts(scf, decSep);
    Grid::Batch batch(g);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                g.setCells(c + 1, r + 1, *rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

LatLon scfCoverageCentre(const TScf& s) { return {(s.CallLat + s.CaurLat) / 2, boxCentreLon(s.CallLon, s.CaurLon)}; }

LatLon scfCentringPoint(const TScf& s) {
    // A corner of 0 stands for a missing one: the other is taken alone.
    const double lat = s.CallLat == 0 || s.CaurLat == 0 ? s.CallLat + s.CaurLat : (s.CallLat + s.CaurLat) / 2;
    // With one term 0 the sum is simply the other corner, and with both 0 it is 0.
    const double lon = s.CallLon == 0 || s.CaurLon == 0 ? wrapLon(s.CallLon + s.CaurLon) : boxCentreLon(s.CallLon, s.CaurLon);
    return {lat, lon};
}

ScfSearchBox searchBoxAround(double centreLat, double centreLon, int delta) {
    const double d = delta / 10.0;
    auto around = [d](double v, double& max, double& min) {
        // "Max" is the bound farther from zero on the centre's side: with delta 5, a centre at 2°
        // gives 2.5 and 1.5, one at -2° gives -2.5 and -1.5. The search therefore orders each pair
        // itself. Longitude bounds are not folded again, so 179.8° gives a bound of 180.3°.
        max = v >= 0 ? v + d : v - d;
        min = v >= 0 ? v - d : v + d;
    };
    ScfSearchBox b;
    around(centreLat / 3600, b.latMax, b.latMin);
    around(wrapLon(centreLon) / 3600, b.lonMax, b.lonMin);
    return b;
}

std::vector<int> scfRowsInBox(const std::vector<TScf>& tab, const ScfSearchBox& box) {
    auto between = [](double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); };
    // Each centre is taken on the side of the world the box lies on, so that a box around 180° holds
    // the sceneries on both sides of it.
    const double boxMiddle = (box.lonMin + box.lonMax) * 3600 / 2;
    std::vector<int> rows;
    for (std::size_t i = 0; i < tab.size(); ++i) {
        const LatLon c = scfCoverageCentre(tab[i]);
        // The box is in degrees and the centres in arc-seconds, hence the factor 3600.
        if (between(c.lat, box.latMin * 3600, box.latMax * 3600) &&
            between(lonNear(c.lon, boxMiddle), box.lonMin * 3600, box.lonMax * 3600))
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

bool coverageMember(std::string_view name) {
    // The mark may stand anywhere in the name, any folder part included.
    for (const char* m : {"S00", "S01", "S10", "S11"})
        if (name.find(m) != std::string_view::npos) return true;
    return false;
}

namespace {

// A position line has both its marks, or the analysis stops there.
bool hasMarks(std::string_view line) {
    return line.find('\'') != std::string_view::npos && line.find('"') != std::string_view::npos;
}

// Builds the exception and leaves the throw to the caller. The quoted line is cut to 80 bytes,
// since a member without line ends could otherwise put its whole content in the message.
std::runtime_error badLine(const char* what, std::string_view line) {
    return std::runtime_error(what + std::string(line.substr(0, 80)));
}

}  // namespace

void addCoveragePosition(CoverageResult& r, double lat, double lon) {
    // Into 0..1296000; a longitude that is no number counts as 0, as one that does not convert.
    if (!std::isfinite(lon)) {
        lon = 0;
    } else if (lon < 0 || lon >= 1296000) {
        lon = wrapLon(lon);
        if (lon < 0) lon += 1296000;
        // Adding a full turn to a tiny negative longitude can round to exactly 1296000, which is
        // the same meridian as 0 and outside the range.
        if (lon >= 1296000) lon = 0;
    }
    // The limit keeps the index inside the arrays however the division rounds. A longitude of 9000
    // falls in degree 2; the starting values 1296000 and -1 lie outside the range, so the first
    // position there replaces both.
    const std::size_t deg = std::min<std::size_t>(static_cast<std::size_t>(lon / 3600), 359);
    r.degWest[deg] = std::min(r.degWest[deg], lon);
    r.degEast[deg] = std::max(r.degEast[deg], lon);
    // The first latitude sets both bounds; otherwise the initial 0 would count as a position on
    // the equator.
    if (!r.found) {
        r.found = true;
        r.latMax = r.latMin = lat;
        return;
    }
    r.latMax = std::max(r.latMax, lat);
    r.latMin = std::min(r.latMin, lat);
}

// The smallest arc lies opposite the widest gap between the positions. A gap that crosses a degree
// boundary is measured exactly from the degrees' ends; a gap inside one degree is narrower than a
// degree, so only an arc of more than 359° may come out up to a degree long.
void settleCoverage(CoverageResult& r) {
    int first = -1, last = -1, arcWest = -1, arcEast = -1;
    double widest = -1;
    for (int d = 0; d < 360; ++d) {
        if (r.degEast[static_cast<std::size_t>(d)] < 0) continue;
        if (last >= 0) {
            // For positions at 1°, 3° and 359° the gaps are 2° and 356°; the second is the widest,
            // so the arc starts at 359° and ends at 3°.
            const double gap = r.degWest[static_cast<std::size_t>(d)] - r.degEast[static_cast<std::size_t>(last)];
            if (gap > widest) widest = gap, arcWest = d, arcEast = last;
        } else {
            first = d;
        }
        last = d;
    }
    if (first < 0) return;
    const double round = r.degWest[static_cast<std::size_t>(first)] + 1296000 - r.degEast[static_cast<std::size_t>(last)];
    // With a single occupied degree no gap was measured and widest is still -1, so this test
    // always holds and both indices are set before they are used.
    if (round >= widest) arcWest = first, arcEast = last;  // the gap across 0°, the common case first
    r.lonMin = drawingLon(r.degWest[static_cast<std::size_t>(arcWest)]);
    r.lonMax = drawingLon(r.degEast[static_cast<std::size_t>(arcEast)]);
}

void scanCoverage(std::string_view bytes, CoverageResult& result) {
    // Each "<geop>" line is followed by a latitude line and a longitude line. The tag is looked for
    // across the text, not line by line: a line end takes no byte of a tag, so each one found lies in
    // a line, and the lines after it are taken from there. Empty lines are no lines; the text's last
    // line counts without its end.
    static constexpr std::string_view tag = "<geop>";
    const std::size_t n = bytes.size();
    auto isBreak = [&](std::size_t i) { return bytes[i] == '\r' || bytes[i] == '\n'; };
    // Moves p past the line it returns, so successive calls give successive lines.
    auto nextLine = [&](std::size_t& p) -> std::optional<std::string_view> {
        while (p < n && isBreak(p)) ++p;
        if (p == n) return std::nullopt;
        const std::size_t from = p;
        while (p < n && !isBreak(p)) ++p;
        return bytes.substr(from, p - from);
    };
    for (std::size_t at = bytes.find(tag); at != std::string_view::npos;) {
        std::size_t p = at + tag.size();
        while (p < n && !isBreak(p)) ++p;
        // The two initialisers run left to right, which is what makes the first line the latitude.
        const std::optional<std::string_view> latLine = nextLine(p), lonLine = nextLine(p);
        if (!latLine || !lonLine) throw std::runtime_error("<geop> without its latitude and longitude lines");
        const std::optional<double> lat = simLatitude(*latLine), lon = simLongitude(*lonLine);
        for (std::string_view line : {*latLine, *lonLine})
            if ((!lat || !lon) && !hasMarks(line)) throw badLine("position without its minutes or seconds mark: ", line);
        if (!lat) throw badLine("not a latitude: ", *latLine);
        // A longitude that does not read counts as 0.
        addCoveragePosition(result, *lat, lon.value_or(0));
        // The search resumes after the longitude line, so a tag inside the two position lines is
        // not taken as a new one.
        at = bytes.find(tag, p);
    }
    // The degree table gathers the positions of earlier members too, so the arc is worked out
    // afresh from everything found so far.
    settleCoverage(result);
}

void analyseCoverage(TPOD& pod, CoverageResult& r) {
    std::string_view bytes;
    for (std::size_t i = 0; i < pod.Names.size(); ++i) {
        const std::string& name = pod.Names[i];
        if (!coverageMember(name)) continue;
        // Thrown outside the try below, so this message reaches the caller as it stands, already
        // naming the member.
        if (!pod.ReadMemberView(static_cast<int>(i), bytes))
            throw std::runtime_error("Read error: member " + name + " lies beyond the end of the archive");
        try {
            scanCoverage(bytes, r);
        } catch (const std::runtime_error& e) {  // the member's format; memory and logic errors go on up
            throw UserError(msg::FileError, name, e.what());
        }
        // Added after the scan has succeeded, so a member that throws is not listed.
        r.members.push_back(name);
    }
}

std::vector<std::string> coverageReport(const CoverageResult& r) {
    if (!r.found) return {Msg(msg::CoverageTitle), Msg(msg::CoverageNoPosition)};
    // The latitude centre is a plain mean, but the longitude centre is not: for an arc from 179°
    // to -179° a mean would give 0°, on the far side of the world.
    return {Msg(msg::CoverageTitle),
            Msg(msg::CoverageLatMax), " - " + Lat_FloatToStr(false, r.latMax),
            Msg(msg::CoverageLatMin), " - " + Lat_FloatToStr(false, r.latMin),
            Msg(msg::CoverageLonMax), " - " + Lon_FloatToSTr(false, r.lonMax),
            Msg(msg::CoverageLonMin), " - " + Lon_FloatToSTr(false, r.lonMin),
            Msg(msg::CoverageLatCentre), " - " + Lat_FloatToStr(false, (r.latMax + r.latMin) / 2),
            Msg(msg::CoverageLonCentre), " - " + Lon_FloatToSTr(false, boxCentreLon(r.lonMin, r.lonMax))};
}

}  // namespace zephal
