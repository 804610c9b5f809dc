/*
 * Runs the hover search over small hand-filled tables and compares the pop-up's lines and the
 * records held afterwards with fixed expectations. Fixture tests go through hoverAt, which keeps
 * one state and one line list for the whole test, so a second call also shows that the first one's
 * result is replaced. A randomized test then holds the fast search against the plain one. The rest
 * checks the steps around the search: matching a METAR to its station, sizing and placing the
 * pop-up, measuring, the pointer's read-out and the point made by a drop. Positions are in arc
 * seconds, and stored longitudes run eastward from 0 towards 1296000.
 */
#include "map/hover.h"

#include "data/coords.h"
#include "support/differential.h"
#include "support/record_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace zephal {
namespace {

// Arc seconds in a degree: 48 * D is 172800.
constexpr double D = 3600;

// An airport with runways, a localizer and a glide slope, two frequency records, a VOR beside it
// and a waypoint; every position near (48°, 2°).
struct HoverFixture : ::testing::Test {
    NavTables nav;
    LayerSwitches sw;
    // Kept between the hoverAt calls of one test; gtest builds a new fixture for the next test, so
    // nothing carries over there.
    HoverState state;
    std::vector<PopupLine> lines;
    // Just the middle line is expected for LFPG: the first has a longer station word, and the last
    // does match but comes after a line that already did.
    std::vector<std::string> metar{"LFPGX 211030Z NOT THIS ONE", "METAR LFPG 211030Z 23006KT 9999 Q1011",
                                   "LFPG 211100Z LATER"};
    double lat = 48 * D, lon = 2 * D;

    void SetUp() override {
        // The airports are 5" apart on both axes, so the 20" radius of level 10 reaches both from
        // a point between them, while the 2" of level 16 can single one out.
        fillTable(nav.Airports, std::vector<AirportFields>{
                                    {.key = "APT0000001", .ident = "LFPG", .name = "PARIS CDG", .lat = lat, .lon = lon},
                                    {.key = "APT0000002", .ident = "LFPB", .name = "LE BOURGET", .lat = lat + 5,
                                     .lon = lon + 5},
                                });
        // LFPB's runway stands between the two of LFPG, so the runways of one airport cannot be
        // taken as one unbroken run. The headings 84.6 and 264.5 are there for rounding: they are
        // expected as 85 and 265.
        fillTable(nav.Runways, std::vector<RunwayFields>{
                                   {.airportKey = "APT0000001", .length = 13829, .identA = "09L", .hdgA = 85,
                                    .identB = "27R", .hdgB = 265},
                                   {.airportKey = "APT0000002", .length = 9000, .identA = "07", .identB = "25"},
                                   {.airportKey = "APT0000001", .length = 8000, .identA = "08R", .hdgA = 84.6,
                                    .identB = "26L", .hdgB = 264.5},
                               });
        // Both components lie two degrees north of the airport. A hover at the airport can reach
        // them by the airport key alone, and a hover on them does not touch the airport.
        fillTable(nav.IlsComponents,
                  std::vector<IlsFields>{
                      {.key = "ILS0000001", .airportKey = "APT0000001", .runwayIdent = "27R", .ident = "IGLE",
                       .kind = 64, .lat = 50 * D, .lon = lon, .freq = 110.7},
                      {.key = "ILS0000002", .airportKey = "APT0000001", .runwayIdent = "27R", .ident = "IGLE",
                       .kind = 80, .lat = 50 * D, .lon = lon, .freq = 110.9},
                  });
        // The zeros are empty slots. GROUND has them between its two frequencies, so a reader that
        // stopped at the first zero would lose 122.0.
        fillTable(nav.Comms, std::vector<CommFields>{
                                 {.airportKey = "APT0000001", .name = "TOWER", .freqs = {118.1, 121.5, 0, 0, 0}},
                                 {.airportKey = "APT0000001", .name = "GROUND", .freqs = {121.6, 0, 0, 0, 122.0}},
                             });
        // CGN comes first in the table but lies 1" off the airport on each axis, while PGS is
        // right on it; the tests use this to tell table order from nearness.
        fillTable(nav.Navaids, std::vector<NavaidFields>{
                                   {.key = "NAV0000001", .ident = "CGN", .name = "CHARLES DE GAULLE", .freq = 115.35,
                                    .kind = 17, .lat = lat + 1, .lon = lon - 1},
                                   {.key = "NAV0000002", .ident = "PGS", .name = "PONTOISE", .freq = 383, .kind = 8,
                                    .lat = lat, .lon = lon},
                               });
        // The hidden waypoint comes first, so a search that did not skip it would take it before
        // OKIPA.
        fillTable(nav.Waypoints, std::vector<WaypointFields>{
                                     {.key = "WPT0000001", .ident = "HIDDN", .hidden = true, .lat = lat, .lon = lon},
                                     {.key = "WPT0000002", .ident = "OKIPA", .kind = 5, .usage = 2, .lat = lat + 2,
                                      .lon = lon, .magVar = 1.5},
                                 });
        sw = LayerSwitches{};
    }

    // Level 10 gives a radius of 20". The decimal separator is set to a comma, so 110.7 is
    // expected as 110,700. A false result does not mean that lines is empty: a lone section title
    // may be left in it.
    bool hoverAt(double la, double lo, int zoom = 10) {
        HoverQuery q;
        q.lat = la;
        q.lon = lo;
        q.zoomLevel = zoom;
        q.sw = &sw;
        q.metar = &metar;
        q.decSep = ',';
        return hoverSearch(nav, q, state, lines);
    }
};

// The values up to level 16 follow 50 - 3 * level: level 6 gives 32 and level 16 gives 2. Level 17
// would give -1, a radius that finds nothing, so 2 is kept from there on.
TEST(HoverRadius, ShrinksPerLevelAndStopsAtLevel16) {
    const std::pair<int, int> cases[] = {{1, 47}, {6, 32}, {12, 14}, {16, 2}, {17, 2}, {18, 2}};
    for (auto [level, r] : cases) EXPECT_EQ(hoverRadius(level), r) << level;
}

TEST_F(HoverFixture, AirportSectionLinesInOrder) {
    sw.ShowAirport = sw.ShowMetar = true;
    ASSERT_TRUE(hoverAt(lat + 1, lon - 1));
    // The ILS line comes from a component far outside the radius, found by key. In these literals
    // a space follows the degree sign's bytes; a hexadecimal digit right after \xB0 would be read
    // as part of the escape.
    const std::vector<PopupLine> expected = {
        {"AIRPORT", true},
        {" LFPG PARIS CDG (KEY APT0000001)  "},
        {"RUNWAY", true},
        {" .  09L / 27R (265\xC2\xB0 / 85\xC2\xB0) - 13829 ft "},
        {" .  08R / 26L (265\xC2\xB0 / 85\xC2\xB0) - 8000 ft "},
        {"ILS", true},
        {" . RUNWAY 27R - FREQ 110,700 Mhz"},
        {"COMM", true},
        {" . TOWER 118,100 Mhz ,(121,500)"},
        {" . GROUND 121,600 Mhz ,(122,000)"},
        {"METAR", true},
        {"   METAR LFPG 211030Z 23006KT 9999 Q1011"},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(state.HoverAirport.held);
    EXPECT_EQ(state.HoverAirport.rec().Ident(), "LFPG");
    // The state holds a copy of the whole record, not just the fields shown.
    EXPECT_EQ(std::memcmp(state.HoverAirport.bytes.data(), nav.Airports[0].bytes(), TAirportRec::Size), 0);
    // The pointer is exactly on CGN, but with the navaid layers off it must not be held.
    EXPECT_FALSE(state.HoverNavaid.held);
    EXPECT_EQ(state.HoverNavaid.mark(), -1);
}

TEST_F(HoverFixture, AirportWithoutLocalizerOrCommOrMetarKeepsTheCommTitle) {
    sw.ShowAirport = true;  // METAR lines off
    // LFPG is 5" away here, outside the radius. LFPB has no component, so the ILS title is left
    // out as well, unlike COMM's.
    ASSERT_TRUE(hoverAt(lat + 5, lon + 5, 16));  // only LFPB within 2"
    const std::vector<PopupLine> expected = {
        {"AIRPORT", true}, {" LFPB LE BOURGET (KEY APT0000002)  "}, {"RUNWAY", true},
        {" .  07 / 25 (0\xC2\xB0 / 0\xC2\xB0) - 9000 ft "}, {"COMM", true}};
    EXPECT_EQ(lines, expected);
}

TEST_F(HoverFixture, FirstAirportInTableOrderOnlyAndTheNavaidAfterIt) {
    sw.ShowAirport = sw.ShowVor = sw.ShowNdb = true;
    // LFPB is nearer, 2" off on each axis against 3" for LFPG, yet LFPG is expected: the search
    // takes the first record within the radius, not the closest.
    ASSERT_TRUE(hoverAt(lat + 3, lon + 3));  // both airports within 20"
    EXPECT_EQ(state.HoverAirport.rec().Ident(), "LFPG");
    EXPECT_EQ(state.HoverNavaid.rec().Ident(), "CGN");
    const auto navaid = std::find(lines.begin(), lines.end(), PopupLine{"NAVAID", true});
    // Both checks must stop the test, since navaid + 1 is read next and could otherwise lie past
    // the end.
    ASSERT_NE(navaid, lines.end());
    ASSERT_NE(navaid + 1, lines.end());
    EXPECT_EQ((navaid + 1)->text, " . VOR DME - CGN - CHARLES DE GAULLE - 115,350 Mhz (KEY NAV0000001)  ");
}

TEST_F(HoverFixture, NavaidOfASwitchedOffKindGivesATitleOnly) {
    sw.ShowNdb = true;  // the VOR DME is first within the radius
    // The record is chosen before its kind's switch is looked at. PGS is also in reach and its
    // layer is on, but the search does not go on to it.
    EXPECT_FALSE(hoverAt(lat + 1, lon - 1));
    EXPECT_EQ(lines, (std::vector<PopupLine>{{"NAVAID", true}}));
    EXPECT_EQ(state.HoverNavaid.rec().Ident(), "CGN");
    // An NDB shows its frequency in kHz.
    ASSERT_TRUE(hoverAt(lat - 1, lon + 1, 16));
    // At level 16 the radius is 2": CGN is 2" off on each axis and no longer counts, while PGS at
    // 1" does.
    EXPECT_EQ(lines.back().text, " . NDB - PGS - PONTOISE - 383 Khz (KEY NAV0000002)  ");
}

TEST_F(HoverFixture, NavaidsAndWaypointsOnlyAboveLevel6) {
    sw.ShowVor = sw.ShowWaypointE = true;
    // The radius at level 6 is 32", so the navaids are well within reach; it is the level that
    // keeps them out.
    EXPECT_FALSE(hoverAt(lat, lon, 6));
    EXPECT_FALSE(state.HoverNavaid.held);
    ASSERT_TRUE(hoverAt(lat + 2, lon, 10));
    // The hidden waypoint under the pointer is passed over.
    EXPECT_EQ(state.HoverWaypoint.rec().Ident(), "OKIPA");
    // The VOR in reach adds its own lines first, so the waypoint is looked for at the end.
    EXPECT_EQ(lines.back().text, " .  OKIPA (KEY WPT0000002)  T5/U2");
}

TEST_F(HoverFixture, IlsComponentsEachUnderItsTitle) {
    sw.ShowIls = true;
    // Components are hovered even at level 1, and all those in reach are listed, not just the
    // first. The airport's name comes through its key.
    ASSERT_TRUE(hoverAt(50 * D, lon, 1));
    const std::vector<PopupLine> expected = {
        {"ILS", true},
        {" . LOCALIZER : RWY 27R - ID IGLE  - ARPT PARIS CDG (KEY ILS0000001)"},
        {"ILS", true},
        {" . LOCALIZER DME : RWY 27R - ID IGLE  - ARPT PARIS CDG (KEY ILS0000002)"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(HoverFixture, NothingNearClearsTheRecords) {
    sw.ShowAirport = true;
    ASSERT_TRUE(hoverAt(lat, lon));
    // 100" is beyond the 20" radius, so the airport held by the call before must be let go.
    EXPECT_FALSE(hoverAt(lat + 100, lon));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(state.HoverAirport.held);
    EXPECT_EQ(state.HoverAirport.mark(), -1);
    // Hidden layers are not hovered.
    sw.ShowAirport = false;
    EXPECT_FALSE(hoverAt(lat, lon));
}

TEST_F(HoverFixture, LongitudesMeetAcrossGreenwich) {
    sw.ShowAirport = true;
    struct Case {
        const char* what;
        double airportLon, pointerLon;
        bool found;
    };
    // A full turn is 1296000". In the first case 1295990 and 5 are 15" apart across the seam,
    // within the 17" radius, though their plain difference is 1295985. In the fourth, 1295990 and
    // 40 are 50" apart.
    const Case cases[] = {
        {"airport west, pointer east", 1296000 - 10, 5, true},
        {"airport east, pointer west", 10, 1296000 - 5, true},
        {"both west", 1296000 - 10, 1296000 - 5, true},
        {"too far across the seam", 1296000 - 10, 40, false},
        {"the antimeridian is no seam of its own", 648000 - 10, 648000 + 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillTable(nav.Airports, std::vector<AirportFields>{
                                    {.key = "APT0000009", .ident = "EGKB", .name = "SEAM", .lat = lat, .lon = c.airportLon}});
        EXPECT_EQ(hoverAt(lat, c.pointerLon, 11), c.found);  // a radius of 17"
    }
}

// Random tables in blocks of every size around the pointer, positions at and about the radius on
// either side (across Greenwich too, and NaN), keys of a few letters so that runways, components and
// frequencies belong to airports: the fast hover finds exactly the records and lines of the plain one.
TEST(HoverFastAndPlain, SameRecordsAndLinesOnRandomTables) {
    // The fixed seed repeats the same tables on each run, so the round in a failure's trace can be
    // run again. The distributions may give other values with another standard library.
    std::mt19937 rng(3106);
    // The length is given because the text ends in a zero byte, which would otherwise cut it to
    // two characters.
    const std::string_view bytes("AB\0", 3);
    // The values crowd around the radii 2, 14, 32 and 47 of levels 16, 12, 6 and 1: just inside,
    // exactly on and just outside. 100 is beyond every radius, and NaN makes each ordered
    // comparison false.
    const double offsets[] = {0, 0.5, 1.9, 2, 2.1, 13.5, 14, 14.5, 31.9, 32, 46.9, 47, 47.1, 100, NAN};
    // Both ends of a distribution are included, hence the - 1; size 0 gives empty tables.
    std::uniform_int_distribution<std::size_t> size(0, 40), offset(0, std::size(offsets) - 1);
    std::uniform_int_distribution<int> zoom(1, 17), coin(0, 1);
    const std::vector<std::string> metar{"AB 1", "METAR A 2", "B 3"};
    for (int round = 0; round < 1500; ++round) {
        NavTables nav;
        const double lat = 48 * D, lon = coin(rng) ? 2 * D : 5;  // beside the 0/1296000 seam or not
        // Each record near the pointer on both axes, or off by one of the offsets, either way.
        auto place = [&](auto& table, std::size_t latOff, std::size_t lonOff) {
            // The random bytes fill the whole record, so the coordinates must be written after
            // them.
            randomRecords(table, size(rng), rng, bytes);
            for (std::size_t i = 0; i < table.count(); ++i) {
                const double dLat = offsets[offset(rng)] * (coin(rng) ? 1 : -1);
                const double dLon = offsets[offset(rng)] * (coin(rng) ? 1 : -1);
                setDouble(table, i, latOff, lat + dLat);
                // With lon at 5, an offset of -14 gives -9, stored as 1295991: the record lands on
                // the other side of the seam.
                setDouble(table, i, lonOff, storedLon(lon + dLon));
            }
        };
        place(nav.Airports, layout::apt::Lat, layout::apt::Lon);
        place(nav.Navaids, layout::nav::Lat, layout::nav::Lon);
        place(nav.Waypoints, layout::wpt::Lat, layout::wpt::Lon);
        place(nav.IlsComponents, layout::ils::Lat, layout::ils::Lon);
        randomRecords(nav.Runways, size(rng), rng, bytes);
        randomRecords(nav.Comms, size(rng), rng, bytes);
        LayerSwitches sw;
        // The coin is drawn first in each round, so the round number does not shift the later
        // draws.
        sw.ShowAirport = coin(rng) || round % 4 == 0;
        sw.ShowVor = coin(rng);
        sw.ShowNdb = coin(rng);
        sw.ShowIls = coin(rng);
        sw.ShowWaypointT = coin(rng);
        sw.ShowWaypointE = coin(rng);
        sw.ShowWaypointV = coin(rng);
        sw.ShowMetar = coin(rng);
        HoverQuery q;
        q.lat = lat;
        q.lon = lon;
        q.zoomLevel = zoom(rng);
        q.sw = &sw;
        q.metar = &metar;
        // Fresh states each round, so a record left from an earlier one cannot hide a difference.
        HoverState fast, plain;
        std::vector<PopupLine> fastLines, plainLines;
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(hoverSearch(nav, q, fast, fastLines), hoverSearchPlain(nav, q, plain, plainLines));
        ASSERT_EQ(fastLines, plainLines);
        ASSERT_EQ(fast.HoverAirport.held, plain.HoverAirport.held);
        // Bytes are compared even when nothing is held, so both searches must also leave an unheld
        // record alike.
        ASSERT_EQ(fast.HoverAirport.bytes, plain.HoverAirport.bytes);
        ASSERT_EQ(fast.HoverNavaid.bytes, plain.HoverNavaid.bytes);
        ASSERT_EQ(fast.HoverWaypoint.bytes, plain.HoverWaypoint.bytes);
        ASSERT_EQ(fast.HoverNavaid.held, plain.HoverNavaid.held);
        ASSERT_EQ(fast.HoverWaypoint.held, plain.HoverWaypoint.held);
    }
}

TEST(MetarStation, MatchesTheStationWordOnly) {
    struct Case {
        const char* line;
        const char* ident;
        bool match;
    };
    // A leading METAR or SPECI is passed over, and so are leading spaces. The next word must equal
    // the ident as a whole; the same ident later in the remarks does not count, and an empty ident
    // matches nothing, not even an empty line.
    const Case cases[] = {
        {"LFPG 211030Z 23006KT", "LFPG", true},     {"METAR LFPG 211030Z", "LFPG", true},
        {"SPECI LFPG 211030Z", "LFPG", true},       {"LFPGX 211030Z", "LFPG", false},
        {"LFPO 211030Z RMK LFPG", "LFPG", false},   {"LFPG 211030Z", "", false},
        {"", "", false},                           {"  LFPG", "LFPG", true},
    };
    for (const Case& c : cases) EXPECT_EQ(metarOfStation(c.line, c.ident), c.match) << c.line << "|" << c.ident;
}

TEST(PopupGeometry, SizeFromTheLongestLine) {
    const std::vector<PopupLine> lines = {{"AIRPORT", true}, {" .  09L / 27R (265\xC2\xB0 / 85\xC2\xB0)"}};
    const PopupSize s = popupSize(lines);
    // 7 pixels a character: the second line has 26 characters but 28 bytes, as each degree sign
    // takes two.
    EXPECT_EQ(s.w, 7 * 26);  // characters, not bytes
    // 13 pixels a line, with one line more than the text has, plus 2.
    EXPECT_EQ(s.h, 3 * 13 + 2);
    // A METAR line of any length: the width stays bounded.
    for (std::size_t chars : {std::size_t{585}, std::size_t{586}, std::size_t{100'000}}) {
        SCOPED_TRACE(chars);
        const PopupSize m = popupSize({{"LFPG", true}, {std::string(chars, 'x')}});
        EXPECT_EQ(m.w, std::min<long long>(7LL * static_cast<long long>(chars), PopupMaxWidth));
        EXPECT_EQ(m.h, 3 * 13 + 2);
    }
}

TEST(PopupGeometry, PlacementAtTheMapEdges) {
    struct Case {
        const char* name;
        int px, py, x, y, left, top;
    };
    // A 200 x 100 pop-up over a 800 x 600 map whose client origin is at (1000, 500) of the screen.
    const Case cases[] = {
        {"right of and below the pointer", 1100, 600, 100, 100, 1100, 620},
        {"left when it would pass the right edge", 1700, 600, 700, 100, 1500, 620},
        {"above when it would pass the bottom", 1100, 1050, 100, 550, 1100, 930},
        {"never off the screen's left or top", 150, 50, 700, 550, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen position gives the place, the map position decides the side. At x 700, 700 +
        // 200 passes 800, so left is 1700 - 200 = 1500. At y 550 the bottom is passed, so top is
        // 1050 - 100 - 20 = 930. In the last case both would be negative and are held at 5.
        const PopupPos p = popupPlacement(c.px, c.py, c.x, c.y, 200, 100, 800, 600);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
    }
}

TEST(Measure, CourseAndDistance) {
    // Latitude comes before longitude, start before end. 3600" along the equator is one degree, so
    // 60 nautical miles.
    const Measure east = measure(0, 0, 0, 3600);
    EXPECT_NEAR(east.course, 90, 1e-9);
    EXPECT_NEAR(east.dist, 60, 1e-9);
    EXPECT_EQ(measureText(east, ','), "90,00\xC2\xB0 60,00 NM");
    const Measure south = measure(3600, 3600, 0, 3600);
    EXPECT_NEAR(south.course, 180, 1e-9);
    // Back on the start the cosine may pass 1: no NaN.
    const Measure none = measure(176400.123, 9000.456, 176400.123, 9000.456);
    EXPECT_FALSE(std::isnan(none.dist));
    EXPECT_NEAR(none.dist, 0, 1e-6);
    // West of the start the course is made positive.
    EXPECT_NEAR(measure(0, 3600, 0, 0).course, 270, 1e-9);
}

TEST(PointerPosition, ReadOutAndUserPoint) {
    const std::optional<std::string> west = pointerReadout(48 * D, -2 * D);
    ASSERT_TRUE(west);
    // The read-out takes a signed longitude, not the stored form.
    EXPECT_EQ(*west, Lat_FloatToStr(true, 48 * D) + " - " + Lon_FloatToSTr(true, -2 * D));
    EXPECT_EQ(west->find(" - W"), west->find(" - "));
    // At level 1 the view reaches beyond the poles: no position there.
    EXPECT_EQ(pointerReadout(91 * D, 0), std::nullopt);
    // -7200 becomes 1288800; a longitude already in range is left as it is.
    EXPECT_DOUBLE_EQ(storedLon(-2 * D), 1296000 - 2 * D);
    EXPECT_DOUBLE_EQ(storedLon(2 * D), 2 * D);
    TUserPointRec up;
    setUserPoint(up, 7, 48 * D, storedLon(-2 * D));
    EXPECT_TRUE(up.held);
    EXPECT_EQ(up.Name, "WPT0007");
    EXPECT_DOUBLE_EQ(up.Lon, 1296000 - 2 * D);
    // The point was held until now: a latitude beyond the pole must release it, not leave the old
    // position in place.
    setUserPoint(up, 8, -90.5 * D, 0);
    EXPECT_FALSE(up.held);
}

TEST(Drop, PriorityOfTheHoveredRecords) {
    NavTables nav;
    fillTable(nav.Navaids, std::vector<NavaidFields>{{.key = "NAV0000001X", .ident = "PGS", .name = "PONTOISE",
                                                      .freq = 383, .magVar = -1, .kind = 8, .lat = 10, .lon = 20,
                                                      .elevation = 300}});
    fillTable(nav.Airports, std::vector<AirportFields>{{.key = "APT0000001", .ident = "LFPG", .name = "PARIS CDG",
                                                        .lat = 11, .lon = 21, .magVar = 2, .altitude = 392}});
    fillTable(nav.Waypoints, std::vector<WaypointFields>{{.key = "WPT0000001", .ident = "OKIPA", .lat = 12, .lon = 22},
                                                         {.key = "WPT0000002", .ident = "ABC", .magVar = 0.5}});
    HoverState s;
    int counter = 1;
    // Before the first move nothing is held: a drop makes nothing.
    EXPECT_EQ(droppedPoint(s, counter), std::nullopt);
    // The counter numbers the user points, so an empty drop must not use up a number.
    EXPECT_EQ(counter, 1);

    // All four records are held from here on. Clearing the winner each time shows the next in
    // rank: navaid, airport, waypoint, then the user point.
    setUserPoint(s.HoverUserPoint, counter, 13, 23);
    s.HoverWaypoint.copyFrom(nav.Waypoints[0].bytes());
    s.HoverAirport.copyFrom(nav.Airports[0].bytes());
    s.HoverNavaid.copyFrom(nav.Navaids[0].bytes());
    auto p = droppedPoint(s, counter);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->TypeTag, "snav");
    EXPECT_EQ(p->Name, "PONTOISE");
    EXPECT_EQ(p->DbKey, "NAV0000");  // cut to 7
    EXPECT_EQ(p->Kind, 8);
    EXPECT_DOUBLE_EQ(p->Freq, 383);
    EXPECT_DOUBLE_EQ(p->Elevation, 300);
    EXPECT_DOUBLE_EQ(p->Alt, TPlnPoint::NoAlt);
    EXPECT_DOUBLE_EQ(p->Speed, -1);

    s.HoverNavaid.clear();
    p = droppedPoint(s, counter);
    EXPECT_EQ(p->TypeTag, "sarw");
    EXPECT_EQ(p->Ident, "LFPG");
    EXPECT_DOUBLE_EQ(p->Elevation, 392);
    EXPECT_EQ(p->Kind, 0);

    s.HoverAirport.clear();
    p = droppedPoint(s, counter);
    EXPECT_EQ(p->TypeTag, "usrw") << "a waypoint without magnetic variation";
    EXPECT_EQ(p->Name, "OKIPA");
    EXPECT_EQ(p->Kind, 4096);
    // Same kind of record, but with a magnetic variation of 0.5, and the tag changes.
    s.HoverWaypoint.copyFrom(nav.Waypoints[1].bytes());
    EXPECT_EQ(droppedPoint(s, counter)->TypeTag, "wywy");
    // Drops of table records leave the counter alone.
    EXPECT_EQ(counter, 1);

    s.HoverWaypoint.clear();
    p = droppedPoint(s, counter);
    EXPECT_EQ(p->Name, "WPT0001");
    EXPECT_EQ(p->TypeTag, "usrw");
    EXPECT_EQ(p->DbKey, "");
    EXPECT_DOUBLE_EQ(p->Lat, 13);
    // Dropping the user point moves the counter on, so the next one gets another name.
    EXPECT_EQ(counter, 2);

    // A record whose own first bytes read negative is still a hovered record.
    std::vector<std::uint8_t> odd(nav.Navaids[0].bytes(), nav.Navaids[0].bytes() + TNavaidRec::Size);
    // Whether a record is held must therefore be known apart from its bytes; if the first four
    // decided it, -5 would read as nothing held and the user point would be dropped.
    writeI32(odd.data(), 0, -5);
    s.HoverNavaid.copyFrom(odd.data());
    EXPECT_EQ(droppedPoint(s, counter)->TypeTag, "snav");
}

}  // namespace
}  // namespace zephal
