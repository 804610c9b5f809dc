/*
 * Finds the saved aircraft position in the lines of a situation file and the airport beside it.
 * readAutosavePosition hands the two lines after the marker, latitude first, to dmsLine, which
 * takes degrees, minutes and seconds off the front with part. The result has the sign and range of
 * the database positions, so airportNear can compare it directly.
 */
#include "plan/persistent_world.h"

#include "data/coords.h"
#include "data/num_text.h"

namespace zephal {

namespace {

// Reads the number before stop and moves s past it, ready for the next call. On failure s and v
// are unchanged.
bool part(std::string_view& s, char stop, char decSep, double& v) {
    const std::size_t i = s.find(stop);
    if (i == std::string_view::npos) return false;
    const std::optional<double> x = localNumber(std::string(s.substr(0, i)), decSep);
    if (!x) return false;
    v = *x;
    s.remove_prefix(i + 1);
    return true;
}

}  // namespace

bool dmsLine(std::string_view s, char decSep, double& value, char& hemisphere) {
    while (!s.empty() && s.front() == '\t') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    double d = 0, m = 0, sec = 0;
    if (!part(s, ' ', decSep, d) || !part(s, '\'', decSep, m) || !part(s, '"', decSep, sec)) return false;
    // A hand-edited file may put a blank before the letter; the simulator writes none.
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    if (s.empty()) return false;
    hemisphere = s.front();
    // 49 21' 42.40" gives 176400 + 1260 + 42.4 = 177702.4. The value carries no hemisphere sign;
    // readAutosavePosition applies it.
    value = d * 3600 + m * 60 + sec;
    return true;
}

PwStatus readAutosavePosition(const std::vector<std::string>& lines, char decSep, PwPosition& out) {
    std::size_t g = 0;
    while (g < lines.size() && lines[g].find("<geop>") == std::string::npos) ++g;
    if (g == lines.size()) return PwStatus::NoGeop;
    if (g + 2 >= lines.size()) return PwStatus::Unreadable;
    double lat = 0, lon = 0;
    char ns = 0, ew = 0;
    if (!dmsLine(lines[g + 1], decSep, lat, ns) || !dmsLine(lines[g + 2], decSep, lon, ew)) return PwStatus::Unreadable;
    if (ns == 'S') lat = -lat;
    // Ten degrees west, 36000, becomes 1260000 east.
    if (ew == 'W') lon = 1296000 - lon;
    out = {lat, lon};
    return PwStatus::Ok;
}

std::optional<std::size_t> airportNear(const NavTables& nav, double lat, double lon) {
    for (std::size_t i = 0; i < nav.Airports.count(); ++i) {
        const TAirportRec a = nav.Airports[i];
        if (lat - 50 < a.Lat() && a.Lat() < lat + 50 && lon - 50 < a.Lon() && a.Lon() < lon + 50) return i;
    }
    return std::nullopt;
}

}  // namespace zephal
