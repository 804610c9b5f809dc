#pragma once
#include <string>

namespace zephal {

// A saved flight from Charles de Gaulle to Marseille through the demo's VORs, in "Saved SimuLations",
// so that a first start has a plan to open. templatePath is the program's Liste.txt.
void writeDemoPlan(const std::string& simDir, const std::string& templatePath);

}  // namespace zephal
