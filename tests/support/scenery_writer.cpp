/*
 * Builds the scenery text in memory from decimal degrees and returns it as strings, leaving the
 * writing to the caller. Both position formats split the angle through one helper that drops the
 * sign, and take the hemisphere letter from the original value, so both steps must get the same
 * degrees.
 */
#include "support/scenery_writer.h"

#include "data/num_text.h"

#include <cmath>

namespace zephal {

namespace {

struct Dms {
    long long d, m;
    double s;
};

// Works on the absolute value and truncates at each step. From 59.995 on, two decimals would round
// up to 60.00, so 1.99999999 (1 degree, 59 minutes, 59.99996 seconds) carries twice and gives 2,
// 0, 0.
Dms dms(double degrees) {
    const double a = std::fabs(degrees);
    Dms r{static_cast<long long>(a), 0, 0};
    const double minutes = (a - static_cast<double>(r.d)) * 60;
    r.m = static_cast<long long>(minutes);
    r.s = (minutes - static_cast<double>(r.m)) * 60;
    if (r.s > 59.995) {  // no "60.00" seconds
        r.s = 0;
        if (++r.m == 60) r.m = 0, ++r.d;
    }
    return r;
}

// The limit is 9.995 and not 10, as 9.996 prints as 10.00 and needs no leading zero.
std::string seconds(double s) { return (s < 9.995 ? "0" : "") + fixedText(s, 2, '.'); }

char hemisphere(double degrees, bool latitude) {
    if (latitude) return degrees < 0 ? 'S' : 'N';
    return degrees < 0 ? 'W' : 'E';
}

}  // namespace

std::string scfPosition(double degrees, bool latitude) {
    const Dms p = dms(degrees);
    return intText(p.d, 0, latitude ? 2 : 3) + " " + intText(p.m, 0, 2) + " " + seconds(p.s) + " " +
           hemisphere(degrees, latitude);
}

std::string geopPosition(double degrees, bool latitude) {
    const Dms p = dms(degrees);
    return "\t\t" + intText(p.d) + " " + intText(p.m, 0, 2) + "' " + seconds(p.s) + "\"" +
           hemisphere(degrees, latitude);
}

std::string scfFile(const std::string& name, const SceneryBox& b, double m, const std::string& archive) {
    auto corner = [](const char* tag, double lat, double lon) {
        return std::string(tag) + "\r\n" + scfPosition(lat, true) + "\r\n" + scfPosition(lon, false) + "\r\n";
    };
    return "<bgno> ===== Scenery configuration =====\r\n<name> ==== name ====\r\n" + name + "\r\n" +
           corner("<call> ==== coverage, lower left ====", b.llLat, b.llLon) +
           corner("<caur> ==== coverage, upper right ====", b.urLat, b.urLon) +
           corner("<ldll> ==== load, lower left ====", b.llLat - m, b.llLon - m) +
           corner("<ldur> ==== load, upper right ====", b.urLat + m, b.urLon + m) + "<file> ==== archive ====\r\n" +
           archive + "\r\n<endf>\r\n";
}

std::string sceneryObjects(const std::vector<ObjectPosition>& positions) {
    std::string t;
    t.reserve(positions.size() * 160);
    // Names count from 1 within one call, so two results joined together repeat "building 1".
    int n = 0;
    for (const ObjectPosition& p : positions) {
        t += "<objt> ==== object ====\r\n\t<name>\r\n\t\tbuilding ";
        t += std::to_string(++n);
        t += "\r\n\t<geop>\r\n";
        t += geopPosition(p.lat, true);
        t += "\r\n";
        t += geopPosition(p.lon, false);
        t += "\r\n\t\t350.00\r\n\t<iang>\r\n\t\t0.0 0.0 90.0\r\n\t<modl>\r\n\t\tHANGAR01.SMF\r\n<endo>\r\n";
    }
    return t;
}

}  // namespace zephal
