/*
 * Tests three steps around a Persistent World start: reading the position from the lines of an
 * autosave, finding the airport near that position, and setting the startup option in FLY.INI. It
 * also covers turning a typed heading into radians. Positions are in arc seconds throughout, as in
 * the navigation tables, so what the reader yields can go straight into the airport search.
 */
#include "plan/fly_options.h"
#include "plan/persistent_world.h"

#include "data/file_read.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zephal {
namespace {

constexpr double Pi = 3.14159265358979323846;

TEST(AutosavePosition, Lines) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        PwStatus status;
        double lat, lon;
    };
    // Southern latitudes turn negative, but western longitudes count on from a full circle of
    // 1296000 arc seconds: 1 30' W is 1296000 - 5400 = 1290600.
    const Case cases[] = {
        {"simulator's form", {"<bgno>", "\t\t<geop>", "\t\t49 21' 42.40\"N", "\t\t0 09' 48.45\"E"}, PwStatus::Ok,
         49 * 3600 + 21 * 60 + 42.4, 9 * 60 + 48.45},
        {"south and west", {"<geop>", "12 30' 0\"S", "1 30' 0\"W"}, PwStatus::Ok, -(12 * 3600 + 30 * 60),
         1296000 - 90 * 60},
        {"blanks before the letter", {"<geop>", "\t12 30' 0\"  S ", "1 30' 0.5\" W"}, PwStatus::Ok,
         -(12 * 3600 + 30 * 60), 1296000 - (90 * 60 + 0.5)},
        {"the first block", {"<geop>", "1 0' 0\"N", "2 0' 0\"E", "<geop>", "5 0' 0\"N", "6 0' 0\"E"}, PwStatus::Ok, 3600,
         7200},
        {"decimal degrees and comma", {"x<geop>", "1,5 0' 0\"N", "2.5 0' 0\"E"}, PwStatus::Ok, 5400, 9000},
        {"no blank after the apostrophe", {"\t\t<geop>", "\t\t49 09'36.0000\"N", "\t\t0 09'48.45\"E"}, PwStatus::Ok,
         49 * 3600 + 9 * 60 + 36, 9 * 60 + 48.45},
        {"no <geop>", {"<bgno>", "<iang>"}, PwStatus::NoGeop, 0, 0},
        {"one line after it", {"<geop>", "1 0' 0\"N"}, PwStatus::Unreadable, 0, 0},
        {"no apostrophe", {"<geop>", "1 0 0\"N", "2 0' 0\"E"}, PwStatus::Unreadable, 0, 0},
        {"nothing after the quote", {"<geop>", "1 0' 0\"N", "2 0' 0\"  "}, PwStatus::Unreadable, 0, 0},
        {"not a number", {"<geop>", "1 x' 0\"N", "2 0' 0\"E"}, PwStatus::Unreadable, 0, 0},
        {"empty line", {"<geop>", "", "2 0' 0\"E"}, PwStatus::Unreadable, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PwPosition p{-1, -1};
        EXPECT_EQ(readAutosavePosition(c.lines, p), c.status);
        if (c.status == PwStatus::Ok) {
            EXPECT_NEAR(p.lat, c.lat, 1e-9);
            EXPECT_NEAR(p.lon, c.lon, 1e-9);
        } else {
            // A failed read must leave the caller's latitude alone. The case with one line after
            // <geop> has a good latitude, so the reader may not store it before the longitude is
            // read too.
            EXPECT_EQ(p.lat, -1);
        }
    }
}

TEST(AutosavePosition, TheFirstAirportStrictlyWithin50ArcSeconds) {
    NavTables nav;
    fillTable(nav.Airports, std::vector<AirportFields>{{.ident = "FAR", .lat = 1000, .lon = 5000},
                                                       {.ident = "EDGE", .lat = 1050, .lon = 2000},
                                                       {.ident = "ONE", .lat = 1049.9, .lon = 2049.9},
                                                       {.ident = "TWO", .lat = 1000, .lon = 2000}});
    // EDGE is exactly 50 off in latitude and so is out. ONE is 49.9 off on both axes, about 70.6
    // in a straight line, and still counts, so each axis is held to the limit separately. ONE also
    // wins over the exact match TWO because it comes first.
    EXPECT_EQ(airportNear(nav, 1000, 2000), 2u);
    EXPECT_EQ(airportNear(nav, 1000, 5050), std::nullopt);
}

TEST(FlyIni, StartupOptionKeepsTheOtherLines) {
    ScratchDir dir("flyini");
    // The section and key are in lower case here. Both must still be found, and the key comes back
    // in its standard spelling.
    writeTextLines(dir.file("System/FLY.INI"), {"; Fly! settings", "[Graphics]", "Width=1024", "[ui]",
                                                  "Language=FR", "startupoptions=1", "[Sound]", "Volume=3"});
    std::string error;
    ASSERT_TRUE(writeStartupOption(dir.path(), 4, &error)) << error;
    EXPECT_EQ(readWholeFile(dir.file("System/FLY.INI")),
              "; Fly! settings\r\n[Graphics]\r\nWidth=1024\r\n[ui]\r\nLanguage=FR\r\nStartupOptions=4\r\n[Sound]\r\n"
              "Volume=3\r\n");
    // No SYSTEM folder: nothing written, and it says so.
    ScratchDir empty("noini");
    EXPECT_FALSE(writeStartupOption(empty.file("missing"), 2, &error));
    EXPECT_FALSE(error.empty());
}

TEST(StartHeading, DegreesToRadians) {
    struct Case {
        const char* text;
        double radians;
    };
    // Results lie above -Pi and up to Pi: 270 degrees is 3/2 Pi, less 2 Pi gives -Pi / 2, while
    // 180 stays at Pi. Empty text and text without a number give 0.
    const Case cases[] = {{"0", 0},        {"", 0},          {"abc", 0},          {"180", Pi},
                          {"270", -Pi / 2}, {"-90", -Pi / 2}, {"181", 181.0 / 180 * Pi - 2 * Pi}, {"90,5", 90.5 / 180 * Pi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(headingFromText(c.text, ','), c.radians, 1e-12);
    }
    EXPECT_NEAR(headingFromText("181", '.'), -3.124, 1e-3);
}

}  // namespace
}  // namespace zephal
