#pragma once
// Coordinate and number text, and the great-circle distance and course of a leg.
#include <optional>
#include <string>

namespace zephal {

constexpr double DegToRad = 0.017453292519943295;

std::string Lat_FloatToStr(bool prefix, double arcsec);
std::string Lon_FloatToSTr(bool prefix, double arcsec);
double Lat_StrToFloat(const std::string& text);  // throws std::invalid_argument on a bad shape
double Lon_StrToFloat(const std::string& text);
// The first foreign decimal separator becomes decSep ('.' or ',').
std::string LocalDecSep(const std::string& text, char decSep);
// A number as the user types it: decSep, or the other separator once; nullopt when it is none.
std::optional<double> localNumber(const std::string& text, char decSep);
// General decimal text, up to 15 significant digits, "." as the point.
std::string Float_To_Str(double value);

// A position the simulator can stand on: both finite, the latitude within 90 degrees of the
// equator and the longitude within 360 degrees of Greenwich (arc-seconds).
bool onEarth(double lat, double lon);

struct GcResult {
    double dist;      // nautical miles
    int lastCourse;   // initial true course, 0..359
};
GcResult gcDist(double lat1, double lon1, double lat2, double lon2);

}  // namespace zephal
