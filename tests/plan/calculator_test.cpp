#include "plan/calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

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

// The exact answers on the sphere, worked out apart from the calculator: the initial course and
// the distance from a to b, both in degrees.
double courseDeg(Deg a, Deg b) {
    const double la = a.lat * kDeg, lb = b.lat * kDeg, dl = (b.lon - a.lon) * kDeg;
    const double c = std::atan2(std::sin(dl) * std::cos(lb),
                                std::cos(la) * std::sin(lb) - std::sin(la) * std::cos(lb) * std::cos(dl));
    return std::fmod(c / kDeg + 360.0, 360.0);
}
double arcDeg(Deg a, Deg b) {
    const double la = a.lat * kDeg, lb = b.lat * kDeg, dl = (b.lon - a.lon) * kDeg;
    const double y = std::hypot(std::cos(lb) * std::sin(dl),
                                std::cos(la) * std::sin(lb) - std::sin(la) * std::cos(lb) * std::cos(dl));
    const double x = std::sin(la) * std::sin(lb) + std::cos(la) * std::cos(lb) * std::cos(dl);
    return std::atan2(y, x) / kDeg;
}
// Difference of two courses in degrees, -180 .. 180.
double courseGap(double a, double b) { return std::remainder(a - b, 360.0); }

// The point at `arc` degrees from a on true course crs, along the great circle in 3-D.
Deg travel(Deg a, double crs, double arc) {
    const double la = a.lat * kDeg, lo = a.lon * kDeg, c = crs * kDeg, s = arc * kDeg;
    const double p[3] = {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
    const double north[3] = {-std::sin(la) * std::cos(lo), -std::sin(la) * std::sin(lo), std::cos(la)};
    const double east[3] = {-std::sin(lo), std::cos(lo), 0};
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = p[i] * std::cos(s) + (north[i] * std::cos(c) + east[i] * std::sin(c)) * std::sin(s);
    return {std::asin(std::clamp(q[2], -1.0, 1.0)) / kDeg, std::atan2(q[1], q[0]) / kDeg};
}

// Walks radial 1 from its origin out to a quarter circle and looks for the point where it crosses
// the circle of radial 2 ahead of point 2, within a quarter circle of it. The crossing's distance
// along radial 1 in degrees, or nullopt.
std::optional<double> crossingByWalk(Deg p1, double r1, Deg p2, double r2) {
    // Which side of the circle of radial 2 the point of radial 1 at s degrees lies on: the sine of
    // its cross-track distance.
    auto side = [&](double s) {
        const Deg q = travel(p1, r1, s);
        return std::sin(courseGap(courseDeg(p2, q), r2) * kDeg) * std::sin(arcDeg(p2, q) * kDeg);
    };
    const int steps = 900;
    for (int i = 0; i < steps; ++i) {
        double lo = 90.0 * i / steps, hi = 90.0 * (i + 1) / steps;
        const bool loNegative = side(lo) < 0;
        if (side(lo) == 0 || loNegative == (side(hi) < 0)) continue;
        for (int k = 0; k < 60; ++k) {
            const double mid = (lo + hi) / 2;
            if ((side(mid) < 0) == loNegative)
                lo = mid;
            else
                hi = mid;
        }
        const Deg q = travel(p1, r1, lo);
        // On circle 2 now: ahead of p2 (not behind it) and within a quarter circle of it?
        if (std::fabs(courseGap(courseDeg(p2, q), r2)) < 1 && arcDeg(p2, q) <= 90) return lo;
    }
    return std::nullopt;
}

struct RadialPair {
    const char* what;
    Deg p1;
    double r1;
    Deg p2;
    double r2;
};

// No crossing, and a failed crossing writes nothing.
void expectNoIntersection(const RadialPair& c) {
    RadPos r{1.5, 2.5};
    EXPECT_FALSE(Intersection(r.lat, r.lon, c.p1.lat * kDeg, c.p1.lon * kDeg, c.p2.lat * kDeg, c.p2.lon * kDeg,
                              c.r1 * kDeg, c.r2 * kDeg));
    EXPECT_EQ(r.lat, 1.5);
    EXPECT_EQ(r.lon, 2.5);
}

// A crossing the calculator returned lies on both radials, ahead of both origins within a quarter
// circle.
void expectOnBothRadials(Deg p1, double r1, Deg p2, double r2, Deg got) {
    EXPECT_NEAR(courseGap(courseDeg(p1, got), r1), 0, 1e-7);
    EXPECT_NEAR(courseGap(courseDeg(p2, got), r2), 0, 1e-7);
    EXPECT_GT(arcDeg(p1, got), 0);
    EXPECT_LE(arcDeg(p1, got), 90 + 1e-9);
    EXPECT_GT(arcDeg(p2, got), 0);
    EXPECT_LE(arcDeg(p2, got), 90 + 1e-9);
}

}  // namespace

TEST(Calculator, RadialDistanceIsExactAtAnyChangeOfLongitude) {
    struct Case {
        const char* what;
        Deg origin;
        double course, nm;
    };
    const Case cases[] = {
        {"short leg", {45, 5}, 45, 100},
        {"near the pole, past 90 degrees of longitude", {80, 10}, 60, 600},
        {"over the pole", {89, 0}, 10, 600},
        {"south polar", {-85, 200}, 170, 900},
        {"3,000 NM east", {45, 5}, 80, 3000},
        {"6,000 NM west", {30, 100}, 280, 6000},
        {"more than half the earth", {10, 20}, 120, 12000},
        {"across 180 degrees", {0, 179.5}, 90, 60},
        {"across 0 degrees", {50, 0.2}, 260, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double d = c.nm * 0.0002908882086657216;
        auto pos = toPlanPosition(radialDistance(c.origin.lat * kDeg, c.origin.lon * kDeg, c.course * kDeg, d));
        ASSERT_TRUE(pos);
        const Deg got = degrees(*pos);
        EXPECT_GE(got.lon, 0);
        EXPECT_LT(got.lon, 360);
        EXPECT_NEAR(arcDeg(c.origin, got) * 60, std::fmod(c.nm, 21600) > 10800 ? 21600 - c.nm : c.nm, 1e-6);
        if (c.nm < 10800) {
            EXPECT_NEAR(courseGap(courseDeg(c.origin, got), c.course), 0, 1e-6);
        }
    }
}

// From exactly a pole the course names the meridian, as it does from a point just beside the pole
// on the start's meridian: down lon0 + 180 - C from the north pole, up lon0 + C from the south.
TEST(Calculator, RadialDistanceFromAPoleFollowsTheMeridianTheCourseNames) {
    struct Case {
        double pole;    // 90 or -90
        double lon0;    // the start's longitude
        double course;  // true course
        double lon;     // the meridian reached, 0..360
    };
    const Case cases[] = {
        {90, 10, 180, 10},  {90, 10, 0, 190},   {90, 10, 90, 100},  {90, 10, 270, 280}, {90, 10, 45, 145},
        {90, 350, 180, 350}, {90, 0, 200, 340},  {90, 10, -30, 220},
        {-90, 10, 0, 10},   {-90, 10, 180, 190}, {-90, 10, 90, 100}, {-90, 10, 270, 280}, {-90, 350, 45, 35},
        {-90, 0, 359, 359},
    };
    const double nm = 0.0002908882086657216;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pole << " lon " << c.lon0 << " course " << c.course);
        auto pos = toPlanPosition(radialDistance(c.pole * kDeg, c.lon0 * kDeg, c.course * kDeg, nm));
        ASSERT_TRUE(pos);
        const Deg got = degrees(*pos);
        EXPECT_NEAR(got.lat, c.pole - std::copysign(1.0 / 60, c.pole), 1e-9);
        EXPECT_NEAR(got.lon, c.lon, 1e-9);
        // Just beside the pole on the start's meridian the same course leads the same way.
        auto beside = toPlanPosition(
            radialDistance((c.pole - std::copysign(1e-6, c.pole)) * kDeg, c.lon0 * kDeg, c.course * kDeg, nm));
        ASSERT_TRUE(beside);
        EXPECT_NEAR(courseGap(degrees(*beside).lon, c.lon), 0, 0.01);
    }
    // Past the far pole the point comes up (down) the opposite meridian.
    auto far = toPlanPosition(radialDistance(90 * kDeg, 10 * kDeg, 180 * kDeg, 12000 * nm));
    ASSERT_TRUE(far);
    EXPECT_NEAR(degrees(*far).lat, -90 + (12000 - 10800) / 60.0, 1e-6);
    EXPECT_NEAR(degrees(*far).lon, 190, 1e-9);
}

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

TEST(Calculator, IntersectionsLieOnBothRadials) {
    const RadialPair cases[] = {
        {"converging", {45, 5}, 10, {46, 6}, 250},
        {"converging far out", {0, 0}, 45, {0, 60}, 315},
        {"wide angle at the crossing", {40, 10}, 80, {50, 20}, 170},
        {"near the north pole", {88, 0}, 90, {88, 60}, 180},
        {"near the south pole", {-85, 30}, 120, {-86, 150}, 250},
        {"across 0 degrees", {10, 359}, 45, {12, 2}, 270},
        {"across 180 degrees", {-5, 179}, 90, {-3, 181}, 200},
        {"from both sides of 180 degrees", {20, 178}, 30, {25, 183}, 280},
    };
    for (const RadialPair& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = crossing(c.p1, c.r1, c.p2, c.r2);
        ASSERT_TRUE(got);
        expectOnBothRadials(c.p1, c.r1, c.p2, c.r2, *got);
        ASSERT_TRUE(crossingByWalk(c.p1, c.r1, c.p2, c.r2));
        EXPECT_NEAR(arcDeg(c.p1, *got), *crossingByWalk(c.p1, c.r1, c.p2, c.r2), 1e-6);
    }
}

TEST(Calculator, RadialsThatMeetOnlyFarAheadHaveNoIntersection) {
    const RadialPair cases[] = {
        // Each meets the other ahead of both, but on the far side of the earth.
        {"spreading apart", {45, 5}, 300, {45, 6}, 60},
        {"spreading apart across 0 degrees", {10, 359}, 200, {10, 1}, 160},
        {"more than a quarter circle ahead", {0, 0}, 45, {0, 200}, 315},
        {"near the pole, spreading", {85, 0}, 300, {85, 20}, 60},
    };
    for (const RadialPair& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(crossingByWalk(c.p1, c.r1, c.p2, c.r2));
        expectNoIntersection(c);
    }
}

TEST(Calculator, RandomPairsAgreeWithTheWalkAlongTheFirstRadial) {
    std::mt19937 gen(16);
    std::uniform_real_distribution<double> lat(-80, 80), lon(0, 360), crs(0, 360), off(-20, 20);
    int found = 0, refused = 0;
    for (int i = 0; i < 400; ++i) {
        const Deg p1{lat(gen), lon(gen)};
        const Deg p2{std::clamp(p1.lat + off(gen), -89.0, 89.0), std::fmod(p1.lon + off(gen) + 360, 360)};
        const double r1 = crs(gen), r2 = crs(gen);
        const std::optional<double> walk = crossingByWalk(p1, r1, p2, r2);
        const std::optional<Deg> got = crossing(p1, r1, p2, r2);
        SCOPED_TRACE(i);
        if (walk && *walk > 0.01 && *walk < 89.99) {
            ASSERT_TRUE(got);
            expectOnBothRadials(p1, r1, p2, r2, *got);
            ++found;
        } else if (!walk) {
            // No crossing within reach, unless it lies just past a quarter circle of point 2.
            if (got) {
                EXPECT_NEAR(std::max(arcDeg(p1, *got), arcDeg(p2, *got)), 90, 0.01);
            } else {
                ++refused;
            }
        }
    }
    // Both outcomes are well represented.
    EXPECT_GT(found, 50);
    EXPECT_GT(refused, 50);
}

TEST(Calculator, IntersectionFailures) {
    const RadialPair cases[] = {
        {"radials that meet behind a point", {46, 6}, 90, {45, 5}, 0},
        {"parallel radials along the circle through both points", {45, 5}, 90, {45, 6}, 90},
        {"the same point twice", {45, 5}, 10, {45, 5}, 100},
        {"antipodes", {10, 20}, 30, {-10, 200}, 60},
    };
    for (const RadialPair& c : cases) {
        SCOPED_TRACE(c.what);
        expectNoIntersection(c);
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
