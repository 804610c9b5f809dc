#pragma once
// The demo folder's aircraft archives (aircraft/*.POD).
#include <string>

namespace zephal {

void writeDemoAircraft(const std::string& simDir);

}  // namespace zephal
