// Delimiter-separated files as the grids load them (SID/STAR, user-waypoint and trace files): one
// row per line, every field in its cell, and a grid saved with its delimiter loads back the same.
// Cell numbers read without fault.
#include "data/file_read.h"
#include "data/grid.h"
#include "fuzz_util.h"

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::bytes(data, size);
    static const std::string path = fuzz::scratchPath("route.txt");
    fuzz::writeInput(path, data, size);

    Grid grid;
    try {
        grid.LoadFromCSV(path);
    } catch (const GridError&) {
        return 0;  // a file beyond what a grid holds is refused with the grid's error
    }
    FUZZ_CHECK(static_cast<std::size_t>(grid.RowCount()) == countLines(text));
    // Saving writes every cell: the round trip stays to grids whose text the harness can afford.
    if (static_cast<long long>(grid.RowCount()) * grid.ColCount() > 1'000'000) return 0;

    // Saved with any of the delimiters a load may choose.
    static constexpr char delimiters[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
    grid.Delimiter = delimiters[size % sizeof delimiters];
    Grid again;
    again.Delimiter = grid.Delimiter;
    try {
        again.loadFromText(grid.saveToText());
    } catch (const GridError&) {
        FUZZ_CHECK(!"a grid's own file must load again");
    }
    FUZZ_CHECK(again.RowCount() == grid.RowCount() && again.ColCount() == grid.ColCount());
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            FUZZ_CHECK(again.Cells(c, r) == grid.Cells(c, r));
            for (char dec : {'.', ','}) {
                try {
                    (void)Grid::cellFloat(grid.Cells(c, r), dec, dec == '.' ? ',' : '.');
                } catch (const GridError&) {
                }
            }
        }
    return 0;
}
