// The AIRPORT.POD table through its archive (see nav_harness.h).
#include "nav_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zephal::fuzz::fuzzNavTable("AIRPORT.POD", &zephal::NavTables::Airports, data, size);
}
