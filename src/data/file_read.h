#pragma once
// Reading files whole, and asking whether a path names one.
#include <optional>
#include <string>

namespace zephal {

// True when path names a regular file (a folder or an empty path is none).
bool fileExists(const std::string& path);

// The bytes of a regular file; nullopt when it is missing, is no file, or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace zephal
