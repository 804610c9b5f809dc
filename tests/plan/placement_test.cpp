/*
 * Turns rows of a search result into plan points and places them into a plan and its table. The
 * tests share one fixture, which fills small navigation tables, searches them for one ident and
 * leaves the found rows in a grid: 0 is the airport, 1 and 2 the runway ends, 3 the navaid, 4 the
 * waypoint and 5 the empty row. Reading a single row is checked first, then placing, where the
 * plan, its grid and the selected row have to move together.
 */
#include "plan/placement.h"

#include "data/search.h"
#include "plan/route.h"
#include "support/record_writer.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

namespace rc = resultcol;

// Results of a real search: airport, two runway ends, navaid, waypoint, then the closing empty row.
class Placement : public ::testing::Test {
protected:
    // The airport, navaid and waypoint carry the searched ident themselves. The runway holds just
    // the airport's key, so its two ends are found through the airport.
    void SetUp() override {
        fillTable(nav.Airports, std::vector<AirportFields>{{.key = "APT0000002", .ident = "LFPG",
                                                           .name = "PARIS CHARLES DE GAULLE", .country = "FR",
                                                           .lat = 176400.5, .lon = 9000.25, .elevation = 392,
                                                           .magVar = -0.5}});
        fillTable(nav.Runways, std::vector<RunwayFields>{{.airportKey = "APT0000002", .length = 13829, .identA = "09L",
                                                         .latA = 176000, .lonA = 9100, .identB = "27R", .latB = 176100,
                                                         .lonB = 9300}});
        fillTable(nav.Navaids, std::vector<NavaidFields>{{.key = "NAV0000001", .ident = "LFPG", .name = "GAULLE",
                                                         .freq = 115.35, .magVar = 1, .country = "FR", .kind = 17,
                                                         .lat = 177000, .lon = 9500}});
        fillTable(nav.Waypoints, std::vector<WaypointFields>{{.key = "WPT0000001", .ident = "LFPG", .country = "FR",
                                                             .kind = 4, .lat = 178000, .lon = 9900, .magVar = 2.5}});
        setupResultGrid(results);
        // The count leaves out the closing empty row. A wrong count ends the test here, because
        // the row numbers used below hold for this result alone.
        ASSERT_EQ(searchByIdent(nav, "LFPG", results), 5);
        setupPlanGrid(pln);
    }
    bool place(int resultRow) {
        results.setRow(resultRow);
        return placeResultRow(results, plan, pln, "120", ',', built);
    }
    NavTables nav;
    Grid results, pln;
    PlanList plan;
    bool built = false;
};

TEST_F(Placement, EachKindOfRowGivesItsPoint) {
    struct Case {
        int row;
        const char *name, *ident, *key, *tag;
        double lat, elevation, freq, magVar;
        int kind;
    };
    // A runway end is named RW plus its own ident, takes the airport's ident and has the key 0.
    // The waypoint's kind goes in as 4 and comes out as 4096, while the navaid keeps its 17.
    const Case cases[] = {
        {0, "PARIS CHARLES DE GAULLE", "LFPG", "APT0000", "sarw", 176400.5, 392, 0, -0.5, 0},
        {2, "RW27R", "LFPG", "0", "srnw", 176100, 0, 0, 0, 0},
        {3, "GAULLE", "LFPG", "NAV0000", "snav", 177000, 0, 115.35, 1, 17},
        {4, "LFPG", "LFPG", "WPT0000", "wywy", 178000, 0, 0, 2.5, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto p = pointFromResultRow(results, c.row, "130", '.');
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Name, c.name);
        EXPECT_EQ(p->Ident, c.ident);
        EXPECT_EQ(p->DbKey, c.key) << "keys are cut to 7 characters";
        EXPECT_EQ(p->TypeTag, c.tag);
        EXPECT_DOUBLE_EQ(p->Lat, c.lat);
        EXPECT_DOUBLE_EQ(p->Elevation, c.elevation);
        EXPECT_DOUBLE_EQ(p->Freq, c.freq);
        EXPECT_DOUBLE_EQ(p->MagVar, c.magVar);
        EXPECT_EQ(p->Kind, c.kind);
        EXPECT_EQ(p->Alt, TPlnPoint::NoAlt);
        EXPECT_EQ(p->Speed, 130);
    }
}

TEST_F(Placement, NumbersReadWithEitherSeparator) {
    // The cell holds a comma although the point is passed as separator, and the value must still
    // read as 176400.5.
    results.setCells(rc::Lat, 0, "176400,5");
    auto p = pointFromResultRow(results, 0, "120", '.');
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->Lat, 176400.5);
    results.setCells(rc::Lat, 0, "north");
    // Text that is no number gives 0 for a coordinate, while a cruise text that is no number gives
    // FallbackCruise.
    EXPECT_DOUBLE_EQ(pointFromResultRow(results, 0, "abc", '.')->Lat, 0);
    EXPECT_DOUBLE_EQ(pointFromResultRow(results, 0, "abc", '.')->Speed, FallbackCruise);
}

TEST_F(Placement, SequenceBuildsThePlanBelowTheSelection) {
    ASSERT_TRUE(place(0));
    EXPECT_EQ(pln.Row(), 1) << "placing into an empty plan leaves row 1 selected";
    EXPECT_TRUE(built);
    // A placed point becomes the selected row, so the next call goes below it without setRow and
    // the plan grows in the order of the calls.
    ASSERT_TRUE(place(1));
    ASSERT_TRUE(place(3));
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].TypeTag, "sarw");
    EXPECT_EQ(plan[1].Name, "RW09L");
    EXPECT_EQ(plan[2].TypeTag, "snav");
    EXPECT_EQ(pln.Row(), 3);
    EXPECT_EQ(pln.Cells(2, 3), "GAULLE");
    EXPECT_GT(plan[0].Dist, 0) << "legs recomputed";

    // With row 1 selected, the next point goes between the airport and the runway end.
    pln.setRow(1);
    ASSERT_TRUE(place(4));
    EXPECT_EQ(plan[1].TypeTag, "wywy");
    EXPECT_EQ(plan[2].Name, "RW09L");
    EXPECT_EQ(pln.Row(), 2);
}

TEST_F(Placement, ClosingEmptyRowPlacesNothing) {
    EXPECT_FALSE(place(5));
    EXPECT_TRUE(plan.empty());
    EXPECT_FALSE(built);
    ASSERT_TRUE(place(0));
    const int rows = pln.RowCount();
    EXPECT_FALSE(place(5));
    EXPECT_EQ(plan.size(), 1u);
    EXPECT_EQ(pln.RowCount(), rows);
    EXPECT_EQ(pln.Row(), 1);
}

}  // namespace
}  // namespace zephal
