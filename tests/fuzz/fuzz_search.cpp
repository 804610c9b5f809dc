// The fast searches against their plain reference: tables and a text from the input, the text also
// set into the first records' fields, the same rows out.
#include "data/search.h"
#include "differential_input.h"
#include "fuzz_util.h"
#include "support/differential.h"

#include <algorithm>

// Fills four tables from the input, searches them by identifier and then by name with the fast and
// the plain version, and requires equal return values and grids.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zephal;
    fuzz::InputBytes in(std::string_view(reinterpret_cast<const char*>(data), size));
    // The byte serves twice: 0x85 is 133, so the text takes up to 133 % 48 = 37 bytes, and its
    // high bit turns planting on.
    const std::uint8_t head = in.byte();
    const std::string t(in.take(head % 48));
    NavTables nav;
    in.fill(nav.Airports, 40);
    in.fill(nav.Runways, 40);
    in.fill(nav.Navaids, 40);
    in.fill(nav.Waypoints, 40);
    auto plant = [&](auto& table, CharField f, std::size_t at) {
        if (table.count() == 0 || t.size() > f.width) return;
        // Keeps the copy inside the field: width 10 and 4 characters cut an offset of 200 to 6.
        // The width test above stops this subtraction wrapping.
        at = std::min<std::size_t>(at, f.width - t.size());
        std::memcpy(table.recordBytes(0) + f.off + at, t.data(), t.size());
    };
    if (head & 0x80) {
        plant(nav.Airports, layout::apt::Ident, 0);
        plant(nav.Airports, layout::apt::Name, in.byte());
        plant(nav.Navaids, layout::nav::Ident, 0);
        plant(nav.Waypoints, layout::wpt::Ident, 0);
    }
    Grid fast, plain;
    setupResultGrid(fast);
    setupResultGrid(plain);
    FUZZ_CHECK(searchByIdent(nav, t, fast) == searchByIdentPlain(nav, t, plain));
    FUZZ_CHECK(gridDifference(fast, plain).empty());
    FUZZ_CHECK(searchByName(nav, t, fast) == searchByNamePlain(nav, t, plain));
    FUZZ_CHECK(gridDifference(fast, plain).empty());
    return 0;
}
