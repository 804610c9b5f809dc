/*
 * Walks a situation file's lines from top to bottom and builds a plan from values that stand one
 * line below their tags. The position only moves forward, so the tags must come in the order they
 * are asked for: time, NFO name, then for each waypoint its name, position, key, type, altitude
 * and speed. Each point is matched to the navigation tables as soon as its key, type and position
 * are known. A missing tag or a bad departure time leaves by exception, so the caller gets a plan
 * with all its points or none.
 */
#include "plan/situation_reader.h"

#include "data/aircraft.h"
#include "data/coords.h"
#include "data/messages.h"
#include "data/num_text.h"

#include <algorithm>
#include <cmath>

namespace zephal {

namespace {

// 12000 / 3600 is about 3.33, so the window is 3 degrees 20 minutes to either side.
constexpr double Window = 12000;  // arc-seconds, for navaids and waypoints

// Searches forward through the lines for tags, within a limit.
class Cursor {
public:
    explicit Cursor(const std::vector<std::string>& lines) : l_(lines) {}

    // The index of the first line from `from` below `end` that contains tag, or end.
    std::size_t find(std::string_view tag, std::size_t from, std::size_t end) const {
        for (std::size_t i = from; i < end; ++i)
            if (l_[i].find(tag) != std::string::npos) return i;
        return end;
    }
    // The value of the next tag line from `at` below end; `at` moves past the value. Missing: error.
    std::string value(std::string_view tag, std::size_t& at, std::size_t end) const {
        const std::size_t i = find(tag, at, end);
        // The value line must also lie below end: with end 10, a tag at 9 fails here just as a tag
        // that was not found does.
        if (i + 1 >= end) throw SituationError(msg::PlanTagMissing, std::string(tag));
        at = i + 2;
        return withoutTabs(l_[i + 1]);
    }
    // Moves `at` past the next tag line below end. Missing: error.
    void line(std::string_view tag, std::size_t& at, std::size_t end) const {
        const std::size_t i = find(tag, at, end);
        if (i >= end) throw SituationError(msg::PlanTagMissing, std::string(tag));
        at = i + 1;
    }
    const std::string& operator[](std::size_t i) const { return l_[i]; }
    std::size_t size() const { return l_.size(); }

private:
    // Only a reference is held, so the lines must outlive the cursor.
    const std::vector<std::string>& l_;
};

// Text that is no number counts as 0 and does not stop the read.
double number(const std::string& text, char decSep) { return localNumber(text, decSep).value_or(0); }

// Takes at most maxDigits leading digits off s. With a limit of 2, "123" gives 12 and leaves "3",
// so the caller's next separator test fails. Without a digit, s and v stay as they were.
bool readInt(std::string_view& s, int& v, std::size_t maxDigits) {
    std::size_t n = 0;
    long long x = 0;
    while (n < s.size() && n < maxDigits && s[n] >= '0' && s[n] <= '9') x = x * 10 + (s[n++] - '0');
    if (n == 0) return false;
    v = static_cast<int>(x);
    s.remove_prefix(n);
    return true;
}

bool take(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

bool within(double a, double b) { return std::fabs(a - b) < Window; }

// Name, key and position are kept, so the point still lies where the file put it.
void makeUser(TPlnPoint& p) {
    p.TypeTag = "usrw";
    p.MagVar = 0;
    p.Kind = 4096;
    p.Ident.clear();
}

}  // namespace

bool parseUsDateTime(std::string_view s, int& hour, int& minute) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, sec = 0;
    if (!readInt(s, mo, 2) || !take(s, '/') || !readInt(s, d, 2) || !take(s, '/') || !readInt(s, y, 4)) return false;
    if (!take(s, ' ')) return false;
    while (take(s, ' ')) {
    }
    if (!readInt(s, h, 2) || !take(s, ':') || !readInt(s, mi, 2)) return false;
    // Seconds may be left out together with their colon, but "12:30:" with nothing after the colon
    // is refused.
    if (take(s, ':') && !readInt(s, sec, 2)) return false;
    if (!s.empty()) return false;
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table allows 29 days in February, so the 29th needs its own test: 2000 passes, 1900 does
    // not. The results are written only after every check has passed.
    if (mo < 1 || mo > 12 || d < 1 || d > days[mo - 1] || (mo == 2 && d == 29 && !leap)) return false;
    if (h > 23 || mi > 59 || sec > 59) return false;
    hour = h;
    minute = mi;
    return true;
}

void matchPoint(TPlnPoint& p, const NavTables& nav) {
    if (p.TypeTag == "sarw") {
        for (TAirportRec a : nav.Airports)
            if (a.Key() == p.DbKey) {
                p.Ident = std::string(a.Ident());
                p.MagVar = a.MagVar();
                return;
            }
        makeUser(p);
    } else if (p.TypeTag == "snav") {
        // A record with the right key outside the window is passed over and the search goes on, so
        // a later record with the same key can still match. Airports are matched by key alone.
        for (TNavaidRec n : nav.Navaids)
            if (n.Key() == p.DbKey && within(n.Lat(), p.Lat) && within(n.Lon(), p.Lon)) {
                p.Ident = std::string(n.Ident());
                p.Freq = n.Freq();
                p.MagVar = n.MagVar();
                p.Kind = n.Kind();
                return;
            }
        makeUser(p);
    } else if (p.TypeTag == "wywy") {
        for (TWaypointRec w : nav.Waypoints)
            if (w.Key() == p.DbKey && within(w.Lat(), p.Lat) && within(w.Lon(), p.Lon)) {
                p.Ident = std::string(w.Ident());
                p.MagVar = w.MagVar();
                p.Kind = 4096;
                return;
            }
        makeUser(p);
    } else if (p.TypeTag == "usrw") {
        p.MagVar = 0;
        p.Kind = 4096;
    }
}

SituationPlan readSituation(const std::vector<std::string>& lines, const NavTables& nav, char decSep,
                            const std::string& fileName) {
    const Cursor c(lines);
    const std::size_t n = c.size();
    SituationPlan r;
    std::size_t at = c.find("<time>", 0, n);
    if (at < n) {
        if (!parseUsDateTime(c.value("<time>", at, n), r.hour, r.minute)) throw SituationError(msg::PlanBadDateTime);
        r.timeRead = true;
    } else {
        // A failed search leaves the position at the end of the file; without this reset the NFO
        // search would find nothing.
        at = 0;
    }
    r.nfoName = c.value("<_NFO>", at, n);

    std::size_t w = c.find("<wpnt>", at, n);
    if (w == n) throw SituationError(msg::PlanNoWaypoints, fileName);
    for (;;) {
        // This waypoint's lines end at the next "<wpnt>" or "<indx>".
        std::size_t end = w + 1;
        while (end < n && c[end].find("<wpnt>") == std::string::npos && c[end].find("<indx>") == std::string::npos) ++end;
        if (end == n) throw SituationError(msg::PlanTagMissing, "<indx>");

        TPlnPoint p;
        // Skips the "<wpnt>" line and the value line below it; the point's type is read from its
        // own "<type>" tag further down.
        std::size_t i = w + 2;
        p.setName(c.value("<name>", i, end));
        const std::string llps = c.value("<llps>", i, end);
        double* fields[] = {&p.Lat, &p.Lon, &p.Elevation, &p.LlpsFourth};
        std::size_t from = 0;
        // The first three numbers end at a comma and the fourth takes the rest. With fewer
        // numbers, the remaining fields keep the values of a new point.
        for (int k = 0; k < 4; ++k) {
            const std::size_t comma = k < 3 ? llps.find(',', from) : std::string::npos;
            *fields[k] = number(llps.substr(from, comma == std::string::npos ? std::string::npos : comma - from), decSep);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        p.setDbKey(c.value("<dbky>", i, end));
        p.setTypeTag(c.value("<type>", i, end));
        // Key, type and position must be set before this call, because the match compares them.
        matchPoint(p, nav);
        std::string alt = c.value("<altd>", i, end);
        if (!alt.empty() && alt.back() == '.') alt.pop_back();  // the writer's final point only
        p.Alt = number(alt, decSep);
        // Feet per second back to whole knots, to the nearest: 112 knots come back as 112.
        const double fps = number(c.value("<sped>", i, end), decSep);
        // The writer stores 112 knots as 112 * 6076 / 3600 = 189.03, written "189"; 189 / 6076 *
        // 3600 = 111.98 rounds to 112 again. Its "-1." for no speed comes back as 0.
        p.Speed = fps > 0 ? std::round(fps / 6076 * 3600) : 0;
        c.line("<warp>", i, end);
        // Searching after "<warp>" steps over the "<endo>" of the nested object, which comes
        // earlier, and finds the one that closes the waypoint.
        c.line("<endo>", i, end);
        r.plan.push_back(std::move(p));
        if (c[end].find("<indx>") != std::string::npos) break;
        w = end;
    }
    return r;
}

std::optional<std::size_t> aircraftByNfo(const AircraftList& list, std::string_view nfoName) {
    // A negative count is raised to 0 before the conversion to an unsigned type, where it would
    // become huge and let the whole list be searched.
    const std::size_t upTo = std::min(list.items.size(), static_cast<std::size_t>(std::max(list.gAircraftCount, 0)));
    for (std::size_t i = 0; i < upTo; ++i)
        if (list.items[i].aircraft && list.items[i].aircraft->NfoName == nfoName) return i;
    return std::nullopt;
}

}  // namespace zephal
