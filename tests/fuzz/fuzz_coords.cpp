// Coordinate text: any text reads as a value or raises invalid_argument, and every double, read
// or raw, gives coordinate text of a bounded, defined shape; values inside the world read back.
#include "data/coords.h"
#include "fuzz_util.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

using namespace zephal;

namespace {

// "N 48 51' 23.7600\"" -> "48 51 23.7600 N", the form the reader takes.
std::string readForm(const std::string& shown) {
    std::string t = shown.substr(2);
    t.erase(t.find('\''), 1);
    t.erase(t.find('"'), 1);
    return t + " " + shown.substr(0, 1);
}

void checkShown(double arcsec) {
    const std::string lat = Lat_FloatToStr(true, arcsec), lon = Lon_FloatToSTr(true, arcsec);
    // Bounded: even the largest double has only 309 digits of degrees.
    FUZZ_CHECK(lat.size() < 360 && lon.size() < 360);
    FUZZ_CHECK(lat.find('-') == std::string::npos && lon.find('-') == std::string::npos);
    FUZZ_CHECK(!Lat_FloatToStr(false, arcsec).empty() && !Float_To_Str(arcsec).empty());
    if (std::isfinite(arcsec) && std::fabs(arcsec) <= 90 * 3600.0)
        FUZZ_CHECK(std::fabs(Lat_StrToFloat(readForm(lat)) - arcsec) < 1e-3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::bytes(data, size));
    for (auto read : {&Lat_StrToFloat, &Lon_StrToFloat}) {
        try {
            checkShown(read(text));
        } catch (const std::invalid_argument&) {
        }
    }
    FUZZ_CHECK(LocalDecSep(text, ',').size() == text.size());

    // The first bytes as raw doubles: any bit pattern a damaged record may hold.
    double v[4] = {};
    std::memcpy(v, data, std::min(size, sizeof v));
    checkShown(v[0]);
    const GcResult gc = gcDist(v[0], v[1], v[2], v[3]);
    FUZZ_CHECK(gc.lastCourse >= 0 && gc.lastCourse < 360);
    return 0;
}
