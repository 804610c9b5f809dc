#include "tools/trace.h"

#include "data/file_read.h"

namespace zephal {

void setupTraceGrid(Grid& g) {
    Grid::Batch batch(g);
    applyShape(g, {.cols = 3, .rows = 5, .fixedRows = 0, .fixedCols = 0, .columns = {}});
    g.Clear();
}

void loadTraceText(Grid& g, std::string_view text) {
    Grid::Batch batch(g);
    // A shorter trace after a longer one must not keep the longer one's tail or extra fields.
    g.Clear();
    g.setColCount(3);
    g.setRowCount(0);
    g.loadFromText(text);
}

void loadTraceFile(Grid& g, const std::string& path) {
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) throw GridError("Cannot open file " + path);
    loadTraceText(g, *text);
}

}  // namespace zephal
