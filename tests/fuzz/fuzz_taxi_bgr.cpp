// The taxi network reader on any bytes: no crash, nodes bounded by the member's size, every edge
// inside the nodes, and the start-node scan agreeing with itself.
#include "data/taxiway.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> m(data, size);
    zephal::TaxiTables t;
    zephal::TaxiReadBGR(m, t);
    // A node takes at least its 7-byte tag and 24 bytes of payload.
    if (t.gTaxiNodes.size() > size / 31 || t.gTaxiEdges.size() > size / 15) std::abort();
    for (const zephal::TTaxiEdge& e : t.gTaxiEdges)
        if (e.NodeA < 0 || e.NodeB < 0 || static_cast<std::size_t>(e.NodeA) >= t.gTaxiNodes.size() ||
            static_cast<std::size_t>(e.NodeB) >= t.gTaxiNodes.size())
            std::abort();
    double lat = 0, lon = 0;
    if (!zephal::taxiStartOffset(m, lat, lon) && (lat != 0 || lon != 0)) std::abort();
    return 0;
}
