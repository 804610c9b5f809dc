#include "plan/calculator.h"

#include "data/coords.h"
#include "data/num_text.h"
#include "data/search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zephal {

namespace {

constexpr double kPi = std::numbers::pi;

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

std::optional<RadPos> rowPosition(const Grid& results, int row, char decSep) {
    const std::optional<double> lat = localNumber(results.Cells(resultcol::Lat, row), decSep);
    const std::optional<double> lon = localNumber(results.Cells(resultcol::Lon, row), decSep);
    if (!lat || !lon || !std::isfinite(*lat) || !std::isfinite(*lon)) return std::nullopt;
    return RadPos{*lat / 3600.0 / 180.0 * kPi, *lon / 3600.0 / 180.0 * kPi};
}

RadPos radialDistance(double lat1, double lon1, double tc, double d) {
    RadPos r;
    const double sinLat = std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(tc);
    // Mathematically within [-1, 1]; rounding may step just past it.
    r.lat = std::asin(std::clamp(sinLat, -1.0, 1.0));
    if (std::fabs(std::fabs(lat1) - kPi / 2) < 1e-12) {
        // At a pole every way is south (north): the start's longitude is the meridian that course
        // 180 (0) follows, and the course turns from it. Past the other pole the far meridian.
        double change = lat1 > 0 ? kPi - tc : tc;
        if (std::fmod(std::fabs(d), 2 * kPi) > kPi) change += kPi;
        r.lon = lon1 + std::remainder(change, 2 * kPi);
        return r;
    }
    // The arcsine of the same formula folds every change of more than 90 degrees back below it.
    r.lon = lon1 + std::atan2(std::sin(tc) * std::sin(d) * std::cos(lat1), std::cos(d) - std::sin(lat1) * sinLat);
    return r;
}

namespace {

struct Vec {
    double x, y, z;
};
Vec operator*(double k, Vec v) { return {k * v.x, k * v.y, k * v.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec unitVector(double lat, double lon) {
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// The unit direction of true course crs at (lat, lon), tangent to the sphere.
Vec courseVector(double lat, double lon, double crs) {
    const Vec north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const Vec east{-std::sin(lon), std::cos(lon), 0};
    return std::cos(crs) * north + std::sin(crs) * east;
}

// Below this the two great circles are one (a course along the circle through both points).
constexpr double kSameCircle = 1e-8;

}  // namespace

bool Intersection(double& resLat, double& resLon, double lat1, double lon1, double lat2, double lon2, double crs13,
                  double crs23) {
    for (double v : {lat1, lon1, lat2, lon2, crs13, crs23})
        if (!std::isfinite(v)) return false;
    const Vec p1 = unitVector(lat1, lon1), p2 = unitVector(lat2, lon2);
    // Identical or antipodal points (to rounding) lie on no one great circle: the courses between
    // them, and so the crossing, are undefined.
    const Vec n12 = cross(p1, p2);
    if (std::sqrt(dot(n12, n12)) < 1e-7) return false;
    const Vec t1 = courseVector(lat1, lon1, crs13), t2 = courseVector(lat2, lon2, crs23);
    // The crossings are the two points on both circles, along the product of the circles' poles.
    const Vec c = cross(cross(p1, t1), cross(p2, t2));
    const double len = std::sqrt(dot(c, c));
    if (!(len > kSameCircle)) return false;
    Vec x = (1 / len) * c;
    // The crossing ahead of point 1 (less than half a circle along its course) ...
    if (dot(x, t1) < 0) x = -1 * x;
    const double ahead1 = std::atan2(dot(x, t1), dot(x, p1)), ahead2 = std::atan2(dot(x, t2), dot(x, p2));
    // ... must lie ahead of point 2 as well, and within a quarter circle of both: radials that
    // spread apart meet only on the far side of the earth.
    constexpr double kQuarter = kPi / 2;
    if (!(ahead1 > 0 && ahead1 <= kQuarter && ahead2 > 0 && ahead2 <= kQuarter)) return false;
    const double lat = std::asin(std::clamp(x.z, -1.0, 1.0)), lon = std::atan2(x.y, x.x);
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
