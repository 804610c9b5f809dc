/*
 * Computes course, distance and leg time between the points of a plan and writes them to the
 * plan's table. CalculRoute fills the points first, then EcrisPNLgrid turns them into text, adds
 * the running total and carries altitudes down. Both take the cruise speed as typed text and must
 * read it alike, or the times shown would not fit the speeds. A last test maps a point's tag and
 * kind to the picture in its row.
 */
#include "plan/route.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

namespace pc = plncol;

// Points on one meridian, `nm` nautical miles apart (60 arc-seconds per mile).
TPlnPoint at(double latNm, double speed = 0, double alt = TPlnPoint::NoAlt) {
    TPlnPoint p;
    p.Lat = latNm * 60;
    p.Lon = 7200;
    // Speed 0 stands for no speed of its own, and such a point flies at the cruise speed.
    p.Speed = speed;
    p.Alt = alt;
    p.TypeTag = "wywy";
    p.Kind = 4096;
    return p;
}

TEST(CalculRoute, LegTimeTruncatedFromSpeedOrCruise) {
    struct Case {
        const char* name;
        double pointSpeed;
        const char* cruise;
        int legTime;
    };
    // The leg is 10 NM, so 120 kt gives 5 minutes, 100 kt gives 6 and 12.5 kt gives 48. At
    // 0.0000001 kt it would take 6,000,000,000 minutes, more than an Int32 holds, so that speed is
    // passed over.
    const Case cases[] = {
        {"120 kt cruise", 0, "120", 5},
        {"130 kt cruise, 4.6 truncated", 0, "130", 4},
        {"the point's own speed", 60, "130", 10},
        {"cruise 0 flies 100", 0, "0", 6},
        {"empty cruise flies 100", 0, "", 6},
        {"a cruise with decimals flies as typed", 0, "12.5", 48},
        {"a cruise too slow for any leg flies 100", 0, "0.0000001", 6},
        {"a point too slow for any leg flies the cruise", 1e-9, "120", 5},
        {"negative cruise flies 100", 0, "-120", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanList plan{at(0, c.pointSpeed), at(10)};
        CalculRoute(plan, c.cruise);
        EXPECT_EQ(plan[0].LegTime, c.legTime);
        EXPECT_NEAR(plan[0].Dist, 10, 1e-6);
        EXPECT_EQ(plan[0].Course, 0);
    }
}

TEST(CalculRoute, LastAndSinglePointGetZeros) {
    // The first leg runs south, hence 180. The last point has no leg to fly and gets zeros.
    PlanList plan{at(10), at(0), at(0.5)};
    CalculRoute(plan, "120");
    EXPECT_EQ(plan[0].Course, 180);
    EXPECT_EQ(plan[2].Course, 0);
    EXPECT_EQ(plan[2].Dist, 0);
    EXPECT_EQ(plan[2].LegTime, 0);
    // The first point still holds the course and distance of its old leg, so the second call must
    // overwrite them with zeros.
    plan.resize(1);
    CalculRoute(plan, "120");
    EXPECT_EQ(plan[0].Course, 0);
    EXPECT_EQ(plan[0].Dist, 0);
    EXPECT_EQ(plan[0].LegTime, 0);
}

class PlanTable : public ::testing::Test {
protected:
    void SetUp() override { setupPlanGrid(g); }
    Grid g;
};

TEST_F(PlanTable, CaptionsAndEmptyPlan) {
    EXPECT_EQ(g.ColCount(), 12);
    // The table's captions use one byte for the accented letter, unlike the printed ones, which
    // are UTF-8.
    EXPECT_EQ(g.ColumnCaption(pc::Freq), "Fr\xE9q.");
    EXPECT_EQ(g.ColumnCaption(pc::Alt), "Altitude");
    EXPECT_EQ(g.ColWidths(pc::Name), 120);
    EXPECT_EQ(g.spinEditor().col, pc::Alt);
    EXPECT_EQ(g.spinEditor().max, 50000);
    // A point is written first so that row 1 holds text. Writing the empty plan then has to blank
    // that row, which stays because the table keeps one row below the captions.
    PlanList plan{at(0)};
    EcrisPNLgrid(plan, g, "120", '.');
    plan.clear();
    EcrisPNLgrid(plan, g, "120", '.');
    EXPECT_EQ(g.RowCount(), 2);
    for (int c = 0; c < 12; ++c) EXPECT_EQ(g.Cells(c, 1), "");
    EXPECT_EQ(g.ImageIdx(pc::Type, 1), 0);
}

TEST_F(PlanTable, ColumnsTotalsAndAltitudesCarriedDown) {
    PlanList plan{at(0, 0, 5000), at(10, 0), at(20, 0), at(30, 0, 3000)};
    plan[0].Freq = 115.35;
    plan[0].TypeTag = "snav";
    plan[0].Kind = 17;
    plan[0].Ident = "PGS";
    plan[0].Name = "PONTOISE";
    CalculRoute(plan, "120");
    EcrisPNLgrid(plan, g, "120", ',');
    EXPECT_EQ(g.RowCount(), 5);
    struct Case {
        int row;
        const char *freq, *speed, *course, *dist, *leg, *total, *alt;
    };
    // A row's total includes its own leg: 5, 10, 15, and then 15 again, as the last point adds
    // nothing. The altitude of 5000 is carried down until row 4 brings its own 3000.
    const Case cases[] = {{1, "115,350", "120", "  0", " 10", "  5", "  5", "5000"},
                          {2, "", "120", "  0", " 10", "  5", " 10", "5000"},
                          {3, "", "120", "  0", " 10", "  5", " 15", "5000"},
                          {4, "", "120", "  0", "  0", "  0", " 15", "3000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(g.Cells(pc::Freq, c.row), c.freq);
        EXPECT_EQ(g.Cells(pc::Speed, c.row), c.speed);
        EXPECT_EQ(g.Cells(pc::Course, c.row), c.course);
        EXPECT_EQ(g.Cells(pc::Dist, c.row), c.dist);
        EXPECT_EQ(g.Cells(pc::LegTime, c.row), c.leg);
        EXPECT_EQ(g.Cells(pc::Total, c.row), c.total);
        EXPECT_EQ(g.Cells(pc::Alt, c.row), c.alt);
    }
    EXPECT_EQ(g.Cells(pc::Lat, 2), "600");
    EXPECT_EQ(g.Cells(pc::Ident, 1), "PGS");
    // Writing the table also changes the plan: a point without a speed takes the cruise speed and
    // no longer follows a later cruise text by itself.
    EXPECT_EQ(plan[1].Speed, 120) << "the cruise speed is kept in the point";
}

TEST_F(PlanTable, FirstPointWithoutAltitudeShowsZeroAndCruiseFallback) {
    // With no altitude above it to carry down, row 1 shows 0. The 2500 of the second point is not
    // carried upwards.
    PlanList plan{at(0), at(10, 0, 2500)};
    EcrisPNLgrid(plan, g, "", '.');
    EXPECT_EQ(g.Cells(pc::Alt, 1), "0");
    EXPECT_EQ(g.Cells(pc::Alt, 2), "2500");
    EXPECT_EQ(plan[0].Speed, FallbackCruise);
}

TEST_F(PlanTable, LegTimesAndTheTableReadTheCruiseAlike) {
    // 50 NM at 96.5 kt is 31 minutes (at 100 kt it would be 30); the table shows the speed rounded.
    PlanList plan{at(0), at(50)};
    CalculRoute(plan, "96.5");
    EcrisPNLgrid(plan, g, "96.5", '.');
    EXPECT_EQ(plan[0].LegTime, 31);
    EXPECT_EQ(g.Cells(pc::Speed, 1), "97");
    EXPECT_EQ(plan[0].Speed, 96.5);
    // A speed too slow for the leg time to fit an Int32 is no speed: the fallback flies.
    plan = {at(0, 1e-7), at(50)};
    CalculRoute(plan, "1e-7");
    EXPECT_EQ(plan[0].LegTime, 30);
    EcrisPNLgrid(plan, g, "1e-7", '.');
    EXPECT_EQ(g.Cells(pc::Speed, 1), "100");
}

TEST(PlanPicture, ByTagAndKind) {
    struct Case {
        const char* tag;
        int kind, picture;
    };
    // For the tag snav the kind picks the picture, and kind 16 has none. User points and waypoints
    // share kind 4096, so their pictures differ by the tag.
    const Case cases[] = {{"snav", 1, 5},   {"snav", 4, 5},   {"snav", 5, 5},    {"snav", 17, 7},
                          {"snav", 8, 3},   {"snav", 32, 3},  {"snav", 48, 3},   {"snav", 16, Grid::NoPicture},
                          {"sarw", 0, 8},   {"srnw", 0, 10},  {"usrw", 4096, 13}, {"wywy", 4096, 12},
                          {"xxxx", 0, Grid::NoPicture}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.kind));
        TPlnPoint p;
        p.TypeTag = c.tag;
        p.Kind = c.kind;
        EXPECT_EQ(planPicture(p), c.picture);
    }
}

}  // namespace
}  // namespace zephal
