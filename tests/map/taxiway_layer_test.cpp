#include "map/taxiway_layer.h"

#include "map_fixture.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

// A 100 x 100 map over 0..100 arc-seconds both ways: a position's pixel is (lon, 100 - lat).
struct TaxiFixture : test::MapFixture {
    std::vector<TTaxiNode> nodes;
    std::vector<TTaxiEdge> edges;
    TaxiwayOverlay overlay;

    TaxiFixture() {
        view = MapView{};
        view.ViewLeft = 0;
        view.ViewRight = 100;
        view.ViewBottom = 0;
        view.ViewTop = 100;
        view.CarteWidth = view.CarteHeight = 100;
        view.ZoomLevel = 12;
        overlay.nodes = &nodes;
        overlay.edges = &edges;
        canvas.setPen(Pen{});
        canvas.setBrushColour(colours[Pen_Back]);
        canvas.clear();
    }
    std::string back() const { return "brush " + hex(colours[Pen_Back]); }
    static std::string hex(Colour c) {
        char b[16];
        std::snprintf(b, sizeof b, "0x%06X", c);
        return b;
    }
    void draw(bool atc) {
        PaintContext ctx = context();
        DrawAirportTaxiways(ctx, atc, overlay);
    }
};

TEST(TaxiwayLayer, NetworkFlowsRouteTickAndParkingsAtLevel12) {
    TaxiFixture f;
    f.nodes = {{10, 0, 10, 0}, {20, 0, 20, 1}, {30, 0, 30, 2}, {1296000 - 40, 0, 40, 7}};  // Lon, Y, Lat, Flow
    f.edges = {{0, 1, 0}, {1, 9, 0}, {-1, 2, 0}, {2, 3, 0}};  // two edges reach outside the network
    f.overlay.route = {TaxiPos{50, 50}, TaxiPos{50, 60}, TaxiPos{60, 70}};
    f.overlay.routeKind = 0;  // an arrival: the tick at its last point
    f.overlay.heading = 90;   // pointing right
    f.overlay.parkings = {{80, 80}};
    f.draw(true);
    const std::vector<std::string> expected = {
        "pen 0x800000 w1 solid",
        "move 10,90", "line 20,80",
        "move 30,70", "line -40,60",  // 40 west of Greenwich
        "ellipse 7,87,13,93",  // flow 0: the background brush, set already
        "brush 0x008000", "ellipse 17,77,23,83",
        "brush 0x0000FF", "ellipse 27,67,33,73",
        "ellipse -43,57,-37,63",  // flow 7 keeps the brush
        "pen 0x808000 w1 solid", "move 50,50", "line 60,50",
        "pen 0x800000 w1 solid", "brush 0x808000", "ellipse 47,47,53,53", "ellipse 57,47,63,53",
        "pen 0x0000FF w1 solid",
        "pen 0x808000 w1 solid", "move 60,50", "line 70,40",
        "pen 0x800000 w1 solid", "ellipse 57,47,63,53", "ellipse 67,37,73,43",
        "pen 0x0000FF w1 solid", "move 70,40", "line 90,40",
        "pen 0x800000 w1 solid", "brush 0x00FFFF", "ellipse 77,17,83,23",
        f.back(),
    };
    EXPECT_EQ(f.canvas.ops, expected);
}

TEST(TaxiwayLayer, TickFollowsTheKindAndTheHeading) {
    struct Case {
        int kind;
        std::optional<double> heading;
        std::vector<std::string> tick;  // the red pen's lines
    } cases[] = {
        {1, 0, {"move 50,50", "line 50,30"}},     // a departure, heading 0: up from its first point
        {3, 180, {"move 50,50", "line 50,70"}},   // down
        {2, 270, {"move 70,40", "line 50,40"}},   // a heavy arrival, to the left of its last point
        {4, 90, {}},                              // a vehicle: no tick
        {-1, 90, {}},                             // no kind selected
        {1, std::nullopt, {}},                    // a heading that did not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TaxiFixture f;
        f.overlay.route = {TaxiPos{50, 50}, TaxiPos{50, 60}, TaxiPos{60, 70}};
        f.overlay.routeKind = c.kind;
        f.overlay.heading = c.heading;
        f.draw(true);
        std::vector<std::string> red;
        bool inRed = false;
        for (const std::string& op : f.canvas.ops) {
            if (op.rfind("pen ", 0) == 0) inRed = op.rfind("pen 0x0000FF", 0) == 0;
            else if (inRed) red.push_back(op);
        }
        EXPECT_EQ(red, c.tick);
    }
}

TEST(TaxiwayLayer, WithoutAtcOnlyTheBrushIsRestoredAndBrokenRoutePointsAreLeftOut) {
    TaxiFixture f;
    f.nodes = {{10, 0, 10, 1}};
    f.overlay.route = {TaxiPos{50, 50}};
    f.overlay.parkings = {{80, 80}};
    f.canvas.setBrushColour(colours::Green);
    f.canvas.clear();
    f.draw(false);
    EXPECT_EQ(f.canvas.ops, std::vector<std::string>{f.back()});

    // A point that did not read breaks the two segments beside it only; one point draws no segment.
    TaxiFixture g;
    g.overlay.route = {TaxiPos{10, 10}, std::nullopt, TaxiPos{30, 30}, TaxiPos{40, 40}};
    g.overlay.routeKind = 1;
    g.overlay.heading = 0;
    g.draw(true);
    EXPECT_EQ(g.canvas.with("line"), (std::vector<std::string>{"line 40,60"}));
    TaxiFixture h;
    h.overlay.route = {TaxiPos{10, 10}};
    h.draw(true);
    EXPECT_EQ(h.canvas.count("ellipse"), 0u);
}

}  // namespace
}  // namespace zephal

namespace zephal {
namespace {

TEST(TaxiwayLayer, TheAirportLayerAsksForTaxiwaysFromLevel12WithTheTaxiwaySwitch) {
    struct Case {
        int zoom;
        bool taxiway;
        std::size_t calls;
    } cases[] = {{11, true, 0}, {12, true, 1}, {16, true, 1}, {12, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        test::MapFixture f;
        test::fillTable(f.nav.Airports, std::vector<AirportFields>{{"LFPG0001", "LFPGX", "PARIS CDG", "FR", 176400, 9000}});
        f.setView(800, 600, c.zoom, 176400, 9000);
        f.sw.ShowTaxiway = c.taxiway;
        std::vector<std::string> idents;
        PaintContext ctx = f.context();
        ctx.hooks.drawTaxiways = [&](PaintContext&, const TAirportRec& a, ScreenPoint) {
            idents.emplace_back(a.Ident().substr(0, 5));
        };
        DrawAirports(ctx);
        EXPECT_EQ(idents.size(), c.calls);
        if (!idents.empty()) {
            EXPECT_EQ(idents[0], "LFPGX");
        }
    }
}

}  // namespace
}  // namespace zephal
