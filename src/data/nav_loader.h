#pragma once
// Loading the navigation tables at start-up, in their fixed order and with their messages.
#include "data/nav_tables.h"

#include <functional>
#include <string>

namespace zephal {

class Prompts;

struct NavLoadResult {
    bool fatal = false;           // a table failed: its message was shown, the program must end
    bool boundaryMissing = false;  // BDRY.POD absent: its warning was shown, hide btnBoundary
};

// Loads one archive table (flyDir + "\SYSTEM\" + archive); false on a read failure.
template <class Rec>
bool loadTable(const std::string& archivePath, RecordTable<Rec>& table);

// The whole sequence: waypoints ... runways, then lireSidStar, then airways when optAirways,
// then boundaries when their archive exists. msg::ArchiveLoadFailed, BoundariesMissing and
// AirwaysWrongVersion go through prompts.
NavLoadResult loadNavigationTables(const std::string& flyDir, bool optAirways, NavTables& tables,
                                   Prompts& prompts, const std::function<void()>& lireSidStar);

}  // namespace zephal
