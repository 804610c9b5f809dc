/*
 * Checks how the map view turns a zoom level, a pixel size and a centre into edges, and how it
 * converts between positions and pixels. Size is the step that derives the edges: it keeps their
 * midpoint and recomputes the spans, so the other tests start from a view that has been through
 * it. Zooming, centring and fitting a plan then change the same edges, centre and zoom level,
 * which must stay in agreement. Refused calls are compared with a copy taken beforehand, because
 * they have to leave the view as it was.
 */
#include "map/view.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace zephal {
namespace {

constexpr double D = 3600;  // arc-seconds per degree

// The 1000 arc-seconds on either side only fix the midpoint, since Size replaces both spans. The
// edges therefore have to be set before Size is called.
MapView viewAt(int zoom, double midLat, double midLon, int w, int h) {
    MapView v;
    v.ZoomLevel = zoom;
    v.ViewLeft = midLon - 1000, v.ViewRight = midLon + 1000;
    v.ViewBottom = midLat - 1000, v.ViewTop = midLat + 1000;
    v.CarteWidth = w, v.CarteHeight = h;
    v.Size(w, h);
    return v;
}

TEST(MapViewTest, SizeRebuildsTheEdgesAroundTheirMidpoint) {
    struct Case {
        int zoom, w, h;
        double midLat, midLon;            // degrees
        double left, right, top, bottom;  // degrees
    };
    const Case cases[] = {
        {1, 1000, 400, 0, 0, -225, 225, 90, -90},       // wider than 2:1: all latitudes
        {1, 800, 500, 0, 0, -180, 180, 112.5, -112.5},  // otherwise all longitudes
        {1, 800, 400, 0, 0, -180, 180, 90, -90},        // exactly 2:1
        {3, 800, 500, 10, 20, -25, 65, 38.125, -18.125},
        {25, 800, 500, 0, 0, -180.0 / 131072, 180.0 / 131072, 112.5 / 131072, -112.5 / 131072},  // stored 25: level 18
        {0, 800, 500, 0, 0, -180, 180, 112.5, -112.5},                                           // stored 0: level 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " size " << c.w << "x" << c.h);
        MapView v = viewAt(c.zoom, c.midLat * D, c.midLon * D, c.w, c.h);
        EXPECT_NEAR(v.ViewLeft, c.left * D, 1e-6);
        EXPECT_NEAR(v.ViewRight, c.right * D, 1e-6);
        EXPECT_NEAR(v.ViewTop, c.top * D, 1e-6);
        EXPECT_NEAR(v.ViewBottom, c.bottom * D, 1e-6);
        EXPECT_NEAR(v.CentreLat, c.midLat * D, 1e-6);
        EXPECT_NEAR(v.CentreLon, c.midLon * D, 1e-6);
        EXPECT_GE(v.ZoomLevel, 1);
        EXPECT_LE(v.ZoomLevel, MapView::MaxZoom);
    }
}

// A dimension of zero gives no aspect ratio to work with, so the edges must stay exactly equal,
// not just near.
TEST(MapViewTest, SizeWithAZeroDimensionKeepsTheView) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 500}, std::pair{800, 0}}) {
        MapView v = viewAt(3, 0, 0, 800, 500);
        MapView before = v;
        v.Size(w, h);
        EXPECT_EQ(v.ViewLeft, before.ViewLeft);
        EXPECT_EQ(v.ViewRight, before.ViewRight);
        EXPECT_EQ(v.ViewTop, before.ViewTop);
        EXPECT_EQ(v.ViewBottom, before.ViewBottom);
    }
}

TEST(MapViewTest, TransformsAtTheBounds) {
    MapView v = viewAt(1, 0, 0, 800, 500);
    ScreenPoint right = v.LatLonToScreen(v.ViewRight, 0);
    // The right edge maps to 800, one past the last pixel column, and still counts as inside.
    EXPECT_EQ(right.X, 800);
    EXPECT_TRUE(right.inside);
    // A pixel is 1296000 / 800 = 1620 arc-seconds wide here, so this is 810. Half a pixel beyond
    // the left edge still lands on column 0, yet inside is false: that flag follows the position
    // and not the rounded pixel.
    double halfPixel = (v.ViewRight - v.ViewLeft) / 800 / 2;
    ScreenPoint left = v.LatLonToScreen(v.ViewLeft - halfPixel, 0);
    EXPECT_EQ(left.X, 0);
    EXPECT_FALSE(left.inside);

    double lon, lat;
    v.ScreenToLatLon(0, 0, lon, lat);
    EXPECT_EQ(lon, v.ViewLeft);
    EXPECT_EQ(lat, v.ViewTop);
    v.ScreenToLatLon(800, 500, lon, lat);
    EXPECT_DOUBLE_EQ(lon, v.ViewRight);
    EXPECT_DOUBLE_EQ(lat, v.ViewBottom);
}

TEST(MapViewTest, NoNonFiniteOrHugeValueBecomesAPixel) {
    MapView v = viewAt(MapView::MaxZoom, 0, 0, 1000, 700);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(v.LatLonToScreen(nan, 0).valid);
    EXPECT_FALSE(v.LatLonToScreen(0, inf).valid);
    // A finite but huge position stays valid and is clamped to PixelLimit, so the conversion to
    // int cannot overflow. The southern latitude gives a positive Y because Y grows downwards.
    ScreenPoint far = v.LatLonToScreen(1e300, -1e300);
    EXPECT_TRUE(far.valid);
    EXPECT_FALSE(far.inside);
    EXPECT_EQ(far.X, static_cast<int>(MapView::PixelLimit));
    EXPECT_EQ(far.Y, static_cast<int>(MapView::PixelLimit));

    MapView before = v;
    v.CenterAt(nan, 0);
    EXPECT_EQ(v.ViewLeft, before.ViewLeft);
    MapView broken;
    // One edge that is not a number spoils the midpoint, so Size starts again from longitude 0.
    broken.ViewLeft = nan;
    broken.Size(800, 500);
    EXPECT_TRUE(std::isfinite(broken.ViewLeft));
    EXPECT_EQ(broken.CentreLon, 0);
}

// The view's centre stays inside the world: a latitude beyond a pole is refused, a longitude is
// brought into -180..180 degrees; edges whose midpoint lies outside give the centre (0, 0).
TEST(MapViewTest, TheCentreStaysInsideTheWorld) {
    struct Case {
        double lat, lon;
        bool moves;
        double centreLon;
    };
    // 190 degrees becomes 190 - 360 = -170, and -540 becomes -540 + 720 = 180. A latitude of
    // exactly 90 degrees is accepted, and one arc-second past the pole is refused. NaN as the
    // expected longitude means that only the range is checked, as 1e300 is too coarse for an exact
    // remainder.
    const Case cases[] = {
        {1e300, 0, false, 0},          {-90 * D - 1, 0, false, 0},     {90 * D, 0, true, 0},
        {10 * D, 190 * D, true, -170 * D}, {10 * D, -540 * D, true, 180 * D}, {0, 1e300, true, std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon);
        MapView v = viewAt(5, 0, 0, 800, 500);
        const MapView before = v;
        v.CenterAt(c.lat, c.lon);
        if (!c.moves) {
            EXPECT_EQ(v.ViewLeft, before.ViewLeft);
            EXPECT_EQ(v.ViewTop, before.ViewTop);
            EXPECT_EQ(v.CentreLat, before.CentreLat);
            continue;
        }
        EXPECT_EQ(v.CentreLat, c.lat);
        EXPECT_GE(v.CentreLon, -180 * D);
        EXPECT_LE(v.CentreLon, 180 * D);
        if (!std::isnan(c.centreLon)) {
            EXPECT_NEAR(v.CentreLon, c.centreLon, 1e-6);
        }
        EXPECT_NEAR((v.ViewLeft + v.ViewRight) / 2, v.CentreLon, 1e-3);
        EXPECT_NEAR(v.ViewRight - v.ViewLeft, before.ViewRight - before.ViewLeft, 1e-3);
    }
    // Adding or subtracting 1000 does not change 1e30, so the midpoint is 1e30 itself. Only the
    // latitude falls back to 0 here, while the longitude keeps its 10 degrees.
    for (double mid : {1e30, -100 * D}) {
        SCOPED_TRACE(mid);
        MapView v = viewAt(3, mid, 10 * D, 800, 500);
        EXPECT_EQ(v.CentreLat, 0);
        EXPECT_NEAR((v.ViewTop + v.ViewBottom) / 2, 0, 1e-6);
        EXPECT_NEAR(v.CentreLon, 10 * D, 1e-6);
    }
}

TEST(MapViewTest, ZoomInThenOutRestoresTheEdges) {
    MapView v = viewAt(4, 45 * D, 2 * D, 800, 500);
    MapView before = v;
    ASSERT_TRUE(v.zoomIn());
    EXPECT_EQ(v.ZoomLevel, 5);
    EXPECT_EQ(v.Magnification, 2);
    EXPECT_NEAR(v.ViewRight - v.ViewLeft, (before.ViewRight - before.ViewLeft) / 2, 1e-9);
    ASSERT_TRUE(v.zoomOut());
    EXPECT_NEAR(v.ViewLeft, before.ViewLeft, 1e-6);
    EXPECT_NEAR(v.ViewRight, before.ViewRight, 1e-6);
    EXPECT_NEAR(v.ViewTop, before.ViewTop, 1e-6);
    EXPECT_NEAR(v.ViewBottom, before.ViewBottom, 1e-6);
    EXPECT_EQ(v.CentreLat, before.CentreLat);
    EXPECT_EQ(v.Magnification, 1);
}

// A refused zoom returns false and changes neither the edges nor Magnification.
TEST(MapViewTest, ZoomStopsAtBothBounds) {
    MapView v = viewAt(1, 0, 0, 800, 500);
    v.Magnification = 3;
    MapView before = v;
    EXPECT_FALSE(v.zoomOut());
    EXPECT_EQ(v.ViewLeft, before.ViewLeft);
    EXPECT_EQ(v.Magnification, 3);

    v = viewAt(3, 0, 0, 800, 500);
    // Doubling 2^30 gives 2^31, one more than INT_MAX, so the value is held at INT_MAX. The zoom
    // itself still succeeds.
    v.Magnification = 1 << 30;  // a stored value at the edge of int stays there
    ASSERT_TRUE(v.zoomIn());
    EXPECT_EQ(v.Magnification, INT_MAX);

    v = viewAt(MapView::MaxZoom, 0, 0, 800, 500);
    before = v;
    EXPECT_FALSE(v.zoomIn());
    EXPECT_EQ(v.ZoomLevel, MapView::MaxZoom);
    EXPECT_EQ(v.ViewLeft, before.ViewLeft);
}

TEST(MapViewTest, CentringOnAStoredEastLongitude) {
    MapView v = viewAt(5, 0, 0, 800, 500);
    double span = v.ViewRight - v.ViewLeft;
    v.CenterAt(10 * D, drawingLon(300 * D));
    EXPECT_EQ(v.CentreLon, -60 * D);
    EXPECT_NEAR((v.ViewLeft + v.ViewRight) / 2, -60 * D, 1e-6);
    EXPECT_NEAR((v.ViewTop + v.ViewBottom) / 2, 10 * D, 1e-6);
    EXPECT_NEAR(v.ViewRight - v.ViewLeft, span, 1e-6);
    // 180 degrees is the last value left alone. One arc-second more wraps to 648001 - 1296000 =
    // -647999.
    EXPECT_EQ(drawingLon(648000), 648000);
    EXPECT_EQ(drawingLon(648001), -647999);
}

TPlnPoint point(double latDeg, double lonDeg) {
    TPlnPoint p;
    p.Lat = latDeg * D;
    p.Lon = lonDeg * D;
    return p;
}

// The box is 5 degrees high and 3 wide. Level 6 shows 11.25 by about 7.03 degrees and holds it,
// while level 7 shows only about 3.5 degrees of latitude. The result must not depend on the level
// the view starts from.
TEST(MapViewTest, FitThePlan) {
    const PlanList plan = {point(50, 2), point(45, 5)};
    for (int start : {1, 3, 6, 10, MapView::MaxZoom}) {
        SCOPED_TRACE(start);
        MapView v = viewAt(start, 0, 0, 800, 500);
        ASSERT_TRUE(v.fitPlan(plan));
        EXPECT_EQ(v.ZoomLevel, 6);
        EXPECT_NEAR((v.ViewTop + v.ViewBottom) / 2, 47.5 * D, 1e-6);
        EXPECT_NEAR((v.ViewLeft + v.ViewRight) / 2, 3.5 * D, 1e-6);
        EXPECT_EQ(v.CentreLat, 47.5 * D);
    }

    // Across 180 degrees the stored east longitudes are brought into the drawing frame first.
    MapView v = viewAt(1, 0, 0, 800, 500);
    ASSERT_TRUE(v.fitPlan({point(10, 179), point(12, 181)}));
    EXPECT_NEAR(v.CentreLon, 0, 1e-6);  // 179 E and 179 W: the box spans the whole world
}

// A box without height or width fits at any level, so only MaxZoom can end the zooming in.
TEST(MapViewTest, FitStopsAtTheBoundForABoxWithoutSize) {
    const PlanList samePoint = {point(45, 2), point(45, 2)};
    const PlanList oneParallel = {point(45, 2), point(45, 3)};
    for (const PlanList* plan : {&samePoint, &oneParallel}) {
        MapView v = viewAt(1, 0, 0, 800, 500);
        ASSERT_TRUE(v.fitPlan(*plan));
        EXPECT_LE(v.ZoomLevel, MapView::MaxZoom);
    }
    MapView v = viewAt(1, 0, 0, 800, 500);
    ASSERT_TRUE(v.fitPlan(samePoint));
    EXPECT_EQ(v.ZoomLevel, MapView::MaxZoom);

    MapView before = viewAt(3, 0, 0, 800, 500);
    MapView w = before;
    // One point is refused, while two equal points are accepted: the number of points decides, not
    // the size of the box.
    EXPECT_FALSE(w.fitPlan({point(1, 1)}));
    EXPECT_EQ(w.ZoomLevel, 3);
    EXPECT_EQ(w.ViewLeft, before.ViewLeft);
}

}  // namespace
}  // namespace zephal
