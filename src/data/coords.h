#pragma once
// Coordinate and number text, and the great-circle distance and course of a leg.
#include <optional>
#include <string>
#include <string_view>

namespace zephal {

constexpr double DegToRad = 0.017453292519943295;

std::string Lat_FloatToStr(bool prefix, double arcsec);
std::string Lon_FloatToSTr(bool prefix, double arcsec);
double Lat_StrToFloat(const std::string& text);  // throws std::invalid_argument on a bad shape
double Lon_StrToFloat(const std::string& text);
// A position line as the simulator writes its world objects ("\t\t49 21' 42.40\"N", "0 09'49.45\"E")
// and as this program writes it (both forms of Lat_FloatToStr and Lon_FloatToSTr): degrees, blanks,
// minutes and an apostrophe, seconds and a double quote, one hemisphere letter first or last; blanks,
// TABs and control bytes around and between the parts; "." or "," as a number's point. Arc-seconds,
// south negative, west as 1296000 minus the value; nullopt for any other text and for a position off
// the Earth.
std::optional<double> simLatitude(std::string_view line);
std::optional<double> simLongitude(std::string_view line);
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
