/*
 * Drives the user-waypoint, trace, SID/STAR and coverage drawers with small inputs and compares
 * what a recording canvas received. Positions are in arc-seconds, and the expected pixels come
 * from the fixture's own view, so the tests check which points are drawn and in what order, not
 * the projection itself. The canvas leaves out a pen or brush that is already selected, and
 * clearing it empties only the list, so earlier calls affect what is recorded.
 */
#include "map/tool_layers.h"

#include "map_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zephal {
namespace {

using namespace test;  // the fixture, its table filler and D
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string xy(const char* op, ScreenPoint p) { return std::string(op) + " " + std::to_string(p.X) + "," + std::to_string(p.Y); }

// A user-waypoint table with its caption row: key, name, type, latitude, longitude by row.
Grid wptdex(const std::vector<std::array<std::string, 5>>& rows) {
    // One row more than the data: row 0 holds the captions, so entry i lands in grid row i + 1.
    Grid g(11, static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setCells(WptdexKeyCol, r, rows[i][0]);
        g.setCells(WptdexNameCol, r, rows[i][1]);
        g.setCells(WptdexTypeCol, r, rows[i][2]);
        g.setCells(WptdexLatCol, r, rows[i][3]);
        g.setCells(WptdexLonCol, r, rows[i][4]);
    }
    return g;
}

TEST(DrawUserWaypointsTest, TypesAgainstTheSwitches) {
    // Type 4 answers to the terminal or the en-route switch and type 2 to the VFR switch, while
    // type 1 stays off even with all three on. DELTA's latitude does not read, which drops that
    // row without stopping ECHO after it. ECHO's 1295000 is 1296000 - 1000, so it lies 1000
    // arc-seconds west of Greenwich, still inside the view around 1 degree east.
    const Grid g = wptdex({{"K1", "ALPHA", "4", "162000", "7200"},
                           {"K2", "BRAVO", "2", "162360", "7200"},
                           {"K3", "CHARLIE", "1", "162000", "7560"},
                           {"K4", "DELTA", "4", "not a number", "7200"},
                           {"K5", "ECHO", "4", "162000", "1295000"}});  // west of Greenwich, stored east
    struct Case {
        const char* what;
        bool t, e, v;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"terminal switch", true, false, false, {"alpha", "echo"}},
        {"en-route switch", false, true, false, {"alpha", "echo"}},
        {"VFR switch", false, false, true, {"bravo"}},
        {"all", true, true, true, {"alpha", "bravo", "echo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f;
        f.setView(1000, 700, 8, 45 * D, 1 * D);
        f.sw.ShowWaypointT = c.t, f.sw.ShowWaypointE = c.e, f.sw.ShowWaypointV = c.v;
        f.sw.ShowNameWpt = true;
        auto ctx = f.context();
        DrawUserWaypoints(ctx, g);
        std::vector<std::string> names;
        // The name is taken as the last word of the text entry, so the sample names must not
        // contain spaces. They are expected in lower case, as drawn.
        for (const std::string& op : f.canvas.with("text ")) names.push_back(op.substr(op.rfind(' ') + 1));
        EXPECT_EQ(names, c.names);
        EXPECT_THAT(f.canvas.with("pen"), ElementsAre(f.pen(Pen_WptT)));
        EXPECT_EQ(f.canvas.count("poly"), c.names.size());
    }
}

TEST(DrawUserWaypointsTest, NothingWithoutAKeyInRowOne) {
    MapFixture f;
    f.setView(1000, 700, 8, 45 * D, 2 * D);
    f.sw.ShowWaypointT = true;
    auto ctx = f.context();
    // The row is complete apart from its key, so the empty key alone has to stop the drawing,
    // before even a pen is selected.
    DrawUserWaypoints(ctx, wptdex({{"", "ALPHA", "4", "162000", "7200"}}));
    DrawUserWaypoints(ctx, Grid(11, 1));  // the caption row alone
    EXPECT_THAT(f.canvas.ops, IsEmpty());
}

TEST(DrawUserWaypointsTest, TheWaypointLayerDrawsTheGroupBetweenDatabaseAndPlanPoints) {
    MapFixture f;
    f.setView(1000, 700, 8, 45 * D, 2 * D);
    f.sw.ShowWaypointT = true;
    TPlnPoint p;
    // Slightly east of the user waypoint, so that the two polygons have different texts and can be
    // told apart below.
    p.Lat = 45 * D, p.Lon = 2.01 * D, p.Kind = 4;
    f.plan = {p};
    const Grid g = wptdex({{"K1", "ALPHA", "4", "162000", "7200"}});
    auto ctx = f.context();
    ctx.hooks.drawUserWaypoints = [&](PaintContext& c) {
        c.canvas.textOut(0, 0, "user group");
        DrawUserWaypoints(c, g);
    };
    DrawWaypoints(ctx);
    const auto polys = f.canvas.with("poly");
    ASSERT_EQ(polys.size(), 2u);
    const auto marker = std::find(f.canvas.ops.begin(), f.canvas.ops.end(), "text 0,0 user group");
    ASSERT_NE(marker, f.canvas.ops.end());
    // Both searches start at the marker: a first polygon drawn before the hook would not be found,
    // would give the end of the list and fail the comparison.
    EXPECT_LT(std::find(marker, f.canvas.ops.end(), polys[0]), std::find(marker, f.canvas.ops.end(), polys[1]));
}

TEST(TracePointsTest, EmptyAndBrokenRowsHoldNoPoint) {
    Grid g(3, 5);
    g.setFixedRows(0);
    g.setCells(0, 0, "162000");
    g.setCells(1, 0, "7200");
    g.setCells(0, 1, "1.2.3");  // the grid's number access refuses it
    g.setCells(1, 1, "7200");
    g.setCells(0, 2, "162000.5");  // "." is the point whatever the locale
    g.setCells(1, 2, "-3600");
    // rows 3 and 4 empty: the table's start rows draw nothing
    const std::vector<TracePoint> pts = tracePoints(g);
    // The unreadable row 1 is skipped rather than ending the list, so row 2 becomes the second
    // point.
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_DOUBLE_EQ(pts[0].lat, 162000);
    EXPECT_DOUBLE_EQ(pts[1].lat, 162000.5);
    EXPECT_DOUBLE_EQ(pts[1].lon, -3600);
}

TEST(DrawTraceTest, CrossesInsideTheViewInTheTraceColour) {
    MapFixture f;
    f.setView(1000, 700, 6, 45 * D, 2 * D);
    auto ctx = f.context();
    const TracePoint in{45 * D, 2 * D}, east{45 * D, 1296000 - 0.0}, out{10 * D, 2 * D};
    DrawTrace(ctx, {in, out, {45.1 * D, 2.1 * D}});
    const ScreenPoint p = f.view.LatLonToScreen(2 * D, 45 * D);
    ASSERT_EQ(f.canvas.count("line"), 4u);  // the far point draws none
    EXPECT_EQ(f.canvas.ops[0], RecordingCanvas::penText(Pen{TraceColour, 1}));
    EXPECT_EQ(f.canvas.ops[1], xy("move", {p.X + 1, p.Y}));
    EXPECT_EQ(f.canvas.ops[2], xy("line", {p.X - 1, p.Y}));
    EXPECT_EQ(f.canvas.ops[3], xy("move", {p.X, p.Y + 1}));
    EXPECT_EQ(f.canvas.ops[4], xy("line", {p.X, p.Y - 1}));

    // A longitude stored east of 180 degrees is wrapped into the drawing frame.
    f.canvas.clear();
    // The context was built before this change and has to draw with the new view. 1296000 is a
    // full turn, so the point wraps to longitude 0, the centre of the view.
    f.setView(1000, 700, 6, 45 * D, 0);
    DrawTrace(ctx, {east});
    EXPECT_EQ(f.canvas.count("line"), 2u);
}

TEST(DrawSidStarTest, OnePolylineWithoutViewTest) {
    MapFixture f;
    f.setView(1000, 700, 6, 45 * D, 2 * D);
    auto ctx = f.context();
    // The last point is far outside the view and must still be joined to the line.
    const std::vector<TracePoint> v{{45 * D, 2 * D}, {46 * D, 3 * D}, {-80 * D, 100 * D}};
    DrawSidStar(ctx, v);
    EXPECT_THAT(f.canvas.ops,
                ElementsAre(f.pen(Pen_Sidstar, 2), xy("move", f.view.LatLonToScreen(2 * D, 45 * D)),
                            xy("line", f.view.LatLonToScreen(3 * D, 46 * D)),
                            xy("line", f.view.LatLonToScreen(100 * D, -80 * D))));
    f.canvas.clear();
    DrawSidStar(ctx, {});  // no procedure node selected: not even the pen changes
    EXPECT_THAT(f.canvas.ops, IsEmpty());
}

TEST(DrawScfLimitsTest, CoverageAndLoadBoxesWithTheirDiagonals) {
    MapFixture f;
    f.setView(1000, 700, 6, 45 * D, 2 * D);
    // Lower-left latitude and longitude, then upper-right, first for the coverage box and then for
    // the load box.
    const ScfLimits s{44.5 * D, 1.5 * D, 45.5 * D, 2.5 * D, 44 * D, 1 * D, 46 * D, 3 * D};
    const ScreenPoint c1 = f.view.LatLonToScreen(1.5 * D, 44.5 * D), c2 = f.view.LatLonToScreen(2.5 * D, 45.5 * D);
    const ScreenPoint l1 = f.view.LatLonToScreen(1 * D, 44 * D), l2 = f.view.LatLonToScreen(3 * D, 46 * D);
    // Screen Y grows downwards, so the top edge comes from the upper-right corner b and the bottom
    // edge from the lower-left corner a.
    auto frame = [](ScreenPoint a, ScreenPoint b) {
        return "frame " + std::to_string(a.X) + "," + std::to_string(b.Y) + "," + std::to_string(b.X) + "," +
               std::to_string(a.Y);
    };
    auto brush = [&](PenIndex i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "brush 0x%06X", f.colours[i]);
        return std::string(buf);
    };
    {
        auto ctx = f.context();
        // With the background brush selected beforehand, its entry at the end of the list proves
        // that the drawer changed the brush and put it back.
        f.canvas.setBrushColour(f.colours[Pen_Back]);
        f.canvas.clear();
        DrawScfLimits(ctx, {s}, false);
        EXPECT_THAT(f.canvas.ops, ElementsAre(f.pen(Pen_Ils), brush(Pen_ScfCoverage), frame(c1, c2), xy("move", c1),
                                              xy("line", c2), xy("move", {c1.X, c2.Y}), xy("line", {c2.X, c1.Y}),
                                              brush(Pen_Back)));
    }
    f.canvas.clear();
    auto ctx = f.context();
    DrawScfLimits(ctx, {s}, true);
    EXPECT_THAT(f.canvas.with("frame"), ElementsAre(frame(c1, c2), frame(l1, l2)));
    EXPECT_EQ(f.canvas.count("line"), 4u);  // the load box has its own diagonals
    EXPECT_EQ(f.canvas.ops.back(), brush(Pen_Back));

    f.canvas.clear();
    DrawScfLimits(ctx, {}, true);  // nothing ticked: the brush only
    // The call before left the background brush selected, so selecting it again adds no entry.
    EXPECT_THAT(f.canvas.ops, IsEmpty());
}

TEST(DrawScfLimitsTest, BoxesRunEastAcrossGreenwichAnd180) {
    struct Case {
        const char* what;
        double viewLon;         // drawing frame
        double llLon, urLon;    // stored, 0..1296000 east
        double west, east;      // where the frame's sides fall, drawing frame
    };
    // A box runs east from its lower-left longitude to its upper-right one. Across Greenwich,
    // 1292400 becomes 1292400 - 1296000 = -3600, so the frame goes from -1 to 1 degree. Across 180
    // degrees the box moves as a whole by a full turn if that brings it to the view: seen from
    // -175, 170 to 190 becomes -190 to -170.
    const Case cases[] = {
        {"across Greenwich", 0, 1296000 - 1 * D, 1 * D, -1 * D, 1 * D},
        {"across 180, seen from 180", 180 * D, 170 * D, 190 * D, 170 * D, 190 * D},
        {"across 180, seen from the west side", -175 * D, 170 * D, 190 * D, -190 * D, -170 * D},
        {"across 180, seen from the east side", 175 * D, 170 * D, 190 * D, 170 * D, 190 * D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f;
        f.setView(1000, 700, 5, 45 * D, c.viewLon);
        const ScfLimits s{44 * D, c.llLon, 46 * D, c.urLon, 0, 0, 0, 0};
        const ScreenPoint ll = f.view.LatLonToScreen(c.west, 44 * D), ur = f.view.LatLonToScreen(c.east, 46 * D);
        auto ctx = f.context();
        DrawScfLimits(ctx, {s}, false);
        EXPECT_THAT(f.canvas.with("frame"), ElementsAre("frame " + std::to_string(ll.X) + "," + std::to_string(ur.Y) +
                                                        "," + std::to_string(ur.X) + "," + std::to_string(ll.Y)));
        // Joined the wrong way round the world, the boxes across 180 degrees would span 340
        // degrees instead of 20.
        EXPECT_LT(ur.X - ll.X, 1000);  // one narrow box, not one round the world
        EXPECT_GT(ur.X - ll.X, 0);
    }
}

}  // namespace
}  // namespace zephal
