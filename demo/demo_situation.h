#pragma once
// What the demo folder needs for the plan in the simulator: taxi networks and pavements of a few
// airports (an archive of the taxiways folder and loose files in DATA), a Pinpost start position,
// the "Saved SimuLations" folder and a Persistent World save in SYSTEM.
#include <string>

namespace zephal {

// Reads the airports' and runways' positions from the data folder.
void writeDemoSituation(const std::string& dataDir, const std::string& simDir);

}  // namespace zephal
