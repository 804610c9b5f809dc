// The coverage analysis: the tag search gives what a line-by-line reading of the archive's text
// gives (same positions, same failures), and an archive file of any bytes is analysed or refused
// with an error, never a crash.
#include "data/pod.h"
#include "fuzz_util.h"
#include "tools/scenery.h"

#include <stdexcept>
#include <string>

namespace {

using zephal::CoverageResult;

// Line by line, as the member's lines are read: the reference for the tag search.
bool referenceScan(std::string_view bytes, CoverageResult& r) {
    int expecting = 0;
    std::string geop;
    bool failed = false;
    zephal::TPOD::forEachTextLine(bytes, [&](std::string_view line) {
        if (failed) return;
        if (expecting == 0) {
            if (line.find("<geop>") != std::string_view::npos) {
                expecting = 1;
                geop = "<geop>\r\n";
            }
        } else if (expecting == 1) {
            geop += std::string(line) + "\r\n";
            expecting = 2;
        } else {
            geop += std::string(line) + "\r\n";
            expecting = 0;
            try {
                zephal::scanCoverage(geop, r);  // one clean block: no line-splitting question left
            } catch (const std::exception&) {
                failed = true;
            }
        }
    });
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
    FUZZ_CHECK(!fastOk || !fast.found || (fast.latMax == ref.latMax && fast.latMin == ref.latMin &&
                                         fast.lonMax == ref.lonMax && fast.lonMin == ref.lonMin));
    return 0;
}
