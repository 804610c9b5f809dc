#pragma once
// Where the simulator's Persistent World save left the aircraft: the first "<geop>" block of
// SYSTEM\autosave.sit, and the airport standing there.
#include "data/nav_tables.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zephal {

struct PwPosition {
    double lat = 0;  // arc-seconds, north positive
    double lon = 0;  // arc-seconds, 0..1296000 east, as the databases hold it
};

enum class PwStatus { Ok, NoGeop, Unreadable };

// Reads the two lines after the first line containing "<geop>" (simLatitude, simLongitude).
// Unreadable when they are missing or not positions; out is then left as it was.
PwStatus readAutosavePosition(const std::vector<std::string>& lines, PwPosition& out);

// The first airport in table order within 50 arc-seconds (strictly) in latitude and longitude.
std::optional<std::size_t> airportNear(const NavTables& nav, double lat, double lon);

}  // namespace zephal
