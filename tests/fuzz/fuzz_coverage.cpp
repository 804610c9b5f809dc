// The coverage analysis: the tag search and its quick reading of positions give what a line-by-line
// reading of the archive's text with the general position reader gives (same positions, same
// failures), and an archive file of any bytes is analysed or refused with an error, never a crash.
#include "data/coords.h"
#include "data/pod.h"
#include "fuzz_util.h"
#include "tools/scenery.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using zephal::CoverageResult;

// Tabs to blanks, then the first apostrophe and the first double quote to blanks.
std::string cleaned(std::string_view line) {
    std::string t(line);
    std::replace(t.begin(), t.end(), '\t', ' ');
    const std::size_t apostrophe = t.find('\'');
    if (apostrophe == std::string::npos) throw std::runtime_error("no apostrophe");
    t[apostrophe] = ' ';
    const std::size_t quote = t.find('"');
    if (quote == std::string::npos) throw std::runtime_error("no double quote");
    t[quote] = ' ';
    return t;
}

// Line by line, as the member's lines are read, each position the general way: the reference.
bool referenceScan(std::string_view bytes, CoverageResult& r) {
    int expecting = 0;
    std::string lat;
    bool failed = false;
    zephal::TPOD::forEachTextLine(bytes, [&](std::string_view line) {
        if (failed) return;
        if (expecting == 0) {
            if (line.find("<geop>") != std::string_view::npos) expecting = 1;
        } else if (expecting == 1) {
            lat = line;
            expecting = 2;
        } else {
            expecting = 0;
            try {
                const double la = zephal::Lat_StrToFloat(cleaned(lat));
                const std::string lon = cleaned(line);
                double lo = 0;
                try {
                    lo = zephal::Lon_StrToFloat(lon);
                } catch (const std::invalid_argument&) {
                    // a longitude that does not convert counts as 0
                }
                zephal::addCoveragePosition(r, la, lo);
            } catch (const std::exception&) {
                failed = true;
            }
        }
    });
    zephal::settleCoverage(r);
    return !failed && expecting == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        // The whole input is an archive file.
        static const std::string path = zephal::fuzz::scratchPath("scenery/SCENERY.POD");
        zephal::fuzz::writeInput(path, data + 1, size - 1);
        zephal::TPOD pod(path);
        CoverageResult r;
        try {
            zephal::analyseCoverage(pod, r);
        } catch (const std::exception&) {
        }
        FUZZ_CHECK(r.members.size() <= pod.Names.size());
        return 0;
    }
    CoverageResult fast, ref;
    bool fastOk = true;
    try {
        zephal::scanCoverage(bytes, fast);
    } catch (const std::exception&) {
        fastOk = false;
    }
    const bool refOk = referenceScan(bytes, ref);
    FUZZ_CHECK(fastOk == refOk);
    FUZZ_CHECK(!fastOk || fast.found == ref.found);
    // Bit for bit: the quick reading rounds as the general one (a latitude of absurd text may be NaN in both).
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    FUZZ_CHECK(!fastOk || !fast.found || (same(fast.latMax, ref.latMax) && same(fast.latMin, ref.latMin) &&
                                         same(fast.lonMax, ref.lonMax) && same(fast.lonMin, ref.lonMin)));
    return 0;
}
