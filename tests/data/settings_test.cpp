/*
 * Checks how settings travel between INI text and ZelSettings, in memory and without a file on
 * disk. readSettings takes a parsed IniFile and a decimal separator and supplies defaults for what
 * is absent or unusable; writeSettings stores the values back under fixed names. The folders and
 * the language index have writers of their own. Section and key names are matched without regard
 * to capitals. Writing and reading must use the same separator, or fractional extents fall back to
 * their defaults.
 */
#include "data/settings.h"

#include "data/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zephal {
namespace {

IniFile iniOf(const std::string& text) {
    IniFile ini;
    ini.parse(text);
    return ini;
}

// Key names of the saved file's lines, "[Section]" for headers, in file order.
std::vector<std::string> keyOrder(const IniFile& ini) {
    std::vector<std::string> out;
    std::string b = ini.bytes();
    std::size_t pos = 0;
    // Counts on non-empty lines that each end in CRLF: front() needs a character, and eol + 2
    // reaches the next line only if a break was found.
    while (pos < b.size()) {
        std::size_t eol = b.find("\r\n", pos);
        std::string line = b.substr(pos, eol - pos);
        out.push_back(line.front() == '[' ? line : line.substr(0, line.find('=')));
        pos = eol + 2;
    }
    return out;
}

TEST(Settings, DefaultsFromEmptyFile) {
    ZelSettings s = readSettings(IniFile{}, '.');
    EXPECT_TRUE(s.sw.ShowGrid);
    EXPECT_TRUE(s.sw.ShowMaps);
    EXPECT_FALSE(s.sw.ShowPlan);
    EXPECT_TRUE(s.sw.LargeSymbols);
    EXPECT_FALSE(s.sw.ShowMetar);
    // Stored extents run up to 648000 = 180 * 3600, so they count seconds of arc, whereas these
    // defaults are small numbers around the same centre.
    EXPECT_EQ(s.ViewLeft, -180.0);
    EXPECT_EQ(s.ViewRight, 180.0);
    EXPECT_EQ(s.ViewTop, 90.0);
    EXPECT_EQ(s.ViewBottom, -90.0);
    EXPECT_EQ(s.ZoomLevel, 1);
    EXPECT_EQ(s.Magnification, 1);
    EXPECT_EQ(s.MapFileName, "world5000s.Map");
    EXPECT_FALSE(s.OptAirways);
    EXPECT_FALSE(s.ShowPanelSup);
    EXPECT_TRUE(s.ShowCaptions);
    EXPECT_EQ(s.LastAircraft, "");
    EXPECT_EQ(s.FlyDir, "");
    EXPECT_EQ(s.LangIndex, 0);
    EXPECT_EQ(s.colours, defaultColours());
    EXPECT_EQ(s.colours[Pen_Back], 16777215u);
    EXPECT_EQ(s.colours[Pen_Vor], 16711680u);
    EXPECT_EQ(s.colours[Pen_Ndb], 32768u);
    EXPECT_EQ(s.colours[Pen_Ils], 255u);
    EXPECT_EQ(s.colours[Pen_PopTitle], 16711680u);
    EXPECT_EQ(s.colours[Pen_PLN], 0u);
}

TEST(Settings, StoredValuesEdgeCases) {
    struct Case {
        const char* view;
        char decSep;
        int zoom;
        double left;
        bool grid;
    };
    // Integers may be decimal, or hex with 0x or $: $12 is 16 + 2 = 18. Text that is not a number
    // gives the default, while a number out of range moves to the nearer limit, so 25 gives 18 and
    // -3 gives 1. A switch reads 0 as off and 2 as on.
    const Case cases[] = {
        {"ShowGrid=0", '.', 1, -180.0, false},         // the written name, read as showGrid
        {"mag=0x10", '.', 16, -180.0, true},
        {"mag=$12", '.', 18, -180.0, true},
        {"mag=abc", '.', 1, -180.0, true},
        {"mag=0", '.', 1, -180.0, true},               // brought inside 1..18
        {"mag=25", '.', 18, -180.0, true},
        {"mag=-3", '.', 1, -180.0, true},
        {"left=-648000,5", '.', 1, -180.0, true},      // other locale's separator: default
        {"left=-648000,5", ',', 1, -648000.5, true},
        {"left=-648000.5", '.', 1, -648000.5, true},
        {"showgrid=abc", '.', 1, -180.0, true},
        {"SHOWGRID=2", '.', 1, -180.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // The other edges are absent here. For -648000,5 read with a comma, the right edge is the
        // default 180, which puts the centre at -323910.25, inside the world, so the value is
        // kept.
        ZelSettings s = readSettings(iniOf(std::string("[view]\r\n") + c.view + "\r\n"), c.decSep);
        EXPECT_EQ(s.ZoomLevel, c.zoom);
        EXPECT_EQ(s.ViewLeft, c.left);
        EXPECT_EQ(s.sw.ShowGrid, c.grid);
    }
}

// Only extents around a centre inside the world are taken; any other set falls back to the four
// defaults together (a centre of latitude 0, longitude 0).
TEST(Settings, ExtentsOutsideTheWorldFallBackToTheDefaults) {
    struct Case {
        const char* view;
        bool kept;
    };
    // The limits apply to the centre, not to the edges. 330000 and 320000 average 325000, beyond
    // the pole at 90 * 3600 = 324000; 700000 and 710000 average 705000, beyond 648000. The wide
    // map reaches outside the world on both sides, yet its centre is 0 and it stays. Equal edges
    // are accepted, reversed ones are not.
    const Case cases[] = {
        {"left=1e30", false},
        {"left=-1000\r\nright=1000\r\ntop=1E300\r\nbottom=1E300", false},
        {"left=2000\r\nright=1000\r\ntop=10\r\nbottom=0", false},        // edges the wrong way round
        {"left=-1000\r\nright=1000\r\ntop=330000\r\nbottom=320000", false},  // centre beyond the pole
        {"left=700000\r\nright=710000\r\ntop=10\r\nbottom=0", false},    // centre beyond 180 degrees
        {"left=-1000\r\nright=1000\r\ntop=173000\r\nbottom=172000", true},
        {"left=-1296000\r\nright=1296000\r\ntop=648000\r\nbottom=-648000", true},  // a wide level-1 map
        {"left=7200\r\nright=7200\r\ntop=169200\r\nbottom=169200", true},  // a centre alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const IniFile ini = iniOf(std::string("[View]\r\n") + c.view + "\r\n");
        const ZelSettings s = readSettings(ini, '.');
        if (c.kept) {
            EXPECT_EQ(s.ViewLeft, ini.readFloat("View", "left", 0, '.'));
            EXPECT_EQ(s.ViewTop, ini.readFloat("View", "top", 0, '.'));
        } else {
            // One bad edge discards the whole set, even where the other edges were stored with
            // usable values.
            EXPECT_EQ(s.ViewLeft, -180.0);
            EXPECT_EQ(s.ViewRight, 180.0);
            EXPECT_EQ(s.ViewTop, 90.0);
            EXPECT_EQ(s.ViewBottom, -90.0);
        }
    }
}

TEST(Settings, OtherSectionsAndLanguage) {
    ZelSettings s = readSettings(iniOf("[directory]\r\nFlydir=/sim/Fly2\r\nWETTERBOXDIR=/wb\r\n"
                                       "[aircraft]\r\nLast=Kodiak\r\n[LANGUAGE]\r\nlangue=2\r\n"
                                       "[color]\r\nscfload=$FF\r\nscfcoverage=32768\r\n"),
                                 '.');
    EXPECT_EQ(s.FlyDir, "/sim/Fly2");
    EXPECT_EQ(s.WetterboxDir, "/wb");
    EXPECT_EQ(s.LastAircraft, "Kodiak");
    EXPECT_EQ(s.LangIndex, 2);
    EXPECT_EQ(s.colours[Pen_ScfLoad], 255u);
    EXPECT_EQ(s.colours[Pen_ScfCoverage], 32768u);
    for (const char* lang : {"3", "-1"}) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(readSettings(iniOf(std::string("[Language]\r\nlangue=") + lang + "\r\n"), '.').LangIndex,
                  std::stoi(lang));  // kept as stored: the language step loads nothing for it
    }
}

TEST(Settings, ToolsSectionWithItsDefaults) {
    const ZelSettings d = readSettings(iniOf(""), '.');
    EXPECT_EQ(d.MetarHost, "tgftp.nws.noaa.gov");
    EXPECT_EQ(d.MetarPort, 21);
    EXPECT_EQ(d.ChartHost, "www.sia.aviation-civile.gouv.fr");
    EXPECT_EQ(d.NetTimeout, 30);
    EXPECT_EQ(d.TextEditor, "xdg-open");
    // A stored timeout of 0 is a valid number below the limit, so it is raised to 1 and not
    // replaced by the default 30.
    const ZelSettings s = readSettings(
        iniOf("[tools]\r\nmetarhost=127.0.0.1\r\nMetarPort=2121\r\nChartHost=charts.example\r\nNetTimeout=0\r\n"
              "TextEditor=/usr/bin/mousepad\r\n"),
        '.');
    EXPECT_EQ(s.MetarHost, "127.0.0.1");
    EXPECT_EQ(s.MetarPort, 2121);
    EXPECT_EQ(s.ChartHost, "charts.example");
    EXPECT_EQ(s.NetTimeout, 1);  // at least a second
    EXPECT_EQ(s.TextEditor, "/usr/bin/mousepad");
}

TEST(Settings, WriteOrderAndNamesOnAFreshFile) {
    IniFile ini;
    // The values are all defaults, so the list below shows what a first save writes. It has no
    // tools, directory or language section, because writeSettings does not create them.
    writeSettings(ini, readSettings(IniFile{}, '.'), '.');
    // The comparison includes capitals, so a renamed or moved key fails here even where reading
    // would still accept it.
    const std::vector<std::string> expected = {
        "[View]", "ShowGrid", "ShowMaps", "Planning", "vor", "Ils", "ndb", "Airport", "Taxiway", "Marker",
        "obstruct", "namewpt", "WaypointT", "WaypointE", "WaypointV", "hiway", "loway", "idway", "id", "name",
        "freq", "showAirportZones", "LargeSymbols", "left", "right", "top", "bottom", "mag", "mag2", "airway",
        "bdry", "metar", "Map", "carte", "btncaption",
        "[Aircraft]", "last",
        "[Color]", "Back", "MemoBack", "Vor", "Ndb", "Ils", "Airport", "AirwayH", "AirwayL", "WptE", "WptT",
        "WptV", "Ctr", "Map", "Grid", "Sidstar", "Text", "PopText", "PopTitle", "ScfCoverage", "ScfLoad", "PLN",
    };
    EXPECT_EQ(keyOrder(ini), expected);
    EXPECT_EQ(ini.value("View", "left"), "-180");
    EXPECT_EQ(ini.value("View", "ShowGrid"), "1");
    EXPECT_EQ(ini.value("Color", "Back"), "16777215");
}

TEST(Settings, RoundTripKeepsEveryValue) {
    ZelSettings s = readSettings(IniFile{}, ',');
    // ShowGrid and LargeSymbols default to on and ShowMetar to off. With the opposite values, a
    // key that is not written or not read back returns its default and fails the test.
    s.sw.ShowGrid = false;
    s.sw.ShowVor = true;
    s.sw.ShowObstruct = true;
    s.sw.ShowIdway = true;
    s.sw.ShowAirportZones = true;
    s.sw.LargeSymbols = false;
    s.sw.ShowMetar = true;
    // The edges have to pass the centre check when they are reread, or all four would come back as
    // defaults. Here the centre is about -317827 by 161999.875, well inside.
    s.ViewLeft = -648000.5;
    // This value has fourteen significant digits, more than the six a C++ stream prints by
    // default.
    s.ViewRight = 12345.678901234;
    s.ViewTop = 324000;
    s.ViewBottom = -0.25;
    s.ZoomLevel = 7;
    // Magnification is separate from ZoomLevel, and 64 shows that the limit of 18 does not apply
    // to it.
    s.Magnification = 64;
    s.MapFileName = "europe.Map";
    s.OptAirways = true;
    s.ShowPanelSup = true;
    s.ShowCaptions = false;
    s.LastAircraft = "Hélico";
    s.colours[Pen_PopTitle] = 0x00123456;
    s.colours[Pen_ScfLoad] = 1;
    s.colours[Pen_ScfCoverage] = 2;

    IniFile ini;
    writeSettings(ini, s, ',');
    // A second IniFile built from the bytes makes the values pass through the text form, not just
    // the in-memory store.
    IniFile reread;
    reread.parse(ini.bytes());
    ZelSettings r = readSettings(reread, ',');
    EXPECT_FALSE(r.sw.ShowGrid);
    EXPECT_TRUE(r.sw.ShowVor);
    EXPECT_TRUE(r.sw.ShowObstruct);
    EXPECT_TRUE(r.sw.ShowIdway);
    EXPECT_TRUE(r.sw.ShowAirportZones);
    EXPECT_FALSE(r.sw.LargeSymbols);
    EXPECT_TRUE(r.sw.ShowMetar);
    EXPECT_EQ(r.ViewLeft, -648000.5);
    EXPECT_EQ(r.ViewRight, 12345.678901234);
    EXPECT_EQ(r.ViewTop, 324000);
    EXPECT_EQ(r.ViewBottom, -0.25);
    EXPECT_EQ(r.ZoomLevel, 7);
    EXPECT_EQ(r.Magnification, 64);
    EXPECT_EQ(r.MapFileName, "europe.Map");
    EXPECT_TRUE(r.OptAirways);
    EXPECT_TRUE(r.ShowPanelSup);
    EXPECT_FALSE(r.ShowCaptions);
    EXPECT_EQ(r.LastAircraft, "Hélico");
    EXPECT_EQ(r.colours, s.colours);
    EXPECT_EQ(ini.value("View", "left"), "-648000,5");
}

TEST(Settings, RewriteReplacesOldCapitalsInPlace) {
    IniFile ini = iniOf("[View]\r\nshowGrid=1\r\nplanning=1\r\n[Directory]\r\nFlyDir=/old\r\n[Language]\r\nlangue=0\r\n");
    ZelSettings s = readSettings(ini, '.');
    s.sw.ShowGrid = false;
    writeSettings(ini, s, '.');
    writeFlyDir(ini, "/new");
    writeWetterboxDir(ini, "");
    writeLangIndex(ini, 1);
    std::vector<std::string> keys = keyOrder(ini);
    ASSERT_GE(keys.size(), 3u);
    // Index 0 is the [View] header, so 1 and 2 are the two original lines; keys that were not
    // there before have to come after them.
    EXPECT_EQ(keys[1], "ShowGrid");
    EXPECT_EQ(keys[2], "Planning");
    EXPECT_EQ(ini.value("View", "showgrid"), "0");
    EXPECT_EQ(ini.value("directory", "FlyDir"), "/new");
    EXPECT_EQ(ini.value("directory", "wetterboxdir"), "");
    EXPECT_EQ(ini.value("language", "langue"), "1");
    // The existing sections are reused, whatever their capitals.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "[Directory]"), 1);
    // A lower-case header would mean that the writer had added a second section beside the
    // existing one.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "[directory]"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Flydir"), 1);
    EXPECT_EQ(readSettings(ini, '.').LangIndex, 1);
}

TEST(Settings, LanguageKeyOnAFreshFile) {
    IniFile ini;
    writeLangIndex(ini, 1);
    // The section is created on demand under a lower-case name, with no blank line ahead of it.
    EXPECT_EQ(ini.bytes(), "[language]\r\nlangue=1\r\n");
}

}  // namespace
}  // namespace zephal
