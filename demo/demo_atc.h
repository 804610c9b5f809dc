#pragma once
// The demo folder's ground routes (taxiways\ATCways.txt) and a user waypoint list.
#include <string>

namespace zephal {

// Routes at the demo airports that have a taxi network, along it between the apron and the ends of
// the first runway; written after the taxiway data.
void writeDemoGroundRoutes(const std::string& dataDir, const std::string& simDir);

}  // namespace zephal
