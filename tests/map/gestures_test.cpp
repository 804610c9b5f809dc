// Moving the map by hand: zoom about a pixel, panning (across 180 degrees too), the wheel's steps,
// the click's slop, the left drag that leaves the map, and the keys.
#include "map/gestures.h"
#include "map/view.h"

#include <gtest/gtest.h>

#include <utility>

namespace zephal {
namespace {

constexpr double D = 3600;
constexpr int W = 1000, H = 700;

MapView viewAt(int zoom, double lat, double lon) {
    MapView v;
    v.CarteWidth = W, v.CarteHeight = H;
    v.ZoomLevel = zoom;
    v.Size(W, H);
    v.CenterAt(lat, lon);
    return v;
}

std::pair<double, double> under(const MapView& v, int x, int y) {
    double lon = 0, lat = 0;
    v.ScreenToLatLon(x, y, lon, lat);
    return {lon, lat};
}

// The same place of the Earth: longitudes a whole turn apart are one.
void expectSamePlace(std::pair<double, double> a, std::pair<double, double> b, double tol) {
    EXPECT_NEAR(lonDiff(a.first, b.first), 0, tol);
    EXPECT_NEAR(a.second, b.second, tol);
}

TEST(ZoomAtTest, ThePositionUnderThePointerStaysAtEveryLevel) {
    const std::pair<int, int> pixels[] = {{0, 0}, {W / 2, H / 2}, {W - 1, H - 1}, {137, 611}, {950, 20}};
    for (int level = 1; level < MapView::MaxZoom; ++level) {
        for (auto [x, y] : pixels) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " pixel " << x << "," << y);
            MapView v = viewAt(level, 48.5 * D, 2.5 * D);
            const MapView before = v;
            const auto pos = under(v, x, y);
            // Beyond a pole is no position to keep: the midpoint stays on the world's latitudes.
            if (!latInWorld(pos.second)) continue;
            ASSERT_TRUE(v.zoomAt(x, y, 1));
            EXPECT_EQ(v.ZoomLevel, level + 1);
            EXPECT_NEAR(v.ViewRight - v.ViewLeft, (before.ViewRight - before.ViewLeft) / 2, 1e-6);
            EXPECT_NEAR(v.ViewTop - v.ViewBottom, (before.ViewTop - before.ViewBottom) / 2, 1e-6);
            expectSamePlace(under(v, x, y), pos, 1e-6);
            // The centre read-out follows the midpoint that moved.
            EXPECT_NEAR(v.CentreLon, (v.ViewLeft + v.ViewRight) / 2, 1e-6);
            EXPECT_NEAR(v.CentreLat, (v.ViewTop + v.ViewBottom) / 2, 1e-6);

            ASSERT_TRUE(v.zoomAt(x, y, -1));  // and back out: the same view again
            EXPECT_EQ(v.ZoomLevel, level);
            EXPECT_NEAR(v.ViewLeft, before.ViewLeft, 1e-6);
            EXPECT_NEAR(v.ViewTop, before.ViewTop, 1e-6);
            expectSamePlace(under(v, x, y), pos, 1e-6);
        }
    }
}

TEST(ZoomAtTest, NothingMovesPastTheLevelsBounds) {
    for (auto [level, steps] : {std::pair{MapView::MaxZoom, 1}, std::pair{1, -1}}) {
        MapView v = viewAt(level, 10 * D, 20 * D);
        const MapView before = v;
        EXPECT_FALSE(v.zoomAt(100, 100, steps));
        EXPECT_EQ(v.ZoomLevel, level);
        EXPECT_EQ(v.ViewLeft, before.ViewLeft);
        EXPECT_EQ(v.ViewTop, before.ViewTop);
        EXPECT_EQ(v.Magnification, before.Magnification);
    }
}

TEST(ZoomAtTest, AcrossTheDateline) {
    // Centred just west of 180 degrees, the pointer east of it.
    for (int level : {2, 8, 10, 14}) {
        SCOPED_TRACE(level);
        MapView v = viewAt(level, 0, 0);
        const double span = v.ViewRight - v.ViewLeft;
        v.CenterAt(0, 648000 - span / 10);
        const int x = W * 9 / 10;
        const auto pos = under(v, x, H / 2);
        ASSERT_GT(pos.first, 648000);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(v.zoomAt(x, H / 2, 1));
            expectSamePlace(under(v, x, H / 2), pos, 1e-3);
        }
        // The midpoint came back into the data's frame: a navaid there is drawn under the pointer.
        EXPECT_GT(v.CentreLon, -648000);
        EXPECT_LT(v.CentreLon, 0);
        const ScreenPoint p = v.LatLonToScreen(wrapLon(pos.first), 0);
        EXPECT_TRUE(p.inside);
        EXPECT_NEAR(p.X, x, 1);
    }
}

TEST(PanByTest, ThePositionFollowsThePointer) {
    const std::pair<int, int> moves[] = {{40, 0}, {0, -25}, {-300, 200}, {999, 699}};
    for (int level : {3, 6, 12, 18}) {
        for (auto [dx, dy] : moves) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " by " << dx << "," << dy);
            MapView v = viewAt(level, 0, 5 * D);
            const auto pos = under(v, 0, 0);
            v.panBy(dx, dy);
            expectSamePlace(under(v, dx, dy), pos, 1e-6);
            EXPECT_EQ(v.ZoomLevel, level);
            EXPECT_NEAR(v.CentreLon, wrapLon((v.ViewLeft + v.ViewRight) / 2), 1e-6);
        }
    }
}

TEST(PanByTest, EastwardOverTheDatelineAndPastThePoles) {
    MapView v = viewAt(10, -17 * D, 179.5 * D);
    const double span = v.ViewRight - v.ViewLeft;
    const auto pos = under(v, W - 10, H / 2);
    for (int i = 0; i < 40; ++i) v.panBy(-50, 0);  // the map moves left: the view goes east
    EXPECT_NEAR(v.ViewRight - v.ViewLeft, span, 1e-6);
    EXPECT_LT(v.CentreLon, 0);  // now west of 180
    expectSamePlace(under(v, W - 10 - 2000, H / 2), pos, 1e-3);
    EXPECT_TRUE(v.LatLonToScreen(-179.1 * D, -17 * D).inside);

    MapView n = viewAt(3, 80 * D, 0);
    n.panBy(0, 100000);  // far beyond the north pole
    EXPECT_DOUBLE_EQ(n.CentreLat, 324000);
    EXPECT_DOUBLE_EQ((n.ViewTop + n.ViewBottom) / 2, 324000);
}

TEST(WheelStepsTest, WholeNotchesAndTouchpadParts) {
    struct Case {
        std::vector<int> deltas;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {{120, -120, 240}, {1, -1, 2}},                  // a mouse: one level a notch
        {{30, 30, 30, 30, 30}, {0, 0, 0, 1, 0}},         // a touchpad's small steps make one
        {{-40, -40, -40}, {0, 0, -1}},
        {{100, -30, -100}, {0, 0, -1}},                  // turning back drops what waited
        {{150, 100}, {1, 1}},                            // a rest carried on
    };
    for (const Case& c : cases) {
        WheelSteps w;
        std::vector<int> got;
        for (int d : c.deltas) got.push_back(w.add(d));
        EXPECT_EQ(got, c.steps);
    }
}

TEST(PressTrackTest, AClickMayShakeByAFewPixels) {
    struct Case {
        int x, y;
        bool moved;
    };
    const Case cases[] = {{100, 100, false}, {104, 96, false}, {105, 100, true}, {100, 94, true}};
    for (const Case& c : cases) {
        PressTrack t;
        t.press(100, 100);
        t.move(c.x, c.y);
        t.move(100, 100);  // coming back does not make it a click again
        EXPECT_EQ(t.moved(), c.moved) << c.x << "," << c.y;
    }
}

TEST(PanDragTest, PansOnTheMapAndGivesTheViewBackWhenItLeaves) {
    MapView v = viewAt(9, 48 * D, 2 * D);
    const MapView atPress = v;
    const auto pos = under(v, 500, 300);
    PanDrag d;
    d.press(v, 500, 300);
    EXPECT_EQ(d.move(v, 500, 300, true), PanDrag::Step::None);
    EXPECT_EQ(d.move(v, 520, 310, true), PanDrag::Step::Pan);
    EXPECT_EQ(d.move(v, 560, 350, true), PanDrag::Step::Pan);
    expectSamePlace(under(v, 560, 350), pos, 1e-6);

    EXPECT_EQ(d.move(v, -5, 350, false), PanDrag::Step::Leave);  // onto a table: a drop, no pan
    EXPECT_FALSE(d.active());
    EXPECT_EQ(v.ViewLeft, atPress.ViewLeft);
    EXPECT_EQ(v.ViewTop, atPress.ViewTop);
    EXPECT_EQ(v.CentreLon, atPress.CentreLon);
    EXPECT_EQ(d.move(v, 600, 350, true), PanDrag::Step::None);  // over until the next press
}

TEST(MapKeyTest, ArrowsPanAQuarterAndZoomKeysKeepTheCentre) {
    struct Case {
        MapKey key;
        double dLon, dLat;  // of the midpoint, in quarters of the spans
    };
    const Case cases[] = {{MapKey::Left, -1, 0}, {MapKey::Right, 1, 0}, {MapKey::Up, 0, 1}, {MapKey::Down, 0, -1}};
    for (const Case& c : cases) {
        MapView v = viewAt(7, 30 * D, 10 * D);
        const double spanX = v.ViewRight - v.ViewLeft, spanY = v.ViewTop - v.ViewBottom;
        EXPECT_TRUE(applyMapKey(v, c.key));
        EXPECT_NEAR(v.CentreLon, 10 * D + c.dLon * (W / 4) / double(W) * spanX, 1e-6);
        EXPECT_NEAR(v.CentreLat, 30 * D + c.dLat * (H / 4) / double(H) * spanY, 1e-6);
    }
    MapView v = viewAt(7, 30 * D, 10 * D);
    EXPECT_TRUE(applyMapKey(v, MapKey::ZoomIn));
    EXPECT_EQ(v.ZoomLevel, 8);
    EXPECT_TRUE(applyMapKey(v, MapKey::ZoomOut));
    EXPECT_TRUE(applyMapKey(v, MapKey::ZoomOut));
    EXPECT_EQ(v.ZoomLevel, 6);
    EXPECT_NEAR(v.CentreLon, 10 * D, 1e-6);
    EXPECT_NEAR(v.CentreLat, 30 * D, 1e-6);
}

}  // namespace
}  // namespace zephal
