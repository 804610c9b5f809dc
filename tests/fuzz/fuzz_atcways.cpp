// The ground-route file reader on any bytes: no crash, no more routes than lines, every route kept
// is a route, and writing the list and reading it again gives the same list, under either decimal
// separator.
#include "fuzz_util.h"
#include "tools/atc_routes.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = zephal::fuzz::bytes(data, size);
    for (char sep : {'.', ','}) {
        zephal::AtcWays ways;
        int skipped = 0;
        if (!ways.loadFileText(text, sep, &skipped)) {
            FUZZ_CHECK(size > zephal::AtcWays::MaxBytes && ways.empty());
            continue;
        }
        // A route takes at least six separators (its fields may be empty).
        FUZZ_CHECK(static_cast<std::size_t>(ways.size()) <= size / 6 + 1 && skipped >= 0);
        for (const std::string& line : ways.lines()) FUZZ_CHECK(zephal::parseRouteLine(line));
        zephal::AtcWays back;
        FUZZ_CHECK(back.loadFileText(ways.fileText(), sep) && back.lines() == ways.lines());
        if (!ways.empty()) {
            const std::string& first = ways.lines().front();
            const zephal::ParkingList parkings = zephal::GetParking(ways, first.substr(0, first.find(';')), sep);
            FUZZ_CHECK(parkings.size() <= static_cast<std::size_t>(ways.size()));
        }
    }
    return 0;
}
