/*
 * Runs the map's drawing functions for airways, navaids, airports, ILS components and waypoints
 * directly, without a whole paint, and compares what they draw with exact expectations. A test
 * fills the navigation tables with a few records at or near one centre, sets switches and zoom
 * level, builds a paint context and calls the layer. The recording canvas keeps the drawing calls
 * as text, so expectations are strings made from the centre's pixel position plus fixed offsets.
 * Label room belongs to the context and is used up by drawing, so a second draw at the same place
 * needs a new context or a fresh LabelSpace.
 */
#include "map_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zephal {
namespace {

using namespace test;  // the fixture, its table filler and D
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// In arc-seconds, as the tables and the view take them: 49 * 3600 = 176400 north and 2.5 * 3600 =
// 9000 east.
constexpr double CLat = 49 * D, CLon = 2.5 * D;  // the fixtures' centre

// Builds an operation as the canvas records it: the word, a blank, then "x,y". A text operation
// goes on with one more blank and the string written, so an expectation that adds two blanks
// stands for a text that itself begins with a blank.
std::string at(const char* op, int x, int y) {
    return std::string(op) + " " + std::to_string(x) + "," + std::to_string(y);
}
// The same for operations with two corners, in the order left, top, right, bottom.
std::string box(const char* op, int l, int t, int r, int b) {
    return std::string(op) + " " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
           std::to_string(b);
}

// One object of each kind within three arc-seconds of the centre, so that all stay in view up to level 18.
struct AllKinds : MapFixture {
    // Keys and end names tie the records together: the runway and the ILS components carry the
    // airport's key LFPG0001, and the components name runway end "09". Changing one of them alone
    // makes lines disappear from the counts below.
    AllKinds() {
        fillTable(nav.AirwaySegs, std::vector<AirwayFields>{{"UN871", 'H', CLat - 2, CLon - 2, CLat + 2, CLon + 2}});
        // Kind 17 is 1 + 16, a VOR with a DME, which is why this one navaid accounts for both
        // bitmaps in the table of levels.
        NavaidFields vor{"K1", "PGS", "PONTOISE", 115.9, 0, "FR", 17, CLat + 1, CLon - 1};
        NavaidFields ndb{"K2", "BR", "BRAY", 375, 0, "FR", 8, CLat - 1, CLon + 1};
        fillTable(nav.Navaids, std::vector<NavaidFields>{vor, ndb});
        fillTable(nav.Airports, std::vector<AirportFields>{{"LFPG0001", "LFPG", "PARIS CDG", "FR", CLat, CLon}});
        RunwayFields rwy{"LFPG0001", 3000, "09", CLat, CLon - 3, 90, 90, "27", CLat, CLon + 3, 270, 270};
        fillTable(nav.Runways, std::vector<RunwayFields>{rwy});
        IlsFields dme{"I1", "LFPG0001", "09", "IPG", "DME", 16, CLat + 2, CLon};
        IlsFields om{"I2", "LFPG0001", "09", "OM", "OUTER", 2048, CLat - 2, CLon};
        IlsFields loc{"I3", "LFPG0001", "09", "IPG", "LOC", 64, CLat, CLon - 2, 110.1};
        fillTable(nav.IlsComponents, std::vector<IlsFields>{dme, om, loc});
        fillTable(nav.Waypoints, std::vector<WaypointFields>{{"W1", "ABCDE", "FR", false, 4, 3, CLat + 3, CLon + 3}});
        // The low airway and the terminal and VFR waypoint switches can stay off: the one airway
        // is of level 'H' and the one waypoint is of the en-route kind.
        sw.ShowHiway = sw.ShowVor = sw.ShowNdb = sw.ShowAirport = sw.ShowIls = sw.ShowMarker = true;
        sw.ShowWaypointE = sw.ShowName = sw.ShowId = sw.ShowFreq = sw.ShowNameWpt = true;
    }
    // Draws the five layers into one recording, so the counts taken afterwards are sums over all
    // of them. Clearing the canvas first keeps an earlier call's operations out.
    void drawAll(int zoom) {
        setView(1000, 700, zoom, CLat, CLon);
        auto ctx = context();
        ctx.optAirways = true;
        canvas.clear();
        // The objects lie arc-seconds apart: each layer gets the map's whole room for its labels
        // here (the labels of one paint keep clear of each other: LabelRuleTest).
        for (void (*layer)(PaintContext&) : {DrawAirways, DrawVorNdb, DrawAirports, DrawIlsMarkers, DrawWaypoints}) {
            ctx.labels = LabelSpace{};
            layer(ctx);
        }
    }
};

// Pins the zoom level at which a symbol, a label or a runway first appears. A change to one
// layer's threshold shifts one or more columns of the row concerned.
TEST(NavLayersTest, WhatEachLevelShows) {
    struct Case {
        int zoom;
        std::size_t lines, bitmaps, ellipses, rects, polys, texts;
        int runwayWidth;  // 0: no runway
    };
    // Level 5 has 7 lines: one airway and three crosses of two strokes. Level 8 has 2, the airway
    // and the localizer; its 6 rects are the label boxes of VOR, NDB, airport and localizer plus
    // the DME and marker squares; its 9 texts are two each for VOR, NDB and airport and one each
    // for airway, localizer and waypoint. The runway adds the third line from level 10, and its
    // width doubles from 5 at level 13 to 80 at level 17.
    const Case cases[] = {
        {5, 7, 0, 0, 0, 0, 0, 0},                               // airway, crosses of VOR, NDB and waypoint
        {6, 5, 0, 1, 0, 1, 0, 0},                               // airport circle, waypoint triangle
        {7, 1, 2, 4, 3, 1, 6, 0},                               // bitmaps, rings, label boxes
        {8, 2, 2, 4, 6, 1, 9, 0},                               // airway name, ILS, waypoint label
        {9, 2, 2, 4, 6, 1, 9, 0},   {10, 3, 2, 4, 6, 1, 9, 3},  // runway
        {12, 3, 2, 4, 6, 1, 9, 3},  {13, 3, 2, 4, 6, 1, 9, 5},  {14, 3, 2, 4, 6, 1, 9, 10}, {15, 3, 2, 4, 6, 1, 9, 20},
        {16, 3, 2, 4, 6, 1, 9, 40}, {17, 3, 2, 4, 6, 1, 9, 80}, {18, 3, 2, 4, 6, 1, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        AllKinds f;
        f.drawAll(c.zoom);
        const RecordingCanvas& k = f.canvas;
        EXPECT_EQ(k.count("line "), c.lines);
        EXPECT_EQ(k.count("bitmap "), c.bitmaps);
        EXPECT_EQ(k.count("ellipse "), c.ellipses);
        EXPECT_EQ(k.count("rect "), c.rects);
        EXPECT_EQ(k.count("poly "), c.polys);
        EXPECT_EQ(k.count("text "), c.texts);
        // Counts cannot tell a runway from another line, so the pen is looked for: the airport
        // colour at the expected width. The fixture gives each pen a colour of its own, which
        // makes the match unambiguous.
        if (c.runwayWidth) {
            EXPECT_THAT(k.ops, Contains(f.pen(Pen_Airport, c.runwayWidth)));
        }
        // The wide runway pen must not outlast its use, or lines drawn later would come out up to
        // 80 pixels thick.
        EXPECT_EQ(k.pen().width, 1);
    }
}

// One navaid drawn alone, with its pixel position kept in p for the expectations. Switches have to
// be set before draw(), which fills the table and paints at once.
struct OneNavaid : MapFixture {
    ScreenPoint p;
    // Latitude and longitude of the argument are overwritten with the centre, so callers leave
    // them out. The default level 7 is the lowest in the table above that has bitmaps and label
    // boxes.
    void draw(NavaidFields n, int zoom = 7) {
        n.lat = CLat;
        n.lon = CLon;
        fillTable(nav.Navaids, std::vector<NavaidFields>{n});
        setView(1000, 700, zoom, CLat, CLon);
        // Longitude comes first here, against the order in the function's name and in CenterAt; a
        // swap would still compile and give a wrong point.
        p = view.LatLonToScreen(CLon, CLat);
        auto ctx = context();
        DrawVorNdb(ctx);
    }
    // Keeps rects and texts in the order they were drawn, so a comparison also proves that the box
    // is painted before the text it lies behind. rfind with position 0 matches at the start of the
    // string alone, which makes it a prefix test.
    std::vector<std::string> labelOps() const {
        std::vector<std::string> out;
        for (const std::string& op : canvas.ops)
            if (op.rfind("rect", 0) == 0 || op.rfind("text", 0) == 0) out.push_back(op);
        return out;
    }
};

// The box follows from the text's width at 7 pixels a character plus a margin of 2 at each side.
// "PARIS" takes 35, hence x - 2 to x + 37; "(D) 115.900 PGS" takes 105, hence x + 107, and the
// name above it is centred at (105 - 35) / 2 = 35.
TEST(NavLayersTest, VorLabelLayouts) {
    struct Case {
        const char* what;
        int kind;
        bool name, freq, id;
        // A plain function pointer: the lambdas below capture nothing, so an expected layout can
        // depend on the navaid's pixel position alone.
        std::vector<std::string> (*expected)(int x, int y);
        std::size_t bitmaps;
    };
    const Case cases[] = {
        {"name only", 1, true, false, false,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x - 2, y - 43, x + 37, y - 29),
                                             at("text", x, y - 42) + " PARIS"};
         },
         1},
        {"all three, VOR DME", 17, true, true, true,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x - 2, y - 56, x + 107, y - 28),
                                             at("text", x + 35, y - 57) + " PARIS",
                                             at("text", x, y - 42) + " (D) 115.900 PGS"};
         },
         2},
        {"frequency of a VOR begins with a blank", 1, false, true, false,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x - 2, y - 43, x + 58, y - 29),
                                             at("text", x, y - 42) + "  115.900"};
         },
         1},
        {"TACAN frequency begins with (D)", 4, false, true, false,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x - 2, y - 43, x + 79, y - 29),
                                             at("text", x, y - 42) + " (D) 115.900"};
         },
         1},
        {"ident alone behind one blank", 5, false, false, true,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x - 2, y - 43, x + 30, y - 29),
                                             at("text", x, y - 42) + "  PGS"};
         },
         2},
        {"no label switch", 17, false, false, false, [](int, int) { return std::vector<std::string>{}; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneNavaid f;
        f.sw.ShowVor = true;
        f.sw.ShowName = c.name, f.sw.ShowFreq = c.freq, f.sw.ShowId = c.id;
        f.draw({"K", "PGS", "PARIS", 115.9, 0, "FR", c.kind});
        EXPECT_EQ(f.labelOps(), c.expected(f.p.X, f.p.Y));
        // Whatever the kind, exactly one VOR bitmap is drawn, for kind 4 too. Kinds 17 and 5 add a
        // second bitmap, which the total on the next line counts.
        EXPECT_EQ(f.canvas.count("bitmap VOR "), 1u);
        EXPECT_EQ(f.canvas.count("bitmap "), c.bitmaps);
        // The bitmap is placed by its top left corner, 31 pixels left of and above the navaid.
        EXPECT_THAT(f.canvas.ops, Contains(at("bitmap VOR", f.p.X - 31, f.p.Y - 31)));
    }
}

// An NDB's label hangs below the symbol, while a VOR's stands above it. Its frequency is written
// without decimals and without a leading blank.
TEST(NavLayersTest, NdbLabelsAndRings) {
    OneNavaid f;
    f.sw.ShowNdb = true;
    f.sw.ShowName = true;
    f.draw({"K", "BR", "BRAY", 375, 0, "FR", 8});
    int x = f.p.X, y = f.p.Y;
    EXPECT_EQ(f.labelOps(),
              (std::vector<std::string>{box("rect", x - 2, y + 12, x + 30, y + 26), at("text", x, y + 13) + " BRAY"}));
    EXPECT_THAT(f.canvas.with("ellipse"),
                ElementsAre(box("ellipse", x - 8, y - 8, x + 8, y + 8), box("ellipse", x - 6, y - 6, x + 6, y + 6),
                            box("ellipse", x - 4, y - 4, x + 4, y + 4)));

    OneNavaid g;
    g.sw.ShowNdb = g.sw.ShowName = g.sw.ShowFreq = g.sw.ShowId = true;
    // Kind 32 is drawn as an NDB just as kind 8 is. The lower line "375 BR" is 6 * 7 = 42 pixels
    // wide and sets the box's width; the name, 28 wide, is moved in by (42 - 28) / 2 = 7.
    g.draw({"K", "BR", "BRAY", 375, 0, "FR", 32});
    x = g.p.X, y = g.p.Y;
    EXPECT_EQ(g.labelOps(),
              (std::vector<std::string>{box("rect", x - 2, y + 12, x + 44, y + 39), at("text", x + 7, y + 13) + " BRAY",
                                        at("text", x, y + 25) + " 375 BR"}));
}

// Below level 7 a navaid is a cross of two strokes, and its size depends on the level: strokes end
// 3 pixels from the centre at level 6 and 2 pixels at level 5.
TEST(NavLayersTest, NavaidCrossesAndKindsThatAreNotDrawn) {
    OneNavaid six;
    six.sw.ShowVor = true;
    six.draw({"K", "PGS", "PARIS", 115.9, 0, "FR", 1}, 6);
    int x = six.p.X, y = six.p.Y;
    EXPECT_THAT(six.canvas.with("move"), ElementsAre(at("move", x + 2, y), at("move", x, y + 2)));
    EXPECT_THAT(six.canvas.with("line"), ElementsAre(at("line", x - 3, y), at("line", x, y - 3)));

    OneNavaid five;
    five.sw.ShowNdb = true;
    five.draw({"K", "BR", "BRAY", 375, 0, "FR", 48}, 5);
    x = five.p.X, y = five.p.Y;
    EXPECT_THAT(five.canvas.with("line"), ElementsAre(at("line", x - 2, y), at("line", x, y - 2)));

    // Kind 16, a DME without a VOR, belongs to neither switch. Empty ops is stricter than no
    // symbol: not even a pen may have been selected.
    OneNavaid dme;
    dme.sw.ShowVor = dme.sw.ShowNdb = dme.sw.ShowName = true;
    dme.draw({"K", "D", "DME", 115.9, 0, "FR", 16});
    EXPECT_TRUE(dme.canvas.ops.empty());

    OneNavaid vorOff;  // a VOR under the NDB switch alone
    vorOff.sw.ShowNdb = true;
    vorOff.draw({"K", "PGS", "PARIS", 115.9, 0, "FR", 1});
    EXPECT_TRUE(vorOff.canvas.ops.empty());
}

// The label starts 10 pixels right of the airport. Two lines stand at y - 12 and y; a single one,
// name or ident, is centred at y - 6. The box's right edge follows the longer line: "PARIS CDG"
// gives 10 + 9 * 7 + 2 = 75, "LFPG" alone 10 + 28 + 2 = 40.
TEST(NavLayersTest, AirportLabelLayouts) {
    struct Case {
        bool name, id;
        std::vector<std::string> (*expected)(int x, int y);
    };
    const Case cases[] = {
        {true, true,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x + 8, y - 14, x + 75, y + 14),
                                             at("text", x + 10, y - 12) + " PARIS CDG",
                                             at("text", x + 10, y) + " LFPG"};
         }},
        {false, true,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x + 8, y - 8, x + 40, y + 8),
                                             at("text", x + 10, y - 6) + " LFPG"};
         }},
        {true, false,
         [](int x, int y) {
             return std::vector<std::string>{box("rect", x + 8, y - 8, x + 75, y + 8),
                                             at("text", x + 10, y - 6) + " PARIS CDG"};
         }},
        {false, false, [](int, int) { return std::vector<std::string>{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << c.id);
        MapFixture f;
        // The first airport of the table is drawn like any other.
        fillTable(f.nav.Airports, std::vector<AirportFields>{{"K1", "LFPG", "PARIS CDG", "FR", CLat, CLon}});
        f.sw.ShowAirport = true;
        f.sw.ShowName = c.name, f.sw.ShowId = c.id;
        f.setView(1000, 700, 7, CLat, CLon);
        auto ctx = f.context();
        DrawAirports(ctx);
        ScreenPoint p = f.view.LatLonToScreen(CLon, CLat);
        // Rects are collected first and texts after them, and the expected list is sorted the same
        // way below, so this comparison says nothing about which was drawn first.
        std::vector<std::string> labels = f.canvas.with("rect");
        for (const std::string& t : f.canvas.with("text")) labels.push_back(t);
        std::vector<std::string> want = c.expected(p.X, p.Y);
        std::vector<std::string> wantOrdered;
        for (const std::string& w : want)
            if (w.rfind("rect", 0) == 0) wantOrdered.push_back(w);
        for (const std::string& w : want)
            if (w.rfind("text", 0) == 0) wantOrdered.push_back(w);
        EXPECT_EQ(labels, wantOrdered);
        EXPECT_THAT(f.canvas.ops, Contains(box("ellipse", p.X - 5, p.Y - 5, p.X + 5, p.Y + 5)));
    }
}

// A runway belongs to an airport when the key field's bytes are equal over its full width, not
// when the texts are. The first runway's key reads "LFPG" but differs at byte 6, behind the NUL at
// byte 4; the second already differs in its text.
TEST(NavLayersTest, RunwaysMatchTheWholeKeyField) {
    MapFixture f;
    fillTable(f.nav.Airports, std::vector<AirportFields>{{"LFPG", "LFPG", "PARIS", "FR", CLat, CLon}});
    fillTable(f.nav.Runways,
              std::vector<RunwayFields>{{"LFPG", 0, "09", CLat, CLon - 100, 0, 0, "27", CLat, CLon + 100},
                                        {"LFPGX", 0, "09", CLat, CLon - 50, 0, 0, "27", CLat, CLon + 50}});
    // Bytes after the text's NUL differ: not the same key.
    f.nav.Runways.recordBytes(0)[layout::rwy::AirportKey.off + 6] = 'Z';
    f.sw.ShowAirport = true;
    // Level 10 is the lowest that shows runways, so the missing lines come from the keys and not
    // from the level.
    f.setView(1000, 700, 10, CLat, CLon);
    auto ctx = f.context();
    DrawAirports(ctx);
    EXPECT_EQ(f.canvas.count("line "), 0u);
}

// A localizer standing on the threshold of runway end "09", both at the map's centre. The heading
// goes to that end, and runwayEnd is the name the ILS record looks for, so another name leaves the
// localizer without its runway.
struct Localizer : MapFixture {
    void draw(double heading, const char* runwayEnd = "09") {
        fillTable(nav.Runways,
                  std::vector<RunwayFields>{{"LFPG", 0, "09", CLat, CLon, heading, 0, "27", CLat, CLon + 50}});
        fillTable(nav.IlsComponents,
                  std::vector<IlsFields>{{"I", "LFPG", runwayEnd, "IPG", "LOC", 64, CLat, CLon, 110.1}});
        sw.ShowIls = true;
        setView(1000, 700, 8, CLat, CLon);
        auto ctx = context();
        DrawIlsMarkers(ctx);
    }
};

// Reads x and y back from a "line x,y" operation; 5 is the length of "line ". An operation without
// a comma would make stoi throw.
std::pair<int, int> lineEnd(const std::string& op) {
    std::size_t comma = op.find(',');
    return {std::stoi(op.substr(5, comma - 5)), std::stoi(op.substr(comma + 1))};
}

// The line leaves the threshold against the runway heading, on the side aircraft approach from,
// and is 600 arc-seconds long. For heading 200 it points to 20 degrees: 600 * cos 20 = 564 north
// and k * sin 20 = 313 east, so the label goes to the right.
TEST(NavLayersTest, LocalizerLineAndItsLabelSide) {
    struct Case {
        double heading;
        bool labelRight;
        double dLat, dLon;  // far end from the threshold, arc-seconds
    };
    // A degree of longitude shrinks with the cosine of the latitude, so the same distance needs
    // more arc-seconds eastward: 600 / cos 49 is about 915.
    const double k = 600 / std::cos(49 * DegToRad);
    const Case cases[] = {
        {270, true, 0, k},   // the line runs east, its label to the right
        {90, false, 0, -k},  // west, label to the left
        {45, false, -600 * std::cos(45 * DegToRad), -k * std::sin(45 * DegToRad)},
        {200, true, 600 * std::cos(20 * DegToRad), k * std::sin(20 * DegToRad)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Localizer f;
        f.sw.ShowId = true;
        f.draw(c.heading);
        ScreenPoint t = f.view.LatLonToScreen(CLon, CLat);
        ScreenPoint e = f.view.LatLonToScreen(CLon + c.dLon, CLat + c.dLat);
        EXPECT_THAT(f.canvas.with("move"), ElementsAre(at("move", t.X, t.Y)));
        ASSERT_EQ(f.canvas.with("line").size(), 1u);
        auto [xf, yf] = lineEnd(f.canvas.with("line")[0]);
        // The end may be a pixel off through rounding. The label is then checked exactly, but
        // against the end that was really drawn.
        EXPECT_NEAR(xf, e.X, 1);
        EXPECT_NEAR(yf, e.Y, 1);
        // The blank before the ident is part of the text and counts in its width: 4 * 7 = 28
        // pixels. On the left side the text starts that far before the line's end.
        const int w = 4 * RecordingCanvas::CharWidth;  // " IPG"
        if (c.labelRight)
            EXPECT_THAT(f.canvas.with("rect"), ElementsAre(box("rect", xf - 2, yf - 2, xf + w + 2, yf + 14)));
        else
            EXPECT_THAT(f.canvas.with("rect"), ElementsAre(box("rect", xf - w - 2, yf - 2, xf + 2, yf + 14)));
        EXPECT_THAT(f.canvas.with("text"), ElementsAre(at("text", c.labelRight ? xf : xf - w, yf) + "  IPG"));
    }
}

TEST(NavLayersTest, LocalizerWithoutItsRunwayEndOrLabelSwitches) {
    Localizer missing;
    missing.sw.ShowId = true;
    // No runway end "05" is in the table, so there is neither line nor label, although the ident
    // switch is on.
    missing.draw(90, "05");
    EXPECT_EQ(missing.canvas.count("line"), 0u);
    EXPECT_EQ(missing.canvas.count("text"), 0u);

    // With the label switches off the line stays, and no empty box may be drawn at its end.
    Localizer bare;
    bare.draw(90);
    EXPECT_EQ(bare.canvas.count("line"), 1u);
    EXPECT_EQ(bare.canvas.count("rect"), 0u);
    EXPECT_EQ(bare.canvas.count("text"), 0u);

    Localizer full;  // name, then " %.3f", then " %s"
    full.sw.ShowName = full.sw.ShowFreq = full.sw.ShowId = true;
    full.draw(270);
    EXPECT_THAT(full.canvas.with("text").at(0), ::testing::EndsWith(" LOC 110.100 IPG"));
}

// All four components lie on one point, so the two squares are identical and the pens tell them
// apart: the DME's in the ILS pen, the middle marker's in the marker pen, then the ILS pen again.
// The glide slope and the localizer leave nothing under this switch.
TEST(NavLayersTest, DmeSquaresShowUnderTheMarkerSwitchAlone) {
    MapFixture f;
    fillTable(f.nav.IlsComponents, std::vector<IlsFields>{{"I1", "A", "09", "D", "DME", 16, CLat, CLon},
                                                          {"I2", "A", "09", "M", "MM", 1024, CLat, CLon},
                                                          {"I3", "A", "09", "G", "GS", 128, CLat, CLon},
                                                          {"I4", "A", "09", "L", "LOC", 64, CLat, CLon}});
    f.sw.ShowMarker = true;
    f.setView(1000, 700, 8, CLat, CLon);
    auto ctx = f.context();
    DrawIlsMarkers(ctx);
    ScreenPoint p = f.view.LatLonToScreen(CLon, CLat);
    std::string square = box("rect", p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
    EXPECT_EQ(f.canvas.ops, (std::vector<std::string>{f.pen(Pen_Ils), square, RecordingCanvas::penText(MarkerPen),
                                                      square, f.pen(Pen_Ils)}));

    f.canvas.clear();
    f.setView(1000, 700, 7, CLat, CLon);
    auto ctx7 = f.context();
    DrawIlsMarkers(ctx7);
    EXPECT_EQ(f.canvas.count("rect"), 0u);
}

// The rows span 1800 arc-seconds, 180 pixels at this level, and stay on the map, so a name that is
// missing was refused by its hidden flag, kind or usage. Names are written in lower case.
TEST(NavLayersTest, WhichWaypointsAreDrawn) {
    MapFixture f;
    fillTable(f.nav.Waypoints, std::vector<WaypointFields>{
                                   // 300 arc-seconds (30 pixels) apart, so that no label hides another
                                   {"1", "ENR", "", false, 4, 3, CLat, CLon},
                                   {"2", "HID", "", true, 4, 3, CLat + 300, CLon},    // hidden
                                   {"3", "K4U2", "", false, 4, 2, CLat + 600, CLon},  // en-route kind, wrong usage
                                   {"4", "TRM", "", false, 1, 3, CLat + 900, CLon},
                                   {"5", "VFR", "", false, 2, 4, CLat + 1200, CLon},
                                   {"6", "VFR3", "", false, 2, 3, CLat + 1500, CLon},  // VFR needs usage 4
                                   {"7", "RNAV", "", false, 5, 3, CLat + 1800, CLon},
                               });
    TPlnPoint term, other;
    term.Name = "TERMPT", term.Kind = 4, term.Lat = CLat - 300, term.Lon = CLon;
    other.Name = "LFPG", other.Kind = 0, other.Lat = CLat - 600, other.Lon = CLon;
    f.plan = {term, other};
    f.sw.ShowWaypointE = f.sw.ShowWaypointT = f.sw.ShowWaypointV = f.sw.ShowNameWpt = true;
    f.setView(1000, 700, 8, CLat, CLon);
    auto ctx = f.context();
    DrawWaypoints(ctx);
    auto labels = f.canvas.with("text");
    ASSERT_EQ(labels.size(), 5u);
    for (const char* name : {"enr", "trm", "vfr", "termpt", "lfpg"})
        EXPECT_THAT(labels, Contains(::testing::EndsWith(std::string(" ") + name)));
    // The fourth pen serves both plan points, which follow the table's waypoints: the kind 0 point
    // is drawn with the terminal pen too, though it obeys the en-route switch.
    EXPECT_THAT(f.canvas.with("pen"), ElementsAre(f.pen(Pen_WptE), f.pen(Pen_WptT), f.pen(Pen_WptV), f.pen(Pen_WptT)));

    // Labels are centred on the width of the name as stored.
    ScreenPoint p = f.view.LatLonToScreen(CLon, CLat);
    // "ENR" is 3 * 7 = 21 pixels wide, and half of it, rounded down, is the 10 subtracted.
    EXPECT_EQ(labels[0], at("text", p.X - 10, p.Y + 5) + " enr");
    EXPECT_THAT(f.canvas.ops, Contains("poly " + std::to_string(p.X - 2) + "," + std::to_string(p.Y + 2) + " " +
                                       std::to_string(p.X + 2) + "," + std::to_string(p.Y + 2) + " " +
                                       std::to_string(p.X) + "," + std::to_string(p.Y - 2)));

    MapFixture g;  // plan points follow the terminal switch for kind 4 and the en-route switch otherwise
    g.plan = {term, other};
    g.sw.ShowWaypointE = true;
    g.sw.ShowNameWpt = true;
    g.setView(1000, 700, 8, CLat, CLon);
    auto gctx = g.context();
    DrawWaypoints(gctx);
    EXPECT_THAT(g.canvas.with("text"), ElementsAre(::testing::EndsWith(" lfpg")));
}

// Level 'B' shows under either switch and takes the high airway pen, even when the low switch
// alone is on. The ends of OUT lie 7200 arc-seconds from the centre, 720 pixels at level 8, on a
// map that reaches 350 up and down.
TEST(NavLayersTest, AirwayLevelsEndsAndNames) {
    MapFixture f;
    fillTable(f.nav.AirwaySegs, std::vector<AirwayFields>{
                                    {"B1", 'B', CLat - 10, CLon - 10, CLat + 10, CLon + 10},
                                    // names 30 pixels apart, clear of each other
                                    {"L1", 'L', CLat - 10, CLon + 300, CLat + 10, CLon + 300},
                                    {"OUT", 'H', CLat - 2 * D, CLon - 300, CLat + 2 * D, CLon - 300},  // crosses, both ends outside
                                });
    f.sw.ShowLoway = true;
    f.setView(1000, 700, 8, CLat, CLon);
    auto ctx = f.context();
    DrawAirways(ctx);
    EXPECT_EQ(f.canvas.count("line"), 2u);
    EXPECT_THAT(f.canvas.with("pen"), ElementsAre(f.pen(Pen_AirwayH), f.pen(Pen_AirwayL)));
    EXPECT_EQ(f.canvas.count("text"), 2u);

    f.canvas.clear();
    f.sw.ShowLoway = false;
    f.sw.ShowHiway = true;
    // Without fresh room B1's name would meet its own label from the first draw and be left out.
    // The rest of ctx is reused, so the expectations below also rely on it reading f.sw when
    // drawing and not a copy taken earlier.
    ctx.labels = LabelSpace{};  // another paint
    DrawAirways(ctx);
    EXPECT_EQ(f.canvas.count("line"), 1u);  // B1 only
    // OUT gets its name without a line, since neither of its ends is in view.
    EXPECT_THAT(f.canvas.with("text"), ElementsAre(::testing::EndsWith(" B1"), ::testing::EndsWith(" OUT")));

    // Level 7 still draws the airway but no longer names it.
    f.canvas.clear();
    f.setView(1000, 700, 7, CLat, CLon);
    auto ctx7 = f.context();
    DrawAirways(ctx7);
    EXPECT_EQ(f.canvas.count("text"), 0u);
}

// 648000 arc-seconds are 180 degrees. That longitude has to stay at the right edge, x = 800, while
// one arc-second more wraps round to x = 0.
TEST(NavLayersTest, ObjectsOnTheDateline) {
    MapFixture f;
    fillTable(f.nav.Navaids, std::vector<NavaidFields>{{"A", "EAST", "", 115, 0, "", 1, 0, 648000},
                                                       {"B", "WEST", "", 115, 0, "", 1, 0, 648001}});
    f.sw.ShowVor = true;
    f.setView(800, 500, 1, 0, 0);
    auto ctx = f.context();
    DrawVorNdb(ctx);
    auto moves = f.canvas.with("move");
    // Two moves a cross, so entries 0 and 2 begin the horizontal strokes of the first and second
    // navaid. At level 1 a stroke starts one pixel right of the centre, which gives the + 1.
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[0], at("move", 800 + 1, 250));  // 180 E: the east edge
    EXPECT_EQ(moves[2], at("move", 0 + 1, 250));    // a little further east: the west edge
}

TEST(NavLayersTest, EmptyTablesDrawNothing) {
    MapFixture f;
    f.sw = LayerSwitches{};
    f.setView(1000, 700, 10, CLat, CLon);
    auto ctx = f.context();
    DrawAirways(ctx);
    DrawVorNdb(ctx);
    DrawAirports(ctx);
    DrawIlsMarkers(ctx);
    DrawWaypoints(ctx);
    // Layers may select pens before they find their tables empty; an operation of another sort
    // fails the test and is printed.
    for (const std::string& op : f.canvas.ops) EXPECT_EQ(op.rfind("pen", 0), 0u) << op;
}

}  // namespace
}  // namespace zephal
