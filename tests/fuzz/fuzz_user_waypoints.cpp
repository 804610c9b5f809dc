// The user-waypoint list reader on any file: no crash; a refused file leaves the table as it was;
// a read one has its 15 columns, a row per waypoint line and the empty row, and what the table
// writes reads back to a table that writes the same.
#include "fuzz_util.h"
#include "tools/user_waypoints.h"

#include <cstdint>
#include <string>

namespace {

bool sameCells(const zephal::Grid& a, const zephal::Grid& b) {
    if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount()) return false;
    for (int r = 0; r < a.RowCount(); ++r)
        for (int c = 0; c < a.ColCount(); ++c)
            if (a.Cells(c, r) != b.Cells(c, r)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = zephal::fuzz::scratchPath("dex.csv");
    zephal::fuzz::writeInput(path, data, size);
    zephal::Grid g;
    zephal::setupDexGrid(g);
    zephal::TPlnPoint p;
    p.setName("KEEP");
    zephal::addDexRow(g, p, '.');
    const zephal::Grid before = g;
    std::string error;
    if (!zephal::loadDexFile(g, path, &error)) {
        FUZZ_CHECK(!error.empty() && sameCells(g, before));
        return 0;
    }
    // A waypoint line takes at least one byte and its line end.
    FUZZ_CHECK(g.ColCount() == zephal::dexcol::Count && g.RowCount() >= 2 &&
               static_cast<std::size_t>(g.RowCount()) <= size / 2 + 2);
    const std::optional<std::string> saved = zephal::dexFileText(g, '.', &error);
    if (!saved) return 0;
    zephal::Grid again;
    zephal::setupDexGrid(again);
    FUZZ_CHECK(zephal::loadDexText(again, *saved, &error));
    // Rows with nothing from the key on are not written; the others come back cell for cell.
    const std::optional<std::string> twice = zephal::dexFileText(again, '.', &error);
    FUZZ_CHECK(twice && *twice == *saved);
    return 0;
}
