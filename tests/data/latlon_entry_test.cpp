/*
 * Tests the conversion between positions in arc-seconds and the eight text fields of a latitude
 * and longitude entry. latLonFill splits numbers into fields, latLonCheck judges one field as
 * typed, and latLonResult joins the fields again or returns a message number. Longitude runs
 * eastward from 0 to 1296000, so west values count down from 360 degrees.
 */
#include "data/latlon_entry.h"
#include "data/messages.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

// Arc-seconds in one degree.
constexpr double D = 3600;

TEST(LatLonFill, HemispheresDegreesMinutesSeconds) {
    struct Case {
        const char* name;
        double lat, lon;
        LatLonFields f;
    };
    // West is stored as 360 degrees minus the angle, and exactly 648000 still counts as east. In
    // the last case 59.99999 rounds to 60.0000 at four decimals, so the fill must show 51 minutes
    // and 0 seconds, never 60 seconds.
    const Case cases[] = {
        {"north east", 48 * D + 51 * 60 + 23.76, 2 * D + 21 * 60 + 7.5,
         {"N", "48", "51", "23,7600", "E", "2", "21", "7,5000"}},
        {"south west", -(33 * D + 56 * 60 + 0.5), 1296000 - (2 * D + 21 * 60 + 7.5),
         {"S", "33", "56", "0,5000", "W", "2", "21", "7,5000"}},
        {"180 degrees is east", 0, 648000, {"N", "0", "0", "0,0000", "E", "180", "0", "0,0000"}},
        {"seconds that round to 60 carry", 48 * D + 50 * 60 + 59.99999, 0,
         {"N", "48", "51", "0,0000", "E", "0", "0", "0,0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(latLonFill(c.lat, c.lon, ','), c.f);
    }
}

TEST(LatLonCheck, RangesWithoutSigns) {
    struct Case {
        LatLonEdit which;
        const char* text;
        int message;
    };
    // Message 0 means accepted. An empty field passes, but a lone minus does not. Seconds take a
    // point as well as the given comma, while "1e1" is refused although it could be read as 10.
    const Case cases[] = {
        {LatLonEdit::DegLat, "90", 0},        {LatLonEdit::DegLat, "91", msg::RangeDegLat},
        {LatLonEdit::DegLat, "-1", msg::RangeDegLat}, {LatLonEdit::DegLat, "-", msg::RangeDegLat},
        {LatLonEdit::DegLat, "", 0},          {LatLonEdit::DegLat, "4a", msg::RangeDegLat},
        {LatLonEdit::DegLon, "180", 0},       {LatLonEdit::DegLon, "181", msg::RangeDegLon},
        {LatLonEdit::MinLat, "59", 0},        {LatLonEdit::MinLat, "60", msg::RangeMin},
        {LatLonEdit::MinLon, "-5", msg::RangeMin},
        {LatLonEdit::SecLat, "59.9999", 0},   {LatLonEdit::SecLat, "59,5", 0},
        {LatLonEdit::SecLon, "60", msg::RangeSec}, {LatLonEdit::SecLon, "-0.5", msg::RangeSec},
        {LatLonEdit::SecLon, "1e1", msg::RangeSec},
    };
    for (const Case& c : cases) EXPECT_EQ(latLonCheck(c.which, c.text, ','), c.message) << c.text;
}

TEST(LatLonResult, BackToArcSeconds) {
    // What the fill shows comes back, within the four decimals of the seconds.
    const double lat = 48 * D + 51 * 60 + 23.76, lon = 1296000 - (2 * D + 21 * 60 + 7.5);
    const LatLonOk back = latLonResult(latLonFill(lat, lon, '.'), '.');
    ASSERT_TRUE(back.result);
    EXPECT_NEAR(back.result->lat, lat, 1e-4);
    EXPECT_NEAR(back.result->lon, lon, 1e-4);

    // Empty seconds count as zero.
    LatLonFields f{"S", "10", "30", "", "W", "0", "0", ""};
    LatLonOk r = latLonResult(f, '.');
    ASSERT_TRUE(r.result);
    EXPECT_EQ(r.result->lat, -(10 * D + 30 * 60));
    EXPECT_EQ(r.result->lon, 0) << "0 degrees west is longitude 0";
    f.degLon = "1";
    // One degree west is 1296000 - 3600 = 1292400.
    EXPECT_EQ(latLonResult(f, '.').result->lon, 1296000 - D);

    // Beyond 90 or 180 degrees in all, and a value out of its range, give the range message.
    EXPECT_EQ(latLonResult({"N", "90", "1", "0", "E", "0", "0", "0"}, '.').message, msg::RangeDegLat);
    EXPECT_EQ(latLonResult({"N", "0", "0", "0", "E", "180", "0", "0.5"}, '.').message, msg::RangeDegLon);
    EXPECT_EQ(latLonResult({"N", "0", "60", "0", "E", "0", "0", "0"}, '.').message, msg::RangeMin);
    EXPECT_FALSE(latLonResult({"N", "-5", "0", "0", "E", "0", "0", "0"}, '.').result);
}

}  // namespace
}  // namespace zephal
