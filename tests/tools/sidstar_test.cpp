/*
 * Exercises departure and arrival procedures along their whole path. Text lines are parsed into
 * rows, a folder of files fills a table, the table is filtered into a tree for one airport, and
 * the chosen rows go into a flight plan or a preview. The editor works from the other end: it
 * turns plan points into grid rows, saves them as text and opens that text again. Several tests
 * join both ends, so the editor's output must stay readable by the table's parser. Expected values
 * are written out literally, and rows are mostly referred to by their index in the table, so
 * reordering the test data shifts the expectations.
 */
#include "tools/sidstar.h"

#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sidstar_reference.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace zephal;

namespace {

namespace fs = std::filesystem;

// The readers skip the first two lines whatever they say; some tests below use a bare "h" for
// each. The date stands at the end of the first line.
std::string heading() { return std::string(kSidStarHeading1) + "01/02/2013\r\n" + kSidStarHeading2 + "\r\n"; }

// A procedure row as the editor writes it.
std::string row(const std::string& name, int order, int kind, const std::string& wpt, int type, const std::string& alt,
                const std::string& lat, const std::string& lon, const std::string& airport = "FRA0001") {
    // The text starts with a separator because column 0 of the grid is not saved. The key is the
    // name plus the order in three digits: for order 10, 1010 loses its first character and leaves
    // "010", so ABC becomes ABC010. This padding holds for orders up to 999. No line end is added;
    // callers append the one they need.
    return ";0;" + name + std::to_string(1000 + order).substr(1) + ";" + airport + ";" + name + ";" +
           std::to_string(order) + ";" + std::to_string(kind) + ";" + wpt + ";" + std::to_string(type) + ";" + alt +
           ";" + lat + ";" + lon;
}

// Altitude, speed, frequency and elevation keep the defaults of TPlnPoint; a test that depends on
// them sets them itself.
TPlnPoint planPoint(const std::string& name, const std::string& tag, double lat, double lon, const std::string& key = "",
                    const std::string& ident = "", int kind = 0) {
    TPlnPoint p;
    p.Name = name;
    p.TypeTag = tag;
    p.Lat = lat;
    p.Lon = lon;
    p.DbKey = key;
    p.Ident = ident;
    p.Kind = kind;
    return p;
}

}  // namespace

// ----- The line parser

TEST(SidStarLine, Fields) {
    // The expected position flag is separate from the coordinates, because 0 and 0 is a real
    // position and also what a row without a readable position holds.
    struct Case {
        const char* what;
        const char* line;
        const char* key;
        const char* airport;
        const char* name;
        int seq, kind;
        const char* wpt;
        int type, alt;
        double lat, lon;
        bool pos;
    };
    // Two number rules are at work here. Integer fields take their leading digits, so " 30x" gives
    // 30 and "abc" gives 0, while a coordinate must be a number as a whole or it reads as 0 and
    // clears the position flag. The text after the altitude splits at its first separator: "1;2;3"
    // gives latitude 1 and the unreadable longitude "2;3". With no separator there, the single
    // value lands in the longitude.
    const Case cases[] = {
        {"a whole row", ";0;ABC1010;FRA0001;ABC1;10;2;PGS;17;3000;176400.5;9000.25", "ABC1010", "FRA0001", "ABC1", 10, 2,
         "PGS", 17, 3000, 176400.5, 9000.25, true},
        {"comma decimal separators", ";;K;A;N;20;1;W;4096;900.00;176400,5;9000,25", "K", "A", "N", 20, 1, "W", 4096, 900,
         176400.5, 9000.25, true},
        {"ends after the altitude", ";;K;A;N;20;1;W;4096;1500", "K", "A", "N", 20, 1, "W", 4096, 1500, 0, 0, false},
        {"a trailing separator", ";;K;A;N;20;1;W;4096;1500;176400;", "K", "A", "N", 20, 1, "W", 4096, 1500, 176400, 0,
         false},
        {"no latitude separator", ";;K;A;N;20;1;W;4096;1500;176400", "K", "A", "N", 20, 1, "W", 4096, 1500, 0, 176400,
         false},
        {"nan and an overflowing exponent", ";;K;A;N;20;1;W;4096;0;nan;1e999", "K", "A", "N", 20, 1, "W", 4096, 0, 0, 0,
         false},
        {"signs, blanks and an exponent", ";;K;A;N;20;1;W;4096;0; +1.5e2 ;-7", "K", "A", "N", 20, 1, "W", 4096, 0, 150,
         -7, true},
        {"two signs or two points", ";;K;A;N;20;1;W;4096;0;+-1;1.5,2", "K", "A", "N", 20, 1, "W", 4096, 0, 0, 0, false},
        {"a position on the equator at Greenwich", ";;K;A;N;20;1;W;4096;0;0;0.0", "K", "A", "N", 20, 1, "W", 4096, 0, 0, 0,
         true},
        {"extra fields stay in the longitude", ";;K;A;N;10;2;W;1;100;1;2;3", "K", "A", "N", 10, 2, "W", 1, 100, 1, 0,
         false},
        {"blanks and quotes are kept", "; ;\"K\" ; A;N ; 30x;-1;W W;8;-12abc;1;2", "\"K\" ", " A", "N ", 30, -1, "W W", 8,
         -12, 1, 2, true},
        {"integers without digits", ";;K;A;N;abc;;W;;;1;2", "K", "A", "N", 0, 0, "W", 0, 0, 1, 2, true},
        {"fields missing", ";;K", "", "", "", 0, 0, "", 0, 0, 0, 0, false},
        {"no separator at all", "hello", "", "", "", 0, 0, "", 0, 0, 0, 0, false},
        {"an empty line", "", "", "", "", 0, 0, "", 0, 0, 0, 0, false},
        {"integers beyond 32 bits saturate", ";;K;A;N;99999999999;-99999999999;W;1;5;1;2", "K", "A", "N", 2147483647,
         -2147483647 - 1, "W", 1, 5, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TSidStarRec r = parseSidStarLine(c.line);
        EXPECT_EQ(r.key(), c.key);
        EXPECT_EQ(r.airportKey(), c.airport);
        EXPECT_EQ(r.name(), c.name);
        EXPECT_EQ(r.SeqNo, c.seq);
        EXPECT_EQ(r.SidOrStar, c.kind);
        EXPECT_EQ(r.wptId(), c.wpt);
        EXPECT_EQ(r.WptType, c.type);
        EXPECT_EQ(r.Altitude, c.alt);
        // Exact comparison works because both sides come from the same decimal value; values such
        // as 176400.5 and 9000.25 are also exact in binary.
        EXPECT_EQ(r.Lat, c.lat);
        EXPECT_EQ(r.Lon, c.lon);
        EXPECT_EQ(r.HasPosition, c.pos);
    }
}

TEST(SidStarLine, LongTextsAreCut) {
    // Forty characters are cut to 31. The order number after the long name still reads as 10, so
    // cutting a text must not move the start of the fields that follow.
    const std::string name(40, 'N');
    const TSidStarRec r = parseSidStarLine(";;" + name + ";A;" + name + ";10;2;" + name + ";1;0;1;2");
    EXPECT_EQ(r.key(), std::string(31, 'N'));
    EXPECT_EQ(r.name(), std::string(31, 'N'));
    EXPECT_EQ(r.wptId(), std::string(31, 'N'));
    EXPECT_EQ(r.SeqNo, 10);
}

// Random lines of every field shape give, field for field and byte for byte, the rows of a literal
// character-by-character reading; in files with every kind of line end too, and through the folder.
TEST(SidStarLine, AgreesWithALiteralReadingOfRandomLines) {
    // The seed is fixed and the sequence of mt19937 is set by the C++ standard, so a failing line
    // turns up again at the same place in the next run.
    std::mt19937 rng(20130217);
    for (int i = 0; i < 200000; ++i) {
        const std::string line = reference::randomLine(rng);
        if (!reference::sameRow(parseSidStarLine(line), reference::row(line))) {
            ADD_FAILURE() << "line: " << line;
            // Stops at the first difference; one broken rule could otherwise report thousands of
            // lines.
            return;
        }
    }
    // The last entry has to count as one line end, not two, or the row total checked below would
    // be too high.
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\r\n"};
    ScratchDir dir("sidstar");
    std::vector<std::string> expected;
    for (int f = 0; f < 20; ++f) {
        std::string text = heading();
        for (int l = 0; l < 500; ++l) {
            const std::string line = reference::randomLine(rng);
            expected.push_back(line);
            text += line;
            // Mixes the four line ends inside one file and shifts the pattern by one from file to
            // file, so a reader that settles on the first line end it meets would fail.
            text += ends[(f + l) % 4];
        }
        // Starting at 100 gives the numbers equal length. Names p100 to p119 then sort in the
        // order they were written, which the comparison by index needs; p9 would sort after p10.
        writeFileBytes(dir.file("p" + std::to_string(100 + f) + ".csv"), text);
    }
    SidStarTable tab;
    EXPECT_TRUE(readSidStarFolder(dir.path(), tab).unreadable.empty());
    // Must stop the test on a mismatch, since the loop below indexes the table by the expected
    // count.
    ASSERT_EQ(tab.count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!reference::sameRow(tab.rows[i], reference::row(expected[i]))) {
            ADD_FAILURE() << "row " << i << ": " << expected[i];
            return;
        }
}

// ----- Reading the folder

TEST(SidStarFolder, ReadsEveryCsvFileInNameOrder) {
    // The files are written out of name order, b before a, so that the row order checked at the
    // end can come from sorting and not from creation order.
    ScratchDir dir("sidstar");
    // The extension is in capitals: it has to match in either letter case.
    writeFileBytes(dir.file("b.CSV"), heading() + row("B", 10, 2, "X", 1, "0", "1", "2") + "\r\n");
    // Two heading lines only, then a blank line and a row without a final line end.
    writeFileBytes(dir.file("a.csv"), heading() + "\r\n" + row("A", 10, 1, "Y", 1, "0", "3", "4"));
    // A file with nothing after its heading adds no row, yet it is not reported as unreadable
    // either.
    writeFileBytes(dir.file("c.csv"), heading());
    // Files of a few bytes, held while later files are read.
    writeFileBytes(dir.file("d.csv"), "h\nh\n;;K;A;D;");
    writeFileBytes(dir.file("e.csv"), "h\nh\n;;K;A;E;");
    // This and the next two entries must be passed over: another extension, a name starting with a
    // dot, and a directory whose name ends like a file's.
    writeFileBytes(dir.file("notes.txt"), heading() + row("T", 10, 1, "Z", 1, "0", "5", "6") + "\r\n");
    writeFileBytes(dir.file(".hidden.csv"), heading() + row("H", 10, 1, "Z", 1, "0", "5", "6") + "\r\n");
    fs::create_directories(dir.file("folder.csv"));

    SidStarTable tab;
    const SidStarReadResult res = readSidStarFolder(dir.path(), tab);
    EXPECT_TRUE(res.anyFile);
    EXPECT_TRUE(res.unreadable.empty());
    // Five rows: the blank line and A from a.csv, B from b.CSV, then D and E. The last two lines
    // stop right after the name and still give a row.
    ASSERT_EQ(tab.count(), 5u);
    EXPECT_EQ(tab.rows[0].key(), "");  // the blank line is an empty row
    EXPECT_EQ(tab.rows[1].name(), "A");
    EXPECT_EQ(tab.rows[2].name(), "B");
    EXPECT_EQ(tab.rows[3].name(), "D");
    EXPECT_EQ(tab.rows[4].name(), "E");
}

// The table starts with one row, so clearing it before a file has been found would show up. A
// folder that does not exist is treated like one without procedure files.
TEST(SidStarFolder, NoFileLeavesTheTableAsItWas) {
    ScratchDir dir("sidstar");
    writeFileBytes(dir.file("readme.txt"), "x");
    SidStarTable tab;
    tab.rows.push_back(parseSidStarLine(row("OLD", 10, 1, "X", 1, "0", "1", "2")));
    EXPECT_FALSE(readSidStarFolder(dir.path(), tab).anyFile);
    EXPECT_FALSE(readSidStarFolder(dir.file("missing"), tab).anyFile);
    ASSERT_EQ(tab.count(), 1u);
    EXPECT_EQ(tab.rows[0].name(), "OLD");
}

TEST(SidStarFolder, AFileThatCannotBeReadIsSkippedAndNamed) {
    ScratchDir dir("sidstar");
    writeFileBytes(dir.file("a.csv"), heading() + row("A", 10, 1, "Y", 1, "0", "3", "4") + "\r\n");
    // A link whose target does not exist is listed by the folder but cannot be opened. That gives
    // an unreadable file even when the test runs as root.
    fs::create_symlink(dir.file("gone.csv.target"), dir.file("b.csv"));
    writeFileBytes(dir.file("c.csv"), heading() + row("C", 10, 1, "Y", 1, "0", "3", "4") + "\r\n");
    bool unreadableByMode = false;
    if (geteuid() != 0) {  // root reads whatever the mode says
        writeFileBytes(dir.file("d.csv"), heading() + row("D", 10, 1, "Y", 1, "0", "3", "4") + "\r\n");
        fs::permissions(dir.file("d.csv"), fs::perms::none);
        unreadableByMode = true;
    }
    SidStarTable tab;
    const SidStarReadResult res = readSidStarFolder(dir.path(), tab);
    // Two unreadable files for an ordinary user, one for root. Only the first is checked by name;
    // b.csv sorts before d.csv in both cases.
    ASSERT_EQ(res.unreadable.size(), unreadableByMode ? 2u : 1u);
    EXPECT_EQ(fs::path(res.unreadable[0]).filename(), "b.csv");
    ASSERT_EQ(tab.count(), 2u);
    EXPECT_EQ(tab.rows[0].name(), "A");
    // C sorts after the broken b.csv, so its row proves that reading goes on past a failure.
    EXPECT_EQ(tab.rows[1].name(), "C");
}

TEST(SidStarFolder, AFileFarLargerThanAnyProcedureFileIsSkipped) {
    ScratchDir dir("sidstar");
    // This file and d.csv are small in bytes but hold 300000 lines, one kind ended by LF and the
    // other by CR. In contrast, b.csv is 17 MiB of data in a single line. Each of the three is
    // refused as a whole and adds no partial rows.
    writeFileBytes(dir.file("a.csv"), heading() + std::string(300000, '\n'));  // each blank line would be a row
    writeFileBytes(dir.file("b.csv"), heading() + std::string(17u << 20, 'x'));
    writeFileBytes(dir.file("c.csv"), heading() + row("C", 10, 1, "Y", 1, "0", "3", "4") + "\r\n");
    writeFileBytes(dir.file("d.csv"), heading() + std::string(300000, '\r'));  // lines ended by CR alone
    SidStarTable tab;
    const SidStarReadResult res = readSidStarFolder(dir.path(), tab);
    ASSERT_EQ(res.unreadable.size(), 3u);
    ASSERT_EQ(tab.count(), 1u);
    EXPECT_EQ(tab.rows[0].name(), "C");
}

// ----- The tree

TEST(SidStarTree, NodesOfTheAirportAndKindInTableOrder) {
    SidStarTable tab;
    // The position in this list is the row index used in the expectations: STRAY is 0, the OPALE
    // rows are 1, 2 and 4, and the LORNI rows are 7 and 8. Inserting a line here means renumbering
    // them.
    for (const std::string& l : {
             row("LOST", 20, 2, "STRAY", 1, "0", "1", "1"),         // before any procedure start
             row("OPALE", 10, 2, "LFPG", 0, "0", "1", "1"),
             row("OPALE", 20, 2, "PGS", 17, "0", "1", "1"),
             row("ARR", 10, 1, "CGN", 1, "0", "1", "1"),            // an arrival
             row("OPALE", 30, 2, "NDB", 8, "0", "1", "1"),
             row("OTHER", 10, 2, "X", 1, "0", "1", "1", "FRA0002"),  // another airport
             row("OTHER", 10, 2, "X", 1, "0", "1", "1", "fra0001"),  // keys compare with their case
             row("LORNI", 10, 2, "WPT", 4096, "0", "1", "1"),
             row("LORNI", 20, 2, "TAC", 4, "0", "1", "1"),
         })
        tab.rows.push_back(parseSidStarLine(l));

    const auto nodes = buildSidStarTree(tab, "FRA0001", TSidStarRec::Sid);
    struct Expected {
        // Index into the table's rows, not the place of the node in the tree.
        std::size_t row;
        int level;
        const char* text;
        int image;
        // Needed besides the level: STRAY also sits at level 0 but does not start a procedure.
        bool procedure;
    };
    // A row of order 10 makes two nodes, one with the procedure's name at level 0 and one with its
    // waypoint at level 1; row 1 gives OPALE and then LFPG. Later rows of the procedure add one
    // node each at level 1. The arrival in row 3 lies between OPALE's rows without ending that
    // procedure. The image of a point follows its type, for instance 17 to 5 and 8 to 3, while a
    // procedure node has 12.
    const Expected expected[] = {
        {0, 0, "STRAY", 5, false}, {1, 0, "OPALE", 12, true}, {1, 1, "LFPG", 10, false}, {2, 1, "PGS", 5, false},
        {4, 1, "NDB", 3, false},   {7, 0, "LORNI", 12, true}, {7, 1, "WPT", 12, false},  {8, 1, "TAC", 0, false},
    };
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i].row, expected[i].row);
        EXPECT_EQ(nodes[i].level, expected[i].level);
        EXPECT_EQ(nodes[i].text, expected[i].text);
        EXPECT_EQ(nodes[i].image, expected[i].image);
        EXPECT_EQ(nodes[i].procedure, expected[i].procedure);
    }
    // The single arrival row makes its procedure node and its point node.
    ASSERT_EQ(buildSidStarTree(tab, "FRA0001", TSidStarRec::Star).size(), 2u);
    // A key that is merely the beginning of another must not match.
    EXPECT_TRUE(buildSidStarTree(tab, "FRA000", TSidStarRec::Sid).empty());
}

// ----- Insertion into the plan

class SidStarInsert : public ::testing::Test {
protected:
    // Coordinates are in seconds of arc, so 176400 is 49 degrees and a full circle is 1296000. The
    // rows are placed around the 10 second limit for recognising a navaid or waypoint, and their
    // index runs from 0 for the airport to 5 for MYPT.
    void SetUp() override {
        fillTable(nav.Navaids, std::vector<NavaidFields>{
                                   {.key = "NAVKEY0001", .ident = "PGS", .name = "PARIS VOR", .freq = 117.05,
                                    .kind = 17, .lat = 176400, .lon = 9000},
                               });
        fillTable(nav.Waypoints, std::vector<WaypointFields>{
                                     {.key = "WPTKEY0001", .ident = "OPALE", .lat = 180000, .lon = 7000},
                                     {.key = "WPTKEY0002", .ident = "EDGE", .lat = 170000, .lon = 1295995},
                                 });
        for (const std::string& l : {
                 row("P", 10, 2, "LFPG", 0, "0", "176000", "9300"),          // the airport: never inserted
                 row("P", 20, 2, "PGS", 17, "3000", "176409.99", "8990.01"),  // the navaid, just within 10"
                 row("P", 30, 2, "OPALE", 4096, "5000", "180000", "7000"),    // the waypoint
                 row("P", 40, 2, "PGS", 17, "6000", "176410", "9000"),        // 10" off: no navaid, a user point
                 row("P", 50, 2, "EDGE", 4096, "7000", "170000", "4"),        // across the zero meridian
                 row("P", 60, 2, "MYPT", 4096, "8000", "175000", "8000"),     // a user point
             })
            tab.rows.push_back(parseSidStarLine(l));
        // Two points, so that inserting after the first and before the second lead to the same gap
        // from either side.
        plan = {planPoint("LFPG", "sarw", 176000, 9300, "FRA0001"), planPoint("LFPO", "sarw", 175000, 8400, "FRA0002")};
    }
    std::vector<std::size_t> rows(std::initializer_list<std::size_t> r) { return r; }

    // GoogleTest builds a new fixture object for each test, so rows or points added by one test do
    // not reach another.
    NavTables nav;
    SidStarTable tab;
    PlanList plan;
};

TEST_F(SidStarInsert, DepartureFollowsTheSelectedPointInOrder) {
    const auto pointRows = rows({0, 1, 2, 3, 4, 5});
    const InsertResult res = insertProcedure(tab, pointRows, nav, plan, 0, true);
    // Five of the six rows go in; the airport row of type 0 is left out because the airport is
    // already in the plan.
    EXPECT_EQ(res.inserted, 5u);
    // Rows 3 and 5 match nothing in the tables and become user points, which is enough to raise
    // the warning.
    EXPECT_TRUE(res.userPointMade);
    EXPECT_TRUE(res.warn());
    ASSERT_EQ(plan.size(), 7u);
    const char* names[] = {"LFPG", "PARIS VOR", "OPALE", "PGS", "EDGE", "MYPT", "LFPO"};
    for (std::size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(plan[i].Name, names[i]) << i;

    const TPlnPoint& vor = plan[1];
    EXPECT_EQ(vor.TypeTag, "snav");
    // The table key has ten characters and the plan keeps the first seven.
    EXPECT_EQ(vor.DbKey, "NAVKEY0");
    EXPECT_EQ(vor.Ident, "PGS");
    EXPECT_EQ(vor.Kind, 17);
    EXPECT_DOUBLE_EQ(vor.Freq, 117.05);
    EXPECT_EQ(vor.Lat, 176400);  // the navaid's own position
    EXPECT_EQ(vor.Alt, 3000);
    EXPECT_EQ(vor.Speed, -1);
    EXPECT_EQ(vor.Elevation, 0);

    const TPlnPoint& wpt = plan[2];
    EXPECT_EQ(wpt.TypeTag, "wywy");
    EXPECT_EQ(wpt.Ident, "OPALE");
    EXPECT_EQ(wpt.DbKey, "WPTKEY0");
    EXPECT_EQ(wpt.Kind, 4096);
    EXPECT_EQ(wpt.Alt, 5000);

    // Its name is the row's identifier PGS and not PARIS VOR, since no navaid was recognised at
    // that position.
    const TPlnPoint& far = plan[3];
    EXPECT_EQ(far.TypeTag, "snav");  // a user point keeps the row's type
    EXPECT_EQ(far.Kind, 17);
    EXPECT_TRUE(far.DbKey.empty() && far.Ident.empty());
    EXPECT_EQ(far.Alt, 6000);  // the column is the planned altitude, for user points too
    EXPECT_EQ(far.Elevation, 0);
    EXPECT_EQ(far.Lat, 176410);

    EXPECT_EQ(plan[4].TypeTag, "wywy");
    // The waypoint's own longitude is taken over, not the 4 given in the row.
    EXPECT_EQ(plan[4].Lon, 1295995);
    // An unmatched row of type 4096 becomes a plain user point, unlike the row of type 17 above.
    EXPECT_EQ(plan[5].TypeTag, "usrw");
    EXPECT_EQ(plan[5].Freq, 0);
}

TEST_F(SidStarInsert, ArrivalComesBeforeTheSelectedPointInOrder) {
    const auto pointRows = rows({1, 2});
    // Point 1 is selected and the arrival goes in front of it, moving LFPO from index 1 to 3. Both
    // rows are recognised, hence no warning.
    const InsertResult res = insertProcedure(tab, pointRows, nav, plan, 1, false);
    EXPECT_FALSE(res.warn());
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].Name, "LFPG");
    EXPECT_EQ(plan[1].Name, "PARIS VOR");
    EXPECT_EQ(plan[2].Name, "OPALE");
    EXPECT_EQ(plan[3].Name, "LFPO");
}

TEST_F(SidStarInsert, RowsWithoutAPositionAreLeftOutWithTheWarning) {
    tab.rows.push_back(parseSidStarLine(";;K;FRA0001;P;70;2;NOPOS;4096;100"));
    tab.rows.push_back(parseSidStarLine(";;K;FRA0001;P;80;2;NANPOS;4096;100;nan;1e999"));
    // The identifier and latitude agree with a known navaid, but without a longitude the row must
    // still be left out and not be completed from the table.
    tab.rows.push_back(parseSidStarLine(";;K;FRA0001;P;90;2;PGS;17;100;176400;"));
    // The fixture has six rows, so the three added here are 6, 7 and 8.
    const auto pointRows = rows({6, 7, 8});
    const InsertResult res = insertProcedure(tab, pointRows, nav, plan, 0, true);
    EXPECT_EQ(res.inserted, 0u);
    EXPECT_TRUE(res.positionMissing);
    EXPECT_TRUE(res.warn());
    EXPECT_EQ(plan.size(), 2u);
}

TEST_F(SidStarInsert, IntoAnEmptyPlanOrFromTheCaptionRow) {
    PlanList empty;
    const auto pointRows = rows({1, 2});
    // An index of -1 stands for the caption row. A departure goes after the selected point, which
    // here means position 0.
    insertProcedure(tab, pointRows, nav, empty, -1, true);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].Name, "PARIS VOR");
    insertProcedure(tab, pointRows, nav, plan, -1, false);  // arrival at the caption row: at the start
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].Name, "PARIS VOR");
    EXPECT_EQ(plan[1].Name, "OPALE");
}

// Made from the plan, saved, read back and inserted: every point keeps its planned altitude.
TEST_F(SidStarInsert, AProcedureMadeFromThePlanInsertsBackAsItWasMade) {
    PlanList made = {planPoint("LFPG", "sarw", 176000, 9300, "FRA0001", "LFPG"),
                     planPoint("PARIS VOR", "snav", 176400, 9000, "NAVKEY0", "PGS", 17),
                     planPoint("OPALE", "wywy", 180000, 7000, "WPTKEY0", "OPALE", 4096),
                     planPoint("MYPT", "usrw", 175000, 8000),
                     planPoint("NOALT", "usrw", 174000, 8000)};
    // The two points without an altitude are written as 0.00, and a zero in the file has to come
    // back as NoAlt and not as a planned altitude of 0.
    const double alts[] = {TPlnPoint::NoAlt, 3000, 7000, 11000, TPlnPoint::NoAlt};
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i].Alt = alts[i];
        made[i].Elevation = 350;  // the ground under the points is no altitude to fly
    }
    Grid g;
    setupSidStarGrid(g);
    int count = 1;
    createProcedureRows(g, count, made, "OPA1", true);
    SidStarTable saved;
    // The saved text goes straight to the table's parser, with no file in between.
    appendSidStarText(saved, sidStarFileText(g, "01/01/2027"));
    const auto nodes = buildSidStarTree(saved, "FRA0001", TSidStarRec::Sid);
    std::vector<std::size_t> pointRows;
    // Row 0 is collected twice, for the procedure node and for its first point. That adds nothing
    // to the plan, because it is the airport row, which insertion leaves out.
    for (const SidStarNode& n : nodes) pointRows.push_back(n.row);

    // Starts with the airport alone, so that after the insertion back[i] lines up with made[i]
    // from index 1 on.
    PlanList back = {made[0]};
    insertProcedure(saved, pointRows, nav, back, 0, true);
    ASSERT_EQ(back.size(), made.size());
    const char* tags[] = {"sarw", "snav", "wywy", "usrw", "usrw"};
    for (std::size_t i = 1; i < back.size(); ++i) {
        SCOPED_TRACE(back[i].Name);
        EXPECT_EQ(back[i].TypeTag, tags[i]);
        EXPECT_EQ(back[i].Alt, alts[i]);
    }
}

TEST_F(SidStarInsert, PreviewPoints) {
    const auto pointRows = rows({0, 1, 5});
    // Becomes row 6, a row with no position, which the preview has to drop.
    tab.rows.push_back(parseSidStarLine(";;K;FRA0001;P;70;2;NOPOS;4096;100"));
    const auto withMissing = rows({0, 1, 5, 6});
    // The third argument picks the plan point to join: 1 puts the first point in front, 0 puts the
    // last point at the end, and -1 adds neither. Row 0 is dropped for its type and row 6 for its
    // missing position, leaving rows 1 and 5.
    auto sid = sidStarPreviewPoints(tab, withMissing, 1, plan);
    ASSERT_EQ(sid.size(), 3u);  // the plan's first point, then the two rows of type above 0
    EXPECT_EQ(sid[0].lat, 176000);
    // The preview shows the position in the row, not the 176400 of the navaid it would be matched
    // to on insertion.
    EXPECT_EQ(sid[1].lat, 176409.99);
    EXPECT_EQ(sid[2].lat, 175000);
    auto star = sidStarPreviewPoints(tab, pointRows, 0, plan);
    ASSERT_EQ(star.size(), 3u);
    EXPECT_EQ(star[2].lon, 8400);  // ends at the plan's last point
    EXPECT_EQ(sidStarPreviewPoints(tab, pointRows, -1, plan).size(), 2u);
    // With no plan there is no point to join, and the rows alone are returned.
    EXPECT_EQ(sidStarPreviewPoints(tab, pointRows, 1, PlanList{}).size(), 2u);
}

// ----- The editor

TEST(SidStarEditor, CreationWritesThePlanAfterTheLastRowInUse) {
    Grid g;
    setupSidStarGrid(g);
    // Index of the next row to write. Row 0 holds the captions, so a fresh grid with its one empty
    // row starts at 1.
    int count = 1;
    PlanList plan = {planPoint("LFPG", "sarw", 176390.1234, 9292.5, "FRA0001", "LFPG", 0),
                     planPoint("PARIS VOR", "snav", 176400, 9000, "NAVKEY0", "PGS", 17),
                     planPoint("RW27R", "srnw", 176300, 9400, "FRA0001", "", 0),
                     planPoint("MYPT", "usrw", 175000, 8000)};
    plan[0].Alt = TPlnPoint::NoAlt;
    plan[1].Alt = 3000;
    plan[2].Alt = 0;
    plan[3].Alt = 11000.5;
    plan[3].Elevation = 1234.5;  // the planned altitude is written, not the elevation
    createProcedureRows(g, count, plan, "ABC1", true);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(g.RowCount(), 5);
    struct Expected {
        const char* cells[12];
    };
    // The waypoint cell takes the point's identifier and falls back on its name when that is
    // empty, as for RW27R. The airport is written as type 0, the navaid keeps its 17, and the
    // runway and user points become 4096. A missing altitude gives 0.00, and 176390.1234 is
    // rounded to two decimals.
    const Expected expected[] = {
        {{"0", "", "ABC1010", "FRA0001", "ABC1", "10", "2", "LFPG", "0", "0.00", "176390.12", "9292.50"}},
        {{"0", "", "ABC1020", "FRA0001", "ABC1", "20", "2", "PGS", "17", "3000.00", "176400.00", "9000.00"}},
        {{"0", "", "ABC1030", "FRA0001", "ABC1", "30", "2", "RW27R", "4096", "0.00", "176300.00", "9400.00"}},
        {{"0", "", "ABC1040", "FRA0001", "ABC1", "40", "2", "MYPT", "4096", "11000.50", "175000.00", "8000.00"}},
    };
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 12; ++c) EXPECT_EQ(g.Cells(c, r), expected[r - 1].cells[c]) << r << "," << c;

    // An arrival takes the last point's key.
    createProcedureRows(g, count, {plan[1], planPoint("LFPO", "sarw", 1, 2, "FRA0002")}, "ABC", false);
    // The first point of this arrival is the navaid with key NAVKEY0; taking that key would file
    // the procedure under no airport.
    EXPECT_EQ(g.Cells(sidcol::AirportKey, 5), "FRA0002");
    EXPECT_EQ(g.Cells(sidcol::Kind, 6), "1");
    EXPECT_EQ(count, 7);
}

TEST(SidStarEditor, CreationRemovesOnlyThatNameAndKind) {
    Grid g;
    setupSidStarGrid(g);
    int count = 1;
    PlanList plan = {planPoint("LFPG", "sarw", 1, 2, "FRA0001", "LFPG"), planPoint("X", "usrw", 3, 4)};
    createProcedureRows(g, count, plan, "ABC", true);   // rows 1-2
    createProcedureRows(g, count, plan, "ABC1", true);  // rows 3-4
    createProcedureRows(g, count, plan, "ABC", false);  // rows 5-6, an arrival
    ASSERT_EQ(count, 7);
    // Removes rows 1 and 2 and appends one new row at the end: six data rows become five, and with
    // the captions the count is 6. ABC1 shares the beginning of the name and the arrival shares
    // all of it, yet both must survive.
    createProcedureRows(g, count, {plan[0]}, "ABC", true);
    ASSERT_EQ(g.RowCount(), 6);
    EXPECT_EQ(count, 6);
    const char* names[] = {"ABC1", "ABC1", "ABC", "ABC", "ABC"};
    const char* kinds[] = {"2", "2", "1", "1", "2"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(g.Cells(sidcol::Name, r), names[r - 1]) << r;
        EXPECT_EQ(g.Cells(sidcol::Kind, r), kinds[r - 1]) << r;
    }
    // A matching name whose kind cell is no integer stops with the grid's error.
    g.setCells(sidcol::Kind, 1, "two");
    EXPECT_THROW(createProcedureRows(g, count, plan, "ABC1", true), GridError);
}

TEST(SidStarEditor, CreationNeverWritesOverTypedRows) {
    Grid g;
    setupSidStarGrid(g);
    int count = 1;
    // The user typed into the fresh row and into an inserted one; the counter was not moved.
    g.setCells(sidcol::WptId, 1, "TYPED1");
    g.setRow(1);
    sidInsertRow(g, count);
    g.setCells(sidcol::WptId, 2, "TYPED2");
    // Puts the counter behind the real contents. Creation has to look at the cells to find the
    // last row in use; trusting the counter would overwrite TYPED1.
    count = 1;
    createProcedureRows(g, count, {planPoint("LFPG", "sarw", 1, 2, "FRA0001", "LFPG")}, "N", true);
    EXPECT_EQ(g.Cells(sidcol::WptId, 1), "TYPED1");
    EXPECT_EQ(g.Cells(sidcol::WptId, 2), "TYPED2");
    EXPECT_EQ(g.Cells(sidcol::WptId, 3), "LFPG");
    EXPECT_EQ(g.Cells(sidcol::WptId, 0), "WPT ID");
    EXPECT_EQ(count, 4);
    EXPECT_EQ(g.RowCount(), 4);
}

TEST(SidStarEditor, SaveThenReadBackByteForByte) {
    Grid g;
    setupSidStarGrid(g);
    int count = 1;
    PlanList plan = {planPoint("LFPG", "sarw", 176390.1234, 9292.5, "FRA0001", "LFPG"),
                     planPoint("MYPT", "usrw", -175000, 1295999.99)};
    createProcedureRows(g, count, plan, "ABC", true);
    g.setCells(sidcol::Export, 1, "x");
    g.setCells(sidcol::Altitude, 2, "1500,5");  // a user's comma becomes a point
    const std::string saved = sidStarFileText(g, "22/12/2026");
    // The leading separator of each row is the empty column 0. The mark typed into the export cell
    // is saved, while the other row keeps that cell empty.
    EXPECT_EQ(saved, std::string(kSidStarHeading1) + "22/12/2026\r\n" + kSidStarHeading2 +
                         "\r\n;x;ABC010;FRA0001;ABC;10;2;LFPG;0;0.00;176390.12;9292.50\r\n"
                         ";;ABC020;FRA0001;ABC;20;2;MYPT;4096;1500.5;-175000.00;1295999.99\r\n");

    Grid back;
    setupSidStarGrid(back);
    // Starts at a wrong value to show that opening sets it: two rows and the captions give 3.
    int backCount = 0;
    ASSERT_EQ(openSidStarText(back, saved, backCount, '.'), OpenResult::Opened);
    EXPECT_EQ(backCount, 3);
    EXPECT_EQ(sidStarFileText(back, "22/12/2026"), saved);

    SidStarTable tab;
    appendSidStarText(tab, saved);
    ASSERT_EQ(tab.count(), 2u);
    // The table holds altitudes as integers, so the half in 1500.5 is dropped here although the
    // editor keeps it.
    EXPECT_EQ(tab.rows[1].Altitude, 1500);
    EXPECT_EQ(tab.rows[1].Lat, -175000);
    EXPECT_EQ(tab.rows[1].Lon, 1295999.99);
}

TEST(SidStarEditor, AFreshEditorSavesOneEmptyRow) {
    Grid g;
    setupSidStarGrid(g);
    const std::string saved = sidStarFileText(g, "d");
    // Fifteen characters: the line end of the headings, eleven separators between twelve empty
    // cells, and the row's own line end.
    EXPECT_EQ(saved.substr(saved.size() - 15), "\r\n;;;;;;;;;;;\r\n");
    SidStarTable tab;
    appendSidStarText(tab, saved);
    ASSERT_EQ(tab.count(), 1u);
    EXPECT_EQ(tab.rows[0].key(), "");
    EXPECT_FALSE(tab.rows[0].HasPosition);
}

TEST(SidStarEditor, TextsAFileCannotHold) {
    // The separator and either line end character would change how the file splits into cells.
    // Commas and quotes are ordinary text in this format.
    for (const char* bad : {"A;B", "A\rB", "A\nB", ";"}) EXPECT_TRUE(badSidStarText(bad)) << bad;
    for (const char* good : {"", "ABC 1", "1,5", "\"Q\""}) EXPECT_FALSE(badSidStarText(good)) << good;
    Grid g;
    setupSidStarGrid(g);
    g.setRowCount(3);
    g.setCells(0, 1, "a;b");  // column 0 is never written
    EXPECT_FALSE(badSidStarCell(g));
    g.setCells(sidcol::Name, 2, "two\r\nlines");
    // The result gives the column first, then the row, in the order the grid's Cells takes them.
    EXPECT_EQ(badSidStarCell(g), std::make_pair(sidcol::Name, 2));
}

TEST(SidStarEditor, OpeningClearsTheEditorAndRebuildsKeys) {
    Grid g;
    setupSidStarGrid(g);
    g.setRowCount(6);
    // Fills more rows than the file has, so that cells left over from before would be seen.
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < 12; ++c) g.setCells(c, r, "old");
    int count = 9;
    // The first row carries a wrong key and lacks its longitude; the second stops after the order.
    const std::string file = heading() + ";1;WRONG;FRA0001;NEW;10;2;PGS;17;900,5;176400,5\r\n;;K;A;NEW;20\r\n";
    ASSERT_EQ(openSidStarText(g, file, count, ','), OpenResult::Opened);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(g.Cells(sidcol::Key, 0), "Key Unique");
    EXPECT_EQ(g.Cells(sidcol::Export, 1), "1");
    // The key in the file is ignored and made again from name and order.
    EXPECT_EQ(g.Cells(sidcol::Key, 1), "NEW010");
    EXPECT_EQ(g.Cells(sidcol::Altitude, 1), "900,5");  // the locale's separator
    EXPECT_EQ(g.Cells(sidcol::Lat, 1), "176400,5");
    EXPECT_EQ(g.Cells(sidcol::Lon, 1), "");
    EXPECT_EQ(g.Cells(sidcol::Key, 2), "NEW020");
    EXPECT_EQ(g.Cells(sidcol::WptId, 2), "");  // nothing left of the longer rows before
    EXPECT_EQ(g.Cells(0, 2), "");
}

TEST(SidStarEditor, OpenSaveOpenKeepsEveryCell) {
    struct Case {
        const char* what;
        std::string date;   // the first line's end
        std::string row;    // one data row
        const char* wptId;  // the cell it opens with
    } cases[] = {
        // Many commas in the date would make a guessed delimiter ",": every row in column 0, not saved.
        {"commas in the date", "1,2,3,4,5,6,7,8,9,10,11,12", ";;K;FRA1;ABC;10;2;PGS;17;900;1,5;2,5", "PGS"},
        {"a cell starting with a quote", "d", ";;K;FRA1;ABC;10;2;\"BIG FIELD;4096;900;1;2", "\"BIG FIELD"},
        {"a quoted cell, as the table reads it", "d", ";;K;FRA1;ABC;10;2;\"A\"\"B\";4096;0;1;2", "\"A\"\"B\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The date is placed at the end of the first heading line, as in a saved file, where its
        // commas could mislead a guess at the delimiter.
        const std::string file =
            std::string(kSidStarHeading1) + c.date + "\r\n" + kSidStarHeading2 + "\r\n" + c.row + "\r\n";
        Grid g;
        setupSidStarGrid(g);
        int count = 1;
        ASSERT_EQ(openSidStarText(g, file, count, '.'), OpenResult::Opened);
        EXPECT_EQ(g.Cells(sidcol::Name, 1), "ABC");
        // Quotes have no special meaning here. If they had, the unclosed one in the second case
        // would swallow the separators and cells after it.
        EXPECT_EQ(g.Cells(sidcol::WptId, 1), c.wptId);
        EXPECT_FALSE(badSidStarCell(g));
        const std::string saved = sidStarFileText(g, "d");
        Grid back;
        setupSidStarGrid(back);
        ASSERT_EQ(openSidStarText(back, saved, count, '.'), OpenResult::Opened);
        EXPECT_EQ(back.Cells(sidcol::WptId, 1), c.wptId);
        EXPECT_EQ(sidStarFileText(back, "d"), saved);
        SidStarTable tab;
        appendSidStarText(tab, saved);
        ASSERT_EQ(tab.count(), 1u);
        EXPECT_EQ(tab.rows[0].wptId(), c.wptId) << "the editor and the table read the same text";
    }
}

TEST(SidStarEditor, OpeningRefusals) {
    Grid g;
    setupSidStarGrid(g);
    g.setCells(sidcol::Name, 1, "KEPT");
    int count = 1;
    // Both headings must be present. A shorter text is refused by the return value, and neither
    // the cells nor the counter change.
    EXPECT_EQ(openSidStarText(g, std::string(kSidStarHeading1) + "only one line\r\n", count, '.'), OpenResult::TooShort);
    EXPECT_EQ(openSidStarText(g, "", count, '.'), OpenResult::TooShort);
    EXPECT_EQ(g.Cells(sidcol::Name, 1), "KEPT");
    EXPECT_EQ(count, 1);
    EXPECT_THROW(openSidStarFile(g, "/nonexistent/x.csv", count, '.'), GridError);
    EXPECT_EQ(g.Cells(sidcol::Name, 1), "KEPT");
    // A file of far more cells than any table of the program's: the grid's error, the editor kept.
    EXPECT_THROW(openSidStarText(g, heading() + std::string(Grid::MaxLoadCells / 10, '\n'), count, '.'), GridError);
    // The refusal comes before the old contents are touched, so the captions and the one typed row
    // are still there.
    EXPECT_EQ(g.Cells(sidcol::Name, 1), "KEPT");
    EXPECT_EQ(g.RowCount(), 2);

    // An order that is no integer stops the keys there; the rows before have theirs.
    const std::string file = heading() + ";;K;A;ONE;10;2\r\n;;K;A;TWO;x;2\r\n;;K;A;THREE;30;2\r\n";
    // Unlike the refusals above, this error comes after the new rows have been loaded. Keys are
    // rebuilt from the top: ONE gets its key, TWO raises the error, and THREE still has the K from
    // the file.
    EXPECT_THROW(openSidStarText(g, file, count, '.'), GridError);
    EXPECT_EQ(g.Cells(sidcol::Key, 1), "ONE010");
    EXPECT_EQ(g.Cells(sidcol::Key, 3), "K");
}

TEST(SidStarEditor, RowMenu) {
    Grid g;
    setupSidStarGrid(g);
    int count = 1;
    g.setCells(sidcol::Name, 1, "ONLY");
    g.setRow(1);
    sidDeleteRow(g, count);  // the last data row is emptied, not removed
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(sidcol::Name, 1), "");
    EXPECT_EQ(count, 1);

    for (const char* n : {"A", "B", "C"}) {
        g.setCells(sidcol::Name, g.RowCount() - 1, n);
        g.setRow(g.RowCount() - 1);
        // Adds an empty row after the selected one, and the next name is typed into it. Three
        // rounds move the counter from 1 to 4.
        sidInsertRow(g, count);
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(g.RowCount(), 5);  // A, B, C and an empty row
    g.setRow(1);
    sidRowUp(g);  // row 1 does not move
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Cells(sidcol::Name, 1), "A");
    // The row changes places with the one below and the selection moves with it, so repeated calls
    // carry the same row further.
    sidRowDown(g);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Cells(sidcol::Name, 1), "B");
    EXPECT_EQ(g.Cells(sidcol::Name, 2), "A");
    g.setRow(4);
    sidRowDown(g);  // the last row does not move
    EXPECT_EQ(g.Row(), 4);
    // The empty row 4 and C in row 3 change places, leaving B, A, an empty row and C.
    sidRowUp(g);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Cells(sidcol::Name, 4), "C");
    g.setRow(2);
    sidDeleteRow(g, count);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(count, 3);
    // With A removed, the empty row has moved up from 3 to 2.
    EXPECT_EQ(g.Cells(sidcol::Name, 2), "");
}
