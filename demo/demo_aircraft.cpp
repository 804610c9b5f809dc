#include "demo_aircraft.h"

namespace zephal {

void writeDemoAircraft(const std::string&) {}

}  // namespace zephal
