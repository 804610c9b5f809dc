#pragma once
// The navigation calculator: a point at a radial and distance from an origin, or where two radials
// cross. The earth is a sphere on which one nautical mile is one minute of arc; angles in radians
// unless said otherwise.
#include "data/grid.h"
#include "plan/plan_point.h"

#include <optional>
#include <string>
#include <string_view>

namespace zephal {

// A radial text as whole degrees: a whole number with its sign, otherwise the leading digits
// without the sign ("12.5" gives 12); then the remainder of the division by 360, which takes the
// sign of the dividend (370 gives 10, -30 stays -30). Empty text, and a number without leading
// digits (".5"), give 0; other text is no radial (nullopt).
std::optional<int> radialValue(std::string_view text);

// A distance text in nautical miles (the locale's separator or "."); nullopt when it is no finite
// number.
std::optional<double> distanceValue(std::string_view text, char decSep);

struct RadPos {
    double lat = 0, lon = 0;  // radians, longitude east positive
};

// The position of result row `row` (columns 5 and 6, arc-seconds) in radians, as the calculator
// takes its points; nullopt when either cell is no number (the result table's empty last row, a
// row without a position), which must never become 0N 0E or leave the previous point in place.
std::optional<RadPos> rowPosition(const Grid& results, int row, char decSep);

// The point at true course tc and distance d (radians of arc) from (lat1, lon1), at any distance
// and change of longitude. The longitude is lon1 plus the change (-pi .. pi), not reduced. From a
// pole, lon1 names the meridian: from the north pole course tc goes down lon1 + pi - tc (course
// 180 follows lon1), from the south pole up lon1 + tc (course 0 follows lon1).
RadPos radialDistance(double lat1, double lon1, double tc, double d);

// Where the great circle leaving point 1 on true course crs13 meets the one leaving point 2 on
// crs23, exactly, with the longitude in -pi .. pi. False (outputs untouched) when they do not meet
// ahead of both points within a quarter circle (90 degrees of arc) of each, or when the crossing is
// undefined (identical or antipodal points, both courses along the circle through the points).
bool Intersection(double& resLat, double& resLon, double lat1, double lon1, double lat2, double lon2, double crs13,
                  double crs23);

// A result in the plan's arc-seconds, the longitude brought into 0 .. 1296000; nullopt when it is
// not a finite position.
struct ArcSecPos {
    double lat = 0, lon = 0;
};
std::optional<ArcSecPos> toPlanPosition(const RadPos& r);

// The user point the calculator enters: name "WPT" when empty, at most 64 characters.
TPlnPoint calculatorPoint(const std::string& name, const ArcSecPos& pos);

// Enters p below the selected plan row (appended when the plan is empty); returns its index.
std::size_t insertBelowRow(PlanList& plan, int selectedRow, TPlnPoint p);

}  // namespace zephal
