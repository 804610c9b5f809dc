#pragma once
// Line and field splitting for the tools' text files (user waypoint lists, ground routes).
#include "data/ascii.h"      // trimBlanks
#include "data/file_read.h"  // lineViews

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// At most maxFields fields split at delim; a field may be in double quotes, inside which two double
// quotes stand for one. Fields beyond maxFields are dropped.
std::vector<std::string> splitDelimited(std::string_view line, char delim, std::size_t maxFields);

}  // namespace zephal
