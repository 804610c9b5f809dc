#pragma once
// The simulator's folder at start-up: asked for until the chosen one is a simulator's, and a
// notice when none of its navigation tables held a record.
#include "data/nav_tables.h"
#include "data/prompts.h"

#include <functional>
#include <optional>
#include <string>

namespace zephal {

// The folder holds the simulator's executable "fly2.exe" (its letter case aside).
bool holdsSimulator(const std::string& folder);

// The folder dialog (its title message) from start, shown again after a notice
// while the folder chosen is no simulator's. tidy turns a chosen path into the stored form. The
// folder that holds the simulator, or nullopt once the pilot cancels.
std::optional<std::string> askSimulatorFolder(Prompts& prompts, std::string start,
                                              const std::function<std::string(std::string)>& tidy);

// The notice naming the folder when the airport, navaid and waypoint tables are all empty.
std::optional<std::string> noNavigationDataWarning(const NavTables& nav, const std::string& folder);

}  // namespace zephal
