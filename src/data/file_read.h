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

// The lines of a text as views of its bytes: CR, LF or CR LF ends a line, empty lines count, the last
// line needs no end, an empty text has none.
std::vector<std::string_view> lineViews(std::string_view text);

// The same lines of Windows-1252 text, in UTF-8, as a string list loads them.
std::vector<std::string> textLines(std::string_view cp1252);
// The same from a file; nullopt when it cannot be read.
std::optional<std::vector<std::string>> readTextFileLines(const std::string& path);

}  // namespace zephal
