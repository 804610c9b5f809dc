// The WAYPOINT.POD table through its archive (see nav_harness.h).
#include "nav_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zephal::fuzz::fuzzNavTable("WAYPOINT.POD", &zephal::NavTables::Waypoints, data, size);
}
