/*
 * Paints whole maps onto a recording canvas and compares the recorded calls as text, then checks
 * the tool-bar table and the switch functions behind it. EveryLayer places one object per layer
 * near the view's centre, and its ctx() adds hooks that write marker entries, so the layer order
 * of CartePaint can be read from one list. A pen or brush is recorded only when it changes, so
 * what was selected earlier decides what a test sees.
 */
#include "map_fixture.h"

#include "map/map_buttons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace zephal {
namespace {

using namespace test;  // the fixture, its table filler and D
using ::testing::ElementsAre;

// Everything on, one object per layer near the centre.
struct EveryLayer : MapFixture {
    EveryLayer() {
        setView(1000, 700, 8, 45 * D, 2 * D);
        // Longitude comes first here, unlike in the rows below: a line along 45 degrees north from
        // 1.9 to 2.1 degrees east, through the view's centre.
        mapPoints = {1.9f * D, 45 * D, 2.1f * D, 45 * D};
        fillTable(nav.AirwaySegs, std::vector<AirwayFields>{{"A1", 'H', 45 * D, 2 * D, 45.01 * D, 2.01 * D}});
        fillTable(nav.Navaids, std::vector<NavaidFields>{{"K", "V", "VOR", 115, 0, "", 1, 45 * D, 2 * D}});
        fillTable(nav.Airports, std::vector<AirportFields>{{"K", "A", "APT", "", 45 * D, 2 * D}});
        fillTable(nav.IlsComponents, std::vector<IlsFields>{{"I", "K", "09", "D", "DME", 16, 45 * D, 2 * D}});
        fillTable(nav.Waypoints, std::vector<WaypointFields>{{"W", "W", "", false, 1, 3, 45 * D, 2 * D}});
        fillTable(nav.Boundaries, std::vector<BoundaryFields>{{0, 'G', 45 * D, 2 * D, 45.01 * D, 2 * D}});
        plan = {TPlnPoint{}, TPlnPoint{}};
        plan[0].Lat = 45 * D, plan[0].Lon = 2 * D, plan[1].Lat = 45.01 * D, plan[1].Lon = 2 * D;
        // Buttons without a layer switch give a null pointer, so the flag is tested before it is
        // written.
        for (const MapButtonInfo& b : mapButtons())
            if (bool* flag = layerSwitch(sw, b.id)) *flag = true;
        sw.ShowSidStar = true;
    }
    PaintContext ctx() {
        // The hooks capture this fixture and write straight to its list, so the context must not
        // outlive the fixture, and a marker is never dropped the way a repeated pen is.
        PaintContext c = context();
        c.planBuilt = true;
        c.optAirways = true;
        c.hooks.drawTrace = [this](PaintContext&) { canvas.ops.push_back("hook trace"); };
        c.hooks.drawSidStar = [this](PaintContext&) { canvas.ops.push_back("hook sidstar"); };
        c.hooks.drawScfLimits = [this](PaintContext&) { canvas.ops.push_back("hook scf"); };
        c.hooks.drawUserWaypoints = [this](PaintContext&) { canvas.ops.push_back("hook userwpt"); };
        return c;
    }
};

TEST(CartePaintTest, LayersInTheirOrder) {
    EveryLayer f;
    auto ctx = f.ctx();
    CartePaint(ctx);
    // The first pen of each layer, hooks and the centre cross, in the order they appear.
    const std::vector<std::string> wanted = {f.pen(Pen_Map),     f.pen(Pen_Grid), f.pen(Pen_AirwayH), f.pen(Pen_Vor),
                                             f.pen(Pen_Airport), f.pen(Pen_Ils),  f.pen(Pen_WptT),    "hook userwpt",
                                             f.pen(Pen_PLN, 2),  "hook trace",    "hook sidstar",     "hook scf",
                                             f.pen(Pen_Ctr)};
    std::vector<std::string> seen;
    std::set<std::string> once;
    // Keeps the first appearance of each wanted entry: Pen_Ils counts at the ILS layer, and its
    // later use for the centre cross is skipped. Two layers with the same pen text would give one
    // entry instead of two and fail the comparison.
    for (const std::string& op : f.canvas.ops)
        if ((op.rfind("pen", 0) == 0 || op.rfind("hook", 0) == 0) &&
            std::find(wanted.begin(), wanted.end(), op) != wanted.end() && once.insert(op).second)
            seen.push_back(op);
    EXPECT_EQ(seen, wanted);
    EXPECT_EQ(f.canvas.ops[0], "brush " + std::string("0x010101"));  // Pen_Back's test colour
    EXPECT_EQ(f.canvas.ops[2], "rect 0,0,1200,900");
    // The centre cross with the ILS pen, then the saved pen.
    ScreenPoint c = f.view.LatLonToScreen(f.view.CentreLon, f.view.CentreLat);
    // The last six entries are pen, move, line, move, line, pen: two strokes reaching 2 pixels
    // either side of the centre, then the restored pen.
    const std::vector<std::string> tail(f.canvas.ops.end() - 6, f.canvas.ops.end());
    EXPECT_EQ(tail[0], f.pen(Pen_Ils));
    EXPECT_EQ(tail[1], "move " + std::to_string(c.X - 2) + "," + std::to_string(c.Y));
    EXPECT_EQ(tail[3], "move " + std::to_string(c.X) + "," + std::to_string(c.Y + 2));
    EXPECT_EQ(tail[5], RecordingCanvas::penText(f.savedPen));
}

TEST(CartePaintTest, ConditionsOfTheLayers) {
    struct Case {
        const char* what;
        void (*set)(LayerSwitches&, PaintContext&);
        std::string absentPen;  // the layer's pen must not appear
        PenIndex pen;
    };
    const Case cases[] = {
        {"airways need the option", [](LayerSwitches&, PaintContext& c) { c.optAirways = false; }, "", Pen_AirwayH},
        {"plan needs a built plan", [](LayerSwitches&, PaintContext& c) { c.planBuilt = false; }, "", Pen_PLN},
        {"boundaries need the switch", [](LayerSwitches& s, PaintContext&) { s.ShowBoundary = false; }, "", Pen_Ctr},
        {"no map", [](LayerSwitches& s, PaintContext&) { s.ShowMaps = false; }, "", Pen_Map},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EveryLayer f;
        auto ctx = f.ctx();
        // The switches change after the context is built, so a case works only if the context sees
        // later changes to the fixture's switches.
        c.set(f.sw, ctx);
        CartePaint(ctx);
        // The pen text includes the width, and the plan is drawn 2 wide. Searching for its width-1
        // text would find nothing even with the plan drawn, and the check would pass for the wrong
        // reason.
        int width = c.pen == Pen_PLN ? 2 : 1;
        EXPECT_THAT(f.canvas.ops, ::testing::Not(::testing::Contains(f.pen(c.pen, width))));
        EXPECT_THAT(f.canvas.ops, ::testing::Contains(f.pen(Pen_Airport)));  // the others still drawn
    }

    EveryLayer empty;  // an empty plan draws no plan line
    // ctx() still sets planBuilt, so the empty point list alone has to suppress the line.
    empty.plan.clear();
    auto ctx = empty.ctx();
    CartePaint(ctx);
    EXPECT_THAT(empty.canvas.ops, ::testing::Not(::testing::Contains(empty.pen(Pen_PLN, 2))));
}

TEST(CartePaintTest, AllSwitchesOffLeavesBackgroundAndCentreCross) {
    MapFixture f;
    f.sw = LayerSwitches{};
    f.sw.ShowGrid = f.sw.ShowMaps = false;
    f.savedPen = Pen{0x00ABCD};
    auto ctx = f.context();
    // Clearing drops the recorded calls but keeps the selected pen. The saved pen is recorded
    // again at the end because the centre cross selects another one in between.
    f.canvas.setPen(f.savedPen);
    f.canvas.clear();
    CartePaint(ctx);
    EXPECT_THAT(f.canvas.ops,
                ElementsAre("brush 0x010101", "font 0x101010", "rect 0,0,1200,900", f.pen(Pen_Ils), "move 498,350",
                            "line 502,350", "move 500,352", "line 500,348", RecordingCanvas::penText(f.savedPen)));
}

TEST(CanvasTest, TheSamePenTwiceReachesTheDeviceOnce) {
    RecordingCanvas c;
    c.setPen(Pen{1});
    c.setPen(Pen{1});
    // Pen{1} is already 1 wide, so this leaves no entry; width 3 then records the whole pen again
    // with its colour unchanged.
    c.setPenWidth(1);
    c.setPenWidth(3);
    c.setBrushColour(5);
    c.setBrushColour(5);
    EXPECT_THAT(c.ops, ElementsAre("pen 0x000001 w1 solid", "pen 0x000001 w3 solid", "brush 0x000005"));
}

TEST(MapButtonsTest, TheToolBarTable) {
    const auto& t = mapButtons();
    EXPECT_STREQ(t.front().objectName, "btnZoomIn");
    EXPECT_STREQ(t.back().objectName, "btnTraceOn");
    std::set<std::string> names;
    LayerSwitches sw;
    int toggles = 0;
    for (const MapButtonInfo& b : t) {
        names.insert(b.objectName);
        if (b.action == ButtonAction::Toggle) {
            ++toggles;
            // EveryLayer reaches the flags the same way and skips null, so a toggle without a
            // switch would go unnoticed there.
            EXPECT_NE(layerSwitch(sw, b.id), nullptr) << b.objectName;
        }
        EXPECT_EQ(b.check, b.action == ButtonAction::Toggle || b.action == ButtonAction::Metar) << b.objectName;
    }
    EXPECT_EQ(names.size(), t.size());
    EXPECT_EQ(toggles, 22);
    // The enum value serves as the index, so the table's rows must stay in the order of MapButton.
    EXPECT_STREQ(t[static_cast<int>(MapButton::WPTroute)].hint, "Voir les waypoints \"En route\"");
    EXPECT_STREQ(t[static_cast<int>(MapButton::TxtBtn)].caption, "");
}

TEST(MapButtonsTest, TogglesMetarAndCaptions) {
    LayerSwitches sw;
    EXPECT_TRUE(toggleLayer(sw, MapButton::Nomwpt));
    EXPECT_TRUE(sw.ShowNameWpt);
    EXPECT_TRUE(toggleLayer(sw, MapButton::Nomwpt));
    EXPECT_FALSE(sw.ShowNameWpt);
    EXPECT_FALSE(toggleLayer(sw, MapButton::ZoomIn));
    EXPECT_FALSE(toggleLayer(sw, MapButton::Metar));

    for (bool before : {false, true}) {
        // With false as the second argument the result is off plus a warning, whatever the state
        // before. With true the state flips: toggleMetar(false, true) shows and toggleMetar(true,
        // true) hides, both without a warning.
        MetarSwitch m = toggleMetar(before, false);
        EXPECT_FALSE(m.show);
        EXPECT_TRUE(m.warnMissing);
        m = toggleMetar(before, true);
        EXPECT_EQ(m.show, !before);
        EXPECT_FALSE(m.warnMissing);
    }
    ToolBarLayout on = toolBarLayout(true), off = toolBarLayout(false);
    EXPECT_EQ(on.panelWidth, 81);
    EXPECT_EQ(on.buttonWidth, 76);
    EXPECT_EQ(on.picture, 1);
    EXPECT_EQ(off.panelWidth, 31);
    EXPECT_EQ(off.barWidth, 25);
    EXPECT_EQ(off.picture, 2);
}

}  // namespace
}  // namespace zephal
