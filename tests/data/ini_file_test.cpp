/*
 * Tests reading, editing and saving through IniFile, mostly on text in memory and otherwise on
 * files in a scratch folder. In-memory tests pass a string to parse, change it with the write
 * calls and compare bytes() with the full expected text, so a lost blank line or a changed line
 * end shows up. File tests build the object from a path, call save or saveAs, then check both the
 * raw bytes and the number of entries left in the folder.
 */
#include "data/ini_file.h"

#include "support/file_limit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace zephal {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named by process id and test name, so parallel runs do not
// meet and the tests can count the folder's entries.
class IniFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ini_test_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run under the same process id would upset the tests that expect
        // exactly one entry.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Owner rights are added back before the removal, because remove_all cannot empty a folder
        // it may not write to.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static void put(const std::string& p, const std::string& bytes) {
        // The unnamed stream is destroyed at the end of the statement, so the bytes are on disk
        // when put returns. Binary mode keeps CR LF as given.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string get(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

TEST_F(IniFileTest, ReadsNamesInAnyCaseWithEncodings) {
    IniFile ini;
    // The values cover both hexadecimal forms: 0x10 gives 16 and $1F gives 1 * 16 + 15 = 31. The
    // byte E9 is é in Windows-1252 and comes back as UTF-8.
    ini.parse("; comment\r\n[VIEW]\r\nShowGrid=0\r\nMAG=0x10\r\nmag2=$1F\r\nbad=abc\r\n"
              "left = -648000.5 \r\nlist=\"quoted text\"\r\nname=Caf\xE9\r\n[color]\nBack=255\n");
    EXPECT_TRUE(ini.hasSection("view"));
    EXPECT_FALSE(ini.readBool("View", "showGrid", true));
    EXPECT_EQ(ini.readInteger("view", "mag", 1), 16);
    EXPECT_EQ(ini.readInteger("View", "Mag2", 1), 31);
    EXPECT_EQ(ini.readInteger("View", "bad", 7), 7);
    // Asking with both defaults shows that the unreadable value yields the default and not a fixed
    // answer.
    EXPECT_TRUE(ini.readBool("View", "bad", true));
    EXPECT_FALSE(ini.readBool("View", "bad", false));
    EXPECT_EQ(ini.readInteger("View", "missing", 3), 3);
    EXPECT_EQ(ini.readInteger("Nowhere", "mag", 3), 3);
    EXPECT_DOUBLE_EQ(ini.readFloat("View", "left", 1, '.'), -648000.5);
    // With a comma as the decimal sign, "-648000.5" is no number, so the default -180 is returned,
    // not the part before the point.
    EXPECT_DOUBLE_EQ(ini.readFloat("View", "left", -180, ','), -180);
    EXPECT_EQ(ini.readString("View", "list", ""), "quoted text");
    EXPECT_EQ(ini.readString("View", "name", ""), "Café");
    EXPECT_EQ(ini.readInteger("Color", "back", 0), 255);  // LF-only lines too
    EXPECT_EQ(ini.readBool("View", "left", false), false);  // a float is not an integer
}

TEST_F(IniFileTest, BooleanIsAnyNonZeroInteger) {
    IniFile ini;
    ini.parse("[s]\r\na=2\r\nb=-1\r\nc=0\r\nd=$0\r\ne=\r\n");
    EXPECT_TRUE(ini.readBool("s", "a", false));
    EXPECT_TRUE(ini.readBool("s", "b", false));
    EXPECT_FALSE(ini.readBool("s", "c", true));
    EXPECT_FALSE(ini.readBool("s", "d", true));
    EXPECT_TRUE(ini.readBool("s", "e", true));   // empty: default
}

TEST_F(IniFileTest, WritesKeepOtherLinesAndOrder) {
    IniFile ini;
    // A blank line ends the [View] section, and the new key mag must land before it, right after
    // vor=0.
    ini.parse("; kept\r\n[View]\r\nshowGrid=1\r\nodd line\r\nvor=0\r\n\r\n[Other]\r\nx=1\r\n");
    ini.writeBool("view", "ShowGrid", false);          // in place, new capitals
    ini.writeInteger("VIEW", "mag", 5);                // new key: end of its section
    ini.writeString("Color", "Back", "16777215");      // new section: end of file
    ini.writeString("other", "X", "2");
    EXPECT_EQ(ini.bytes(),
              "; kept\r\n[View]\r\nShowGrid=0\r\nodd line\r\nvor=0\r\nmag=5\r\n\r\n[Other]\r\nX=2\r\n"
              "[Color]\r\nBack=16777215\r\n");
}

TEST_F(IniFileTest, EveryLineKeepsItsOwnLineEnd) {
    struct Case {
        const char* what;
        const char* in;
        const char* out;  // after StartupOptions=4 in [UI]
    };
    // An added line copies the line end already in use, and CR CR LF counts as one end. Without a
    // final end, "a=1" first gets one and the new last line goes without. An empty file has
    // nothing to copy and gets CR LF.
    const Case cases[] = {
        {"LF, in place", "[UI]\nStartupOptions=0\n[Other]\nx=1\n", "[UI]\nStartupOptions=4\n[Other]\nx=1\n"},
        {"LF, new key", "[UI]\na=1\n\n[B]\n", "[UI]\na=1\nStartupOptions=4\n\n[B]\n"},
        {"CR LF, new key", "[UI]\r\na=1\r\n\r\n[B]\r\n", "[UI]\r\na=1\r\nStartupOptions=4\r\n\r\n[B]\r\n"},
        {"CR CR LF, new section", "[Main]\r\r\nk=1\r\r\n", "[Main]\r\r\nk=1\r\r\n[UI]\r\r\nStartupOptions=4\r\r\n"},
        {"lone CR", "[UI]\rStartupOptions=0\r", "[UI]\rStartupOptions=4\r"},
        {"mixed, each kept", "[A]\r\nx=1\n[UI]\rStartupOptions=0\r\n;", "[A]\r\nx=1\n[UI]\rStartupOptions=4\r\n;"},
        {"no final end, in place", "[UI]\nStartupOptions=0", "[UI]\nStartupOptions=4"},
        {"no final end, new key", "[UI]\na=1", "[UI]\na=1\nStartupOptions=4"},
        {"no final end, new section", "[A]\r\nx=1", "[A]\r\nx=1\r\n[UI]\r\nStartupOptions=4"},
        {"empty", "", "[UI]\r\nStartupOptions=4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini;
        ini.parse(c.in);
        EXPECT_EQ(ini.bytes(), c.in);  // read and saved: every byte as it was
        ini.writeInteger("UI", "StartupOptions", 4);
        EXPECT_EQ(ini.bytes(), c.out);
        IniFile again;
        again.parse(ini.bytes());
        EXPECT_EQ(again.readInteger("UI", "StartupOptions", 0), 4);
    }
}

TEST_F(IniFileTest, SavesCp1252WithCrLfAndReloads) {
    std::string p = path("zel.ini");
    {
        IniFile ini(p);  // missing: empty
        EXPECT_FALSE(ini.hasSection("View"));
        ini.writeString("Aircraft", "last", "Cessna 172 – Café");
        ini.writeFloat("View", "left", -648000.5, ',');
        std::string err;
        ASSERT_TRUE(ini.save(&err)) << err;
    }
    // On disk the en dash is the single byte 96 and é is E9, and the comma passed to writeFloat is
    // the decimal sign.
    EXPECT_EQ(get(p), "[Aircraft]\r\nlast=Cessna 172 \x96 Caf\xE9\r\n[View]\r\nleft=-648000,5\r\n");
    IniFile again(p);
    EXPECT_EQ(again.readString("aircraft", "LAST", ""), "Cessna 172 – Café");
    EXPECT_DOUBLE_EQ(again.readFloat("View", "left", 0, ','), -648000.5);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    // Reading such a path gives the defaults, as a missing file does.
    IniFile read(path("zel.ini"));
    EXPECT_EQ(read.readInteger("View", "mag", 7), 7);
}

TEST_F(IniFileTest, WriteFailureIsReportedAndOldFileKept) {
    std::string p = path("zel.ini");
    put(p, "[View]\r\nmag=3\r\n");
    IniFile ini(p);
    ini.writeInteger("View", "mag", 4);
    ini.writeString("View", "Map", "world5000s.Map");
    std::string err;
    {
        // "[View]\r\n" alone fills the 8 bytes, so the save fails before any key is written. The
        // block ends the limit's life before the checks.
        FileSizeLimit limit(8);  // the write stops part-way
        EXPECT_FALSE(ini.save(&err));
    }
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(get(p), "[View]\r\nmag=3\r\n");
    // A single entry means that the failed save left no partial file beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, TargetThatIsAFolderFailsAndLeavesNoTempFile) {
    fs::create_directories(dir_ / "zel.ini");
    IniFile ini;
    // This object has no path, so the target comes from saveAs alone.
    ini.writeInteger("View", "mag", 4);
    std::string err;
    EXPECT_FALSE(ini.saveAs(path("zel.ini"), &err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(fs::is_directory(dir_ / "zel.ini"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    // Reading such a path gives the defaults, as a missing file does.
    IniFile read(path("zel.ini"));
    EXPECT_EQ(read.readInteger("View", "mag", 7), 7);
}

TEST_F(IniFileTest, MissingFolderFails) {
    // Saving does not create the folders of the path, and save may be called without an error
    // string.
    IniFile ini(path("no/such/zel.ini"));
    ini.writeInteger("View", "mag", 4);
    EXPECT_FALSE(ini.save());
}

}  // namespace
}  // namespace zephal
