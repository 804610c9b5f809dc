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
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zephal {

namespace {

namespace fs = std::filesystem;

enum class TagKind { None, OneLine, Box };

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
    auto value = [&](std::size_t i) { return i < lines.size() ? trimLine(lines[i]) : std::string(); };
    int position = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TagKind kind = tagKind(lines[i]);
        if (kind == TagKind::None) continue;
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
    const std::size_t slash = path.find_last_of("/\\");
    return asciiUpper(slash == std::string::npos ? path : path.substr(slash + 1));
}

SceneryLoad loadSceneryFiles(const std::string& sceneryDir) {
    SceneryLoad load;
    std::error_code ec;
    if (!sceneryDir.empty() && fs::is_directory(sceneryDir, ec)) FindFilesRecursive(load.fileList, sceneryDir, "*.SCF");
    std::vector<std::pair<std::string, std::string>> order;  // upper-case name, path
    order.reserve(load.fileList.size());
    for (const std::string& p : load.fileList) order.emplace_back(scfDisplayName(p), p);
    std::sort(order.begin(), order.end());
    for (const auto& [name, path] : order) {
        const std::uintmax_t size = fs::file_size(path, ec);
        std::optional<std::string> text;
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
    for (TScf& scf : load.tab)
        if (!convertScf(scf)) load.badBoxes.push_back(scf.FileName);
    return load;
}

void fillScfGrid(Grid& g, const std::vector<TScf>& tab) {
    Grid::Batch batch(g);
    g.Clear();
    g.setRowCount(std::max<int>(1, static_cast<int>(tab.size())));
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
    for (int r = 0; r < g.RowCount() && r < static_cast<int>(tab.size()); ++r) {
        if (!g.GetCheckBoxState(0, r)) continue;
        const TScf& s = tab[static_cast<std::size_t>(r)];
        out.push_back({s.CallLat, s.CallLon, s.CaurLat, s.CaurLon, s.LdllLat, s.LdllLon, s.LdurLat, s.LdurLon});
    }
    return out;
}

ScfDetailRows scfDetailTexts(const TScf& s, char decSep) {
    auto height = [&](double lo, double hi) { return Format(Msg(msg::SceneryHeight), {(hi - lo) / 3600}, decSep); };
    auto width = [&](double a, double b) {
        double w = std::fabs(b - a) / 3600;
        if (w > 180) w = 360 - w;
        return Format(Msg(msg::SceneryWidth), {w}, decSep);
    };
    ScfDetailRows rows;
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
    Grid::Batch batch(g);
    g.setColCount(3);
    g.setRowCount(9);
    g.setFixedRows(1);
    g.setFixedCols(1);
    const char* const cols[3] = {"Tag", "Lat.", "Lon."};
    for (int c = 0; c < 3; ++c) g.setCells(c, 0, cols[c]);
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
    const double lon = s.CallLon == 0 || s.CaurLon == 0 ? wrapLon(s.CallLon + s.CaurLon) : boxCentreLon(s.CallLon, s.CaurLon);
    return {lat, lon};
}

ScfSearchBox searchBoxAround(double centreLat, double centreLon, int delta) {
    const double d = delta / 10.0;
    auto around = [d](double v, double& max, double& min) {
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
        if (between(c.lat, box.latMin * 3600, box.latMax * 3600) &&
            between(lonNear(c.lon, boxMiddle), box.lonMin * 3600, box.lonMax * 3600))
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

bool coverageMember(std::string_view name) {
    for (const char* m : {"S00", "S01", "S10", "S11"})
        if (name.find(m) != std::string_view::npos) return true;
    return false;
}

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Tabs to blanks, then the first apostrophe and the first double quote to blanks: the text the
// general reader reads.
std::string cleanPosition(std::string_view line) {
    std::string t(line);
    std::replace(t.begin(), t.end(), '\t', ' ');
    const std::size_t apostrophe = t.find('\'');
    if (apostrophe == std::string::npos) throw std::runtime_error("position without its minutes mark: " + t);
    t[apostrophe] = ' ';
    const std::size_t quote = t.find('"');
    if (quote == std::string::npos) throw std::runtime_error("position without its seconds mark: " + t);
    t[quote] = ' ';
    return t;
}

double generalLatitude(std::string_view line) { return Lat_StrToFloat(cleanPosition(line)); }

double generalLongitude(std::string_view line) {
    const std::string t = cleanPosition(line);
    try {
        return Lon_StrToFloat(t);
    } catch (const std::invalid_argument&) {
        return 0.0;
    }
}

// The digits from p on, added to m; how many. The numbers of a position have one or two digits
// mostly: those are read without a loop.
inline int readDigits(const char*& p, const char* end, std::uint64_t& m) {
    auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; };
    if (end - p >= 3) {
        const unsigned a = digit(p[0]);
        if (a > 9) return 0;
        const unsigned b = digit(p[1]);
        if (b > 9) {
            m = m * 10 + a;
            p += 1;
            return 1;
        }
        if (digit(p[2]) > 9) {
            m = m * 100 + a * 10 + b;
            p += 2;
            return 2;
        }
    }
    const char* const from = p;
    for (unsigned d; p != end && (d = digit(*p)) <= 9; ++p) m = m * 10 + d;
    return static_cast<int>(p - from);
}

// A position line in its common shape, read in one pass with what cleaning it and reading it the
// general way give: blanks or tabs before, three numbers (digits, an inner point at most, 15 digits
// at most, so that one division of exact doubles rounds as the general reader does) each followed by
// a blank, a tab, the first apostrophe or the first double quote, then the hemisphere letter and
// blanks or tabs. p is the line's first byte; lineEnd is set on its CR or LF, or on end. False for
// any other shape: the general reader then decides.
bool quickPosition(const char* p, const char* end, bool latitude, double& out, const char*& lineEnd) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (p != end && blank(*p)) ++p;
    bool apostrophe = false, quote = false;
    double parts[3];
    for (double& part : parts) {
        std::uint64_t m = 0;
        int digits = readDigits(p, end, m), frac = 0;
        if (digits == 0) return false;
        if (p != end && *p == '.') {
            frac = readDigits(++p, end, m);
            if (frac == 0) return false;
            digits += frac;
        }
        if (digits > 15 || p == end) return false;
        part = frac > 0 ? static_cast<double>(m) / kExactPow10[frac] : static_cast<double>(m);
        const char sep = *p++;
        if (sep == '\'' && !apostrophe)
            apostrophe = true;
        else if (sep == '"' && !quote)
            quote = true;
        else if (!blank(sep))
            return false;
    }
    if (p == end || !apostrophe || !quote) return false;
    const char hemisphere = *p++;
    while (p != end && blank(*p)) ++p;
    // Either letter of the pair, taken without a branch: they come in no order.
    const bool plus = hemisphere == (latitude ? 'N' : 'E'), minus = hemisphere == (latitude ? 'S' : 'W');
    if (!(plus | minus) || (p != end && !isBreak(*p))) return false;
    lineEnd = p;
    const double v = parts[0] * 3600 + parts[1] * 60 + parts[2];
    out = minus ? (latitude ? -v : 1296000 - v) : v;
    return true;
}

const char* lineEnd(const char* p, const char* end) {
    while (p != end && !isBreak(*p)) ++p;
    return p;
}

const char* skipBreaks(const char* p, const char* end) {
    while (p != end && isBreak(*p)) ++p;
    return p;
}

// The first "<geop>" at or after from, or npos. Sixteen bytes at a time: a word is looked into only
// where a "<" stands four bytes before a "p".
std::size_t findGeop(std::string_view b, std::size_t from) {
    static constexpr std::string_view tag = "<geop>";
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        constexpr std::uint64_t lt = ones * '<', pe = ones * 'p';
        // The high bit of every byte that is "<" with a "p" four bytes on: the bytes where both words
        // match are zero. A byte just above one may be marked too; every mark is checked.
        auto marks = [&](const char* q) {
            std::uint64_t w0, w4;
            std::memcpy(&w0, q, 8);
            std::memcpy(&w4, q + 4, 8);
            const std::uint64_t x = (w0 ^ lt) | (w4 ^ pe);
            return (x - ones) & ~x & highs;
        };
        const char* const p = b.data();
        for (; i + 4 + 16 <= b.size(); i += 16) {
            const std::uint64_t m0 = marks(p + i), m1 = marks(p + i + 8);
            if ((m0 | m1) == 0) continue;
            for (std::uint64_t m = m0; m != 0; m &= m - 1) {
                const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(m)) / 8;
                if (b.substr(at, tag.size()) == tag) return at;
            }
            for (std::uint64_t m = m1; m != 0; m &= m - 1) {
                const std::size_t at = i + 8 + static_cast<std::size_t>(std::countr_zero(m)) / 8;
                if (b.substr(at, tag.size()) == tag) return at;
            }
        }
    }
    return b.find(tag, i);
}

}  // namespace

void addCoveragePosition(CoverageResult& r, double lat, double lon) {
    // Into 0..1296000; a longitude that is no number counts as 0, as one that does not convert.
    if (!std::isfinite(lon)) {
        lon = 0;
    } else if (lon < 0 || lon >= 1296000) {
        lon = wrapLon(lon);
        if (lon < 0) lon += 1296000;
        if (lon >= 1296000) lon = 0;
    }
    const std::size_t deg = std::min<std::size_t>(static_cast<std::size_t>(lon / 3600), 359);
    r.degWest[deg] = std::min(r.degWest[deg], lon);
    r.degEast[deg] = std::max(r.degEast[deg], lon);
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
            const double gap = r.degWest[static_cast<std::size_t>(d)] - r.degEast[static_cast<std::size_t>(last)];
            if (gap > widest) widest = gap, arcWest = d, arcEast = last;
        } else {
            first = d;
        }
        last = d;
    }
    if (first < 0) return;
    const double round = r.degWest[static_cast<std::size_t>(first)] + 1296000 - r.degEast[static_cast<std::size_t>(last)];
    if (round >= widest) arcWest = first, arcEast = last;  // the gap across 0°, the common case first
    r.lonMin = drawingLon(r.degWest[static_cast<std::size_t>(arcWest)]);
    r.lonMax = drawingLon(r.degEast[static_cast<std::size_t>(arcEast)]);
}

void scanCoverage(std::string_view bytes, CoverageResult& result) {
    // The lines that hold "<geop>" are found by searching for the tag across the text, not line by
    // line: archives are large and their tags few. A line end takes no byte of the next line, so
    // every tag found lies in a line.
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (std::size_t at = findGeop(bytes, 0); at != std::string_view::npos;) {
        const char* const tagEnd = lineEnd(begin + at + 6, end);
        if (tagEnd == end) break;  // the text's last line, without its end, is not read
        double lat = 0, lon = 0;
        const char* const latStart = skipBreaks(tagEnd, end);
        const char* latEnd = end;
        const bool latQuick = latStart != end && quickPosition(latStart, end, true, lat, latEnd);
        if (!latQuick) latEnd = lineEnd(latStart, end);
        const char* const lonStart = skipBreaks(latEnd, end);
        const char* lonEnd = end;
        const bool lonQuick = lonStart != end && quickPosition(lonStart, end, false, lon, lonEnd);
        if (!lonQuick) lonEnd = lineEnd(lonStart, end);
        if (latEnd == end || lonEnd == end) throw std::runtime_error("<geop> without its latitude and longitude lines");
        if (!latQuick) lat = generalLatitude(std::string_view(latStart, static_cast<std::size_t>(latEnd - latStart)));
        if (!lonQuick) lon = generalLongitude(std::string_view(lonStart, static_cast<std::size_t>(lonEnd - lonStart)));
        addCoveragePosition(result, lat, lon);
        at = findGeop(bytes, static_cast<std::size_t>(lonEnd - begin));
    }
    settleCoverage(result);
}

void analyseCoverage(TPOD& pod, CoverageResult& r) {
    std::string_view bytes;
    for (std::size_t i = 0; i < pod.Names.size(); ++i) {
        const std::string& name = pod.Names[i];
        if (!coverageMember(name)) continue;
        if (!pod.ReadMemberView(static_cast<int>(i), bytes))
            throw std::runtime_error("Read error: member " + name + " lies beyond the end of the archive");
        try {
            scanCoverage(bytes, r);
        } catch (const std::runtime_error& e) {  // the member's format; memory and logic errors go on up
            throw UserError(msg::FileError, name, e.what());
        } catch (const std::invalid_argument& e) {  // a position that is no number
            throw UserError(msg::FileError, name, e.what());
        }
        r.members.push_back(name);
    }
}

std::vector<std::string> coverageReport(const CoverageResult& r) {
    if (!r.found) return {Msg(msg::CoverageTitle), Msg(msg::CoverageNoPosition)};
    return {Msg(msg::CoverageTitle),
            Msg(msg::CoverageLatMax), " - " + Lat_FloatToStr(false, r.latMax),
            Msg(msg::CoverageLatMin), " - " + Lat_FloatToStr(false, r.latMin),
            Msg(msg::CoverageLonMax), " - " + Lon_FloatToSTr(false, r.lonMax),
            Msg(msg::CoverageLonMin), " - " + Lon_FloatToSTr(false, r.lonMin),
            Msg(msg::CoverageLatCentre), " - " + Lat_FloatToStr(false, (r.latMax + r.latMin) / 2),
            Msg(msg::CoverageLonCentre), " - " + Lon_FloatToSTr(false, boxCentreLon(r.lonMin, r.lonMax))};
}

}  // namespace zephal
