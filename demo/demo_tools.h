#pragma once
// The demo folder's scenery files (scenery/*.SCF and an archive to analyse) and a flight trace
// (modules/*.csv).
#include <string>

namespace zephal {

void writeDemoTools(const std::string& simDir);

}  // namespace zephal
