#include "tools/scenery.h"

#include "data/coords.h"
#include "data/language.h"
#include "data/messages.h"
#include "data/pod.h"
#include "data/user_error.h"
#include "map/view.h"
#include "support/pod_writer.h"
#include "support/sim_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zephal {
namespace {

using ::testing::ElementsAre;

constexpr double D = 3600;

std::string lines(std::initializer_list<const char*> ls) {
    std::string t;
    for (const char* l : ls) t += std::string(l) + "\r\n";
    return t;
}

TEST(ScfTextTest, ValuesGoByTheOrderOfTheTags) {
    TScf s;
    readScfText(lines({"<bgno> ===== begin =====", "<name> ==== the name ====", "  Paris Area\t", "<call>",
                       "48 00 00.00 N", "001 30 00 E", "<caur>", "49 00 00 N", "003 00 00 E", "<ldll>", "47 30 00 N",
                       "001 00 00 E", "<ldur>", "49 30 00 N", "003 30 00 E", "<file> ==", "PARIS.POD", "<endf>"}),
                s);
    EXPECT_EQ(s.Name, "Paris Area");  // trimmed
    EXPECT_EQ(s.CallLatS, "48 00 00.00 N");
    EXPECT_EQ(s.CaurLonS, "003 00 00 E");
    EXPECT_EQ(s.LdurLatS, "49 30 00 N");
    EXPECT_EQ(s.FileTag, "PARIS.POD");
    ASSERT_TRUE(convertScf(s));
    EXPECT_DOUBLE_EQ(s.CallLat, 48 * D);
    EXPECT_DOUBLE_EQ(s.CallLon, 1.5 * D);
    EXPECT_DOUBLE_EQ(s.LdurLon, 3.5 * D);

    // "<file>" before "<call>": the second tag is a one-line tag where a box is expected, so it
    // fills nothing and the boxes shift by one; the last box stays empty and does not convert.
    TScf shifted;
    readScfText(lines({"<name>", "N", "<file>", "F.POD", "<call>", "48 00 00 N", "001 00 00 E", "<caur>",
                       "49 00 00 N", "002 00 00 E", "<ldll>", "47 00 00 N", "000 30 00 E", "<ldur>", "50 00 00 N",
                       "003 00 00 E"}),
                shifted);
    EXPECT_EQ(shifted.FileTag, "");
    EXPECT_EQ(shifted.CaurLatS, "48 00 00 N");  // <call>'s lines land in the 3rd position's fields
    EXPECT_EQ(shifted.LdurLatS, "47 00 00 N");
    EXPECT_EQ(shifted.CallLatS, "");
    EXPECT_FALSE(convertScf(shifted));
    EXPECT_DOUBLE_EQ(shifted.CaurLat, 0);  // the conversions after the failing one are skipped

    // LF-only lines, a tag at the end without its value lines.
    TScf cut;
    readScfText("<name>\nX\n<call>\n48 00 00 N", cut);
    EXPECT_EQ(cut.Name, "X");
    EXPECT_EQ(cut.CallLatS, "48 00 00 N");
    EXPECT_EQ(cut.CallLonS, "");
}

TScf box(double llLat, double llLon, double urLat, double urLon) {
    TScf s;
    s.CallLat = llLat, s.CallLon = llLon, s.CaurLat = urLat, s.CaurLon = urLon;
    s.LdllLat = llLat - D, s.LdllLon = llLon, s.LdurLat = urLat + D, s.LdurLon = urLon;
    return s;
}

TEST(ScfDetailTest, RowsOfTheDetailTable) {
    resetLanguage();
    TScf s = box(48 * D, 1296000 - 5 * D, 49.5 * D, 10 * D);  // from 5 degrees west to 10 east
    s.Name = "X";
    s.CallLatS = "48 00 00 N";
    const ScfDetailRows rows = scfDetailTexts(s, ',');
    EXPECT_EQ(rows[0][0], "X");
    EXPECT_FALSE(rows[0][1].has_value());
    EXPECT_EQ(rows[1][0], "48 00 00 N");
    EXPECT_EQ(rows[3][0], "Haut. = 1,50");
    EXPECT_EQ(rows[3][1], "Larg. = 15,00");  // measured the shorter way across Greenwich
    EXPECT_EQ(rows[6][0], "Haut. = 3,50");
    EXPECT_EQ(rows[7][0], Lat_FloatToStr(false, 48.75 * D));
    EXPECT_EQ(rows[7][1], Lon_FloatToSTr(false, 2.5 * D));

    TScf pacific = box(0, 179 * D, D, 181 * D);  // across 180 degrees
    EXPECT_EQ(scfDetailTexts(pacific, '.')[3][1], "Larg. = 2.00");

    Grid g;
    setupScfDetail(g);
    writeScfDetail(g, s, '.');
    EXPECT_EQ(g.Cells(0, 8), "Centre");
    EXPECT_EQ(g.Cells(1, 0), "Lat.");
    EXPECT_EQ(g.Cells(1, 1), "X");
    EXPECT_EQ(g.Cells(2, 1), "");
    EXPECT_EQ(g.Cells(2, 4), "Larg. = 15.00");
}

TEST(ScfCentreTest, FoldedLongitudesAndMissingCorners) {
    // 5 degrees west to 10 east: the centre lies at 2.5 east, not on the far side of the world.
    const TScf across = box(48 * D, 1296000 - 5 * D, 50 * D, 10 * D);
    EXPECT_DOUBLE_EQ(scfCentringPoint(across).lon, 2.5 * D);
    EXPECT_DOUBLE_EQ(scfCoverageCentre(across).lon, 2.5 * D);
    EXPECT_DOUBLE_EQ(scfCentringPoint(across).lat, 49 * D);
    // 170 east to 170 west: the box runs east across 180 degrees, and its centre lies there.
    const TScf pacific = box(-20 * D, 170 * D, -10 * D, 1296000 - 170 * D);
    EXPECT_DOUBLE_EQ(scfCentringPoint(pacific).lon, 180 * D);
    EXPECT_DOUBLE_EQ(scfCoverageCentre(pacific).lon, 180 * D);
    EXPECT_EQ(scfDetailTexts(pacific, '.')[7][1], Lon_FloatToSTr(false, 180 * D));
    const TScf eastOf180 = box(-20 * D, 178 * D, -10 * D, 1296000 - 174 * D);
    EXPECT_DOUBLE_EQ(scfCoverageCentre(eastOf180).lon, -(180 - 2) * D);
    // A lower-left latitude of 0 stands for a missing corner: the upper-right one is taken.
    const TScf noLower = box(0, 2 * D, 46 * D, 4 * D);
    EXPECT_DOUBLE_EQ(scfCentringPoint(noLower).lat, 46 * D);
    EXPECT_DOUBLE_EQ(scfCentringPoint(noLower).lon, 3 * D);
}

TEST(ScfSearchBoxTest, AroundTheCentreAndFind) {
    const ScfSearchBox north = searchBoxAround(45 * D, 2 * D, 5);
    EXPECT_DOUBLE_EQ(north.latMax, 45.5);
    EXPECT_DOUBLE_EQ(north.latMin, 44.5);
    EXPECT_DOUBLE_EQ(north.lonMax, 2.5);
    const ScfSearchBox south = searchBoxAround(-30 * D, -60 * D, 5);
    EXPECT_DOUBLE_EQ(south.latMax, -30.5);
    EXPECT_DOUBLE_EQ(south.latMin, -29.5);
    EXPECT_DOUBLE_EQ(south.lonMax, -60.5);

    const std::vector<TScf> tab{box(-30.2 * D, 1296000 - 60.1 * D, -29.8 * D, 1296000 - 59.9 * D),  // 0: inside
                                box(-31 * D, 1296000 - 60.1 * D, -30.8 * D, 1296000 - 59.9 * D),   // 1: south of it
                                box(45 * D, 1296000 - 1 * D, 46 * D, 1 * D)};                      // 2: on Greenwich
    EXPECT_THAT(scfRowsInBox(tab, south), ElementsAre(0));
    // A box across Greenwich holds what lies between its bounds.
    EXPECT_THAT(scfRowsInBox(tab, ScfSearchBox{50, 2, 40, -2}), ElementsAre(2));
    // The bounds are strict.
    EXPECT_THAT(scfRowsInBox(tab, ScfSearchBox{45.5, 2, 40, -2}), ElementsAre());

    // "Centrer" on 180 degrees, then "Trouver": the sceneries either side of it, and one across it.
    const ScfSearchBox pacific = searchBoxAround(-15 * D, 180 * D, 5);
    const std::vector<TScf> islands{box(-15.2 * D, 179.7 * D, -14.9 * D, 179.9 * D),                  // west of 180
                                    box(-15.2 * D, 1296000 - 179.9 * D, -14.9 * D, 1296000 - 179.7 * D),  // east
                                    box(-15.2 * D, 179.9 * D, -14.9 * D, 1296000 - 179.9 * D),        // across
                                    box(-15.2 * D, 179 * D, -14.9 * D, 179.2 * D)};                   // too far
    EXPECT_THAT(scfRowsInBox(islands, pacific), ElementsAre(0, 1, 2));
}

TEST(SceneryLoadTest, OrderTicksAndUnreadableFiles) {
    ScratchDir sim("scenery");
    const std::string good = lines({"<name>", "A", "<call>", "48 00 00 N", "001 00 00 E", "<caur>", "49 00 00 N",
                                    "002 00 00 E", "<ldll>", "47 00 00 N", "000 30 00 E", "<ldur>", "50 00 00 N",
                                    "003 00 00 E", "<file>", "A.POD"});
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(sim.file(rel)).parent_path());
        std::ofstream(sim.file(rel), std::ios::binary) << text;
    };
    write("scenery/zz/same.scf", good);
    write("scenery/aa/SAME.SCF", good);
    write("scenery/b.Scf", lines({"<name>", "B"}));                  // no boxes
    write("scenery/huge.scf", std::string(MaxScfFileSize + 1, 'x'));  // no scenery file
    write("scenery/notes.txt", good);

    const SceneryLoad load = loadSceneryFiles(sim.file("scenery"));
    ASSERT_EQ(load.tab.size(), 3u);
    EXPECT_EQ(load.fileList.size(), 4u);
    // By upper-case name, then path: the two files of the same name in the order of their folders.
    EXPECT_EQ(load.tab[0].FileName, sim.file("scenery/b.Scf"));
    EXPECT_EQ(load.tab[1].FileName, sim.file("scenery/aa/SAME.SCF"));
    EXPECT_EQ(load.tab[2].FileName, sim.file("scenery/zz/same.scf"));
    EXPECT_THAT(load.unreadable, ElementsAre("HUGE.SCF"));
    EXPECT_THAT(load.badBoxes, ElementsAre(sim.file("scenery/b.Scf")));
    EXPECT_DOUBLE_EQ(load.tab[2].LdurLon, 3 * D);

    Grid g(3, 1);
    g.setFixedRows(0);
    fillScfGrid(g, load.tab);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(1, 0), "B.SCF");
    EXPECT_EQ(g.Cells(2, 1), sim.file("scenery/aa/SAME.SCF"));
    EXPECT_TRUE(g.IsHiddenColumn(2));
    EXPECT_TRUE(g.HasCheckBox(0, 2));
    EXPECT_TRUE(tickedScfLimits(g, load.tab).empty());
    g.SetCheckBoxState(0, 2, true);
    const std::vector<ScfLimits> ticked = tickedScfLimits(g, load.tab);
    ASSERT_EQ(ticked.size(), 1u);
    EXPECT_DOUBLE_EQ(ticked[0].CaurLat, 49 * D);
    // A ticked row without a record is passed over.
    EXPECT_TRUE(tickedScfLimits(g, {}).empty());

    // No scenery folder: one empty row, nothing read.
    const SceneryLoad none = loadSceneryFiles(sim.file("nothing"));
    fillScfGrid(g, none.tab);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Cells(1, 0), "");
    EXPECT_FALSE(g.HasCheckBox(0, 0));
}

// A scenery archive's text member: object blocks, each with its position after "<geop>".
std::string objects(const std::vector<std::pair<const char*, const char*>>& positions) {
    std::string t;
    for (const auto& [lat, lon] : positions)
        t += "<objt>\r\n<name>\r\nhangar\r\n<geop>\r\n\t\t" + std::string(lat) + "\r\n\t\t" + lon + "\r\n\t\t100.0\r\n";
    return t;
}

TEST(CoverageTest, ExtentOfTheMarkedMembersAcrossGreenwich) {
    resetLanguage();
    ScratchDir dir("coverage");
    const std::string path = dir.file("PARIS.POD");
    PodWriter()
        .addText("DATA\\PARIS_S00.SMF", objects({{"48 30'00.00\"N", "002 00'00.00\"E"}, {"48 00'0\"N", "001 30'00\"W"}}))
        .addText("DATA\\x.S10.TXT", objects({{"49 00'00\"N", "000 30'00\"E"}}))
        .addText("DATA\\y.s10.TXT", objects({{"80 00'00\"N", "090 00'00\"E"}}))  // lower case: not analysed
        .addText("DATA\\bad_S11", "<geop>\r\n\t\t47 00'00\"N\r\n\t\tnot a longitude'\"\r\n")
        .write(path);
    TPOD pod(path);
    CoverageResult r;
    analyseCoverage(pod, r);
    EXPECT_THAT(r.members, ElementsAre("DATA\\PARIS_S00.SMF", "DATA\\x.S10.TXT", "DATA\\bad_S11"));
    ASSERT_TRUE(r.found);
    EXPECT_DOUBLE_EQ(r.latMax, 49 * D);
    EXPECT_DOUBLE_EQ(r.latMin, 47 * D);
    EXPECT_DOUBLE_EQ(r.lonMax, 2 * D);
    EXPECT_DOUBLE_EQ(r.lonMin, -1.5 * D);  // west, not 358.5 degrees east
    const std::vector<std::string> report = coverageReport(r);
    ASSERT_EQ(report.size(), 13u);
    EXPECT_EQ(report[0], "Analyse 'coverage'");
    EXPECT_EQ(report[2], " - " + Lat_FloatToStr(false, 49 * D));
    EXPECT_EQ(report[8], " - " + Lon_FloatToSTr(false, -1.5 * D));
    EXPECT_EQ(report[12], " - " + Lon_FloatToSTr(false, 0.25 * D));
}

TEST(CoverageTest, NoPositionSaysSo) {
    resetLanguage();
    ScratchDir dir("coverage");
    PodWriter().addText("A_S01", "<objt>\r\n<name>\r\nnothing here\r\n").write(dir.file("A.POD"));
    TPOD pod(dir.file("A.POD"));
    CoverageResult r;
    analyseCoverage(pod, r);
    EXPECT_FALSE(r.found);
    EXPECT_THAT(coverageReport(r), ElementsAre("Analyse 'coverage'", Msg(msg::CoverageNoPosition)));

    TPOD missing(dir.file("NONE.POD"));  // cannot be opened: an empty directory
    CoverageResult none;
    analyseCoverage(missing, none);
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.members.empty());
}

TEST(CoverageTest, DamagedPositionsStopWithTheMemberNamed) {
    resetLanguage();
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"no apostrophe", "<geop>\r\n48 30 00\"N\r\n002 00'00\"E\r\n"},
        {"no double quote", "<geop>\r\n48 30'00N\r\n002 00'00\"E\r\n"},
        {"latitude not a number", "<geop>\r\nab 30'00\"N\r\n002 00'00\"E\r\n"},
        {"no lines after the tag", "<geop>\r\n48 30'00\"N\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("coverage");
        PodWriter().addText("OK_S00", objects({{"45 00'00\"N", "005 00'00\"E"}})).addText("B_S00", c.text).write(dir.file("B.POD"));
        TPOD pod(dir.file("B.POD"));
        CoverageResult r;
        try {
            analyseCoverage(pod, r);
            ADD_FAILURE() << "no error";
        } catch (const UserError& e) {
            EXPECT_EQ(e.message, msg::FileError);
            EXPECT_THAT(e.what(), ::testing::StartsWith(MsgFormat(msg::FileError, "B_S00")));
        }
        EXPECT_THAT(r.members, ElementsAre("OK_S00"));  // what was done before stays
    }
}

TEST(CoverageTest, EveryLineEndEndsOneLine) {
    struct Case {
        const char* what;
        const char* text;
    };
    // The tag starts a line, and the positions' first bytes are theirs, whatever the line ends.
    const Case cases[] = {
        {"LF", "x\n<geop>\n48 30'00.00\"N\n002 00'00\"E\n"},
        {"CR LF", "x\r\n<geop>\r\n48 30'00.00\"N\r\n002 00'00\"E\r\n"},
        {"CR CR LF", "x\r\r\n<geop>\r\r\n48 30'00.00\"N\r\r\n002 00'00\"E\r\r\n"},
        {"lone CR", "x\r<geop>\r48 30'00.00\"N\r002 00'00\"E\r"},
        {"empty lines between", "<geop>\n\n48 30'00.00\"N\r\n\r\n002 00'00\"E\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverageResult r;
        scanCoverage(c.text, r);
        ASSERT_TRUE(r.found);
        EXPECT_DOUBLE_EQ(r.latMax, 48.5 * D);
        EXPECT_DOUBLE_EQ(r.lonMax, 2 * D);
    }
    // A last line without its end is no line: a tag there is not read, and a longitude there is missing.
    CoverageResult last;
    scanCoverage("<geop>\n48 30'00\"N\n002 00'00\"E\n<geop>", last);
    EXPECT_TRUE(last.found);
    EXPECT_THROW(scanCoverage("<geop>\n48 30'00\"N\n002 00'00\"E", last), std::runtime_error);
    // Decimal commas and unusual shapes go through the general reader.
    CoverageResult c;
    scanCoverage("<geop>\r\n48 30'00,5\"N\r\n+2 0'0\"W\r\n", c);
    EXPECT_DOUBLE_EQ(c.latMax, 48.5 * D + 0.5);
    EXPECT_DOUBLE_EQ(c.lonMax, -2 * D);
}

TEST(CoverageTest, PositionsOfEveryShapeReadAsTheGeneralReaderReadsThem) {
    // The cleaning the analysis does: tabs, then the first apostrophe and double quote, to blanks.
    auto general = [](std::string t, bool latitude) {
        std::replace(t.begin(), t.end(), '\t', ' ');
        t[t.find('\'')] = ' ';
        t[t.find('"')] = ' ';
        return latitude ? Lat_StrToFloat(t) : Lon_StrToFloat(t);
    };
    const char* const lines[] = {
        "48 30'00.00\"N", "\t\t48 30'00.00\"S", "48\t30'00\"N \t", "0 0'0\"N", "048 07'12.3456789\"N",
        "48 30'0.123456789012345678\"N",  // more digits than a double holds
        "48 30'00.1\"N\x01",              // a control byte after: trimmed by the general reader
        "'48 30 00\"N",                   // the apostrophe first
        "48 30'00\"\"N",                  // a second double quote before the letter
        "48.5 30.25'10.125\"N", "1e1 0'0\"N", "48 30'00,5\"N", "+48 30'00\"N", "48 30'00\"n",
    };
    for (const char* lat : lines) {
        SCOPED_TRACE(lat);
        CoverageResult r;
        scanCoverage(std::string("<geop>\r\n") + lat + "\r\n0 0'0\"E\r\n", r);
        EXPECT_EQ(r.latMax, general(lat, true));  // bit for bit
    }
    const char* const lons[] = {"004 12'34.5678\"W", "179 59'59.99\"E", "0 0'0\"W", "002 00'00\"X", "2 0'0\"W x"};
    for (const char* lon : lons) {
        SCOPED_TRACE(lon);
        CoverageResult r;
        scanCoverage(std::string("<geop>\r\n0 0'0\"N\r\n") + lon + "\r\n", r);
        double expected = general(lon, false);
        if (expected >= 1296000) expected -= 1296000;
        EXPECT_EQ(r.lonMax, drawingLon(expected));
    }
}

TEST(CoverageTest, SmallestArcOfLongitudes) {
    resetLanguage();
    struct Case {
        const char* what;
        std::vector<const char*> lons;
        double west, east, centre;  // degrees, folded
    };
    const Case cases[] = {
        {"one position", {"002 00'00\"E"}, 2, 2, 2},
        {"across Greenwich", {"002 00'00\"E", "001 30'00\"W", "000 30'00\"E"}, -1.5, 2, 0.25},
        {"either side of 180", {"179 00'00\"E", "179 30'00\"W", "178 00'00\"E"}, 178, -179.5, 179.25},
        {"wider than a half world", {"010 00'00\"E", "080 00'00\"E", "170 00'00\"E", "170 00'00\"W", "010 00'00\"W"},
         -10, -170, 90},
        {"in one degree, far apart in the list", {"120 59'59\"E", "120 00'01\"E", "120 30'00\"E"}, 120 + 1 / 3600.0,
         121 - 1 / 3600.0, 120.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const char* lon : c.lons) text += std::string("<geop>\r\n10 00'00\"N\r\n") + lon + "\r\n";
        CoverageResult r;
        scanCoverage(text, r);
        EXPECT_NEAR(r.lonMin, c.west * D, 1e-6);
        EXPECT_NEAR(r.lonMax, c.east * D, 1e-6);
        EXPECT_EQ(coverageReport(r).back(), " - " + Lon_FloatToSTr(false, c.centre * D));
    }
}

}  // namespace
}  // namespace zephal
