#pragma once
// The demo folder's procedures (SidStar/*.csv): departures and arrivals of LFPG, LFPO and LFML
// through the demo's own navaids and waypoints, read back from the archives just written.
#include <string>

namespace zephal {

// Throws std::runtime_error when an airport, navaid or waypoint of a procedure is not in the
// folder's archives.
void writeDemoSidStar(const std::string& simDir);

}  // namespace zephal
