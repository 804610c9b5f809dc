// The ground-route file reader on any bytes: no crash, no more routes than lines, every route kept
// is a route, and the file written from the list reads back to the same file, under either decimal
// separator.
#include "tools/atc_routes.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (char sep : {'.', ','}) {
        zephal::AtcWays ways;
        int skipped = 0;
        if (!ways.loadFileText(text, sep, &skipped)) {
            if (size <= zephal::AtcWays::MaxBytes || !ways.empty()) std::abort();
            continue;
        }
        if (static_cast<std::size_t>(ways.size()) > size / 6 + 1 || skipped < 0) std::abort();
        for (const std::string& line : ways.lines())
            if (!zephal::parseRouteLine(line)) std::abort();
        // What is written reads back to a list that writes the same file.
        const std::string file = ways.fileText();
        zephal::AtcWays back;
        if (!back.loadFileText(file, sep) || back.size() != ways.size() || back.fileText() != file) std::abort();
        if (!ways.empty()) {
            const std::string& first = ways.lines().front();
            const zephal::ParkingList parkings = zephal::GetParking(ways, first.substr(0, first.find(';')), sep);
            if (parkings.size() > static_cast<std::size_t>(ways.size())) std::abort();
        }
    }
    return 0;
}
