// Labels never overprint each other: the room of one paint's labels, and whole paints of a dense
// world onto a recording canvas.
#include "map_fixture.h"

#include "map/labels.h"
#include "support/world_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace zephal {
namespace {

using namespace test;  // the fixture, its table filler and D
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::Not;

TEST(LabelSpaceTest, ABoxThatMeetsOnePlacedIsRefused) {
    struct Case {
        LabelBox box;
        bool taken;
    };
    // One after the other into the same room, on a 1000 x 700 map (cells of 64 pixels).
    const Case cases[] = {
        {{100, 100, 160, 112}, true},
        {{159, 111, 170, 130}, false},    // one pixel in common
        {{160, 100, 200, 112}, true},     // edge to edge: the right edge is outside
        {{100, 112, 160, 124}, true},     // just below
        {{0, 0, 1000, 5}, true},          // across every column of cells
        {{900, 3, 910, 20}, false},       // meets the wide one far from where it began
        {{-300, -50, -200, -40}, true},   // off the map
        {{-250, -45, -240, -30}, false},  // both off the map: still compared
        {{1200, 800, 1300, 820}, true},
        {{990, 690, 1250, 810}, false},
        {{500, 500, 500, 520}, true},  // no width: covers nothing
        {{495, 505, 505, 515}, true},
    };
    LabelSpace s;
    s.reset(1000, 700);
    for (const Case& c : cases)
        EXPECT_EQ(s.take(c.box), c.taken) << c.box.l << "," << c.box.t << "," << c.box.r << "," << c.box.b;
}

TEST(LabelSpaceTest, ReservedRoomIsKeptForItsOwner) {
    LabelSpace s;
    s.reset(1000, 700);
    int plan = 0, hovered = 0, late = 0;
    s.reserve(&plan, {100, 100, 200, 120});
    s.reserve(&late, {150, 110, 250, 130});  // meets the plan's: gets no room
    s.reserve(&hovered, {300, 100, 400, 120});
    EXPECT_FALSE(s.place(nullptr, {190, 115, 210, 125}));  // a layer's label over the plan's
    EXPECT_TRUE(s.place(&plan, {100, 100, 200, 120}));     // the plan's own, when its drawer comes
    EXPECT_TRUE(s.place(&hovered, {300, 100, 400, 120}));
    EXPECT_FALSE(s.place(&late, {600, 600, 610, 610}));  // no room was found for it: left out
    EXPECT_TRUE(s.place(nullptr, {600, 600, 610, 610}));
}

struct TextBox {
    LabelBox box;
    std::string op;
};

// The boxes of the texts written, as the recording canvas measures them.
std::vector<TextBox> textBoxes(const RecordingCanvas& c) {
    std::vector<TextBox> out;
    for (const std::string& op : c.with("text ")) {
        int x = 0, y = 0;
        char comma = 0;
        std::istringstream in(op.substr(5));
        in >> x >> comma >> y;
        const std::string text = op.substr(op.find(' ', 5) + 1);
        int chars = 0;
        for (char ch : text)
            if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++chars;
        out.push_back({{x, y, x + chars * RecordingCanvas::CharWidth, y + RecordingCanvas::TextHeight}, op});
    }
    return out;
}

// Every layer on over a world whose half lies around Paris, with a plan there.
struct DenseWorld : MapFixture {
    DenseWorld() {
        nav = makeWorldTables(WorldSpec{.airports = 3000,
                                        .runways = 3500,
                                        .navaids = 2700,
                                        .waypoints = 12000,
                                        .airwaySegs = 7000,
                                        .denseShare = 0.5,
                                        .dense = {46 * D, 51 * D, 0, 5 * D}});
        for (int i = 0; i < 8; ++i) {
            TPlnPoint p;
            p.Lat = 48.5 * D + (i - 4) * 0.04 * D;
            p.Lon = 2.5 * D + (i % 3) * 0.04 * D;
            p.Name = "PLAN" + std::to_string(i);
            p.Kind = 4;
            plan.push_back(p);
        }
        LayerSwitches& s = sw;
        s.ShowGrid = s.ShowMaps = s.ShowPlan = s.ShowVor = s.ShowIls = s.ShowNdb = s.ShowAirport = true;
        s.ShowMarker = s.ShowNameWpt = s.ShowWaypointE = s.ShowWaypointT = s.ShowWaypointV = true;
        s.ShowHiway = s.ShowLoway = s.ShowName = s.ShowId = s.ShowFreq = s.ShowBoundary = true;
    }
    void paint(int level) {
        setView(1000, 700, level, 48.5 * D, 2.5 * D);
        canvas.clear();
        PaintContext ctx = context();
        ctx.planBuilt = true;
        ctx.optAirways = true;
        CartePaint(ctx);
    }
};

TEST(LabelRuleTest, NoTwoLabelsOfAPaintOverlap) {
    DenseWorld w;
    for (int level : {1, 6, 7, 8, 10, 12, 14}) {
        SCOPED_TRACE(level);
        w.paint(level);
        const std::vector<TextBox> boxes = textBoxes(w.canvas);
        if (level >= 8 && level <= 12) {
            EXPECT_GT(boxes.size(), 20u);  // a crowded map still has its labels
        }
        int overlaps = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].box.meets(boxes[j].box) && ++overlaps <= 3)
                    ADD_FAILURE() << boxes[i].op << "  over  " << boxes[j].op;
        EXPECT_EQ(overlaps, 0);
    }
}

TEST(LabelRuleTest, ThePlansLabelsComeFirst) {
    DenseWorld w;
    w.paint(10);
    const auto texts = w.canvas.with("text ");
    for (int i = 0; i < 8; ++i) EXPECT_THAT(texts, Contains(EndsWith(" plan" + std::to_string(i))));
}

// Two airports whose labels meet, a waypoint under them; the plan lies elsewhere.
struct Crowd : MapFixture {
    Crowd() {
        fillTable(nav.Airports, std::vector<AirportFields>{{"K1", "LFPB", "LE BOURGET", "FR", 49 * D, 2.5 * D},
                                                           {"K2", "LFPG", "ROISSY", "FR", 49 * D + 20, 2.5 * D}});
        fillTable(nav.Waypoints, std::vector<WaypointFields>{{"W1", "OPALE", "FR", false, 4, 3, 49 * D - 40, 2.5 * D}});
        sw.ShowAirport = sw.ShowName = sw.ShowId = sw.ShowWaypointE = sw.ShowNameWpt = true;
        setView(1000, 700, 10, 49 * D, 2.5 * D);
    }
    std::vector<std::string> paint(const std::uint8_t* hoverAirport = nullptr) {
        canvas.clear();
        PaintContext ctx = context();
        ctx.planBuilt = true;
        ctx.hoverAirport = hoverAirport;
        CartePaint(ctx);
        return canvas.with("text ");
    }
};

TEST(LabelRuleTest, TheHoveredObjectsLabelComesFirst) {
    Crowd c;
    // Unhovered, the first airport in table order keeps its label.
    auto texts = c.paint();
    EXPECT_THAT(texts, Contains(EndsWith(" LE BOURGET")));
    EXPECT_THAT(texts, Not(Contains(EndsWith(" ROISSY"))));

    // The pointer over the second: its label is written and the first's is left out. The hovered
    // record is a copy, as the pointer handler keeps it.
    const std::vector<std::uint8_t> copy(c.nav.Airports[1].bytes(), c.nav.Airports[1].bytes() + TAirportRec::Size);
    texts = c.paint(copy.data());
    EXPECT_THAT(texts, Contains(EndsWith(" ROISSY")));
    EXPECT_THAT(texts, Not(Contains(EndsWith(" LE BOURGET"))));

    // A plan point under the first airport's label: the plan's name wins over both layers' labels.
    TPlnPoint p;
    p.Name = "LFPB";
    p.Kind = 4;
    p.Lat = 49 * D + 30;
    p.Lon = 2.5 * D + 60;
    c.plan = {p};
    c.sw.ShowWaypointT = c.sw.ShowPlan = true;
    texts = c.paint();
    EXPECT_THAT(texts, Contains(EndsWith(" lfpb")));
    EXPECT_THAT(texts, Not(Contains(EndsWith(" LE BOURGET"))));
}

}  // namespace
}  // namespace zephal

namespace zephal {
namespace {

// The plan's airports and navaids are drawn by their layers, not by the plan's line: a neighbour
// earlier in the table must not take the room of their labels.
TEST(LabelRuleTest, ThePlansAirportsAndNavaidsKeepTheirLabels) {
    struct Case {
        const char* what;
        bool airports;
    };
    for (const Case& k : {Case{"airports", true}, Case{"navaids", false}}) {
        SCOPED_TRACE(k.what);
        MapFixture f;
        TPlnPoint p;
        if (k.airports) {
            fillTable(f.nav.Airports, std::vector<AirportFields>{{"K1", "LFPB", "LE BOURGET", "FR", 49 * D, 2.5 * D},
                                                                 {"K2", "LFPG", "ROISSY", "FR", 49 * D + 20, 2.5 * D}});
            f.sw.ShowAirport = true;
            p.TypeTag = "sarw";
            p.DbKey = "K2";
            p.Ident = "LFPG";
        } else {
            fillTable(f.nav.Navaids, std::vector<NavaidFields>{
                                         {"N1", "BT", "BOURGET", 113.0, 0, "FR", 1, 49 * D, 2.5 * D},
                                         {"N2", "RSY", "ROISSY", 114.0, 0, "FR", 1, 49 * D + 20, 2.5 * D}});
            f.sw.ShowVor = true;
            p.TypeTag = "snav";
            p.DbKey = "N2";
            p.Ident = "RSY";
            p.Kind = 1;
        }
        f.sw.ShowName = f.sw.ShowId = f.sw.ShowPlan = true;
        f.setView(1000, 700, 10, 49 * D, 2.5 * D);
        auto paint = [&] {
            f.canvas.clear();
            PaintContext ctx = f.context();
            ctx.planBuilt = !f.plan.empty();
            CartePaint(ctx);
            return f.canvas.with("text ");
        };
        // Without a plan the first in table order has the room.
        auto texts = paint();
        ASSERT_THAT(texts, Contains(EndsWith("BOURGET")));
        ASSERT_THAT(texts, Not(Contains(EndsWith("ROISSY"))));
        // The second in the plan, as a search result puts it there (the position read back from text).
        p.Name = "ROISSY";
        p.Lat = 49 * D + 20.0001;
        p.Lon = 2.5 * D;
        f.plan = {p};
        texts = paint();
        EXPECT_THAT(texts, Contains(EndsWith("ROISSY")));
        EXPECT_THAT(texts, Not(Contains(EndsWith("BOURGET"))));
    }
}

}  // namespace
}  // namespace zephal
