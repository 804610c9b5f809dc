#include "map_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zephal {
namespace {

using namespace test;  // the fixture, its table filler and D
using ::testing::ElementsAre;

std::string at(const char* op, ScreenPoint p) {
    return std::string(op) + " " + std::to_string(p.X) + "," + std::to_string(p.Y);
}

TPlnPoint point(double lat, double lon) {
    TPlnPoint p;
    p.Lat = lat, p.Lon = lon;
    return p;
}

TEST(DrawPlanTest, OnePolylineThroughThePoints) {
    MapFixture f;
    f.setView(800, 500, 1, 0, 0);
    f.plan = {point(45 * D, 2 * D)};
    auto ctx = f.context();
    DrawPlan(ctx);
    EXPECT_EQ(f.canvas.ops,
              (std::vector<std::string>{f.pen(Pen_PLN, 2), at("move", f.view.LatLonToScreen(2 * D, 45 * D))}));

    // Across 180 degrees the line runs across the whole world between the two neighbours.
    f.canvas.clear();
    f.plan = {point(0, 179 * D), point(0, 181 * D), point(0, 182 * D)};
    DrawPlan(ctx);
    EXPECT_THAT(f.canvas.with("move"), ElementsAre("move 797,250"));
    EXPECT_THAT(f.canvas.with("line"), ElementsAre("line 2,250", "line 4,250"));
}

struct Boundaries : MapFixture {
    void draw(const std::vector<BoundaryFields>& rows, int zoom = 6) {
        fillTable(nav.Boundaries, rows);
        setView(1000, 700, zoom, 45 * D, 2 * D);
        canvas.clear();
        auto ctx = context();
        DrawBoundaries(ctx);
    }
};

TEST(DrawBoundariesTest, LevelsAndDottedClassEight) {
    const BoundaryFields solid{3, 'G', 45 * D, 2 * D, 45.1 * D, 2.1 * D};
    const BoundaryFields dotted{8, 'H', 45 * D, 2 * D, 44.9 * D, 1.9 * D};
    Boundaries four;
    four.draw({solid, dotted}, 4);
    EXPECT_TRUE(four.canvas.ops.empty());

    Boundaries five;
    five.draw({solid, dotted}, 5);
    EXPECT_THAT(five.canvas.with("pen"),
                ElementsAre(five.pen(Pen_Ctr), RecordingCanvas::penText(Pen{five.colours[Pen_Ctr], 1, PenStyle::Dot})));
    EXPECT_EQ(five.canvas.count("line"), 2u);
}

TEST(DrawBoundariesTest, ALineWithBothEndsOutsideIsNotDrawn) {
    Boundaries f;
    f.draw({{0, 'G', 40 * D, 2 * D, 50 * D, 2 * D}, {0, 'A', 45 * D, 2 * D, 45.1 * D, 2 * D}});
    EXPECT_EQ(f.canvas.count("line"), 0u);
    EXPECT_EQ(f.canvas.count("move"), 0u);
}

TEST(DrawBoundariesTest, Circles) {
    const double c = std::cos(45 * DegToRad);
    // Centre inside: the whole ellipse of the box.
    Boundaries inside;
    inside.draw({{0, 'C', 0, 0, 0, 0, 45 * D, 2 * D, 10}});
    ScreenPoint sw = inside.view.LatLonToScreen(2 * D - 600 / c, 45 * D - 600);
    ScreenPoint ne = inside.view.LatLonToScreen(2 * D + 600 / c, 45 * D + 600);
    EXPECT_THAT(inside.canvas.with("arc"),
                ElementsAre("arc " + std::to_string(sw.X) + "," + std::to_string(ne.Y) + "," + std::to_string(ne.X) +
                            "," + std::to_string(sw.Y) + " " + std::to_string(sw.X) + "," + std::to_string(sw.Y) + " " +
                            std::to_string(sw.X) + "," + std::to_string(sw.Y)));

    Boundaries corner;  // the centre outside, the box's south-west corner inside
    const MapView& v = corner.view;
    corner.draw({});
    double cLat = v.ViewTop + 500, cLon = v.ViewRight + 500 / c;  // north-east of the view
    corner.draw({{0, 'B', 0, 0, 0, 0, cLat, cLon, 10}});
    EXPECT_EQ(corner.canvas.count("arc"), 1u);

    Boundaries around;  // encloses the whole view, every corner outside
    around.draw({{0, 'C', 0, 0, 0, 0, 45 * D + 20000, 2 * D, 2000}});
    EXPECT_EQ(around.canvas.count("arc"), 0u);
}

TEST(DrawBoundariesTest, ArcsInBothDirections) {
    const double c = std::cos(45 * DegToRad);
    // Point 1 due north-east of the centre, point 2 due south; radius 10 nm (600 arc-seconds).
    BoundaryFields left{0, 'L', 45 * D + 300, 2 * D + 300, 45 * D - 600, 2 * D, 45 * D, 2 * D, 10};
    BoundaryFields right = left;
    right.shape = 'R';
    Boundaries f;
    f.draw({left, right});
    const MapView& v = f.view;
    ScreenPoint sw = v.LatLonToScreen(2 * D - 600 / c, 45 * D - 600),
                ne = v.LatLonToScreen(2 * D + 600 / c, 45 * D + 600);
    ScreenPoint p1 = v.LatLonToScreen(2 * D + 600, 45 * D + 600);  // moved out along its ray to the box's top
    ScreenPoint p2 = v.LatLonToScreen(2 * D, 45 * D - 600);
    std::string rect = "arc " + std::to_string(sw.X) + "," + std::to_string(ne.Y) + "," + std::to_string(ne.X) + "," +
                       std::to_string(sw.Y) + " ";
    auto xy = [](ScreenPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); };
    EXPECT_THAT(f.canvas.with("arc"), ElementsAre(rect + xy(p1) + " " + xy(p2), rect + xy(p2) + " " + xy(p1)));

    Boundaries outside;  // an arc is drawn only around a centre in view
    BoundaryFields away = left;
    away.centreLat = 60 * D;
    outside.draw({away});
    EXPECT_EQ(outside.canvas.count("arc"), 0u);
}

// An end on the centre's parallel already gives its ray: it stays where it is, so a quarter arc
// from east to north is drawn as a quarter, not as the eighth from the box's corner.
TEST(DrawBoundariesTest, AnArcEndOnTheCentresParallelStaysWhereItIs) {
    const double c = std::cos(45 * DegToRad);
    const BoundaryFields quarter{0, 'L', 45 * D, 2 * D + 600 / c, 45 * D + 600, 2 * D, 45 * D, 2 * D, 10};
    Boundaries f;
    f.draw({quarter});
    const MapView& v = f.view;
    ScreenPoint sw = v.LatLonToScreen(2 * D - 600 / c, 45 * D - 600), ne = v.LatLonToScreen(2 * D + 600 / c, 45 * D + 600);
    ScreenPoint east = v.LatLonToScreen(2 * D + 600 / c, 45 * D), north = v.LatLonToScreen(2 * D, 45 * D + 600);
    auto xy = [](ScreenPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); };
    EXPECT_THAT(f.canvas.with("arc"), ElementsAre("arc " + std::to_string(sw.X) + "," + std::to_string(ne.Y) + "," +
                                                  std::to_string(ne.X) + "," + std::to_string(sw.Y) + " " + xy(east) +
                                                  " " + xy(north)));
}

TEST(DrawBoundariesTest, EmptyTableDrawsNothing) {
    Boundaries f;
    f.draw({});
    EXPECT_EQ(f.canvas.count("line") + f.canvas.count("arc"), 0u);
}

}  // namespace
}  // namespace zephal
