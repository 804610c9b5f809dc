// The COMM.POD table through its archive (see nav_harness.h).
#include "nav_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zephal::fuzz::fuzzNavTable("COMM.POD", &zephal::NavTables::Comms, data, size);
}
