/*
 * Checks the plan calculator from the entered texts to the point placed in the plan. The geometry
 * works in radians, and toPlanPosition turns its result into arc-seconds with the longitude in
 * 0..360 degrees, or into nothing when it is not finite. Failure travels as false or an empty
 * optional, so a test asserts success before it reads a value. The text functions and the
 * insertion into the plan are checked separately.
 */
#include "plan/calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

using namespace zephal;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A plan position in degrees, longitude east 0..360.
struct Deg {
    double lat, lon;
};
Deg degrees(const ArcSecPos& p) { return {p.lat / 3600.0, p.lon / 3600.0}; }

// Joins both ways a crossing can fail, no intersection and no finite position, into one empty
// result. Intersection takes both points first and then both radials, while this helper pairs each
// point with its radial.
std::optional<Deg> crossing(Deg p1, double radial1, Deg p2, double radial2) {
    RadPos r;
    if (!Intersection(r.lat, r.lon, p1.lat * kDeg, p1.lon * kDeg, p2.lat * kDeg, p2.lon * kDeg, radial1 * kDeg,
                      radial2 * kDeg))
        return std::nullopt;
    auto pos = toPlanPosition(r);
    if (!pos) return std::nullopt;
    return degrees(*pos);
}

}  // namespace

TEST(Calculator, RadialDistanceWorkedExample) {
    // The factor is one arc-minute in radians, so 100 of them make 100 / 60 = 1.67 degrees along
    // the great circle.
    const double d = 100 * 0.0002908882086657216;
    auto pos = toPlanPosition(radialDistance(45 * kDeg, 5 * kDeg, 45 * kDeg, d));
    ASSERT_TRUE(pos);
    EXPECT_NEAR(degrees(*pos).lat, 46.1661, 1e-4);
    EXPECT_NEAR(degrees(*pos).lon, 6.7017, 1e-4);
}

TEST(Calculator, IntersectionWorkedExamples) {
    struct Case {
        Deg p1;
        double r1;
        Deg p2;
        double r2;
        Deg expected;
    };
    const Case cases[] = {
        {{45, 5}, 10, {46, 6}, 250, {45.7944, 5.2009}},
        // Crs13 - Crs12 + pi is negative here: the floor-based remainder keeps it in range.
        {{45, 5}, 20, {45.5, 4}, 100, {45.3477, 5.1801}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r1);
        auto got = crossing(c.p1, c.r1, c.p2, c.r2);
        ASSERT_TRUE(got);
        EXPECT_NEAR(got->lat, c.expected.lat, 1e-4);
        EXPECT_NEAR(got->lon, c.expected.lon, 1e-4);
    }
}

// East from 6 degrees never reaches the meridian of 5 degrees ahead of it, so the first pair would
// meet only behind its first point. Equal points have no direction between them, and antipodes are
// joined by infinitely many great circles.
TEST(Calculator, IntersectionFailures) {
    struct Case {
        const char* what;
        Deg p1;
        double r1;
        Deg p2;
        double r2;
    };
    const Case cases[] = {
        {"radials that meet behind a point", {46, 6}, 90, {45, 5}, 0},
        {"parallel radials along the circle through both points", {45, 5}, 90, {45, 6}, 90},
        {"the same point twice", {45, 5}, 10, {45, 5}, 100},
        {"antipodes", {10, 20}, 30, {-10, 200}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start values no calculation here would produce by chance, so an output written before
        // the failure is noticed shows up.
        RadPos r{1.5, 2.5};
        EXPECT_FALSE(Intersection(r.lat, r.lon, c.p1.lat * kDeg, c.p1.lon * kDeg, c.p2.lat * kDeg, c.p2.lon * kDeg,
                                  c.r1 * kDeg, c.r2 * kDeg));
        // A failed crossing writes nothing.
        EXPECT_EQ(r.lat, 1.5);
        EXPECT_EQ(r.lon, 2.5);
    }
}

// Zero is a real coordinate and must not be taken for a missing one. One degree south from 1 N
// ends on the equator at 10 * 3600 = 36000, and one degree west from 1 E ends at longitude 0, not
// at 1296000.
TEST(Calculator, ResultsOnTheEquatorAndTheZeroMeridianArePositions) {
    const double d = 60 * 0.0002908882086657216;  // one degree
    auto south = toPlanPosition(radialDistance(1 * kDeg, 10 * kDeg, 180 * kDeg, d));
    ASSERT_TRUE(south);
    EXPECT_NEAR(south->lat, 0, 1e-6);
    EXPECT_NEAR(south->lon, 36000, 1e-6);
    auto west = toPlanPosition(radialDistance(0, 1 * kDeg, 270 * kDeg, d));
    ASSERT_TRUE(west);
    EXPECT_NEAR(west->lon, 0, 1e-6);
}

TEST(Calculator, LongitudesComeIntoTheDatabaseRange) {
    const double d = 120 * 0.0002908882086657216;  // two degrees
    // West of Greenwich from 1 degree east, and east across it from 359 degrees.
    auto west = toPlanPosition(radialDistance(0, 1 * kDeg, 270 * kDeg, d));
    ASSERT_TRUE(west);
    EXPECT_NEAR(west->lon / 3600, 359, 1e-9);
    auto east = toPlanPosition(radialDistance(0, 359 * kDeg, 90 * kDeg, d));
    ASSERT_TRUE(east);
    EXPECT_NEAR(east->lon / 3600, 1, 1e-9);
    // The crossing's own reduction leaves negative longitudes; the plan gets 0..360.
    auto got = crossing({45, 1}, 260, {46, 0.5}, 200);
    ASSERT_TRUE(got);
    EXPECT_GT(got->lon, 300);
    EXPECT_LT(got->lon, 360);
}

TEST(Calculator, NoFinitePositionIsNoResult) {
    EXPECT_FALSE(toPlanPosition({std::nan(""), 0}));
    EXPECT_FALSE(toPlanPosition({0, INFINITY}));
    // A bearing that is not a number passes through radialDistance into its result, and
    // toPlanPosition is the step that rejects it.
    EXPECT_FALSE(toPlanPosition(radialDistance(45 * kDeg, 5 * kDeg, std::nan(""), 0.01)));
}

// Values are whole degrees reduced by 360 with the sign kept, so 370 gives 10 and -30 stays -30.
// Empty or blank text counts as 0, but text that does not start like a number gives no value. For
// the long number, 1000 mod 360 is 280 and 2800 mod 360 is 280 again, so each further zero leaves
// 280.
TEST(Calculator, RadialTexts) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"45", 45},     {"370", 10},   {"-30", -30},  {"720", 0},         {" 90 ", 90},
        {"12.5", 12},   {"-12.5", 12}, {"", 0},       {"   ", 0},         {"abc", std::nullopt},
        {"-", std::nullopt}, {"N45", std::nullopt}, {".5", 0},
        // Too long for 32 bits: the remainder of the whole number (10^20 mod 360).
        {"100000000000000000000", 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(radialValue(c.text), c.value);
    }
}

// Point and comma are both accepted, whichever separator is passed. Unlike a radial, an empty
// distance is refused, and so is text with a unit after the number or a value beyond the range of
// double.
TEST(Calculator, DistanceTexts) {
    EXPECT_EQ(distanceValue("100", '.'), 100.0);
    EXPECT_EQ(distanceValue("12,5", '.'), 12.5);
    EXPECT_EQ(distanceValue("12.5", ','), 12.5);
    for (const char* bad : {"", "abc", "12 nm", "1e999", "nan"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(distanceValue(bad, '.'));
    }
}

TEST(Calculator, PointAndPlace) {
    TPlnPoint p = calculatorPoint("", {1000, 2000});
    EXPECT_EQ(p.Name, "WPT");
    EXPECT_EQ(p.TypeTag, "usrw");
    EXPECT_EQ(p.Alt, TPlnPoint::NoAlt);
    EXPECT_EQ(p.Speed, -1);
    EXPECT_EQ(p.Kind, 4096);
    EXPECT_TRUE(p.DbKey.empty() && p.Ident.empty());
    // Longer names are cut to 64 characters.
    EXPECT_EQ(calculatorPoint(std::string(80, 'N'), {}).Name.size(), 64u);

    PlanList plan;
    // The new point goes to the index equal to the selected row, limited to the plan's size,
    // because row 1 shows plan[0]. The plan grows from A to A B, then A B C, and row 0 puts D in
    // front.
    EXPECT_EQ(insertBelowRow(plan, 1, calculatorPoint("A", {})), 0u);  // empty plan: the only point
    insertBelowRow(plan, 1, calculatorPoint("B", {}));                 // row 1 selected: second point
    insertBelowRow(plan, 99, calculatorPoint("C", {}));                // beyond the plan: last
    insertBelowRow(plan, 0, calculatorPoint("D", {}));                 // the caption row: first
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].Name, "D");
    EXPECT_EQ(plan[1].Name, "A");
    EXPECT_EQ(plan[2].Name, "B");
    EXPECT_EQ(plan[3].Name, "C");
}
