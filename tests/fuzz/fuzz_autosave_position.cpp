// The Persistent World start position on any bytes: no crash; a failed read leaves the position.
#include "plan/persistent_world.h"
#include "plan/situation.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = zephal::splitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    zephal::PwPosition p{-7, -7};
    const zephal::PwStatus s = zephal::readAutosavePosition(lines, p);
    if (s != zephal::PwStatus::Ok && (p.lat != -7 || p.lon != -7)) std::abort();
    static const zephal::NavTables nav;
    if (s == zephal::PwStatus::Ok && zephal::airportNear(nav, p.lat, p.lon)) std::abort();
    return 0;
}
