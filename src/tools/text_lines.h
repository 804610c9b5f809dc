#pragma once
// Line and field splitting for the tools' text files (user waypoint lists, ground routes).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// The lines of a text as views of its bytes (file_read.h's textLines converts them), ended by CR LF,
// LF or CR; a last line without an end counts, an empty text has none.
std::vector<std::string_view> lineViews(std::string_view text);

std::string_view trimBlanks(std::string_view s);  // blanks and tabs at both ends

// At most maxFields fields split at delim; a field may be in double quotes, inside which two double
// quotes stand for one. Fields beyond maxFields are dropped.
std::vector<std::string> splitDelimited(std::string_view line, char delim, std::size_t maxFields);

}  // namespace zephal
