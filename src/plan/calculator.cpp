/*
 * Turns the calculator's input into a plan point. radialValue and distanceValue read the texts,
 * radialDistance or Intersection solves the spherical triangle, toPlanPosition converts the result
 * to arc-seconds, and calculatorPoint and insertBelowRow put it into the plan. The texts give
 * degrees and nautical miles while the trigonometry takes radians, so the caller converts in
 * between.
 */
#include "plan/calculator.h"

#include "data/coords.h"
#include "data/num_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zephal {

namespace {

constexpr double kPi = std::numbers::pi;

// Tested before acos and asin, which give NaN outside this range; NaN itself fails the test too.
bool inDomain(double x) { return std::isfinite(x) && x >= -1.0 && x <= 1.0; }

// y mod x in [0, x), also for negative y.
double floorMod(double y, double x) { return y - x * std::floor(y / x); }

}  // namespace

std::optional<int> radialValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return 0;
    // Text with "$", "x" or "X" does not take this path even if parseInt accepts it: "0x1F" goes
    // on to the digit loop, which stops at the "x" and gives 0.
    if (std::optional<int> whole = parseInt(text); whole && text.find_first_of("$xX") == std::string_view::npos)
        return *whole % 360;
    const std::size_t start = i;
    // The sign is skipped and not applied, so "-12.5" gives 12, while the whole number "-12" keeps
    // its sign above.
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') {
        // A number without leading digits (".5") reads as 0; other text is no radial.
        const std::string_view rest = text.substr(start);
        return parseFloat(rest, '.') || parseFloat(rest, ',') ? std::optional<int>(0) : std::nullopt;
    }
    // v stays below 360, so v * 10 + 9 is at most 3599 and cannot overflow. "725.5" goes through 7
    // and 72 to 725 % 360 = 5.
    int v = 0;
    // The remainder digit by digit: the same as of the whole number, whatever its length.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = (v * 10 + (text[i] - '0')) % 360;
    return v;
}

std::optional<double> distanceValue(std::string_view text, char decSep) {
    std::optional<double> v = localNumber(std::string(text), decSep);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The latitude comes from the law of cosines; the longitude shift then follows from the law of
// sines, which needs that latitude. From (0, 0) on course pi/2 over 0.1, the latitude stays about
// 0 and the longitude becomes 0.1.
RadPos radialDistance(double lat1, double lon1, double tc, double d) {
    RadPos r;
    // Mathematically within [-1, 1]; rounding may step just past it.
    r.lat = std::asin(std::clamp(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(tc), -1.0, 1.0));
    // A zero cosine would divide by zero below. Longitude has no meaning at a pole, so the
    // origin's is kept.
    if (std::cos(r.lat) == 0)
        r.lon = lon1;
    else
        r.lon = lon1 + std::asin(std::sin(tc) * std::sin(d) / std::cos(r.lat));
    return r;
}

// Solves the triangle of the two points and the crossing: the side between the points, the angles
// at both ends, the third angle, then the side from point 1, along which the crossing is laid off.
// The outputs are written only after the last test.
bool Intersection(double& resLat, double& resLon, double lat1, double lon1, double lat2, double lon2, double crs13,
                  double crs23) {
    const double c12 = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
    if (!inDomain(c12)) return false;
    const double d12 = std::acos(c12);
    // Identical or antipodal points (to rounding) lie on no one great circle: the courses between
    // them, and so the crossing, are undefined.
    if (std::sin(d12) < 1e-7) return false;
    const double den1 = std::sin(d12) * std::cos(lat1), den2 = std::sin(d12) * std::cos(lat2);
    if (den1 == 0 || den2 == 0) return false;
    const double ca = (std::sin(lat2) - std::sin(lat1) * std::cos(d12)) / den1;
    const double cb = (std::sin(lat1) - std::sin(lat2) * std::cos(d12)) / den2;
    if (!inDomain(ca) || !inDomain(cb)) return false;
    const double a = std::acos(ca), b = std::acos(cb);
    // acos gives only 0 to pi, so the sign of the longitude difference decides between east and
    // west. With a = pi/2 the course is pi/2 towards the east and 3 pi/2 towards the west.
    const double crs12 = std::sin(lon2 - lon1) > 0 ? a : 2 * kPi - a;
    const double crs21 = std::sin(lon1 - lon2) > 0 ? b : 2 * kPi - b;
    // The turn from the line between the points to each course, brought into [-pi, pi). With crs13
    // = 0.1 and crs12 = 6.2 the raw -6.1 becomes about 0.18.
    double ang1 = floorMod(crs13 - crs12 + kPi, 2 * kPi) - kPi;
    double ang2 = floorMod(crs21 - crs23 + kPi, 2 * kPi) - kPi;
    // Both courses must turn to the same side of that line; opposite signs, or a course along the
    // line, give no crossing. The negated comparison also refuses NaN.
    if (!(std::sin(ang1) * std::sin(ang2) > 1e-8)) return false;
    ang1 = std::fabs(ang1);
    ang2 = std::fabs(ang2);
    const double c3 = -std::cos(ang1) * std::cos(ang2) + std::sin(ang1) * std::sin(ang2) * std::cos(d12);
    if (!inDomain(c3)) return false;
    const double ang3 = std::acos(c3);
    if (std::sin(ang3) == 0) return false;
    const double s13 = std::sin(ang2) * std::sin(d12) / std::sin(ang3);
    if (!inDomain(s13)) return false;
    const double d13 = std::asin(s13);
    const double sLat = std::sin(lat1) * std::cos(d13) + std::cos(lat1) * std::sin(d13) * std::cos(crs13);
    if (!inDomain(sLat)) return false;
    const double lat = std::asin(sLat);
    if (std::cos(lat) == 0) return false;
    const double sLon = std::sin(crs13) * std::sin(d13) / std::cos(lat);
    if (!inDomain(sLon)) return false;
    double lon = lon1 + std::asin(sLon);
    // Takes off whole turns but keeps the sign, so the longitude may still be negative;
    // toPlanPosition brings it into the plan's range.
    lon -= 2 * kPi * std::trunc(lon / (2 * kPi));
    if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
    resLat = lat;
    resLon = lon;
    return true;
}

std::optional<ArcSecPos> toPlanPosition(const RadPos& r) {
    const double toSec = 180.0 / kPi * 3600.0;
    ArcSecPos p{r.lat * toSec, r.lon * toSec};
    if (!std::isfinite(p.lat) || !std::isfinite(p.lon)) return std::nullopt;
    // One degree west, -3600, becomes 1292400.
    p.lon = floorMod(p.lon, 1296000.0);
    if (p.lon >= 1296000.0) p.lon = 0;  // a tiny negative rounds up to the full circle
    return p;
}

TPlnPoint calculatorPoint(const std::string& name, const ArcSecPos& pos) {
    TPlnPoint p;
    p.setName(name.empty() ? std::string("WPT") : name);
    p.Lat = pos.lat;
    p.Lon = pos.lon;
    p.setTypeTag("usrw");
    p.Alt = TPlnPoint::NoAlt;
    p.Speed = -1;
    p.Kind = 4096;
    return p;
}

std::size_t insertBelowRow(PlanList& plan, int selectedRow, TPlnPoint p) {
    if (plan.empty()) {
        plan.push_back(std::move(p));
        return 0;
    }
    // Plan index 0 is shown in row 1, so index selectedRow is the place just below that row. A
    // negative row inserts at the front, one past the end appends.
    const std::size_t at = static_cast<std::size_t>(std::clamp<long>(selectedRow, 0, static_cast<long>(plan.size())));
    plan.insert(plan.begin() + static_cast<std::ptrdiff_t>(at), std::move(p));
    return at;
}

}  // namespace zephal
