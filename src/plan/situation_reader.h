#pragma once
// Reading a situation file back into a plan: the departure time, the aircraft's NFO member and
// the waypoints, each matched to the navigation tables by its key and type.
#include "data/nav_tables.h"
#include "plan/persistent_world.h"
#include "plan/plan_point.h"
#include "plan/situation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

struct AircraftList;

struct SituationPlan {
    bool timeRead = false;     // the simulator's own saves hold no departure time
    int hour = 0, minute = 0;  // of the departure, when timeRead
    std::string nfoName;       // the aircraft's NFO member
    std::optional<PwPosition> start;  // the first "<geop>" block's position, when it reads
    PlanList plan;             // at least one point
};

// Reads the whole file (its lines, Windows-1252). Each waypoint's tags are looked for inside that
// waypoint only (up to the next "<wpnt>" or "<indx>"). A file without "<time>" is read from its
// first line on, the departure left as it is. SituationError when the file has no waypoint, a tag
// is missing or a departure time cannot be read: nothing is to be changed then.
SituationPlan readSituation(const std::vector<std::string>& lines, const NavTables& nav, char decSep,
                            const std::string& fileName);

// Identifier, frequency, variation and kind from the tables by the point's key and type tag; a
// navaid or waypoint must lie within 12000 arc-seconds. Without a match the point becomes a user
// point.
void matchPoint(TPlnPoint& p, const NavTables& nav);

// "mm/dd/yyyy hh:mm:ss" (United States form, with or without leading zeros, seconds optional);
// false when the text is no valid date and time.
bool parseUsDateTime(std::string_view text, int& hour, int& minute);

// The first of the list's first gAircraftCount items whose aircraft has exactly this NFO name.
std::optional<std::size_t> aircraftByNfo(const AircraftList& list, std::string_view nfoName);

}  // namespace zephal
