// The pavement reader on any bytes: no crash, no hang, polygons and corners bounded by the member.
#include "data/taxiway.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zephal::TaxiTables t;
    t.gTaxiOriginLat = 176400;
    t.gTaxiOriginLon = 9000;
    std::size_t corners = 0;
    zephal::TaxiReadTMS(std::span<const std::uint8_t>(data, size), t,
                        [&](const std::vector<zephal::TaxiPos>& c) { corners += c.size(); });
    // Each corner is a 4-byte index of the member.
    if (corners > size / 4) std::abort();
    if (!t.gTaxiNodes.empty()) std::abort();
    return 0;
}
