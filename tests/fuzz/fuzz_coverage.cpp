// The coverage analysis on any bytes: a member's text or a whole archive file is analysed or refused
// with an error, never a crash. What it finds is a position on the Earth; its report, read back by
// the position reader and analysed again as a member of its own, gives the same extent.
#include "data/coords.h"
#include "data/pod.h"
#include "fuzz_util.h"
#include "tools/scenery.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zephal::CoverageResult;

// A report line " - <position>" back to arc-seconds.
std::optional<double> reportValue(const std::string& line, bool latitude) {
    if (line.rfind(" - ", 0) != 0) return std::nullopt;
    const std::string t = line.substr(3);
    return latitude ? zephal::simLatitude(t) : zephal::simLongitude(t);
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-3; }

// Folded longitudes in arc-seconds, compared round the Earth.
bool nearLon(double a, double b) {
    double d = std::fmod(a - b, 1296000.0);
    if (d > 648000) d -= 1296000;
    if (d < -648000) d += 1296000;
    return std::fabs(d) < 1e-3;
}

void checkResult(const CoverageResult& r) {
    const std::vector<std::string> report = zephal::coverageReport(r);
    if (!r.found) return;
    FUZZ_CHECK(r.latMin <= r.latMax && std::fabs(r.latMin) <= 324000 && std::fabs(r.latMax) <= 324000);
    FUZZ_CHECK(std::fabs(r.lonMin) <= 648000 && std::fabs(r.lonMax) <= 648000);
    FUZZ_CHECK(report.size() == 13);
    const std::optional<double> latMax = reportValue(report[2], true), latMin = reportValue(report[4], true);
    const std::optional<double> lonMax = reportValue(report[6], false), lonMin = reportValue(report[8], false);
    FUZZ_CHECK(latMax && latMin && lonMax && lonMin);
    FUZZ_CHECK(near(*latMax, r.latMax) && near(*latMin, r.latMin));
    FUZZ_CHECK(nearLon(*lonMax, r.lonMax) && nearLon(*lonMin, r.lonMin));

    // The two corners as a member of their own: the same extent again.
    const std::string member = "<geop>\r\n" + zephal::Lat_FloatToStr(false, r.latMax) + "\r\n" +
                               zephal::Lon_FloatToSTr(false, r.lonMax) + "\r\n<geop>\r\n" +
                               zephal::Lat_FloatToStr(true, r.latMin) + "\r\n" + zephal::Lon_FloatToSTr(true, r.lonMin);
    CoverageResult again;
    zephal::scanCoverage(member, again);
    FUZZ_CHECK(again.found && near(again.latMax, r.latMax) && near(again.latMin, r.latMin));
    // Two longitudes make the smaller arc: the same ends, unless the first arc was wider than half the world.
    if (std::fmod(r.lonMax - r.lonMin + 1296000 * 2, 1296000.0) < 648000)
        FUZZ_CHECK(nearLon(again.lonMax, r.lonMax) && nearLon(again.lonMin, r.lonMin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    CoverageResult r;
    if (data[0] & 1) {
        // The whole input is an archive file.
        static const std::string path = zephal::fuzz::scratchPath("scenery/SCENERY.POD");
        zephal::fuzz::writeInput(path, data + 1, size - 1);
        zephal::TPOD pod(path);
        try {
            zephal::analyseCoverage(pod, r);
        } catch (const std::runtime_error&) {
            FUZZ_CHECK(r.members.size() < pod.Names.size());
            return 0;
        }
        FUZZ_CHECK(r.members.size() <= pod.Names.size());
    } else {
        try {
            zephal::scanCoverage(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), r);
        } catch (const std::runtime_error&) {
            return 0;
        }
    }
    checkResult(r);
    return 0;
}
