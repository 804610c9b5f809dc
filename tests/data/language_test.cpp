/*
 * Tests the choice and parsing of language modules and the French message table they override. The
 * loaded module is state shared by the whole process: loadLanguageModule sets it, Msg, MsgFormat
 * and windowText read it, and resetLanguage drops it, so tests that look at French texts reset
 * first. Later tests compare the table with the names in the source header and with the shipped
 * English module, which ties the three together.
 */
#include "data/language.h"

#include "data/messages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace zephal {
namespace {

namespace fs = std::filesystem;

// Resets the shared language before and after each test, so no module text leaks into another one.
// The folder name holds only the process id, so tests of one process share it in turn and TearDown
// has to empty it.
class LanguageTest : public testing::Test {
protected:
    void SetUp() override {
        resetLanguage();
        dir_ = fs::temp_directory_path() / ("lang_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // No program file is ever created here; the path only serves to build the names of the
        // modules beside it.
        exe_ = (dir_ / "zephal").string();
    }
    void TearDown() override {
        resetLanguage();
        fs::remove_all(dir_);
    }
    void put(const std::string& name, const std::string& text) {
        std::ofstream((dir_ / name).string(), std::ios::binary) << text;
    }
    fs::path dir_;
    std::string exe_;
};

TEST_F(LanguageTest, CandidateNames) {
    EXPECT_EQ(moduleCandidates("/opt/z/zephal", 1), (std::vector<std::string>{"/opt/z/zephal.ENG", "/opt/z/zephal.EN"}));
    // An .exe ending is replaced and not added to. In the next case the dot belongs to the folder
    // z.d and must not be taken for an extension.
    EXPECT_EQ(moduleCandidates("/opt/z/zephal.exe", 0), (std::vector<std::string>{"/opt/z/zephal.FRA", "/opt/z/zephal.FR"}));
    EXPECT_EQ(moduleCandidates("/opt/z.d/zephal", 2), (std::vector<std::string>{"/opt/z.d/zephal.ITA", "/opt/z.d/zephal.IT"}));
    // An index outside the known languages, on either side, gives no candidates instead of an
    // error.
    EXPECT_TRUE(moduleCandidates("/opt/z/zephal", 3).empty());
    EXPECT_TRUE(moduleCandidates("/opt/z/zephal", -1).empty());
}

TEST_F(LanguageTest, ThreeLettersFirstThenTwo) {
    put("zephal.EN", "[Messages]\n65080=two letters\n");
    EXPECT_EQ(loadLanguageModule(exe_, 1), exe_ + ".EN");
    EXPECT_EQ(Msg(65080), "two letters");
    // The .EN file is still there, so this second load shows that .ENG wins when both exist, and
    // that its texts replace those loaded before.
    put("zephal.ENG", "[Messages]\n65080=three letters\n");
    EXPECT_EQ(loadLanguageModule(exe_, 1), exe_ + ".ENG");
    EXPECT_EQ(Msg(65080), "three letters");
}

TEST_F(LanguageTest, MissingModuleKeepsFrench) {
    // Language 2 has candidate names but no file, while 7 has no names at all; both return an
    // empty path and leave the French texts in use.
    EXPECT_EQ(loadLanguageModule(exe_, 2), "");
    EXPECT_EQ(loadLanguageModule(exe_, 7), "");
    EXPECT_EQ(Msg(65080), "Wetterbox non trouvé");
    EXPECT_EQ(windowText("FormZelView"), nullptr);
}

TEST_F(LanguageTest, ModuleTextsAndEscapes) {
    // The file starts with a UTF-8 byte order mark, which must not spoil the first line. The
    // doubled backslashes put a literal \r\n in the text, which becomes a real line break, whereas
    // the \m in METAR\metar.txt is no escape and stays. Spaces around a name are dropped, but the
    // one after the equals sign belongs to the value.
    put("zephal.ENG",
        "\xEF\xBB\xBF# comment\r\n[Messages]\r\n65075=Error loading %s.\\r\\nStopped\r\n"
        "65085=%s loaded into METAR\\metar.txt\r\nbad=ignored\r\n"
        "[Window]\r\nFormZelView=Flight plan editor\r\n btnNDB.hint = Show the NDBs\r\n"
        "PLNgrid.col2=Name\r\nempty=\r\n");
    ASSERT_FALSE(loadLanguageModule(exe_, 1).empty());
    EXPECT_EQ(Msg(65075), "Error loading %s.\r\nStopped");
    EXPECT_EQ(MsgFormat(65075, "WAYPOINT.POD"), "Error loading WAYPOINT.POD.\r\nStopped");
    EXPECT_EQ(Msg(65085), "%s loaded into METAR\\metar.txt");
    EXPECT_EQ(Msg(65080), "Wetterbox non trouvé");  // not in the module: French stays
    ASSERT_NE(windowText("FormZelView"), nullptr);
    EXPECT_EQ(*windowText("FormZelView"), "Flight plan editor");
    ASSERT_NE(windowText("btnNDB.hint"), nullptr);
    EXPECT_EQ(*windowText("btnNDB.hint"), " Show the NDBs");
    // An entry with an empty value is still an entry: windowText returns a pointer to an empty
    // string, and null only for a name that is absent.
    ASSERT_NE(windowText("empty"), nullptr);
    EXPECT_EQ(*windowText("empty"), "");
    EXPECT_EQ(windowText("btnndb.hint"), nullptr);  // object names are case-sensitive
    // frenchMsg reads the built-in table even while a module is loaded.
    EXPECT_EQ(frenchMsg(65075), "Erreur lors du chargement de %s.  \r\nLe programme est arrété");
}

TEST_F(LanguageTest, EveryLineEndEndsALine) {
    LanguageModule m;
    // Four line ends are mixed in one text, and the last line has none. CR CR LF must count as one
    // end, with no stray CR left in the value.
    m.parse("[Messages]\r65080=lone CR\r65081=CR CR LF\r\r\n65082=LF\n[Window]\rFormZelView=Editor");
    ASSERT_NE(m.message(65080), nullptr);
    EXPECT_EQ(*m.message(65080), "lone CR");
    ASSERT_NE(m.message(65081), nullptr);
    EXPECT_EQ(*m.message(65081), "CR CR LF");
    ASSERT_NE(m.message(65082), nullptr);
    EXPECT_EQ(*m.message(65082), "LF");
    ASSERT_NE(m.windowText("FormZelView"), nullptr);
    EXPECT_EQ(*m.windowText("FormZelView"), "Editor");
}

TEST(Messages, FrenchTable) {
    resetLanguage();
    const std::vector<int>& numbers = messageNumbers();
    // The order matters because the binary_search calls below give valid answers only on sorted
    // numbers.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    for (int no : {65073, 65075, 65076, 65077, 65080, 65081, 65084, 65085, 65098, 65099, 65110, 65111, 65112, 65113,
                   65114, 65115, 65116, 65117, 65118, 65119, 65120, 65121, 65122, 65123, 65124, 65300, 65301, 65302,
                   65303, 65304, 65305, 65306, 65307, 65308, 65309, 65310, 65311, 65312, 65313, 65314, 65315, 65316,
                   65317, 65318, 65319, 65400, 65401, 65402, 65403, 65404, 65800, 65801, 65802, 65803, 65804, 65805, 65806,
                   65807, 65808, 65809})
        EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), no)) << no;
    EXPECT_EQ(Msg(65073), "Editeur de plan de vol pour Fly!II - version 1.50");
    EXPECT_EQ(MsgFormat(65076, "BDRY.POD"),
              "Fichier BDRY.POD absent.  \r\nLes zones de contrôles ne seront pas affichées");
    EXPECT_EQ(Msg(65513), "Saisissez la date de mise à jour. De préférence la date du document officiel");
    EXPECT_EQ(MsgFormat(65081, "METAR"), "Fichier METAR non trouvé");
    EXPECT_EQ(MsgFormat(65085, ""), " chargé dans METAR\\metar.txt");
    // Message 65077 has no field, so the argument is dropped and the text comes back unchanged.
    EXPECT_EQ(MsgFormat(65077, "x"), Msg(65077));  // nothing to fill
    EXPECT_EQ(MsgFormat(65081, "100%s"), "Fichier 100%s non trouvé");  // the argument is not re-read
    // An unknown number gives an empty text, not a failure.
    EXPECT_EQ(Msg(1), "");
}

// The names are read from the header itself, so a name added without its text, a text left without
// a name, or two names on one number are caught whoever forgets the other half.
TEST(Messages, NamesAndTableAgree) {
    std::ifstream in(std::string(ZEPHAL_SOURCE_DIR) + "/src/data/messages.h");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    const std::size_t from = header.find("namespace msg {"), to = header.find("}  // namespace msg");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string block = header.substr(from, to - from);
    // The pattern expects this exact spacing and a decimal number. A constant written in another
    // way is not seen, and its number is then reported below as having no name.
    const std::regex name(R"(inline constexpr int (\w+) = (\d+);)");
    std::map<int, std::string> byNumber;
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(block.begin(), block.end(), name); it != std::sregex_iterator(); ++it) {
        const std::string n = (*it)[1];
        const int no = std::stoi((*it)[2]);
        EXPECT_TRUE(names.insert(n).second) << n << " named twice";
        // emplace leaves an existing entry alone and returns it, so the failure text can show both
        // names that share the number.
        const auto [at, fresh] = byNumber.emplace(no, n);
        EXPECT_TRUE(fresh) << no << " named both " << at->second << " and " << n;
        EXPECT_FALSE(frenchMsg(no).empty()) << n << " = " << no << " has no text in the table";
    }
    for (int no : messageNumbers()) EXPECT_TRUE(byNumber.count(no)) << no << " has no name in msg::";
    // The parse itself: a name the code uses is found with its number.
    ASSERT_TRUE(byNumber.count(msg::PlanEmpty));
    EXPECT_EQ(byNumber[msg::PlanEmpty], "PlanEmpty");
}

TEST(ShippedModule, EnglishCoversEveryMessage) {
    LanguageModule en;
    ASSERT_TRUE(en.load(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG"));
    for (int no : messageNumbers()) {
        SCOPED_TRACE(no);
        const std::string* t = en.message(no);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->empty());
        // The same fields to fill as the French text.
        for (const char* field : {"%s", "%d"})
            EXPECT_EQ(t->find(field) != std::string::npos, frenchMsg(no).find(field) != std::string::npos) << field;
    }
    ASSERT_NE(en.windowText("FormZelView"), nullptr);
    // The main window's title and message 65073 hold the same title, so a translation has to
    // change both.
    EXPECT_EQ(*en.windowText("FormZelView"), *en.message(65073));
}

}  // namespace
}  // namespace zephal
