#pragma once
// The simulator is a folder; the Windows paths the program names ("\SYSTEM\FLY.INI") resolve
// inside it without regard to letter case.
#include <string>

namespace zephal {

// base + "\"-separated relative path. Each component that exists under another letter case is
// replaced by the name on disk; the rest are kept as written, so the result also serves to create.
std::string simPath(const std::string& base, const std::string& winRelative);

// base joined with a plain file name, as the program's own folder uses it.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace zephal
