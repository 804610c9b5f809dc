#pragma once
// The coordinate dialog's rules: a position as hemisphere, degrees, minutes and seconds, filled
// from arc-seconds, checked as the user types and turned back into arc-seconds. The hemisphere
// alone gives the sign: no edit takes a negative value.
#include <optional>
#include <string>
#include <string_view>

namespace zephal {

struct LatLonFields {
    std::string latHemi = "N", degLat, minLat, secLat;
    std::string lonHemi = "E", degLon, minLon, secLon;
    bool operator==(const LatLonFields&) const = default;
};

// lat in arc-seconds north positive; lon in arc-seconds 0 up to 1296000 east (west of 180° shows W).
// Seconds are "%.4f" with decSep; seconds that round to 60 carry into the minutes.
LatLonFields latLonFill(double lat, double lon, char decSep);

enum class LatLonEdit { DegLat, DegLon, MinLat, MinLon, SecLat, SecLon };

// The range check of one edit's text: 0 if accepted (an empty text is accepted while typing), else
// the number of the message to show. Degrees 0 to 90 (0 to 180), minutes 0 to 59 as integers,
// seconds from 0 to below 60 as a number.
int latLonCheck(LatLonEdit which, std::string_view text, char decSep);

struct LatLonResult {
    double lat = 0, lon = 0;  // lon 0 up to 1296000 east
};
// The position the six edits give (empty edits count 0), or the message number of the first edit
// that is out of its range, or of a latitude beyond 90° or a longitude beyond 180° in all.
struct LatLonOk {
    std::optional<LatLonResult> result;
    int message = 0;
};
LatLonOk latLonResult(const LatLonFields& f, char decSep);

}  // namespace zephal
