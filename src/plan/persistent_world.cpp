/*
 * Finds the saved position by scanning text lines for a tag and parsing the two below it, then
 * matches a position against the airport table with a linear box test.
 */
#include "plan/persistent_world.h"

#include "data/coords.h"

namespace zephal {

PwStatus readAutosavePosition(const std::vector<std::string>& lines, PwPosition& out) {
    std::size_t g = 0;
    while (g < lines.size() && lines[g].find("<geop>") == std::string::npos) ++g;
    if (g == lines.size()) return PwStatus::NoGeop;
    if (g + 2 >= lines.size()) return PwStatus::Unreadable;
    const std::optional<double> lat = simLatitude(lines[g + 1]), lon = simLongitude(lines[g + 2]);
    if (!lat || !lon) return PwStatus::Unreadable;
    // Assigned only once both values have parsed, so a failure leaves out unchanged.
    out = {*lat, *lon};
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
