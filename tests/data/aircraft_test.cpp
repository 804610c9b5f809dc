/*
 * Checks how the aircraft list is built from archives on disk. Most tests write small archives
 * into a scratch folder, run buildAircraftList on the simulator folder above them, and compare the
 * item texts, the shared aircraft records and the counts. The text helpers supply member contents
 * and writePod stores them, in the order given, since that order is part of what is tested. Number
 * parsing, line splitting and file masks are also tested directly.
 */
#include "data/aircraft.h"
#include "support/pod_writer.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zephal {
namespace {

namespace fs = std::filesystem;

// The make is padded with two spaces before and one after, so a test that expects the bare name
// also checks that the line is trimmed.
std::string nfo(const std::string& make) { return "<name>\r\nx\r\n\r\n<make>\r\n  " + make + " \r\n<other>\r\n"; }
// The cruise argument lands under <043a> and is read back as MaxCruise; <044a> gives ApproachSpeed
// and <045a> ClimbRate. The spaces around 70 and the missing line end after 1200 are part of the
// input: both figures must still be read.
std::string svh(const std::string& acid, int cruise, const std::string& ceil = "25000") {
    return "<acid>\n" + acid + "\n<CEIL>\n" + ceil + "\n<043a>\n" + std::to_string(cruise) +
           "\n<044a>\n 70 \n<045a>\n1200";
}

// Members go into the archive in vector order, which lets a test put the .SVH before or after its
// .NFO. Parent folders are created first because a stream cannot open a file in a folder that does
// not exist.
void writePod(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
    fs::create_directories(fs::path(path).parent_path());
    PodWriter w;
    for (const auto& [name, text] : members) w.addText(name, text);
    w.write(path);
}

// Keeps list order and duplicates, so one comparison checks content, sorting and count together.
std::vector<std::string> texts(const AircraftList& l) {
    std::vector<std::string> out;
    for (const auto& i : l.items) out.push_back(i.text);
    return out;
}

TEST(AircraftValues, NumbersLinesAndCruise) {
    struct Case {
        const char* line;
        int value;
    };
    // Parsing stops at the decimal point without rounding, so 135.7 gives 135. The minus sign is
    // kept for -40 but not for -135.7. Text without a number, and a number too large for a 32-bit
    // int, both give 0.
    const Case cases[] = {{"2500", 2500}, {"  2500  ", 2500}, {"-40", -40}, {"135.7", 135}, {"-135.7", 135},
                          {"+12", 12},    {"knots", 0},       {"", 0},      {"99999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(svhNumber(c.line), c.value);
    }
    // Covers CR LF, an empty line, LF, a lone CR and CR CR LF in one text. The last counts as one
    // end, so d is followed directly by e and the result has six lines.
    const std::string text = "a\r\n\r\nb\nc\rd\r\r\ne";
    const auto lines = memberLines(std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b", "c", "d", "e"}));
    EXPECT_EQ(trimLine(" \t Cessna 172\r "), "Cessna 172");
    // The expected figures fit whole tens times eight: 145 has 14 tens, giving 112, where a plain
    // four fifths would give 116. 9 has no whole ten and falls back to 100, as do zero and
    // negative input.
    for (auto [max, cruise] : std::vector<std::pair<int, int>>{{145, 112}, {100, 80}, {9, 100}, {0, 100}, {-300, 100}}) {
        SCOPED_TRACE(max);
        EXPECT_EQ(cruiseFromMaxCruise(max), cruise);
    }
}

// GoogleTest constructs the fixture anew for each test, so each one starts with its own scratch
// folder and adds only the archives it needs.
class AircraftFolder : public ::testing::Test {
protected:
    std::string pod(const std::string& relative) const { return sim.file("aircraft/" + relative); }
    ScratchDir sim{"zephal-aircraft"};
};

TEST_F(AircraftFolder, NfoBeforeAndAfterSvh) {
    writePod(pod("Cessna.POD"), {{"WORLD\\C172.NFO", nfo("Cessna 172")}, {"WORLD\\C172.SVH", svh("F-GABC", 145)}});
    writePod(pod("late.pod"), {{"L.SVH", svh("F-LATE", 200)}, {"L.NFO", nfo("Late Make")}});
    const AircraftList l = buildAircraftList(sim.path());
    EXPECT_TRUE(l.error.empty());
    // The count covers both archives although one item remains, so it must not be taken for the
    // length of items.
    EXPECT_EQ(l.gAircraftCount, 2);
    ASSERT_EQ(texts(l), (std::vector<std::string>{"Cessna 172"})) << "the item added before its make is removed";
    const TAircraft& a = *l.items[0].aircraft;
    EXPECT_EQ(a.Acid, "F-GABC");
    EXPECT_EQ(a.CEIL, 25000);
    EXPECT_EQ(a.MaxCruise, 145);
    EXPECT_EQ(a.ApproachSpeed, 70);
    EXPECT_EQ(a.ClimbRate, 1200);
    // The archive was written as Cessna.POD: its name is stored in lower case, while the member
    // name below keeps its case and folder.
    EXPECT_EQ(a.PodFile, "cessna.pod");
    EXPECT_EQ(a.NfoName, "WORLD\\C172.NFO");
}

TEST_F(AircraftFolder, TwoSvhMembersShareOneRecord) {
    // B.SVH leaves out <acid> and <CEIL> on purpose. The ceiling then falls to 0 while the Acid
    // from A.SVH stays, which shows which fields are reset between members.
    writePod(pod("twin.pod"), {{"T.NFO", nfo("Twin")},
                               {"A.SVH", svh("F-AAAA", 100)},
                               {"B.SVH", "<043a>\n250\n<044a>\n90\n"}});
    const AircraftList l = buildAircraftList(sim.path());
    ASSERT_EQ(texts(l), (std::vector<std::string>{"Twin", "Twin"}));
    // Compares the handles, not the contents: both items lead to one record, so the first item
    // also shows the figures of the member read last.
    EXPECT_EQ(l.items[0].aircraft, l.items[1].aircraft);
    const TAircraft& a = *l.items[0].aircraft;
    EXPECT_EQ(a.MaxCruise, 250);
    EXPECT_EQ(a.ApproachSpeed, 90);
    EXPECT_EQ(a.CEIL, 0) << "figures start again at each member";
    EXPECT_EQ(a.Acid, "F-AAAA");
}

// Case is ignored in the archive's extension but not in the member's: deep.POD is listed, while
// x.nfo and x.svh give nothing.
TEST_F(AircraftFolder, LowerCaseExtensionsGenericAndDotFolders) {
    writePod(pod("lower.pod"), {{"x.nfo", nfo("Lower")}, {"x.svh", svh("F-LOW", 100)}});
    writePod(pod("ACGENRIC.POD"), {{"G.NFO", nfo("Generic")}, {"G.SVH", svh("F-GEN", 100)}});
    writePod(pod(".hidden/h.pod"), {{"H.NFO", nfo("Hidden")}, {"H.SVH", svh("F-HID", 100)}});
    writePod(pod("Sub/Dir/deep.POD"), {{"D.NFO", nfo("Deep")}, {"D.SVH", svh("F-DEEP", 100)}});
    const AircraftList l = buildAircraftList(sim.path());
    EXPECT_EQ(texts(l), (std::vector<std::string>{"Deep"}));
    EXPECT_EQ(l.gAircraftCount, 1);
    // Three of the four archives are found but only one yields an aircraft, so a place in fileList
    // does not promise an item.
    EXPECT_EQ(l.fileList.size(), 3u);
}

TEST_F(AircraftFolder, SortedAndTheRememberedAircraft) {
    // Written out of order so that creation order cannot pass for sorting. Plain byte order would
    // put the lower-case beech after Cessna.
    writePod(pod("b.pod"), {{"B.NFO", nfo("beech")}, {"B.SVH", svh("F-B", 100)}});
    writePod(pod("a.pod"), {{"A.NFO", nfo("Airbus")}, {"A.SVH", svh("F-A", 100)}});
    writePod(pod("c.pod"), {{"C.NFO", nfo("Cessna")}, {"C.SVH", svh("F-C", 100)}});
    const AircraftList l = buildAircraftList(sim.path());
    EXPECT_EQ(texts(l), (std::vector<std::string>{"Airbus", "beech", "Cessna"}));
    EXPECT_EQ(rememberedItem(l, "Cessna"), std::optional<std::size_t>(2));
    // An empty name selects the first item, but an empty list has none to select and gives
    // nullopt, as does a name that is not listed.
    EXPECT_EQ(rememberedItem(l, ""), std::optional<std::size_t>(0));
    EXPECT_EQ(rememberedItem(l, "cessna"), std::nullopt) << "exact comparison";
    EXPECT_EQ(rememberedItem(l, "Concorde"), std::nullopt);
    EXPECT_EQ(rememberedItem(AircraftList{}, ""), std::nullopt);
}

// The list reads as a user reads the names (Windows-1252 in the archives): accented capitals beside
// their letters, case ignored, and the first of them is what a start without a remembered aircraft
// selects.
TEST_F(AircraftFolder, SortedAsTheUserReadsTheNames) {
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the c
    // of clipse would become part of the number. By byte value this name would sort after Zlin.
    const std::string eclipse = "\xC9" "clipse 500";  // "Éclipse 500"
    writePod(pod("e.pod"), {{"E.NFO", nfo(eclipse)}, {"E.SVH", svh("F-E", 100)}});
    writePod(pod("z.pod"), {{"Z.NFO", nfo("Zlin")}, {"Z.SVH", svh("F-Z", 100)}});
    writePod(pod("a.pod"), {{"A.NFO", nfo("Airbus")}, {"A.SVH", svh("F-A", 100)}});
    writePod(pod("v.pod"), {{"V.NFO", nfo("avanti")}, {"V.SVH", svh("F-V", 100)}});
    writePod(pod("d.pod"), {{"D.NFO", nfo("Dornier")}, {"D.SVH", svh("F-D", 100)}});
    const AircraftList l = buildAircraftList(sim.path());
    EXPECT_EQ(texts(l), (std::vector<std::string>{"Airbus", "avanti", "Dornier", eclipse, "Zlin"}));
    EXPECT_EQ(rememberedItem(l, ""), std::optional<std::size_t>(0));
}

// An archive's bytes are read at most once over: entries that point at the same member, however
// many, do not read it again and again, and a ".NFO" member is read only up to the line after
// "<make>".
TEST_F(AircraftFolder, ReadingIsBoundedByTheArchive) {
    {
        // The make comes first; the member's announced size reaches far beyond the file.
        PodWriter w;
        w.addText("DATA.BIN", "<make>\r\nBig Jet\r\n" + std::string(2000, 'x'));
        // The second argument is the index of the member pointed at, here DATA.BIN, and the third
        // is the announced size, 1 GiB. The make can only come from the start of DATA.BIN.
        w.addPointer("BIG.NFO", 0, 1 << 30);
        w.addText("BIG.SVH", svh("F-BIG", 300));
        fs::create_directories(fs::path(pod("big.pod")).parent_path());
        w.write(pod("big.pod"));
    }
    {
        // One ".SVH" member of 4 KB and 500 more entries pointing at it.
        std::string text = svh("F-MANY", 150) + "\n";
        // Pads the member to exactly 4096 bytes, the size the pointers below announce. The text
        // must be shorter than that, or the unsigned subtraction would wrap.
        text += std::string(4096 - text.size(), ' ');
        PodWriter w;
        w.addText("M.NFO", nfo("Many"));
        w.addText("M.SVH", text);
        for (int i = 0; i < 500; ++i) w.addPointer("M" + std::to_string(i) + ".SVH", 1, 4096);
        w.write(pod("many.pod"));
    }
    const AircraftList l = buildAircraftList(sim.path());
    EXPECT_TRUE(l.error.empty()) << l.error;
    EXPECT_EQ(l.gAircraftCount, 2);
    const std::vector<std::string> t = texts(l);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), "Big Jet");
    const auto many = std::count(t.begin(), t.end(), "Many");
    EXPECT_GE(many, 1);
    // The archive holds about 20 KB: no more than that is read, whatever its directory says.
    const auto archiveBytes = static_cast<long>(fs::file_size(pod("many.pod")));
    // Each listed item stands for one read of the 4096-byte member, so an archive of 20000 bytes
    // allows 20000 / 4096 = 4 of them. The lower bound above keeps an empty result from passing.
    EXPECT_LE(many, archiveBytes / 4096);
    EXPECT_EQ(l.items.back().aircraft->MaxCruise, 150);
}

// The ".NFO" member is read piece by piece (4096 bytes at a time): a line end cut between two pieces
// is still one line end.
TEST_F(AircraftFolder, TheMakeLineEndsWithEveryLineEnd) {
    // Fills with x up to the given total size, which must not be less than the head's length.
    const auto padTo = [](std::string head, std::size_t size) { return head + std::string(size - head.size(), 'x'); };
    struct Case {
        const char* what;
        std::string text;
    };
    // With 4095 - 6 bytes of padding, the six characters of <make> end at offset 4094 and the
    // first CR takes 4095, the last byte of the first piece. One byte less moves the second CR
    // there and leaves LF to open the next piece. The offsets depend on the 4096-byte piece size.
    // In these cases the tag ends a long line of x instead of standing alone.
    const Case cases[] = {
        {"LF", "<name>\nx\n<make>\nDornier\n<other>\n"},
        {"lone CR", "<name>\rx\r<make>\rDornier\r<other>\r"},
        {"CR CR LF", "<name>\r\r\nx\r\r\n<make>\r\r\nDornier\r\r\n"},
        {"CR CR LF cut after the first CR", padTo("<name>\r\n", 4095 - 6) + "<make>\r\r\nDornier\r\r\n"},
        {"CR CR LF cut after the second CR", padTo("<name>\r\n", 4094 - 6) + "<make>\r\r\nDornier\r\r\n"},
        {"CR LF cut between them", padTo("<name>\r\n", 4095 - 6) + "<make>\r\nDornier\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("zephal-aircraft-ends");
        writePod(dir.file("aircraft/d.pod"), {{"D.NFO", c.text}, {"D.SVH", svh("F-D", 100)}});
        EXPECT_EQ(texts(buildAircraftList(dir.path())), (std::vector<std::string>{"Dornier"}));
    }
}

// The archive beside the Stuff folder stays listed while the one inside it does not.
TEST_F(AircraftFolder, StuffFolderBelowAircraftEndsTheScan) {
    writePod(pod("a.pod"), {{"A.NFO", nfo("Alpha")}, {"A.SVH", svh("F-A", 100)}});
    writePod(pod("Stuff/s.pod"), {{"S.NFO", nfo("Stuffed")}, {"S.SVH", svh("F-S", 100)}});
    const AircraftList l = buildAircraftList(sim.path());
    EXPECT_EQ(texts(l), (std::vector<std::string>{"Alpha"}));
}

TEST(AircraftInstall, SimulatorUnderAStuffFolderStillLists) {
    ScratchDir root{"zephal-aircraft"};
    // Here Stuff lies above the simulator folder and must not count: only folders below the
    // aircraft folder matter. The capital in Aircraft, unlike the fixture's lower-case folder,
    // also checks that the folder is found in either spelling.
    const std::string simDir = root.file("Stuff/Fly II");
    writePod(simDir + "/Aircraft/a.pod", {{"A.NFO", nfo("Alpha")}, {"A.SVH", svh("F-A", 100)}});
    const AircraftList l = buildAircraftList(simDir);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"Alpha"}));
    ASSERT_EQ(l.fileList.size(), 1u);
    EXPECT_EQ(fs::path(l.fileList[0]).filename(), "a.pod");
    EXPECT_NE(l.fileList[0].find("Stuff/Fly II/Aircraft/"), std::string::npos) << "real path kept";
}

TEST(FindFiles, LinkLoopAndOrder) {
    ScratchDir root{"zephal-find"};
    writePod(root.file("top/one.POD"), {{"X", "x"}});
    writePod(root.file("top/sub/two.pod"), {{"X", "x"}});
    // A real archive under another extension, so it is the name that keeps it out.
    writePod(root.file("top/sub/skip.txt"), {{"X", "x"}});
    // The link leads back to its own ancestor. Following it would find one.POD again through
    // sub/loop and go round in circles.
    fs::create_directory_symlink(root.file("top"), root.file("top/sub/loop"));
    std::vector<std::string> list;
    FindFilesRecursive(list, root.file("top"), "*.POD");
    // The order is part of the check: a folder's own file comes before those of its subfolder, and
    // names keep their case on disk.
    EXPECT_EQ(list, (std::vector<std::string>{root.file("top/one.POD"), root.file("top/sub/two.pod")}));
    EXPECT_TRUE(maskMatches("ABC.pod", "*.POD"));
    EXPECT_TRUE(maskMatches("a1.pod", "a?.p*"));
    EXPECT_FALSE(maskMatches("abc.po", "*.POD"));
}

}  // namespace
}  // namespace zephal
