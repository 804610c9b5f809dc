#pragma once
// The demo simulator folder: the navigation archives, FLY.INI, METAR.TXT and the two program markers,
// built from the CSV files committed under demo/data.
#include <string>

namespace zephal {

// Throws std::runtime_error when a data file is missing or a line cannot be read.
void buildDemoSim(const std::string& dataDir, const std::string& simDir);

}  // namespace zephal
