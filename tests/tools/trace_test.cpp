/*
 * Runs one grid through its start state, a ten-row text, a three-row file and a missing file in
 * turn, each check relying on what the previous load left.
 */
#include "tools/trace.h"

#include "map/tool_layers.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

TEST(TraceTest, AShorterTraceAfterALongerOne) {
    Grid g;
    setupTraceGrid(g);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_TRUE(tracePoints(g).empty());  // the start rows draw nothing

    std::string ten;
    for (int i = 0; i < 10; ++i) ten += std::to_string(162000 + i) + ";7200;" + std::to_string(i) + ";extra\r\n";
    loadTraceText(g, ten);
    EXPECT_EQ(g.RowCount(), 10);
    // Cells takes column, then row: the fourth field lies beyond the three starting columns and
    // must come back without its CR.
    EXPECT_EQ(g.Cells(3, 9), "extra");

    ScratchDir dir("trace");
    writeTextLines(dir.file("short.csv"), {"170000,3600", "170001,3601", "170002,3602"});
    loadTraceFile(g, dir.file("short.csv"));
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(2, 0), "");  // nothing left of the longer trace
    // Row 0 held "0" and "extra" in columns 2 and 3.
    EXPECT_EQ(g.Cells(3, 0), "");
    const std::vector<TracePoint> pts = tracePoints(g);
    // Stops here on a wrong count, since pts[2] would be out of range.
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_DOUBLE_EQ(pts[2].lat, 170002);
    EXPECT_DOUBLE_EQ(pts[2].lon, 3602);

    EXPECT_THROW(loadTraceFile(g, dir.file("missing.csv")), GridError);
    EXPECT_EQ(g.RowCount(), 3);  // unchanged
}

}  // namespace
}  // namespace zephal
