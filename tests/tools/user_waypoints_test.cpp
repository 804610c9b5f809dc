#include "tools/user_waypoints.h"

#include "data/messages.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zephal {
namespace {

TPlnPoint point(const std::string& name, double lat, double lon) {
    TPlnPoint p;
    p.setName(name);
    p.Lat = lat;
    p.Lon = lon;
    return p;
}

Grid freshTable() {
    Grid g;
    setupDexGrid(g);
    return g;
}

TEST(UserWaypoints, AddFillsTheEmptyLastRowThenAppends) {
    Grid g = freshTable();
    EXPECT_EQ(addDexRow(g, point("ALPHA", 176400.125, 9000), ','), 1);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(addDexRow(g, point("BRAVO", 1, 2), ','), 2);
    EXPECT_EQ(g.RowCount(), 3);
    const char* expected[] = {"0", "ALPHAZZ", "ALPHA", "ZZ", "", "0", "8", "4", "176400,13", "9000,00", "0", "0", "0", "0"};
    for (int c = dexcol::Export; c < dexcol::Count; ++c) EXPECT_EQ(g.Cells(c, 1), expected[c - 1]) << c;

    // A 64-character name makes a 66-character key.
    addDexRow(g, point(std::string(64, 'N'), 0, 0), '.');
    EXPECT_EQ(g.Cells(dexcol::Key, 3).size(), 66u);
}

TEST(UserWaypoints, SaveOpenRoundTripClearsFirstAndKeepsAnEmptyRow) {
    Grid g = freshTable();
    addDexRow(g, point("ALPHA", 176400.5, 9000.25), ',');
    addDexRow(g, point("BRAVO", -3600, 1295999), ',');
    std::string error;
    const std::optional<std::string> text = dexFileText(g, ',', &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, std::string("WAYPOINT\r\n") + std::string(DexFileHeader) +
                         "\r\n;0;ALPHAZZ;ALPHA;ZZ;;0;8;4;176400,50;9000,25;0;0;0;0\r\n"
                         ";0;BRAVOZZ;BRAVO;ZZ;;0;8;4;-3600,00;1295999,00;0;0;0;0\r\n");

    // Opened into a table that held more and longer rows: nothing of them is left.
    Grid other = freshTable();
    for (int i = 0; i < 4; ++i) addDexRow(other, point("OLD", 1, 1), '.');
    other.setColCount(18);
    other.setCells(17, 1, "stale");
    ASSERT_TRUE(loadDexText(other, *text, &error)) << error;
    EXPECT_EQ(other.RowCount(), 4);  // caption, two waypoints, one empty row
    EXPECT_EQ(other.ColCount(), dexcol::Count);
    for (int r = 1; r <= 2; ++r)
        for (int c = dexcol::Export; c < dexcol::Count; ++c) EXPECT_EQ(other.Cells(c, r), g.Cells(c, r)) << r << "," << c;
    for (int c = 0; c < dexcol::Count; ++c) EXPECT_EQ(other.Cells(c, 3), "");
    EXPECT_EQ(other.Cells(dexcol::Key, 0), "Waypoint Key (Unique)");

    // The empty row left after opening takes the next point; saving skips it meanwhile.
    EXPECT_EQ(dexFileText(other, ',', &error), text);
    EXPECT_EQ(addDexRow(other, point("CHARLIE", 1, 1), ','), 3);
    EXPECT_EQ(other.RowCount(), 4);
}

TEST(UserWaypoints, SaveRefusesSeparatorsAndPositionsThatAreNoNumber) {
    struct Case {
        int col;
        const char* text;
        int msg;
    } cases[] = {
        {dexcol::Name, "A;B", msg::DexBadCell},
        {dexcol::Key, "A\r\nB", msg::DexBadCell},
        {dexcol::State, "x\ny", msg::DexBadCell},
        {dexcol::Lat, "north", msg::DexBadPosition},
        {dexcol::Lon, "", msg::DexBadPosition},
        {dexcol::Lat, "12.5.3", msg::DexBadPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Grid g = freshTable();
        addDexRow(g, point("ALPHA", 1, 2), '.');
        g.setCells(c.col, 1, c.text);
        std::string error;
        EXPECT_FALSE(dexFileText(g, '.', &error));
        EXPECT_EQ(error, MsgFormat(c.msg, "1"));
    }
}

TEST(UserWaypoints, OpenReadsHandMadeFilesAndRefusesOthers) {
    Grid g = freshTable();
    addDexRow(g, point("KEEP", 1, 2), '.');
    std::string error;
    EXPECT_FALSE(loadDexText(g, "<SIDSTAR>\r\nLFPG;1;2\r\n", &error));
    EXPECT_EQ(error, Msg(msg::DexNotWaypointList));
    EXPECT_FALSE(loadDexText(g, "", &error));
    EXPECT_EQ(g.Cells(dexcol::Name, 1), "KEEP");  // unchanged

    // LF ends, a blank line, a quoted field, a short line and one with too many fields.
    ASSERT_TRUE(loadDexText(g, "WAYPOINT\nheader\n\n;0;\"A;1\";NAME\n;1;K;N;ZZ;;0;8;4;1;2;0;0;0;0;extra;more", &error));
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(dexcol::Key, 1), "A;1");
    EXPECT_EQ(g.Cells(dexcol::Name, 1), "NAME");
    EXPECT_EQ(g.Cells(dexcol::Lat, 1), "");
    EXPECT_EQ(g.Cells(dexcol::NavaidKey, 2), "0");
    EXPECT_EQ(g.ColCount(), dexcol::Count);

    // A cell that begins with a quote is written quoted, so that it reads back as it was.
    Grid q = freshTable();
    addDexRow(q, point("ALPHA", 1, 2), '.');
    q.setCells(dexcol::State, 1, "\"x\"");
    const std::optional<std::string> text = dexFileText(q, '.', &error);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(";\"\"\"x\"\"\";"), std::string::npos);
    ASSERT_TRUE(loadDexText(g, *text, &error));
    EXPECT_EQ(g.Cells(dexcol::State, 1), "\"x\"");
}

// A list refused for its size or its row count says which, and leaves the table as it was.
TEST(UserWaypoints, TooLargeOrTooLongListsAreRefusedAndSaySo) {
    ScratchDir dir("dex_caps");
    const std::string huge = dir.file("huge.csv");
    {
        std::ofstream(huge, std::ios::binary) << "WAYPOINT\r\nheader\r\n";
    }
    // Sparse, no room taken on the disk; far more than memory holds, were it read whole.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 40);
    // Just past the cap, and at it.
    const std::string pastCap = dir.file("past_cap.csv"), atCap = dir.file("at_cap.csv");
    const std::string head = "WAYPOINT\r\nheader\r\n;0;K;ATCAP\r\n";
    writeFileBytes(pastCap, head + std::string(DexMaxBytes + 1 - head.size(), '\n'));
    writeFileBytes(atCap, head + std::string(DexMaxBytes - head.size(), '\n'));
    std::string rows = "WAYPOINT\nheader\n";
    for (int i = 0; i <= DexMaxRows; ++i) rows += ";0;K\n";
    const std::string longList = dir.file("long.csv");
    std::ofstream(longList, std::ios::binary) << rows;

    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {huge, Msg(msg::FileTooLarge)},
        {pastCap, Msg(msg::FileTooLarge)},
        {longList, MsgFormat(msg::DexTooManyRows, std::to_string(DexMaxRows))},
        {dir.file("missing.csv"), "Cannot open file " + dir.file("missing.csv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Grid g = freshTable();
        addDexRow(g, point("KEEP", 1, 2), '.');
        std::string error;
        EXPECT_FALSE(loadDexFile(g, c.path, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(g.Cells(dexcol::Name, 1), "KEEP");
    }
    EXPECT_NE(Msg(msg::DexTooManyRows), Msg(msg::FileTooLarge));
    Grid g = freshTable();
    std::string error;
    ASSERT_TRUE(loadDexFile(g, atCap, &error)) << error;
    EXPECT_EQ(g.Cells(dexcol::Name, 1), "ATCAP");
}

// The dialogs start where the lists live, below the procedure files, under whatever letter case
// the simulator's folders have.
TEST(UserWaypoints, DialogsStartInTheListsFolder) {
    struct Case {
        const char* what;
        const char* existing;  // folders made first, "" for none
        bool forSave;
        const char* start;     // relative to the simulator folder
        bool startExists;      // afterwards
    };
    const Case cases[] = {
        {"open, the lists' folder there", "SidStar/DEX", false, "SidStar/DEX", true},
        {"save, the lists' folder there", "SidStar/DEX", true, "SidStar/DEX", true},
        {"letter case of the disk", "SIDSTAR/dex", false, "SIDSTAR/dex", true},
        {"open, no lists' folder yet", "SidStar", false, "SidStar", true},
        {"save makes it", "SidStar", true, "SidStar/DEX", true},
        {"save in a folder that is no simulator's", "", true, "SidStar/DEX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir sim("dex_dialog");
        if (*c.existing) std::filesystem::create_directories(sim.file(c.existing));
        EXPECT_EQ(dexDialogFolder(sim.path(), c.forSave), sim.file(c.start));
        EXPECT_EQ(std::filesystem::is_directory(sim.file(c.start)), c.startExists);
    }
}

TEST(UserWaypoints, CopyOntoAPlanPointReadsTheUsersSeparator) {
    Grid g = freshTable();
    addDexRow(g, point("ALPHA", 176400.5, 9000.25), ',');
    TPlnPoint p = point("PGS", 5, 6);
    p.Ident = "PGS";
    p.Freq = 383;
    p.Kind = 8;
    p.setTypeTag("snav");
    p.setDbKey("NAV0001");
    p.Alt = 3500;
    p.MagVar = 1.5;
    ASSERT_TRUE(copyDexRowToPoint(g, 1, p, ','));
    EXPECT_EQ(p.Name, "ALPHA");
    EXPECT_DOUBLE_EQ(p.Lat, 176400.5);
    EXPECT_DOUBLE_EQ(p.Lon, 9000.25);
    EXPECT_EQ(p.TypeTag, "usrw");
    EXPECT_EQ(p.DbKey, "");
    EXPECT_EQ(p.Alt, TPlnPoint::NoAlt);
    EXPECT_EQ(p.Speed, -1);
    EXPECT_EQ(p.MagVar, 0);
    // A navaid turned user point keeps its identifier, frequency and kind.
    EXPECT_EQ(p.Ident, "PGS");
    EXPECT_EQ(p.Freq, 383);
    EXPECT_EQ(p.Kind, 8);

    // A position that does not read changes nothing.
    g.setCells(dexcol::Lon, 1, "east");
    const TPlnPoint before = p;
    g.setCells(dexcol::Name, 1, "OTHER");
    EXPECT_FALSE(copyDexRowToPoint(g, 1, p, ','));
    EXPECT_EQ(p.Name, before.Name);
    EXPECT_EQ(p.Lat, before.Lat);
    EXPECT_FALSE(copyDexRowToPoint(g, 5, p, ','));  // no such row
}

}  // namespace
}  // namespace zephal
