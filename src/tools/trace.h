#pragma once
// Flight-trace files (folder "modules", ".csv"): one point a line, latitude then longitude in
// arc-seconds, further fields kept and unused; loaded into the trace table.
#include "data/grid.h"

#include <string>
#include <string_view>

namespace zephal {

// The trace table's shape before any trace: 3 columns, no caption row, 5 empty rows.
void setupTraceGrid(Grid& g);
// The table emptied, then the text loaded by the grid's delimiter-separated rules: the table holds
// this trace alone, one row a line.
void loadTraceText(Grid& g, std::string_view text);
// The same from a file; throws GridError "Cannot open file ..." (the table then unchanged).
void loadTraceFile(Grid& g, const std::string& path);

}  // namespace zephal
