/*
 * Finds what lies near the pointer and turns it into popup lines and remembered records. A search
 * clears both, then goes through airports, navaids, waypoints and ILS components in that order, as
 * far as the switches and the zoom level allow. Airports, navaids and waypoints leave a copy of
 * their record in the hover state, from which a later drop builds a plan point. The search is a
 * template over its finder, so the fast and the plain variant share every rule and differ only in
 * how they walk the tables. Smaller functions size and place the popup, name user points and
 * measure courses.
 */
#include "map/hover.h"

#include "data/coords.h"
#include "data/num_text.h"
#include "data/records.h"
#include "data/text_codec.h"
#include "map/view.h"

#include <algorithm>
#include <cmath>

namespace zephal {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// The scans are bound by memory, with records far apart: asking for the records a little ahead keeps
// enough loads in flight.
constexpr std::size_t kAhead = 32;

// Only a hint to the processor: without the builtin this does nothing and the scans give the same
// results, just more slowly.
inline void prefetch([[maybe_unused]] const std::uint8_t* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#endif
}

// The first record from `from` on whose position lies strictly within r of the pointer on both
// axes. A pass over the table's bytes in blocks of eight records: the latitude tests of a block are
// made without a branch, so that the loads overlap, and the block is looked into only on a hit.
template <class Rec>
std::size_t firstWithin(const RecordTable<Rec>& t, std::size_t latOff, std::size_t lonOff, double lat, double lon,
                        double r, std::size_t from = 0) {
    constexpr std::size_t S = Rec::Size, B = 8;
    const std::size_t n = t.count();
    const std::uint8_t* base = t.data();
    // Copied out byte by byte because a double at this offset need not be aligned; reading it
    // through a cast pointer would be undefined.
    auto field = [&](std::size_t i, std::size_t off) {
        double a;
        std::memcpy(&a, base + i * S + off, sizeof a);
        return a;
    };
    // Strictly less, as in PlainFind. A latitude that is not a number fails the comparison, so
    // such a record is never a hit.
    auto near = [&](std::size_t i, std::size_t off, double v) { return std::fabs(field(i, off) - v) < r; };
    // Longitudes meet across the 0/1296000 seam: just west of Greenwich lies near just east of it.
    auto nearLon = [&](std::size_t i) { return lonDiff(field(i, lonOff), lon) < r; };
    std::size_t i = from;
    for (; i + B <= n; i += B) {
        // Keeps the hinted addresses inside the table: with i at 0, records 32 to 39 are asked for
        // only when the table has at least 40.
        if (i + kAhead + B <= n)
            for (std::size_t k = 0; k < B; ++k) prefetch(base + (i + kAhead + k) * S + latOff);
        bool any = false;
        for (std::size_t k = 0; k < B; ++k) any |= near(i + k, latOff, lat);
        if (!any) continue;
        // The flag does not tell which record hit, so the latitude is tested again with the
        // longitude. Going upward returns the lowest index, which the callers rely on when they
        // resume from the index after a hit.
        for (std::size_t k = 0; k < B; ++k)
            if (near(i + k, latOff, lat) && nearLon(i + k)) return i + k;
    }
    // The last records that fill no block, or the whole table when it has fewer than eight. A
    // start at or past the end falls through both loops to npos, so callers may resume one past
    // the last record.
    for (; i < n; ++i)
        if (near(i, latOff, lat) && nearLon(i)) return i;
    return npos;
}

// Finds the records whose character field holds a given text, read up to its first NUL: the field's
// first bytes must be the text followed by a NUL (unless the text fills the field). Keys share their
// leading letters and differ in their last digits: the comparison takes the whole field at once.
class FieldMatcher {
public:
    // A text longer than the field matches nothing, and neither does any text in a field wider
    // than kMax: a table field searched this way must be at most 16 bytes wide.
    FieldMatcher(CharField f, std::string_view text) : f_(f), fits_(text.size() <= f.width && f.width <= kMax) {
        if (!fits_) return;
        std::memcpy(want_.data(), text.data(), text.size());
        // The NUL comes from the zeroed want_ and keeps "ABC" from matching "ABCD": in a field of
        // 8, four bytes are compared. A text of 8 there has no NUL to compare, and an empty text
        // matches a field that starts with one.
        n_ = std::min(text.size() + 1, f.width);  // the NUL after the text, unless it fills the field
    }
    bool operator()(const std::uint8_t* rec) const {
        if (!fits_) return false;
        const std::uint8_t* p = rec + f_.off;
        // With n_ at 10 the words cover bytes 0 to 7 and 2 to 9. Below 8 the second word would
        // start before the field, and above 16 a gap would open between the two, which kMax rules
        // out.
        if (n_ >= 8) {
            // Two overlapping words cover the 8 to 16 bytes; one branch for the whole comparison.
            std::uint64_t a0, a1, b0, b1;
            std::memcpy(&a0, p, 8);
            std::memcpy(&a1, p + n_ - 8, 8);
            std::memcpy(&b0, want_.data(), 8);
            std::memcpy(&b1, want_.data() + n_ - 8, 8);
            return ((a0 ^ b0) | (a1 ^ b1)) == 0;
        }
        for (std::size_t i = 0; i < n_; ++i)
            if (p[i] != want_[i]) return false;
        return true;
    }

private:
    static constexpr std::size_t kMax = 16;
    CharField f_;
    bool fits_;
    std::array<std::uint8_t, kMax> want_{};
    std::size_t n_ = 0;
};

// Calls f for every record of the table whose field the matcher takes, in table order.
template <class Rec, class F>
void forEachOf(const RecordTable<Rec>& t, const FieldMatcher& match, std::size_t fieldOff, F&& f) {
    const std::size_t n = t.count();
    const std::uint8_t* base = t.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) prefetch(base + (i + kAhead) * Rec::Size + fieldOff);
        // The test works on the raw bytes; a record object is made only for a match.
        if (match(base + i * Rec::Size)) f(t[i]);
    }
}

// How the hover finds its records: fast, by the passes above, as the pointer moves; plain, one
// record at a time, as the reference the fast one is held to.
struct FastFind {
    template <class Rec>
    std::size_t within(const RecordTable<Rec>& t, std::size_t latOff, std::size_t lonOff, double lat, double lon,
                       double r, std::size_t from) const {
        return firstWithin(t, latOff, lonOff, lat, lon, r, from);
    }
    // Every record whose field holds text, in table order.
    template <class Rec, class F>
    void each(const RecordTable<Rec>& t, CharField f, std::string_view text, F&& fn) const {
        forEachOf(t, FieldMatcher(f, text), f.off, fn);
    }
    template <class Rec>
    std::size_t first(const RecordTable<Rec>& t, CharField f, std::string_view text) const {
        const FieldMatcher match(f, text);
        for (std::size_t i = 0; i < t.count(); ++i)
            if (match(t[i].bytes())) return i;
        return npos;
    }
};

// Has to accept the same records in the same order as FastFind: the same strict radius, the same
// seam rule for longitudes and the same reading of a field up to its first NUL.
struct PlainFind {
    template <class Rec>
    std::size_t within(const RecordTable<Rec>& t, std::size_t latOff, std::size_t lonOff, double lat, double lon,
                       double r, std::size_t from) const {
        for (std::size_t i = from; i < t.count(); ++i) {
            const std::uint8_t* rec = t[i].bytes();
            if (std::fabs(readF64(rec, latOff) - lat) < r && lonDiff(readF64(rec, lonOff), lon) < r) return i;
        }
        return npos;
    }
    template <class Rec, class F>
    void each(const RecordTable<Rec>& t, CharField f, std::string_view text, F&& fn) const {
        for (const Rec rec : t)
            if (readChars(rec.bytes(), f.off, f.width) == text) fn(rec);
    }
    template <class Rec>
    std::size_t first(const RecordTable<Rec>& t, CharField f, std::string_view text) const {
        for (std::size_t i = 0; i < t.count(); ++i)
            if (readChars(t[i].bytes(), f.off, f.width) == text) return i;
        return npos;
    }
};

// Record text has to pass through here before it enters a popup line, since the lines are UTF-8;
// the degree signs in the format strings already are.
std::string u8(std::string_view recordText) { return cp1252ToUtf8(recordText); }

// A kind without a word yields a null pointer; the empty text keeps that out of Format.
const char* navaidKindText(std::int32_t kind) {
    const char* word = navaidKindWord(kind);
    return word ? word : "";
}

// A kind outside the list gives no words, but the popup line still shows its number after the T.
const char* waypointKindText(std::int32_t kind) {
    switch (kind) {
        case 1: return "Terminal";
        case 2: return "VFR";
        case 4: return "En Route H/L level";
        default: return "";
    }
}

// Kinds are compared whole, not bit by bit: 80 is 64 + 16 and needs its own case, and a sum that
// is not listed gives an empty text.
const char* ilsKindText(std::int32_t kind) {
    switch (kind) {
        case 16: return "DME";
        case 32: return "LOCATOR";
        case 64: return "LOCALIZER";
        case 80: return "LOCALIZER DME";
        case 128: return "GLIDESLOPE";
        case 256: return "BACK COURSE MARKER";
        case 512: return "IM";
        case 1024: return "MM";
        case 2048: return "OM";
        default: return "";
    }
}

// Collects the airport's rows by scanning the runway, ILS and comm tables in full for its key. The
// RUNWAY and COMM titles stay even with nothing under them; ILS and METAR appear only with a line
// below.
template <class Find>
void airportSection(const NavTables& nav, const HoverQuery& q, const TAirportRec& apt, std::vector<PopupLine>& lines,
                    const Find& find) {
    const char sep = q.decSep;
    const std::string_view key = apt.Key();
    lines.push_back({"AIRPORT", true});
    lines.push_back({Format(" %s %s (KEY %s)  ", {u8(apt.Ident()), u8(apt.Name()), u8(key)}, sep)});

    lines.push_back({"RUNWAY", true});
    find.each(nav.Runways, layout::rwy::AirportKey, key, [&](const TRunwayRec rwy) {
        lines.push_back({Format(" .  %s / %s (%.0f\xC2\xB0 / %.0f\xC2\xB0) - %d ft ",
                                {u8(rwy.IdentA()), u8(rwy.IdentB()), rwy.HdgB(), rwy.HdgA(), rwy.Length()}, sep)});
    });

    // An index rather than a pointer or reference, because adding lines may move the vector's
    // storage.
    const std::size_t ilsTitle = lines.size();
    lines.push_back({"ILS", true});
    find.each(nav.IlsComponents, layout::ils::AirportKey, key, [&](const TIlsRec ils) {
        if (ils.Kind() == 64)
            lines.push_back({Format(" . RUNWAY %s - FREQ %.3f Mhz", {u8(ils.RunwayIdent()), ils.Freq()}, sep)});
    });
    // With the title at index 4, a size of 5 means that no line followed it, so the title goes
    // again.
    if (lines.size() == ilsTitle + 1) lines.pop_back();

    lines.push_back({"COMM", true});
    find.each(nav.Comms, layout::comm::AirportKey, key, [&](const TCommRec comm) {
        std::string text = Format(" . %s %.3f Mhz", {u8(comm.Name()), comm.Freq(0)}, sep);
        // The first frequency is shown whatever its value, the other four only above zero: 118.1,
        // 0, 119.5, 0, 0 reads "118.100 Mhz ,(119.500)".
        for (int i = 1; i < 5; ++i)
            if (comm.Freq(i) > 0) text = Format("%s ,(%.3f)", {text, comm.Freq(i)}, sep);
        lines.push_back({std::move(text)});
    });

    if (q.sw->ShowMetar && q.metar) {
        const std::string_view ident = apt.Ident();
        for (const std::string& m : *q.metar) {
            // Reports are matched by the airport's ident, not by the key that ties the tables
            // together, and the first matching one ends the search.
            if (!metarOfStation(m, ident)) continue;
            lines.push_back({"METAR", true});
            lines.push_back({"   " + m});
            break;
        }
    }
}

}  // namespace

// In arc-seconds, as the positions are: 47 at level 1, 29 at level 7, 2 at level 16. Without the
// clamp level 17 would give -1, and nothing could lie within that.
int hoverRadius(int zoomLevel) { return 50 - 3 * std::clamp(zoomLevel, 1, 16); }

// Brings a longitude into the range the tables use, 0 up to but not including 1296000: -3600
// becomes 1292400 and 1296000 becomes 0. Values that are not finite go back unchanged.
double storedLon(double lon) {
    if (!std::isfinite(lon)) return lon;
    if (lon < 0 || lon >= 1296000) {
        lon = std::fmod(lon, 1296000.0);
        // The remainder keeps the sign of its dividend, so a western longitude is still negative
        // here.
        if (lon < 0) lon += 1296000;
    }
    return lon;
}

// Compares whole words: "METAR LFPG 121200Z" and "LFPG 121200Z" both belong to LFPG, and neither
// to LFP.
bool metarOfStation(std::string_view line, std::string_view ident) {
    // A blank line has an empty first word, which would otherwise equal an empty ident.
    if (ident.empty()) return false;
    auto nextWord = [&line](std::size_t& at) {
        const std::size_t b = line.find_first_not_of(" \t", at);
        if (b == std::string_view::npos) {
            at = line.size();
            return std::string_view{};
        }
        std::size_t e = line.find_first_of(" \t", b);
        if (e == std::string_view::npos) e = line.size();
        at = e;
        return line.substr(b, e - b);
    };
    std::size_t at = 0;
    std::string_view word = nextWord(at);
    if (word == "METAR" || word == "SPECI") word = nextWord(at);
    return word == ident;
}

namespace {

template <class Find>
bool hoverSearchWith(const NavTables& nav, const HoverQuery& q, HoverState& state, std::vector<PopupLine>& lines,
                     const Find& find) {
    // Emptied before the test for missing switches, so an early return leaves nothing from the
    // previous pointer position behind.
    state.clearRecords();
    lines.clear();
    if (!q.sw) return false;
    const LayerSwitches& sw = *q.sw;
    const char sep = q.decSep;
    const double r = hoverRadius(q.zoomLevel);
    bool found = false;

    if (sw.ShowAirport) {
        // Takes the first airport in table order within the radius, which need not be the nearest
        // one. Navaids and waypoints are chosen the same way.
        const std::size_t i = find.within(nav.Airports, layout::apt::Lat, layout::apt::Lon, q.lat, q.lon, r, 0);
        if (i != npos) {
            const TAirportRec apt = nav.Airports[i];
            state.HoverAirport.copyFrom(apt.bytes());
            airportSection(nav, q, apt, lines, find);
            found = true;
        }
    }

    if ((sw.ShowVor || sw.ShowNdb) && q.zoomLevel > 6) {
        const std::size_t i = find.within(nav.Navaids, layout::nav::Lat, layout::nav::Lon, q.lat, q.lon, r, 0);
        if (i != npos) {
            const TNavaidRec n = nav.Navaids[i];
            state.HoverNavaid.copyFrom(n.bytes());
            lines.push_back({"NAVAID", true});
            const std::int32_t kind = n.Kind();
            // Kinds 1 and 17 follow the VOR switch and kind 8 the NDB switch; other kinds are
            // listed as soon as either switch is on.
            const bool switchedOff = (!sw.ShowVor && (kind == 1 || kind == 17)) || (!sw.ShowNdb && kind == 8);
            if (!switchedOff) {
                const std::string freq = kind == 8 ? Format("%.0f Khz", {n.Freq()}, sep)
                                                   : Format("%.3f Mhz", {n.Freq()}, sep);
                lines.push_back({Format(" . %s - %s - %s - %s (KEY %s)  ",
                                        {navaidKindText(kind), u8(n.Ident()), u8(n.Name()), freq, u8(n.Key())}, sep)});
                found = true;
            }
        }
    }

    if (q.zoomLevel > 6 && (sw.ShowWaypointT || sw.ShowWaypointE || sw.ShowWaypointV)) {
        std::size_t i = 0;
        // Steps over hidden waypoints by resuming one past each. The npos test has to come first,
        // since the record at i is read right after it.
        while ((i = find.within(nav.Waypoints, layout::wpt::Lat, layout::wpt::Lon, q.lat, q.lon, r, i)) != npos &&
               nav.Waypoints[i].Hidden())
            ++i;
        if (i != npos) {
            const TWaypointRec w = nav.Waypoints[i];
            state.HoverWaypoint.copyFrom(w.bytes());
            lines.push_back({"WAYPOINT", true});
            lines.push_back({Format(" .  %s (KEY %s) %s T%d/U%d",
                                    {u8(w.Ident()), u8(w.Key()), waypointKindText(w.Kind()), w.Kind(), w.Usage()}, sep)});
            found = true;
        }
    }

    if (sw.ShowIls) {
        std::size_t i = 0;
        // Unlike the sections above, this one lists each component in range, at any zoom level,
        // and keeps no record of them, so an ILS component cannot be dropped as a plan point.
        while ((i = find.within(nav.IlsComponents, layout::ils::Lat, layout::ils::Lon, q.lat, q.lon, r, i)) != npos) {
            // Moving on here makes the next pass start behind this record; otherwise the same one
            // would be found forever.
            const TIlsRec ils = nav.IlsComponents[i++];
            // A component whose airport is not in the table shows an empty airport name.
            const std::size_t airport = find.first(nav.Airports, layout::apt::Key, ils.AirportKey());
            const std::string_view aptName = airport != npos ? nav.Airports[airport].Name() : std::string_view();
            const std::string freq = ils.Kind() == 32 ? Format("%.0f Khz", {ils.Freq()}, sep) : std::string();
            lines.push_back({"ILS", true});
            lines.push_back({Format(" . %s : RWY %s - ID %s %s - ARPT %s (KEY %s)",
                                    {ilsKindText(ils.Kind()), u8(ils.RunwayIdent()), u8(ils.Ident()), freq,
                                     u8(aptName), u8(ils.Key())},
                                    sep)});
            found = true;
        }
    }
    return found;
}

}  // namespace

bool hoverSearch(const NavTables& nav, const HoverQuery& q, HoverState& state, std::vector<PopupLine>& lines) {
    return hoverSearchWith(nav, q, state, lines, FastFind{});
}

// Runs the same template as hoverSearch, so for equal input a difference in lines or state can
// only come from the finders.
bool hoverSearchPlain(const NavTables& nav, const HoverQuery& q, HoverState& state, std::vector<PopupLine>& lines) {
    return hoverSearchWith(nav, q, state, lines, PlainFind{});
}

// At least four digits: 7 gives "WPT0007", while 12345 keeps all five.
std::string userPointName(int counter) { return Format("WPT%4.4d", {counter}); }

void setUserPoint(TUserPointRec& up, int counter, double lat, double lon) {
    // 324000 arc-seconds are 90 degrees. A position beyond a pole or not finite resets the whole
    // point, so no name or place from an earlier call remains.
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 324000) {
        up = TUserPointRec{};
        return;
    }
    up.Name = userPointName(counter);
    // Cuts the name to one byte less than NameWidth.
    if (up.Name.size() >= TUserPointRec::NameWidth) up.Name.resize(TUserPointRec::NameWidth - 1);
    up.Lat = lat;
    up.Lon = lon;
    up.held = true;
}

std::optional<std::string> pointerReadout(double lat, double lon) {
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 324000) return std::nullopt;
    return Lat_FloatToStr(true, lat) + " - " + Lon_FloatToSTr(true, lon);
}

// Great-circle distance in nautical miles and initial course in degrees, from positions in
// arc-seconds. From 0, 0 to one degree east (lon2 = 3600) the cosine is that of 1 degree, which
// gives 60 NM and a course of 90.
Measure measure(double lat1, double lon1, double lat2, double lon2) {
    const double k = DegToRad / 3600;
    const double a1 = lat1 * k, a2 = lat2 * k, dLon = (lon2 - lon1) * k;
    // Back on the start pixel the cosine's argument may exceed 1 by rounding.
    const double c = std::clamp(std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(dLon), -1.0, 1.0);
    Measure m;
    // One degree of arc is 60 nautical miles.
    m.dist = std::acos(c) / DegToRad * 60;
    m.course = std::atan2(std::sin(dLon), std::cos(a1) * std::tan(a2) - std::sin(a1) * std::cos(dLon)) / DegToRad;
    // atan2 gives -180 to 180; due west along the equator comes out as -90 and becomes 270.
    if (m.course < 0) m.course += 360;
    return m;
}

// Course first, then distance, with six decimals each: the example above reads "90.000000°
// 60.000000 NM".
std::string measureText(const Measure& m, char decSep) {
    return Format("%f\xC2\xB0 %f NM", {m.course, m.dist}, decSep);
}

// An estimate that needs no font metrics: the longest line's characters times the point size, and
// 13 pixels a line with one line to spare. Three lines are 4 * 13 + 2 = 54 high.
PopupSize popupSize(const std::vector<PopupLine>& lines, int fontPoints) {
    std::size_t longest = 0;
    for (const PopupLine& l : lines) {
        // Characters, not bytes: continuation bytes of UTF-8 are not counted.
        std::size_t n = 0;
        // "47°" is four bytes but counts as three.
        for (unsigned char c : l.text) n += (c & 0xC0) != 0x80;
        longest = std::max(longest, n);
    }
    // A METAR line may be of any length: the width is bounded before it is multiplied out.
    const std::size_t points = fontPoints > 0 ? static_cast<std::size_t>(fontPoints) : 0;
    // A size of zero or less gives width 0 and stays clear of the division. Comparing with the
    // quotient keeps the product at or below PopupMaxWidth, so it cannot overflow the int.
    const int w = points == 0 ? 0
                : longest > PopupMaxWidth / points ? PopupMaxWidth
                                                   : static_cast<int>(longest * points);
    return {w, (static_cast<int>(lines.size()) + 1) * 13 + 2};
}

// x and y decide whether the popup fits in the client area, px and py where it goes. With clientW
// 800, w 300 and x 600 it does not fit on the right, so its right edge lies at px. A popup that
// would start at a negative coordinate is put at 5 instead.
PopupPos popupPlacement(int px, int py, int x, int y, int w, int h, int clientW, int clientH) {
    PopupPos p;
    p.left = clientW - w > x ? px : px - w;
    if (p.left < 0) p.left = 5;
    p.top = clientH - h > y ? py + 20 : py - h - 20;
    if (p.top < 0) p.top = 5;
    return p;
}

// Makes a plan point from what is held; when several are, a navaid wins over an airport, an
// airport over a waypoint and a waypoint over a user point. Fields a branch does not set keep the
// values the point started with.
std::optional<TPlnPoint> droppedPoint(const HoverState& s, int& wptCounter) {
    TPlnPoint p;
    p.Alt = TPlnPoint::NoAlt;
    p.Speed = -1.0;
    if (s.HoverNavaid.held) {
        const TNavaidRec n = s.HoverNavaid.rec();
        p.setName(std::string(n.Name()));
        p.Lat = n.Lat();
        p.Lon = n.Lon();
        p.Elevation = n.Elevation();
        p.setDbKey(std::string(n.Key()));
        p.setTypeTag("snav");
        p.Ident = std::string(n.Ident());
        p.Freq = n.Freq();
        p.MagVar = n.MagVar();
        p.Kind = n.Kind();
    } else if (s.HoverAirport.held) {
        const TAirportRec a = s.HoverAirport.rec();
        p.setName(std::string(a.Name()));
        p.Lat = a.Lat();
        p.Lon = a.Lon();
        p.Elevation = a.Altitude();
        p.setDbKey(std::string(a.Key()));
        p.setTypeTag("sarw");
        p.Ident = std::string(a.Ident());
        p.MagVar = a.MagVar();
    } else if (s.HoverWaypoint.held) {
        const TWaypointRec w = s.HoverWaypoint.rec();
        p.setName(std::string(w.Ident()));
        p.Lat = w.Lat();
        p.Lon = w.Lon();
        p.setDbKey(std::string(w.Key()));
        // A waypoint whose variation is exactly zero gets the same tag as a user point.
        p.setTypeTag(w.MagVar() == 0 ? "usrw" : "wywy");
        p.Ident = std::string(w.Ident());
        p.MagVar = w.MagVar();
        p.Kind = 4096;
    } else if (s.HoverUserPoint.held) {
        p.setName(s.HoverUserPoint.Name);
        p.Lat = s.HoverUserPoint.Lat;
        p.Lon = s.HoverUserPoint.Lon;
        p.setTypeTag("usrw");
        p.Kind = 4096;
        // Only a dropped user point advances the caller's counter; database records bring their
        // own names.
        ++wptCounter;
    } else {
        // Nothing was held, so there is no point to add and the counter stays as it was.
        return std::nullopt;
    }
    return p;
}

}  // namespace zephal
