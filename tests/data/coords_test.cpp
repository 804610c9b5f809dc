/*
 * Angles in arc seconds are turned into coordinate text and back, and distance and course between
 * two points are computed from them. One degree is 3600 and a full circle 1296000. A southern
 * latitude is negative, while a western longitude is read as the circle minus its value, so both a
 * negative longitude and one above 648000 print as west. The printed form and the form that is
 * read differ, and the round trip test has to rewrite one into the other.
 */
#include "data/coords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <stdexcept>

namespace zephal {
namespace {

const std::string Q = "\"";  // the seconds mark

TEST(CoordText, LatitudeAndLongitudeForms) {
    struct Case {
        bool lat;
        // True puts the hemisphere letter in front, false puts it at the end.
        bool prefix;
        double arcsec;
        std::string text;
    };
    // Latitude degrees have two digits and longitude degrees three. The letter alone carries the
    // sign, which matters at -1800, where the degrees are 00. One second past 180 degrees, 648001
    // leaves 1296000 - 648001 = 647999 to the west, or 179 59' 59".
    const Case cases[] = {
        {true, true, 48 * 3600 + 51 * 60 + 23.76, "N 48 51' 23.7600" + Q},
        {true, false, 48 * 3600 + 51 * 60 + 23.76, "48 51' 23.7600" + Q + " N"},
        {true, true, -(48 * 3600 + 51 * 60 + 23.76), "S 48 51' 23.7600" + Q},
        {true, true, 324000, "N 90 00' 0.0000" + Q},
        {true, true, 91 * 3600, "S 89 00' 0.0000" + Q},    // 180 subtracted above 90
        {true, true, -1800, "S 00 30' 0.0000" + Q},        // between 0 and -1 degree
        {true, true, 0, "N 00 00' 0.0000" + Q},
        {false, true, 359 * 3600, "W 001 00' 0.0000" + Q},
        {false, false, 359 * 3600, "001 00' 0.0000" + Q + " W"},
        {false, true, 648000, "E 180 00' 0.0000" + Q},
        {false, true, 648001, "W 179 59' 59.0000" + Q},
        {false, true, -1800, "W 000 30' 0.0000" + Q},
        {false, false, 2 * 3600 + 21 * 60 + 7.5, "002 21' 7.5000" + Q + " E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.lat ? Lat_FloatToStr(c.prefix, c.arcsec) : Lon_FloatToSTr(c.prefix, c.arcsec), c.text);
    }
}

// Seconds that round up to 60 carry into the minutes, and those into the degrees.
TEST(CoordText, SecondsRoundingToSixtyCarry) {
    EXPECT_EQ(Lat_FloatToStr(true, 48 * 3600 + 50 * 60 + 59.99999), "N 48 51' 0.0000" + Q);
    // The carry runs through twice: the seconds become 60, then the minutes become 60, and 48
    // degrees turn into 49.
    EXPECT_EQ(Lat_FloatToStr(true, 48 * 3600 + 59 * 60 + 59.99999), "N 49 00' 0.0000" + Q);
    EXPECT_EQ(Lat_FloatToStr(true, -(48 * 3600 + 59 * 60 + 59.99999)), "S 49 00' 0.0000" + Q);
    // The hemisphere stays E, since a carry to exactly 180 degrees doesn't pass it.
    EXPECT_EQ(Lon_FloatToSTr(false, 179 * 3600 + 59 * 60 + 59.99999), "180 00' 0.0000" + Q + " E");
    // At four decimals 59.99994 rounds down to 59.9999, so nothing may carry here.
    EXPECT_EQ(Lat_FloatToStr(true, 48 * 3600 + 50 * 60 + 59.99994), "N 48 50' 59.9999" + Q);
    // Whole minutes that binary fractions of a degree put just below the minute: 1 01' would
    // otherwise print as 1 00' 60.0000.
    EXPECT_EQ(Lat_FloatToStr(true, 1 * 3600 + 1 * 60), "N 01 01' 0.0000" + Q);
    EXPECT_EQ(Lat_FloatToStr(true, 1 * 3600 + 4 * 60), "N 01 04' 0.0000" + Q);
    EXPECT_EQ(Lon_FloatToSTr(true, 1 * 3600 + 8 * 60), "E 001 08' 0.0000" + Q);
    EXPECT_EQ(Lat_FloatToStr(true, 48 * 3600 + 51 * 60), "N 48 51' 0.0000" + Q);
}

// Every double gives coordinate text of the usual shape, a damaged record's 1E300 included.
TEST(CoordText, DefinedForEveryDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    // Degrees may have more digits than usual, but the minutes must stay below 60. The seconds
    // have no leading zero.
    const std::regex lat("[NS] [0-9]{2,} [0-5][0-9]' [0-9]{1,2}\\.[0-9]{4}\"");
    const std::regex lon("[EW] [0-9]{3,} [0-5][0-9]' [0-9]{1,2}\\.[0-9]{4}\"");
    // 4e22 arc seconds are about 1.1e19 degrees, more than a signed 64-bit integer holds, so
    // converting the degrees to one without a range check would be undefined.
    for (double v : {std::nan(""), inf, -inf, 1e300, -1e300, std::numeric_limits<double>::max(), 4e22, -4e22,
                     std::numeric_limits<double>::denorm_min()}) {
        SCOPED_TRACE(v);
        const std::string a = Lat_FloatToStr(true, v), b = Lon_FloatToSTr(true, v);
        EXPECT_TRUE(std::regex_match(a, lat)) << a;
        EXPECT_TRUE(std::regex_match(b, lon)) << b;
    }
    EXPECT_EQ(Lat_FloatToStr(true, std::nan("")), "N 00 00' 0.0000" + Q);
}

TEST(CoordText, ReadsBothSeparatorsAndHemispheres) {
    struct Case {
        bool lat;
        std::string text;
        double arcsec;
    };
    // The west case is 8467.5 seconds, read as 1296000 - 8467.5 = 1287532.5. A small "s" and an
    // "X" leave the value as it is, just as N and E do. The degrees may have a fraction: 48.5
    // gives 174600.
    const Case cases[] = {
        {true, "48 51 23.76 N", 48 * 3600 + 51 * 60 + 23.76},
        {true, "48 51 23,76 N", 48 * 3600 + 51 * 60 + 23.76},
        {true, "48 51 23.76 S", -(48 * 3600 + 51 * 60 + 23.76)},
        {true, "  48 51 23.76 N\t\r\n", 48 * 3600 + 51 * 60 + 23.76},
        {true, "48 51 23.76 s", 48 * 3600 + 51 * 60 + 23.76},  // letters are case-sensitive
        {true, "48.5 0 0 N", 48.5 * 3600},
        {false, "002 21 07.5 W", 1296000 - (2 * 3600 + 21 * 60 + 7.5)},
        {false, "002 21 07.5 E", 2 * 3600 + 21 * 60 + 7.5},
        {false, "002 21 07.5 X", 2 * 3600 + 21 * 60 + 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(c.lat ? Lat_StrToFloat(c.text) : Lon_StrToFloat(c.text), c.arcsec);
    }
}

TEST(CoordText, BadShapesThrow) {
    // Refused are a missing letter or field, a doubled blank, a letter in front, degrees that are
    // no number, and seconds with two separators, alike or mixed. Both readers must throw for the
    // same texts.
    for (const char* text : {"48 51 23.76", "48  51 23.76 N", "N 48 51 23.76", "abc 51 23.76 N", "", "48 51",
                             "48 51 23.76.1 N", "48 51 1,5.3 N"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Lat_StrToFloat(text), std::invalid_argument);
        EXPECT_THROW(Lon_StrToFloat(text), std::invalid_argument);
    }
}

TEST(CoordText, TextRoundTrip) {
    // The values lie within 90 degrees on either side of the equator, where printing doesn't fold
    // a latitude over.
    for (double v : {0.0, 123456.789, -200000.25, 323999.5}) {
        std::string t = Lat_FloatToStr(true, v);
        // The read form has no apostrophe or seconds mark, and the letter last.
        std::string plain = t.substr(2);
        plain.erase(plain.find('\''), 1);
        plain.erase(plain.find('"'), 1);
        plain += " " + t.substr(0, 1);
        SCOPED_TRACE(plain);
        // Four printed decimals can be off by up to 0.00005, so the tolerance is twice that.
        EXPECT_NEAR(Lat_StrToFloat(plain), v, 1e-4);
    }
}

TEST(LocalDecSep, ReplacesOnlyTheFirstForeignSeparator) {
    // The second separator stays, so a malformed number isn't quietly turned into a valid one.
    EXPECT_EQ(LocalDecSep("1.5.3", ','), "1,5.3");
    EXPECT_EQ(LocalDecSep("1.5.3", '.'), "1.5.3");
    EXPECT_EQ(LocalDecSep("1,5", '.'), "1.5");
    EXPECT_EQ(LocalDecSep("1,5,3", '.'), "1.5,3");
    EXPECT_EQ(LocalDecSep("", ','), "");
}

TEST(FloatToStr, GeneralText) {
    EXPECT_EQ(Float_To_Str(12.5), "12.5");
    EXPECT_EQ(Float_To_Str(0), "0");
    EXPECT_EQ(Float_To_Str(-648000.5), "-648000.5");
    // The exponent has no plus sign, unlike the "1e+20" that printf would write.
    EXPECT_EQ(Float_To_Str(1e20), "1E20");
}

TEST(GcDist, DistanceAndCourse) {
    struct Case {
        double lat1, lon1, lat2, lon2;
        double dist;
        int course;
    };
    // Positions are in arc seconds and distances in nautical miles, so one degree along the
    // equator or a meridian is 60. One degree both ways is about 60 * 1.4142 = 84.85. A negative
    // course has 360 added after truncation: -44 becomes 316.
    const Case cases[] = {
        {0, 0, 0, 3600, 60, 90},
        {0, 3600, 0, 0, 60, 270},
        {0, 0, 3600, 0, 60, 0},
        {3600, 0, 0, 0, 60, 180},
        {0, 0, 0, 180 * 3600, 180 * 60, 90},         // antipodes along the equator
        {0, 0, 3600, -3600, 84.85, 316},             // -44.99 truncates to -44
        {0, 0, -3600, 3600, 84.85, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2);
        GcResult r = gcDist(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_NEAR(r.dist, c.dist, 0.01);
        EXPECT_EQ(r.lastCourse, c.course);
    }
}

TEST(GcDist, SamePointIsZeroAndNoNaN) {
    // Rounding can put the cosine just above 1; it is clamped before the arc cosine.
    for (double lat : {0.0, 48.0 * 3600 + 0.123, -33.0 * 3600, 89.9 * 3600}) {
        GcResult r = gcDist(lat, 7200.5, lat, 7200.5);
        // The comparison is exact, and a NaN would fail it because it equals nothing. No course is
        // defined between equal points, so it just has to lie in the range 0 to 359.
        EXPECT_EQ(r.dist, 0) << lat;
        EXPECT_GE(r.lastCourse, 0);
        EXPECT_LT(r.lastCourse, 360);
    }
}

TEST(GcDist, NegativeCourseFractionsTruncateTowardZero) {
    // From the equator to 1 degree north: 25" west is a course of about -0.4 degrees, 94" west
    // about -1.5 degrees.
    EXPECT_EQ(gcDist(0, 0, 3600, -25).lastCourse, 0);
    // -1.5 is cut to -1 and becomes 359; rounding down would give -2 and then 358. In the same way
    // -0.4 above becomes 0.
    EXPECT_EQ(gcDist(0, 0, 3600, -94).lastCourse, 359);
    EXPECT_EQ(gcDist(0, 0, 3600, 94).lastCourse, 1);
}

}  // namespace
}  // namespace zephal
