// The background map file: lon/lat pairs of 32-bit floats, read whole pairs only and unchanged,
// and drawn at every scale without fault whatever the values (NaN, infinities, far points).
#include "fuzz_util.h"

#include <cstring>

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::scratchPath("world.Map");
    fuzz::writeInput(path, data, size);

    std::vector<float> points{1.0f};
    FUZZ_CHECK(loadMapPoints(path, points));
    FUZZ_CHECK(points.size() == size / 8 * 2);
    FUZZ_CHECK(points.empty() || std::memcmp(points.data(), data, points.size() * sizeof(float)) == 0);

    LayerSwitches sw;
    sw.ShowGrid = false;
    sw.ShowMaps = true;
    const NavTables nav;
    fuzz::paintAround(nav, points, 45 * 3600.0, 5 * 3600.0, sw);
    fuzz::paintAround(nav, points, 65 * 3600.0, 179.5 * 3600.0, sw);  // 180 degrees in view
    return 0;
}
