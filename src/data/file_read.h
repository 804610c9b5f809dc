#pragma once
// Reading files whole, and asking whether a path names one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// True when path names a regular file (a folder or an empty path is none).
bool fileExists(const std::string& path);

// The bytes of a regular file; nullopt when it is missing, is no file, or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// The lines of Windows-1252 text as UTF-8, split at CR LF, LF or a lone CR (a last line without
// its end counts; an empty text has none).
std::vector<std::string> textFileLines(std::string_view bytes);
// The same from a file; nullopt when it cannot be read.
std::optional<std::vector<std::string>> readTextFileLines(const std::string& path);

}  // namespace zephal
