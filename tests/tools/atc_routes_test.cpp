/*
 * Checks the taxi route list through its whole cycle: a table and editor fields become one text
 * line, the lines are sorted, saved with "." in their numbers, loaded with the user's separator
 * and put back in the editor. Other tests cover table edits, the parkings and hover hits, and the
 * dated backups. A line is six header fields (airport, runway, kind letter, parking, heading,
 * pattern), then triplets of latitude, longitude and type. The two helpers build a table and read
 * back a column; each test makes its own objects, so their order does not matter.
 */
#include "tools/atc_routes.h"

#include "data/file_read.h"
#include "data/messages.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <unistd.h>

namespace zephal {
namespace {

// Builds a table from latitude, longitude and type. Row 0 is the header and the last row stays
// empty, so each point is inserted just before that last row, which keeps the given order: two
// points end up in rows 1 and 2, with row 3 empty.
Grid routeTable(char decSep, std::initializer_list<std::array<const char*, 3>> points) {
    Grid g;
    setupAtcGrid(g, decSep);
    for (const auto& p : points) {
        const int r = g.RowCount() - 1;
        g.InsertRows(r, 1);
        g.setCells(atccol::Lat, r, p[0]);
        g.setCells(atccol::Lon, r, p[1]);
        g.setCells(atccol::Type, r, p[2]);
    }
    renumberAtcGrid(g);
    return g;
}

// Leaves out the header but includes the closing empty row, so expected lists end in "" or, for
// the No column, in one more number.
std::vector<std::string> column(const Grid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
    return out;
}

// The parking name "P.1,A" holds both separators, so a conversion that replaced characters over
// the whole line, and not number by number, would change it and fail here.
TEST(AtcRoutes, LineFormatAndFileRoundTripUnderBothSeparators) {
    struct Case {
        char decSep;
        const char* lat1;
        const char* heading;
        const char* inMemory;
    } cases[] = {
        {'.', "176400.500000", "270.5", "LFPG;09L;d;P.1,A;270.5;1;176400.500000;9000.000000;0;176410.000000;9010.000000;1;"},
        {',', "176400,500000", "270,5", "LFPG;09L;d;P.1,A;270,5;1;176400,500000;9000,000000;0;176410,000000;9010,000000;1;"},
    };
    const std::string file =
        "LFPG;09L;d;P.1,A;270.5;1;176400.500000;9000.000000;0;176410.000000;9010.000000;1;\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decSep);
        const std::string sep(1, c.decSep);
        // The c_str() pointers belong to temporaries that die at the end of this statement. Moving
        // the points into a named variable first would leave the pointers dangling.
        Grid g = routeTable(c.decSep, {{c.lat1, ("9000" + sep + "000000").c_str(), "0"},
                                       {("176410" + sep + "000000").c_str(), ("9010" + sep + "000000").c_str(), "1"}});
        RouteEditor e{"LFPG", "09L", "P.1,A", c.heading, 1, 1};
        AtcWays ways;
        std::string error;
        ASSERT_EQ(addEditedRoute(ways, e, g, c.decSep, &error), 0) << error;
        EXPECT_EQ(ways.lines()[0], c.inMemory);
        // The file holds "." in its numbers only; the parking name keeps its "." and ",".
        EXPECT_EQ(ways.fileText(), file);
        EXPECT_EQ(ways.lines()[0], c.inMemory);  // the list is not changed by saving

        AtcWays back;
        // Loading with the same separator must undo what fileText() did: in the second case 270.5
        // in the file becomes 270,5 again.
        ASSERT_TRUE(back.loadFileText(ways.fileText(), c.decSep));
        EXPECT_EQ(back.lines(), ways.lines());

        // Selecting it fills the editor and the table as they were.
        RouteEditor e2;
        Grid g2;
        setupAtcGrid(g2, c.decSep);
        ASSERT_TRUE(loadRouteIntoEditor(back.lines()[0], e2, g2));
        EXPECT_EQ(e2.airport, "LFPG");
        EXPECT_EQ(e2.runway, "09L");
        EXPECT_EQ(e2.kind, 1);
        EXPECT_EQ(e2.parkName, "P.1,A");
        EXPECT_EQ(e2.heading, c.heading);
        EXPECT_EQ(e2.pattern, 1);
        EXPECT_EQ(column(g2, atccol::Lat), column(g, atccol::Lat));
        EXPECT_EQ(column(g2, atccol::No), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(column(g2, atccol::Point), (std::vector<std::string>{"P.1,A", "", ""}));  // a departure's first row
    }
}

TEST(AtcRoutes, ARouteWithoutPointsIsItsHeaderAlone) {
    Grid g = routeTable('.', {});
    AtcWays ways;
    std::string error;
    // Kind 4 is written as "v". The empty runway and parking keep their separators, so the header
    // still has six fields, and it ends in ";" without any points.
    ASSERT_EQ(addEditedRoute(ways, RouteEditor{"LFPO", "", "", "0", 4, 0}, g, '.', &error), 0);
    EXPECT_EQ(ways.lines()[0], "LFPO;;v;;0;0;");
}

TEST(AtcRoutes, AddReplacesTheRouteThatStartsWithItsHeader) {
    AtcWays ways;
    // The whole header "LAX;25R;a;P1;90;0;" sits inside this line from its second character on, so
    // a search anywhere in the line would overwrite KLAX. The match has to begin where the line
    // begins.
    ways.add("KLAX;25R;a;P1;90;0;1;2;0;");
    ways.add("LFPG;09L;a;KLAX;90;0;1;2;0;");  // holds "LAX;" inside its parking name
    Grid g = routeTable('.', {{"5", "6", "0"}});
    std::string error;
    const int at = addEditedRoute(ways, RouteEditor{"LAX", "25R", "P1", "90", 0, 0}, g, '.', &error);
    ASSERT_GE(at, 0) << error;
    EXPECT_EQ(ways.size(), 3);
    EXPECT_EQ(ways.lines()[static_cast<std::size_t>(at)], "LAX;25R;a;P1;90;0;5;6;0;");

    // The same header again replaces it in place; a changed header field adds a line.
    addEditedRoute(ways, RouteEditor{"KLAX", "25R", "P1", "90", 0, 0}, g, '.', &error);
    EXPECT_EQ(ways.size(), 3);
    EXPECT_EQ(ways.lines()[static_cast<std::size_t>(ways.findAirport("KLAX"))], "KLAX;25R;a;P1;90;0;5;6;0;");
    // Heading 91 in place of 90 makes another header, so the route is added beside the old one;
    // airport, runway and parking alone do not identify a route.
    addEditedRoute(ways, RouteEditor{"KLAX", "25R", "P1", "91", 0, 0}, g, '.', &error);
    EXPECT_EQ(ways.size(), 4);
    // The list sorts as a list box does, letter case aside.
    EXPECT_EQ(ways.lines()[0].substr(0, 4), "KLAX");
    EXPECT_EQ(ways.lines()[3].substr(0, 4), "LFPG");
}

TEST(AtcRoutes, AddRefusesWhatWouldBreakTheFile) {
    // A ";" or a line end inside a text field would shift or split the fields when the line is
    // read back. An empty heading or coordinate counts as not a number.
    struct Case {
        RouteEditor e;
        const char* cell;
        int msg;
    } cases[] = {
        {{"LF;PG", "09", "P1", "0", 1, 0}, "1", msg::AtcBadText},
        {{"LFPG", "09\r\n", "P1", "0", 1, 0}, "1", msg::AtcBadText},
        {{"LFPG", "09", "P\n1", "0", 1, 0}, "1", msg::AtcBadText},
        {{"LFPG", "09", "P1", "nord", 1, 0}, "1", msg::AtcHeadingNotANumber},
        {{"LFPG", "09", "P1", "", 1, 0}, "1", msg::AtcHeadingNotANumber},
        {{"LFPG", "09", "P1", "0", 1, 0}, "x1", msg::AtcBadPoint},
        {{"LFPG", "09", "P1", "0", 1, 0}, "", msg::AtcBadPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        // The first point is good and the second holds the tested cell, so a check of the first
        // point alone would not be enough.
        Grid g = routeTable('.', {{"1", "2", "0"}, {c.cell, "2", "0"}});
        AtcWays ways;
        std::string error;
        EXPECT_EQ(addEditedRoute(ways, c.e, g, '.', &error), -1);
        EXPECT_TRUE(ways.empty());
        // The bad point is named by its No value, which counts from 0: the second point, in row 2
        // of the table, is "1".
        EXPECT_EQ(error, c.msg == msg::AtcBadPoint ? MsgFormat(msg::AtcBadPoint, "1") : Msg(c.msg));
    }
}

TEST(AtcRoutes, LoadSkipsBlankAndShortLinesAndKeepsTails) {
    AtcWays ways;
    ways.add("OLD;1;a;P;0;0;");
    // Starts at -1, so the 1 expected below must come from the load. Blank lines are not counted
    // as skipped, "short;line" is.
    int skipped = -1;
    const std::string file = "\r\n\r\nLFPO;06;a;P2;0;0;1.5;2.5;0;3.5;4\r\nshort;line\r\n\r\nLFPG;09;d;P1;0;0;7;8;1;9;x.y;z;w";
    ASSERT_TRUE(ways.loadFileText(file, ',', &skipped));
    EXPECT_EQ(skipped, 1);
    // What follows the last whole triplet is kept as the file held it.
    EXPECT_EQ(ways.lines(),
              (std::vector<std::string>{"LFPG;09;d;P1;0;0;7;8;1;9;x,y;z;w", "LFPO;06;a;P2;0;0;1,5;2,5;0;3.5;4"}));
    // So a save writes those lines back whole.
    EXPECT_EQ(ways.fileText(), "LFPG;09;d;P1;0;0;7;8;1;9;x.y;z;w\r\nLFPO;06;a;P2;0;0;1.5;2.5;0;3.5;4\r\n");
    // The editor shows the whole triplets; a parking still comes from the last whole one.
    Grid g;
    setupAtcGrid(g, ',');
    RouteEditor e;
    ASSERT_TRUE(loadRouteIntoEditor(ways.lines()[1], e, g));
    EXPECT_EQ(column(g, atccol::Lat), (std::vector<std::string>{"1,5", ""}));
    const ParkingList p = GetParking(ways, "LFPO", ',');
    ASSERT_EQ(p.size(), 1u);
    EXPECT_DOUBLE_EQ(p[0].Lat, 1.5);

    // A number written with "," in the file reads with the user's separator too.
    ASSERT_TRUE(ways.loadFileText("LFPG;09;d;P,1;90,5;0;7,25;8.5;1;", '.'));
    EXPECT_EQ(ways.lines(), (std::vector<std::string>{"LFPG;09;d;P,1;90.5;0;7.25;8.5;1;"}));
    // An empty file is a valid empty list: the load succeeds and drops the earlier routes.
    EXPECT_TRUE(ways.loadFileText("", '.'));
    EXPECT_TRUE(ways.empty());
    // Five fields are one short of a header.
    EXPECT_FALSE(parseRouteLine("A;B;C;D;E"));
    EXPECT_FALSE(parseRouteLine("   "));
}

// A file the simulator's users edit by hand comes back from load and save byte for byte: tails
// with either separator, lines without a final ";".
TEST(AtcRoutes, LoadThenSaveKeepsTheFileByteForByte) {
    // The lines already stand in the list's sort order and end in CR LF, since a save writes the
    // sorted list with those line ends. In another order the text would not come back byte for
    // byte.
    const std::string file =
        "LFML;13L;a;P3;130.5;1;1.5;2.5;0;more,stuff\r\n"  // a tail with ","
        "LFMN;04;v;P4;40;0\r\n"                           // six fields and no final ";"
        "LFPG;09;d;P1;90;0;7.25;8.5;1;9.5;x.y\r\n"          // a triplet cut short
        "LFPO;06;a;P2;60;0;1.5;2.5;0\r\n"                  // a last triplet without its ";"
        "LFRB;25;D;P,5;250;0;1.5;2.5;0;3.5,1;4,2;\r\n";    // a parking name with ","
    for (char decSep : {'.', ','}) {
        SCOPED_TRACE(decSep);
        AtcWays ways;
        ASSERT_TRUE(ways.loadFileText(file, decSep));
        EXPECT_EQ(ways.fileText(), file);
        AtcWays again;
        ASSERT_TRUE(again.loadFileText(ways.fileText(), decSep));
        EXPECT_EQ(again.fileText(), file);
        // The editor reads the whole triplets; their numbers carry the user's separator.
        Grid g;
        setupAtcGrid(g, decSep);
        RouteEditor e;
        // Index 3 is the LFPO line. Its triplet counts as whole although the line ends without a
        // ";".
        ASSERT_TRUE(loadRouteIntoEditor(ways.lines()[3], e, g));
        EXPECT_EQ(column(g, atccol::Lat), (std::vector<std::string>{std::string("1") + decSep + "5", ""}));
        EXPECT_EQ(column(g, atccol::Type), (std::vector<std::string>{"0", ""}));
        // A route edited again replaces its line, a line without its final ";" too.
        Grid none = routeTable(decSep, {});
        std::string error;
        // The stored line has no final ";", so a plain prefix comparison with "LFMN;04;v;P4;40;0;"
        // would miss it and add a sixth line. The replacement has the ";".
        ASSERT_EQ(addEditedRoute(ways, RouteEditor{"LFMN", "04", "P4", "40", 4, 0}, none, decSep, &error), 1) << error;
        EXPECT_EQ(ways.size(), 5);
        EXPECT_EQ(ways.lines()[1], "LFMN;04;v;P4;40;0;");
    }
}

// The file is taken up to its cap and refused beyond it, without the rest of a huge file ever
// being read; a refused file leaves the list as it was.
TEST(AtcRoutes, TheFileIsTakenUpToItsCapAndRefusedPastIt) {
    ScratchDir dir("atc_cap");
    const std::string route = "LFPG;09;d;P1;0;0;1.5;2.5;0;\r\n";
    const std::string atCap = dir.file("at_cap.txt"), pastCap = dir.file("past_cap.txt"), huge = dir.file("huge.txt");
    // Line feeds pad this file to exactly MaxBytes. They read as blank lines, so the list still
    // holds just the one route. The next file is one byte longer.
    writeFileBytes(atCap, route + std::string(AtcWays::MaxBytes - route.size(), '\n'));
    writeFileBytes(pastCap, route + std::string(AtcWays::MaxBytes + 1 - route.size(), '\n'));
    writeFileBytes(huge, route);
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 40);  // sparse: no room taken on the disk
    struct Case {
        std::string path;
        bool loads;
        std::string message;
    };
    const Case cases[] = {
        {atCap, true, ""},
        {pastCap, false, Msg(msg::FileTooLarge)},
        {huge, false, Msg(msg::FileTooLarge)},
        {dir.file("missing.txt"), false, MsgFormat(msg::ReadFailed, dir.file("missing.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AtcWays ways;
        // This line tells the two outcomes apart: a successful load replaces it, a refused one
        // leaves it in place.
        ways.add("KEEP;1;a;P;0;0;");
        std::string error;
        int skipped = -1;
        EXPECT_EQ(ways.loadFile(c.path, '.', &skipped, &error), c.loads);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(ways.lines(), c.loads ? std::vector<std::string>{"LFPG;09;d;P1;0;0;1.5;2.5;0;"}
                                        : std::vector<std::string>{"KEEP;1;a;P;0;0;"});
    }
}

TEST(AtcRoutes, NumbersTypedWithTheOtherSeparatorNameTheSameRoute) {
    struct Case {
        char decSep;
        const char* heading;  // typed with the separator the list does not hold
        const char* lat;
        const char* stored;
    } cases[] = {
        {',', "270.5", "1.5", "LFPG;09L;d;P1;270,5;0;1,5;2;0;"},
        {'.', "270,5", "1,5", "LFPG;09L;d;P1;270.5;0;1.5;2;0;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decSep);
        AtcWays ways;
        // After the load the list holds the heading with the user's separator, while the editor
        // below has the other form. Unless both are brought to one form before they are compared,
        // the headers differ and the route is stored twice.
        ASSERT_TRUE(ways.loadFileText("LFPG;09L;d;P1;270.5;0;1;2;0;\r\n", c.decSep));
        Grid g = routeTable(c.decSep, {{c.lat, "2", "0"}});
        std::string error;
        ASSERT_EQ(addEditedRoute(ways, RouteEditor{"LFPG", "09L", "P1", c.heading, 1, 0}, g, c.decSep, &error), 0)
            << error;
        EXPECT_EQ(ways.lines(), (std::vector<std::string>{c.stored})) << "replaced, not added";
        EXPECT_EQ(ways.fileText(), "LFPG;09L;d;P1;270.5;0;1.5;2;0;\r\n");
    }
}

TEST(AtcRoutes, RunwayReverseTable) {
    // The number turns by 18 within 1 to 36: 09 gives 27, 27 gives 9, written "09", and 18 gives
    // 36, not 00. L and R swap, C stays, X is dropped, and in "27LR" just the first letter counts.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"09L", "27R"}, {"27R", "09L"}, {"36", "18"}, {"18", "36"}, {"05C", "23C"},
                 {"19", "01"},   {"9", "27"},    {"01X", "19"},  {"27LR", "09R"}};
    for (const Case& c : cases) EXPECT_EQ(reverseRunway(c.in), c.out) << c.in;
    // "9" alone passes above but "9L" does not: a letter needs two digits before it. "-5" is
    // refused although it would parse as an integer.
    for (const char* bad : {"", "9L", "L9", "AB", "-5"}) EXPECT_FALSE(reverseRunway(bad)) << bad;
}

TEST(AtcRoutes, ReverseTurnsTheRouteAroundOrChangesNothing) {
    Grid g = routeTable('.', {{"1", "10", "0"}, {"2", "20", "1"}, {"3", "30", "0"}});
    RouteEditor e{"LFPG", "09L", "P1", "0", 1, 0};
    std::string error;
    // The points change order, the No column is numbered afresh, and the runway and kind follow:
    // 09L becomes 27R, and a departure (1) becomes an arrival (0).
    ASSERT_TRUE(reverseRoute(e, g, &error));
    EXPECT_EQ(column(g, atccol::Lat), (std::vector<std::string>{"3", "2", "1", ""}));
    EXPECT_EQ(column(g, atccol::No), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(e.runway, "27R");
    EXPECT_EQ(e.kind, 0);
    // Kind 2 turns into 3 much as 1 turns into 0; a vehicle route, kind 4, has no opposite and
    // keeps its kind.
    for (int kind : {2, 4}) {
        RouteEditor k{"X", "01", "", "0", kind, 0};
        reverseRoute(k, g, &error);
        EXPECT_EQ(k.kind, kind == 2 ? 3 : 4);
    }

    // "RWY" has no opposite, which must be found out before anything moves: otherwise the points
    // would be turned around while the runway and kind still describe the old direction.
    Grid before = routeTable('.', {{"1", "10", "0"}, {"2", "20", "1"}});
    Grid same = before;
    RouteEditor bad{"LFPG", "RWY", "P1", "0", 3, 0};
    EXPECT_FALSE(reverseRoute(bad, same, &error));
    EXPECT_EQ(error, MsgFormat(msg::AtcRunwayNotNumbered, "RWY"));
    EXPECT_EQ(column(same, atccol::Lat), column(before, atccol::Lat));
    EXPECT_EQ(bad.runway, "RWY");
    EXPECT_EQ(bad.kind, 3);
}

TEST(AtcRoutes, GetParkingTakesFirstAndLastTripletsOfTheAirportExactly) {
    AtcWays ways;
    ways.add("LFPG;09L;d;P1;0;0;100,5;200;0;110;210;0;");         // departure: its first point
    ways.add("LFPG;27R;a;P2;0;0;300;400;0;310;410;0;320;420,25;0;");  // arrival: its last point
    ways.add("LFPG;27R;a;P1;0;0;999;999;0;");                   // P1 again: the first line wins
    ways.add("LFPG;27R;v;P3;0;0;5;5;0;");                       // a vehicle gives no parking
    ways.add("LFPG;27R;a;P4;0;0;");                             // neither does a route without points
    ways.add("XLFPG;09;d;PX;0;0;1;1;0;");                       // another airport
    ways.add("LFPGX;09;d;PY;0;0;1;1;0;");
    ways.add("LFPO;09;d;LFPG;0;0;1;1;0;");                      // the ident in a parking name
    // The separator passed in is the one the lines hold, so 100,5 and 420,25 come back as 100.5
    // and 420.25.
    const ParkingList p = GetParking(ways, "LFPG", ',');
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Name, "P1");
    EXPECT_DOUBLE_EQ(p[0].Lat, 100.5);
    EXPECT_DOUBLE_EQ(p[0].Lon, 200);
    EXPECT_EQ(p[1].Name, "P2");
    EXPECT_DOUBLE_EQ(p[1].Lat, 320);
    EXPECT_DOUBLE_EQ(p[1].Lon, 420.25);
    // An empty airport gives no parkings, where an empty prefix would have matched the lines
    // above.
    EXPECT_TRUE(GetParking(ways, "", ',').empty());

    // No fixed count of parkings.
    AtcWays many;
    for (int i = 0; i < 40; ++i) many.add("LFPO;09;d;P" + std::to_string(i) + ";0;0;1;2;0;");
    EXPECT_EQ(GetParking(many, "LFPO", '.').size(), 40u);
}

TEST(AtcRoutes, ParkingHoverFindsTheFirstWithinTheSquare) {
    const ParkingList parkings = {{"FAR", 100, 200}, {"P1", 176400, 1295999.9}, {"P2", 176400.1, 1295999.9}};
    TaxiHoverHit hit;
    // Longitudes are compared around the full circle of 1296000 (360 times 3600): -0.05 is the
    // same as 1295999.95, which is 0.05 from the stored 1295999.9. P1 and P2 both lie 0.05 away in
    // latitude, so the first in the list wins.
    hoverParkings(parkings, 176400.05, -0.05, ',', hit);  // the pointer west of Greenwich
    EXPECT_EQ(hit.index, 1);
    EXPECT_EQ(hit.lines, (std::vector<std::string>{"Parking P1 (lat 176400,00, lon 1295999,90)", ""}));
    TaxiHoverHit none;
    // A distance of 0.2 in latitude is already outside the square, though the longitude matches
    // exactly.
    hoverParkings(parkings, 100.2, 200, '.', none);
    EXPECT_EQ(none.index, -1);
    EXPECT_TRUE(none.lines.empty());
}

TEST(AtcRoutes, TaxiHoverTakesTheNodeOverTheParking) {
    const ParkingList parkings = {{"P1", 1000, 2000}};
    // The fields start with the longitude and have the latitude third; the fourth is the number
    // printed after the bracket. Nodes 1 and 2 are both near the pointer used below, and the lower
    // index wins.
    const std::vector<TTaxiNode> nodes = {{5000, 0, 5000, 0}, {2000.1, 0, 1000.1, 2}, {2000, 0, 1000, 1}};
    // The node supplies the index and the position, while the parking's text still comes first in
    // the lines. With a parking alone in reach, the index would be the parking's place in its own
    // list.
    const TaxiHoverHit both = taxiHover(parkings, nodes, 1000.05, 2000.05, '.');
    EXPECT_EQ(both.index, 1);
    EXPECT_DOUBLE_EQ(both.lat, 1000.1);
    EXPECT_DOUBLE_EQ(both.lon, 2000.1);
    EXPECT_EQ(both.lines, (std::vector<std::string>{"Parking P1 (lat 1000.00, lon 2000.00)", "",
                                                    "Point n\u00B0 1 (lat 1000.10, lon 2000.10) 2", ""}));
    // The last node is hovered like any other; nothing near gives nothing.
    EXPECT_EQ(taxiHover({}, nodes, 5000, 5000, '.').index, 0);
    EXPECT_EQ(taxiHover(parkings, nodes, 1000.5, 2000, '.').index, -1);
    const std::vector<TTaxiNode> last = {{1, 0, 1, 0}, {7, 0, 8, 0}};
    EXPECT_EQ(taxiHover({}, last, 8, 7, '.').index, 1);
}

TEST(AtcRoutes, DeleteAndMoveActOnPointRowsOnly) {
    Grid g = routeTable('.', {{"1", "10", "0"}, {"2", "20", "0"}});
    g.setRow(3);  // the closing empty row
    EXPECT_FALSE(deletePointRow(g));
    EXPECT_FALSE(movePointRowUp(g));
    EXPECT_FALSE(movePointRowDown(g));
    g.setRow(2);
    EXPECT_FALSE(movePointRowDown(g));  // the last point stays a point
    // Row 2 changes places with row 1 and the selection goes with the point, so repeated moves
    // carry the same point along. From row 1 the next move up fails, as the header is above it.
    EXPECT_TRUE(movePointRowUp(g));
    EXPECT_EQ(column(g, atccol::Lat), (std::vector<std::string>{"2", "1", ""}));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_FALSE(movePointRowUp(g));
    EXPECT_TRUE(movePointRowDown(g));
    EXPECT_EQ(column(g, atccol::Lat), (std::vector<std::string>{"1", "2", ""}));
    g.setRow(0);
    EXPECT_FALSE(deletePointRow(g));
    // Removing the first point moves the second up to row 1, and the No column starts from 0
    // again.
    g.setRow(1);
    EXPECT_TRUE(deletePointRow(g));
    EXPECT_EQ(column(g, atccol::Lat), (std::vector<std::string>{"2", ""}));
    EXPECT_EQ(column(g, atccol::No), (std::vector<std::string>{"0", "1"}));
}

TEST(AtcRoutes, DropInsertsTheHoveredPointOrTheFreePosition) {
    Grid g = routeTable(',', {{"1", "10", "1"}});
    EXPECT_FALSE(dropRoutePoint(g, 0, {}, 5, 6));  // the header
    EXPECT_FALSE(dropRoutePoint(g, 3, {}, 5, 6));  // outside the table
    // An empty hover state means a free position: Point shows -1, Type is 0, and the coordinates
    // passed in are written with six decimals and the user's separator. The cells already in the
    // table keep their text.
    ASSERT_TRUE(dropRoutePoint(g, 2, {}, 176400.25, 9000.5));  // the empty last row: before it
    EXPECT_EQ(column(g, atccol::Point), (std::vector<std::string>{"", "-1", ""}));
    EXPECT_EQ(column(g, atccol::Lat), (std::vector<std::string>{"1", "176400,250000", ""}));
    EXPECT_EQ(column(g, atccol::Lon), (std::vector<std::string>{"10", "9000,500000", ""}));
    EXPECT_EQ(column(g, atccol::Type), (std::vector<std::string>{"1", "0", ""}));
    // With a hovered point, its own index and position are used and the 5 and 6 passed in are
    // ignored. The new row takes the place of row 1 and pushes the others down.
    ASSERT_TRUE(dropRoutePoint(g, 1, TaxiHoverState{7, 176401, 9001}, 5, 6));
    EXPECT_EQ(column(g, atccol::Point), (std::vector<std::string>{"7", "", "-1", ""}));
    EXPECT_EQ(column(g, atccol::Lat)[0], "176401,000000");
    EXPECT_EQ(column(g, atccol::No), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(AtcRoutes, SelectingAnArrivalNamesItsLastPoint) {
    Grid g;
    setupAtcGrid(g, '.');
    RouteEditor e;
    // An arrival ends at its parking, so G12 stands beside the last point, where a departure shows
    // the name beside its first.
    ASSERT_TRUE(loadRouteIntoEditor("LFPG;27R;A;G12;180;7;1;2;0;3;4;1;", e, g));
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.pattern, 0);  // another value leaves it
    EXPECT_EQ(column(g, atccol::Point), (std::vector<std::string>{"", "G12", ""}));
    // The table is used again here: the two points of the route before must be gone, leaving the
    // header and the closing empty row.
    ASSERT_TRUE(loadRouteIntoEditor("LFPG;27R;v;G12;180;1;", e, g));
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(e.kind, 4);
    EXPECT_FALSE(loadRouteIntoEditor("not a route", e, g));
}

TEST(AtcRoutes, BackupsAreNamedByTheMinuteAndNeverOverwritten) {
    ScratchDir dir{"zephal-atc"};
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 106, 0 and 15 mean 15 January 2006, written
    // as 060115.
    when.tm_year = 106;
    when.tm_mon = 0;
    when.tm_mday = 15;
    when.tm_hour = 14;
    when.tm_min = 32;
    const std::string taxi = dir.file("taxiways");
    std::filesystem::create_directories(taxi);
    EXPECT_EQ(backupFileName(taxi, when), taxi + "/ATCways060115_1432.txt");
    when.tm_year = 126;
    when.tm_hour = 9;
    when.tm_min = 5;
    EXPECT_EQ(backupFileName(taxi, when), taxi + "/ATCways260115_0905.txt");

    const std::string file = taxi + "/ATCways.txt";
    std::string backup, error;
    ASSERT_TRUE(saveAtcFile(file, "first\r\n", when, &backup, &error)) << error;
    EXPECT_TRUE(backup.empty());  // nothing to back up yet
    // A backup holds the text that the save is about to replace, so this one keeps "first". The
    // next save falls in the same minute and gets the suffix "_2" in its backup's name.
    ASSERT_TRUE(saveAtcFile(file, "second\r\n", when, &backup, &error)) << error;
    EXPECT_EQ(backup, taxi + "/ATCways260115_0905.txt");
    ASSERT_TRUE(saveAtcFile(file, "third\r\n", when, &backup, &error)) << error;
    EXPECT_EQ(backup, taxi + "/ATCways260115_0905_2.txt");
    EXPECT_EQ(readWholeFile(taxi + "/ATCways260115_0905.txt"), "first\r\n");
    EXPECT_EQ(readWholeFile(taxi + "/ATCways260115_0905_2.txt"), "second\r\n");
    EXPECT_EQ(readWholeFile(file), "third\r\n");

    // A backup that cannot be made stops the save before the file is touched: its name is taken by a
    // folder.
    when.tm_min = 6;
    std::filesystem::create_directories(taxi + "/ATCways260115_0906.txt");
    // The link's target does not exist, so std::filesystem::exists(), which follows links, reports
    // this name as free although the link already has it. The save must fail here and not pick the
    // name as usable.
    std::filesystem::create_symlink(taxi + "/ATCways260115_0906.txt/none", taxi + "/ATCways260115_0906_2.txt");
    EXPECT_FALSE(saveAtcFile(file, "fourth\r\n", when, &backup, &error));
    EXPECT_EQ(readWholeFile(file), "third\r\n");

    // A read-only file is refused before a backup is made.
    when.tm_min = 7;
    // Clears the write bits and leaves the others as they are, so the file can still be read for
    // the last check.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(saveAtcFile(file, "fifth\r\n", when, &backup, &error));
    EXPECT_FALSE(std::filesystem::exists(taxi + "/ATCways260115_0907.txt"));
    EXPECT_EQ(readWholeFile(file), "third\r\n");
}

}  // namespace
}  // namespace zephal
