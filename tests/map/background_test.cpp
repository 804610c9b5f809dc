#include "map_fixture.h"

#include "data/coords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zephal {
namespace {

using namespace test;  // the fixture, its table filler and D
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> lineOps(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const std::string& op : c.ops)
        if (op.rfind("move", 0) == 0 || op.rfind("line", 0) == 0) out.push_back(op);
    return out;
}

std::string px(const MapView& v, double lonDeg, double latDeg, const char* op) {
    ScreenPoint p = v.LatLonToScreen(lonDeg * D, latDeg * D);
    return std::string(op) + " " + std::to_string(p.X) + "," + std::to_string(p.Y);
}

class MapFileTest : public ::testing::Test {
protected:
    std::filesystem::path path = std::filesystem::temp_directory_path() / "zephal_map_test.Map";
    void TearDown() override { std::filesystem::remove(path); }
    void write(const std::vector<float>& values, std::size_t extraBytes = 0) {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * 4));
        for (std::size_t i = 0; i < extraBytes; ++i) f.put('\x42');
    }
};

TEST_F(MapFileTest, LoadsPairsAndLeavesOutAPartialLastPair) {
    write({1, 2, 3, 4});
    std::vector<float> pts;
    ASSERT_TRUE(loadMapPoints(path.string(), pts));
    EXPECT_THAT(pts, ElementsAre(1, 2, 3, 4));

    for (std::size_t extra : {1u, 4u, 7u}) {
        SCOPED_TRACE(extra);
        write({1, 2, 3, 4}, extra);
        ASSERT_TRUE(loadMapPoints(path.string(), pts));
        EXPECT_THAT(pts, ElementsAre(1, 2, 3, 4));
    }
    write({});
    ASSERT_TRUE(loadMapPoints(path.string(), pts));
    EXPECT_TRUE(pts.empty());

    pts = {9, 9};
    EXPECT_FALSE(loadMapPoints((path.string() + ".missing"), pts));
    EXPECT_TRUE(pts.empty());

    // An empty name in the settings names the program's folder: a folder is no map file.
    pts = {9, 9};
    EXPECT_FALSE(loadMapPoints(std::filesystem::temp_directory_path().string() + "/", pts));
    EXPECT_TRUE(pts.empty());
}

TEST(DrawMapTest, PenLiftsSeparatePolylines) {
    MapFixture f;
    f.setView(800, 500, 2, 0, 0);
    f.mapPoints = {10 * D, 10 * D, 20 * D, 10 * D, 0, 0, 30 * D, 20 * D, 40 * D, 20 * D};
    auto ctx = f.context();
    f.canvas.setPen(Pen{0x123456});
    f.canvas.clear();
    DrawMap(ctx);
    const MapView& v = f.view;
    EXPECT_THAT(lineOps(f.canvas), ElementsAre(px(v, 10, 10, "move"), px(v, 20, 10, "line"), px(v, 30, 20, "move"),
                                               px(v, 40, 20, "line")));
    EXPECT_EQ(f.canvas.ops.front(), f.pen(Pen_Map));
    EXPECT_EQ(f.canvas.ops.back(), RecordingCanvas::penText(Pen{0x123456}));  // the saved pen back
    EXPECT_EQ(f.savedPen, Pen{0x123456});
}

TEST(DrawMapTest, TheDatelineStepMovesThePenAtLevelOne) {
    const std::vector<float> pts = {170 * D, 0, 172 * D, 0, -172 * D, 0, -170 * D, 0};
    {
        MapFixture f;
        f.setView(800, 500, 1, 0, 0);
        f.mapPoints = pts;
        auto ctx = f.context();
        DrawMap(ctx);
        const MapView& v = f.view;
        EXPECT_THAT(lineOps(f.canvas), ElementsAre(px(v, 170, 0, "move"), px(v, 172, 0, "line"), px(v, -172, 0, "move"),
                                                   px(v, -170, 0, "line")));
    }
    {
        // Centred east of Greenwich the level-1 map ends short of 180 W: the points beyond lie
        // outside, and the step across is still no line across the world.
        MapFixture f;
        f.setView(800, 500, 1, 43 * D, 5 * D);
        f.mapPoints = {172 * D, 0, 178 * D, 0, -179 * D, 0, -178 * D, 0, -150 * D, 0};
        auto ctx = f.context();
        DrawMap(ctx);
        const MapView& v = f.view;
        EXPECT_THAT(lineOps(f.canvas), ElementsAre(px(v, 172, 0, "move"), px(v, 178, 0, "line"), px(v, -179, 0, "move"),
                                                   px(v, -178, 0, "move"), px(v, -150, 0, "line")));
    }
}

// At every level a step of more than 180 degrees of longitude crosses the 180th meridian the
// short way: the pen is lifted, no line is drawn across the whole map.
TEST(DrawMapTest, TheDatelineStepLiftsThePenAtEveryLevel) {
    for (int zoom : {2, 3, 6}) {
        SCOPED_TRACE(zoom);
        MapFixture f;
        f.setView(800, 500, zoom, 68 * D, 179 * D);
        f.mapPoints = {178 * D, 68 * D, 179.5f * D, 68 * D, -179.5f * D, 68 * D, -178 * D, 68 * D};
        auto ctx = f.context();
        DrawMap(ctx);
        const MapView& v = f.view;
        const std::vector<std::string> ops = lineOps(f.canvas);
        ASSERT_GE(ops.size(), 3u);
        EXPECT_EQ(ops[0], px(v, 178, 68, "move"));
        EXPECT_EQ(ops[1], px(v, 179.5, 68, "line"));
        EXPECT_EQ(ops[2], px(v, -179.5, 68, "move"));
    }
    // A step of less than 180 degrees is a line.
    MapFixture f;
    f.setView(800, 500, 2, 0, 0);
    f.mapPoints = {-80 * D, 0, 80 * D, 0};
    auto ctx = f.context();
    DrawMap(ctx);
    EXPECT_THAT(lineOps(f.canvas), ElementsAre(px(f.view, -80, 0, "move"), px(f.view, 80, 0, "line")));
}

TEST(DrawMapTest, AnOutsidePointIsJoinedToTheNextInsideOne) {
    MapFixture f;
    f.setView(800, 500, 5, 45 * D, 2 * D);  // about 11 by 7 degrees
    f.mapPoints = {2 * D, 60 * D, 2 * D, 61 * D, 2 * D, 46 * D, 3 * D, 46 * D, 3 * D, 30 * D};
    auto ctx = f.context();
    DrawMap(ctx);
    const MapView& v = f.view;
    EXPECT_THAT(lineOps(f.canvas), ElementsAre(px(v, 2, 60, "move"),                        // pen up: moved
                                               px(v, 2, 61, "move"), px(v, 2, 46, "line"),  // from the last outsider
                                               px(v, 3, 46, "line"), px(v, 3, 30, "line")));
}

std::vector<std::string> texts(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const std::string& op : c.with("text ")) out.push_back(op.substr(op.find(' ', 5) + 1));
    return out;
}

TEST(DrawGridTest, LinesAndLabelsPerLevel) {
    const std::string deg = "\xC2\xB0";
    struct Case {
        int zoom;
        double centreLat, centreLon;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {1,
         0,
         0,
         {"S60" + deg, "S30" + deg, "N0" + deg, "N30" + deg, "N60" + deg, "W150" + deg, "W120" + deg, "W90" + deg,
          "W60" + deg, "W30" + deg, "E0" + deg, "E30" + deg, "E60" + deg, "E90" + deg, "E120" + deg, "E150" + deg}},
        // The start is brought to a whole degree (45 W here), not to a multiple of the step; below
        // a negative edge the lines go on down to it, so the equator inside the view is drawn.
        {3,
         100000,
         0,
         {"N0" + deg, "N10" + deg, "N20" + deg, "N30" + deg, "N40" + deg, "N50" + deg, "W35" + deg, "W25" + deg,
          "W15" + deg, "W5" + deg, "E5" + deg, "E15" + deg, "E25" + deg, "E35" + deg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        MapFixture f;
        f.setView(800, 500, c.zoom, c.centreLat, c.centreLon);
        auto ctx = f.context();
        DrawGrid(ctx);
        EXPECT_EQ(texts(f.canvas), c.labels);
        EXPECT_EQ(f.canvas.count("line "), c.labels.size());
    }
}

TEST(DrawGridTest, LevelEightLabelsCarryMinutesAndSeconds) {
    MapFixture f;
    f.setView(800, 500, 8, 45.5 * D + 100, 0.3 * D);
    auto ctx = f.context();
    DrawGrid(ctx);
    auto labels = texts(f.canvas);
    EXPECT_THAT(labels, ::testing::Contains("N45\xC2\xB0"
                                            "30'0\""));
    EXPECT_THAT(labels, ::testing::Contains("E0\xC2\xB0"
                                            "30'0\""));
    // A parallel's label sits at the left end of its line, centred on it.
    ScreenPoint p = f.view.LatLonToScreen(-648000, 45.5 * D);
    EXPECT_THAT(f.canvas.ops, ::testing::Contains("text 1," + std::to_string(p.Y + 1 - 6) +
                                                  " N45\xC2\xB0"
                                                  "30'0\""));
}

// Lines every spacing across the whole map, in all four quarters of the world: no band without
// lines along a western or southern edge, where the start lies up to a degree inside the view.
TEST(DrawGridTest, LinesCoverTheWholeMap) {
    struct Case {
        int zoom;
        double lat, lon;  // centre, degrees
    };
    const Case cases[] = {{8, 47.97, -4.17}, {10, 47.97, -4.17}, {10, 45.72, 5.08},  {14, -33.87, 151.2},
                          {12, -22.9, -43.2}, {5, 48.0, 2.0},    {18, 0.0001, -0.0001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zoom << ": " << c.lat << " " << c.lon);
        MapFixture f;
        f.setView(914, 532, c.zoom, c.lat * D, c.lon * D);
        auto ctx = f.context();
        DrawGrid(ctx);
        const MapView& v = f.view;
        const double spacing = std::trunc(gridStepDegrees(c.zoom) * D);
        const double pxPerLine = spacing / (v.ViewRight - v.ViewLeft) * v.CarteWidth;
        std::vector<int> xs, ys;
        std::vector<std::string> lines = f.canvas.with("move ");
        for (const std::string& op : lines) {
            int x = 0, y = 0;
            ASSERT_EQ(std::sscanf(op.c_str(), "move %d,%d", &x, &y), 2);
            (x == 0 || y > 0 ? ys : xs).push_back(x == 0 ? y : x);  // parallels start at the left edge
        }
        ASSERT_FALSE(xs.empty());
        ASSERT_FALSE(ys.empty());
        EXPECT_LE(xs.front(), pxPerLine + 1);
        EXPECT_GE(xs.back(), v.CarteWidth - pxPerLine - 1);
        EXPECT_GE(ys.front(), v.CarteHeight - pxPerLine - 1);  // south to north: from the bottom
        EXPECT_LE(ys.back(), pxPerLine + 1);
    }
}

// At the top level the lines lie one second apart: each line's label is one second on from the
// last, never the same second twice through the rounding of the divisions.
TEST(DrawGridTest, TopLevelLabelsStepOneSecondPerLine) {
    struct Case {
        double lat, lon;  // centre, degrees
    };
    const Case cases[] = {{47.1530, 2.9294}, {-33.8688, 151.2093}, {12.3456, -75.4321}};
    // "N47°9'11"" as signed seconds.
    auto seconds = [](const std::string& t) {
        long long d = 0, m = 0, sec = 0;
        EXPECT_EQ(std::sscanf(t.c_str() + 1, "%lld\xC2\xB0%lld'%lld", &d, &m, &sec), 3) << t;
        long long v = d * 3600 + m * 60 + sec;
        return t[0] == 'S' || t[0] == 'W' ? -v : v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon);
        MapFixture f;
        f.setView(914, 432, MapView::MaxZoom, c.lat * D, c.lon * D);
        auto ctx = f.context();
        DrawGrid(ctx);
        std::vector<long long> parallels, meridians;
        for (const std::string& t : texts(f.canvas))
            (t[0] == 'N' || t[0] == 'S' ? parallels : meridians).push_back(seconds(t));
        ASSERT_GE(parallels.size(), 3u);
        ASSERT_GE(meridians.size(), 3u);
        for (const auto* family : {&parallels, &meridians})
            for (std::size_t i = 1; i < family->size(); ++i) EXPECT_EQ((*family)[i] - (*family)[i - 1], 1) << i;
    }
}

// A view far outside the world (a damaged record or settings file put it there) draws no grid
// line and no label; every conversion of its edges to integers is defined.
TEST(DrawGridTest, AViewFarOutsideTheWorldDrawsNothing) {
    struct Case {
        double left, right, top, bottom;
        int zoom;
    };
    const Case cases[] = {
        {1e30, 1e30 + 1e18, 1e30 + 1e18, 1e30, 1},
        {-1e300, -1e299, 1e300, 1e299, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        for (bool tiles : {false, true}) {
            MapFixture f;
            f.view.ViewLeft = c.left;
            f.view.ViewRight = c.right;
            f.view.ViewTop = c.top;
            f.view.ViewBottom = c.bottom;
            f.view.ZoomLevel = c.zoom;
            f.view.CentreLat = c.top;
            f.view.CentreLon = c.left;
            auto ctx = f.context();
            ctx.globeTiles = tiles;
            DrawGrid(ctx);
            for (const std::string& t : texts(f.canvas)) EXPECT_EQ(t.find('-'), std::string::npos) << t;
        }
    }
}

TEST(DrawGridTest, GlobeTilesReplaceTheGridAboveLevelThree) {
    MapFixture f;
    f.setView(800, 500, 3, 0, 0);
    auto ctx = f.context();
    ctx.globeTiles = true;
    DrawGrid(ctx);
    EXPECT_FALSE(ctx.globeTilesDrawn);
    EXPECT_EQ(texts(f.canvas).front(), "S28\xC2\xB0");
}

TEST(DrawGridTest, GlobeTileNumbersAndTheCentreTile) {
    MapFixture f;
    f.setView(800, 500, 8, 1.94 * D, 1.94 * D);
    auto ctx = f.context();
    ctx.globeTiles = true;
    DrawGrid(ctx);
    ASSERT_TRUE(ctx.globeTilesDrawn);
    auto labels = texts(f.canvas);
    EXPECT_THAT(labels, ::testing::IsSupersetOf({"129", "000", "001"}));
    const double row1 = 5062.5, row2 = row1 + 5062.5 * std::cos(row1 / D * DegToRad);
    EXPECT_EQ(ctx.globeTileText, "D001129 - Lower Left : " + Lat_FloatToStr(true, row1) + " / " +
                                     Lon_FloatToSTr(true, 5062.5) + " - Upper Right : " + Lat_FloatToStr(true, row2) +
                                     " / " + Lon_FloatToSTr(true, 10125));
    EXPECT_THAT(f.canvas.ops, ::testing::Contains("font 0x00FFFF"));
    EXPECT_THAT(f.canvas.ops, ::testing::Contains("brush 0x000000"));
    EXPECT_EQ(f.canvas.fontColour(), f.colours[Pen_Text]);
    EXPECT_EQ(f.canvas.brushColour(), f.colours[Pen_Back]);
}

TEST(DrawGridTest, GlobeTilesAroundGreenwichTheEquatorAndTheDateline) {
    {
        MapFixture f;
        f.setView(800, 500, 4, 0, 0);  // 45 degrees wide
        auto ctx = f.context();
        ctx.globeTiles = true;
        DrawGrid(ctx);
        auto labels = texts(f.canvas);
        EXPECT_THAT(labels, ::testing::IsSupersetOf({"128", "127", "255", "000"}));
    }
    {
        MapFixture f;
        f.setView(800, 500, 4, 0, -179 * D);
        auto ctx = f.context();
        ctx.globeTiles = true;
        DrawGrid(ctx);
        ScreenPoint p = f.view.LatLonToScreen(-648000, 324000);
        ASSERT_GT(p.X, 0);  // the line at 180 W is on the map
        EXPECT_THAT(f.canvas.ops, ::testing::Contains("move " + std::to_string(p.X) + ",0"));
        // The line at 180 W carries the number of the column that ends there.
        EXPECT_THAT(f.canvas.ops, ::testing::Contains("text " + std::to_string(p.X - 10) + ",1 127"));
    }
}

}  // namespace
}  // namespace zephal
