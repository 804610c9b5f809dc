// Flight-trace files: any text loads into the trace table, one row a line, and the points drawn are
// never more than its rows.
#include "fuzz_util.h"
#include "map/tool_layers.h"
#include "tools/trace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zephal::Grid g;
    zephal::setupTraceGrid(g);
    zephal::loadTraceText(g, text);
    FUZZ_CHECK(static_cast<std::size_t>(g.RowCount()) <= size + 1);
    FUZZ_CHECK(zephal::tracePoints(g).size() <= static_cast<std::size_t>(g.RowCount()));
    // A second, shorter load leaves nothing of the first.
    zephal::loadTraceText(g, text.substr(0, size / 2));
    FUZZ_CHECK(static_cast<std::size_t>(g.RowCount()) <= size / 2 + 1);
    return 0;
}
