// The main window's start and end: create handler steps, settings written back, panel heights and
// the language box, driven offscreen with scripted prompts.
#include "window_fixture.h"

#include "grid_view.h"
#include "qt_prompts.h"
#include "zel_view.h"

#include "data/ini_file.h"
#include "data/language.h"
#include "data/coords.h"
#include "data/messages.h"
#include "data/sim_folder.h"
#include "data/num_text.h"
#include "data/records.h"
#include "data/scripted_prompts.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace zephal;
namespace fs = std::filesystem;

namespace {

// A program folder (zel.ini, a fake executable's name for its language modules) and a simulator
// folder with empty tables, FLY.INI and METAR.TXT, and a Wetterbox folder.
class StartupTest : public WindowFixture {
protected:
    // Builds the good simulator and Wetterbox folders before each test; a test that needs a fault
    // damages them afterwards. Nothing here calls writeIni, so a test that starts the window
    // without calling it gets a first start, with both folder prompts.
    void SetUp() override {
        SimFolder sim;
        // The test of good folders counts these two lines and compares the second one word for
        // word, so their number, order and text matter.
        sim.metar = {"LFPG 211200Z 27010KT CAVOK 10/05 Q1020", "EGLL 211150Z 24012KT 9999 FEW030 09/04 Q1015"};
        // Any index but 0 would do: without a simulator the start-up box stands at 0, and a 0 here
        // could not show that the value was read.
        sim.startupOptions = 3;
        // A simulator holds navigation data: an empty one is announced at start.
        appendRecord(sim.tables.waypoints, WaypointFields{.key = "WPT0000001", .ident = "OPALE", .lat = 180000});
        // The tables and lists above are only held in memory until this call, so everything must
        // be added to sim before it.
        writeFolders(sim);
    }
    // The loaded texts outlive a window, since Msg() is a free function that goes on returning
    // them. A test that loaded the English module would otherwise leave English texts to the next
    // test, which compares with French ones.
    void TearDown() override { resetLanguage(); }

    // The trailing slash belongs to the value: programDir() is compared with this string as it
    // stands.
    std::string appDir() const { return app.path() + "/"; }
    // No test creates this file. Only the name counts, because the language module is looked for
    // beside it under the same base name, as zephal.ENG.
    std::string exePath() const { return app.file("zephal"); }
    std::string iniPath() const { return app.file("zel.ini"); }

    // zel.ini with the folders set to the good ones and the given extra lines per section.
    void writeIni(const std::string& view = "", const std::string& directory = "", const std::string& language = "") {
        // Each argument goes in as one entry, so several keys are passed as one string joined with
        // "\r\n", such as "vor=1\r\nndb=0". The three section headings are written even when
        // nothing follows them.
        std::vector<std::string> lines = {"[Directory]"};
        // A given directory text replaces both folder lines, not just one. A caller that passes
        // only FlyDir therefore leaves WetterboxDir unset and must expect the prompt for it as
        // well.
        lines.push_back(directory.empty() ? "FlyDir=" + simDir.path() + "\r\nWetterboxDir=" + wetterDir.path() : directory);
        lines.push_back("[View]");
        if (!view.empty()) lines.push_back(view);
        lines.push_back("[Language]");
        if (!language.empty()) lines.push_back(language);
        writeTextLines(iniPath(), lines);
    }
    // Makes a new IniFile at each call, so a check made after the window has written does not look
    // at an object built before.
    IniFile ini() const { return IniFile(iniPath()); }

    // The create handler runs in full within this call, prompts included. zel.ini, the language
    // module and prompts.replies must be ready before it; what was asked and said can be checked
    // as soon as it returns.
    std::unique_ptr<TFormZelView> start() { return newWindow(); }

    // Picks the folder dialogs out of all recorded ones and keeps the order in which they were
    // asked, so a comparison checks number, kind and order at once.
    std::vector<std::string> folderTitles() const {
        std::vector<std::string> t;
        for (const auto& d : prompts.dialogs)
            if (d.kind == "folder") t.push_back(d.title);
        return t;
    }
    // Compares the whole text, built in the language loaded at the moment of the call. An empty
    // arg means a message without argument, so a message formatted with an empty argument can't be
    // found this way; the first-start test counts that one itself.
    bool shown(int msgNo, const std::string& arg = "") const {
        const std::string text = arg.empty() ? Msg(msgNo) : MsgFormat(msgNo, arg);
        for (const auto& m : prompts.messages)
            if (m.text == text) return true;
        return false;
    }
};

// No zel.ini is written and no reply is scripted, so both prompts end as cancelled and the window
// has only its defaults to go by. The inner block ends the window's life, because the View section
// is only written when it goes.
TEST_F(StartupTest, FirstStartUsesDefaultsAndWritesBothFoldersEvenWhenCancelled) {
    {
        auto w = start();
        EXPECT_FALSE(w->startupFailed());
        EXPECT_EQ(w->windowTitle().toStdString(), Msg(msg::WindowTitle));
        EXPECT_EQ(w->programDir(), appDir());
        EXPECT_TRUE(w->settings().sw.ShowGrid);
        EXPECT_TRUE(w->settings().sw.ShowMaps);
        EXPECT_FALSE(w->settings().sw.ShowVor);
        EXPECT_TRUE(w->settings().sw.LargeSymbols);
        EXPECT_EQ(w->map().view.ZoomLevel, 1);
        EXPECT_EQ(w->map().view.Magnification, 1);
        EXPECT_EQ(w->map().view.LabelZoom, 6);
        EXPECT_EQ(w->settings().MapFileName, "world5000s.Map");
        EXPECT_FALSE(w->settings().OptAirways);
        EXPECT_TRUE(w->settings().ShowCaptions);
        EXPECT_EQ(w->settings().LangIndex, 0);
        EXPECT_EQ(w->settings().colours[Pen_Back], 16777215u);
        // Red is the lowest byte of a stored colour, as the back colour test shows with 255.
        // 16711680 is 255 * 65536, so only the third byte is set and the pen is blue.
        EXPECT_EQ(w->settings().colours[Pen_Vor], 16711680u);
        // Pi / 180, the factor from degrees to radians.
        EXPECT_DOUBLE_EQ(w->degToRad(), 0.017453292519943295);
        EXPECT_EQ(child<QLineEdit>(*w, "lblnertial")->text(), QStringLiteral("0"));
        EXPECT_EQ(w->settings().FlyDir, "");
        EXPECT_EQ(w->settings().WetterboxDir, "");
        EXPECT_EQ(w->decSep(), localeDecimalSeparator());

        EXPECT_EQ(folderTitles(), (std::vector<std::string>{Msg(msg::AskFlyFolder), Msg(msg::AskWetterboxFolder)}));
        for (const auto& d : prompts.dialogs) EXPECT_EQ(d.start, "");
        const IniFile written = ini();
        // An optional holding "" is not the same as nullopt: the key must be present in the file
        // with an empty value. A key that was never written would fail here.
        EXPECT_EQ(written.value("Directory", "FlyDir"), std::optional<std::string>(""));
        EXPECT_EQ(written.value("Directory", "WetterboxDir"), std::optional<std::string>(""));

        // No simulator: empty tables, the boundary warning, the notice of no data, start-up option 0.
        EXPECT_TRUE(w->nav().Waypoints.empty());
        EXPECT_TRUE(shown(msg::BoundariesMissing, "BDRY.POD"));
        // Counted rather than looked up, so that a notice given twice fails too. Its argument is
        // the empty folder name.
        EXPECT_EQ(std::count_if(prompts.messages.begin(), prompts.messages.end(),
                                [](const auto& m) { return m.text == MsgFormat(msg::NoNavigationData, ""); }),
                  1);
        EXPECT_FALSE(w->tools().gMetarList.has_value());
        EXPECT_FALSE(w->settings().sw.ShowMetar);
        EXPECT_EQ(child<QComboBox>(*w, "cbFlyStartup")->currentIndex(), 0);
    }
    // The destroy handler wrote the View section back.
    const IniFile written = ini();
    EXPECT_EQ(written.value("View", "ShowGrid"), std::optional<std::string>("1"));
    EXPECT_EQ(written.value("View", "Map"), std::optional<std::string>("world5000s.Map"));
    EXPECT_EQ(written.value("Color", "PopTitle"), std::optional<std::string>("16711680"));
}

// Each case stores one FlyDir that needs a prompt, and WetterboxDir stays good so that only one
// dialog comes. A folder that does not exist is not offered as the starting point and a cancel
// leaves "" in its place; one that exists but holds no simulator is offered, and a cancel keeps
// it.
TEST_F(StartupTest, FolderPromptStartsOnAnExistingFolderOnlyAndOkReplacesTheValue) {
    ScratchDir noMarker("zephal-nomarker");
    struct Case {
        std::string stored;
        std::optional<std::string> reply;
        std::string expectStart, expectWritten;
    };
    // In the third case the reply ends in "/" and the expected value does not: "<sim>/" is stored
    // as "<sim>".
    const Case cases[] = {
        {"/no/such/zephal/folder", std::nullopt, "", ""},
        {noMarker.path(), std::nullopt, noMarker.path(), noMarker.path()},
        {"/no/such/zephal/folder", simDir.path() + "/", "", simDir.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the replies and the recorded dialogs together. Without it dialogs[0] would still
        // be the dialog of the first case.
        prompts = ScriptedPrompts{};
        prompts.replies = {c.reply};
        writeIni("", "FlyDir=" + c.stored + "\r\nWetterboxDir=" + wetterDir.path());
        auto w = start();
        // ASSERT, not EXPECT, because the next line indexes dialogs[0].
        ASSERT_EQ(folderTitles(), std::vector<std::string>{Msg(msg::AskFlyFolder)});
        EXPECT_EQ(prompts.dialogs[0].start, c.expectStart);
        EXPECT_EQ(w->settings().FlyDir, c.expectWritten);
        // Section and key are spelled here with other capitals than writeIni uses, so this also
        // checks that the lookup ignores case.
        EXPECT_EQ(ini().value("directory", "Flydir"), std::optional<std::string>(c.expectWritten));
    }
}

// The folder prompt repeats until it gets a folder with the simulator or a cancel. In the second
// case two folders are refused and the third accepted: three dialogs, two warnings. In the third
// case the cancel leaves FlyDir empty, because the stored folder did not exist to begin with.
TEST_F(StartupTest, AFolderWithoutTheSimulatorIsRefusedAndAskedAgain) {
    ScratchDir noMarker("zephal-nofly"), other("zephal-nofly2");
    // A near miss of the simulator's file name: a file whose name merely resembles or contains the
    // wanted one must not let the folder through.
    writeTextLines(other.file("FLY.exe.txt"), {"not the simulator"});
    const std::string refused = Msg(msg::FlyFolderRefused);
    // The text is spelled out once, so that a changed or missing message fails here; the checks in
    // the loop only compare the message with itself.
    EXPECT_EQ(refused, "Le dossier choisi ne contient pas fly2.exe.");
    struct Case {
        std::vector<std::optional<std::string>> replies;
        std::size_t dialogs, refusals;
        std::string flyDir;  // as written to zel.ini
        bool noDataNotice;
    };
    const Case cases[] = {
        {{simDir.path()}, 1, 0, simDir.path(), false},
        {{noMarker.path(), other.path() + "/", simDir.path() + "/"}, 3, 2, simDir.path(), false},
        // A cancel after a refusal keeps the folder as it stood; the start goes on and says it found nothing.
        {{noMarker.path(), std::nullopt}, 2, 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogs);
        prompts = ScriptedPrompts{};
        // Replies are used up in the order of the dialogs, so those for the simulator folder must
        // come first and the one for Wetterbox last.
        prompts.replies.assign(c.replies.begin(), c.replies.end());
        prompts.replies.push_back(std::optional<std::string>{});  // the Wetterbox folder: cancelled
        writeIni("", "FlyDir=/no/such/zephal/folder");
        auto w = start();
        EXPECT_FALSE(w->startupFailed());
        // One more than c.dialogs, since the file written above has no WetterboxDir and that
        // folder is asked for once at the end.
        ASSERT_EQ(folderTitles().size(), c.dialogs + 1);
        for (std::size_t i = 0; i < c.dialogs; ++i) EXPECT_EQ(folderTitles()[i], Msg(msg::AskFlyFolder));
        // Each new look starts where the refused one ended.
        if (c.dialogs > 1) {
            EXPECT_EQ(prompts.dialogs[1].start, noMarker.path());
        }
        // Text and kind must both match, so a refusal shown as an error would not be counted. The
        // count is a signed number, hence the cast of c.refusals.
        EXPECT_EQ(std::count_if(prompts.messages.begin(), prompts.messages.end(),
                                [&](const auto& m) { return m.text == refused && m.kind == MsgKind::Warning; }),
                  static_cast<long>(c.refusals));
        EXPECT_EQ(w->settings().FlyDir, c.flyDir);
        EXPECT_EQ(ini().value("directory", "Flydir"), std::optional<std::string>(c.flyDir));
        EXPECT_EQ(std::any_of(prompts.messages.begin(), prompts.messages.end(),
                              [&](const auto& m) { return m.text == MsgFormat(msg::NoNavigationData, c.flyDir); }),
                  c.noDataNotice);
        // SetUp puts one waypoint into the simulator, so the table is empty exactly in the case
        // where no good folder was chosen, the same case that gets the notice.
        EXPECT_EQ(w->nav().Waypoints.empty(), c.noDataNotice);
    }
}

// Needs no window and so uses no fixture. The French sentence is compared letter by letter, which
// holds only while no language module is loaded; the TearDown of StartupTest sees to that for
// tests run before this one.
TEST(SimFolderTest, TheNoticeOfNoDataNamesTheFolderOnlyWhenAllThreeTablesAreEmpty) {
    NavTables nav;
    EXPECT_EQ(noNavigationDataWarning(nav, "/sim"),
              std::optional<std::string>("Aucune donnée de navigation n'a été trouvée dans le dossier \"/sim\"."));
    // Each pass fills one table with a single record and leaves the other two empty. One record
    // anywhere is enough to hold the notice back, and the table number is printed on failure.
    for (int table = 0; table < 3; ++table) {
        NavTables one;
        if (table == 0) fillTable(one.Airports, std::vector<AirportFields>{{"K", "LFPG"}});
        if (table == 1) fillTable(one.Navaids, std::vector<NavaidFields>{{"K", "PGS"}});
        if (table == 2) fillTable(one.Waypoints, std::vector<WaypointFields>{{"K", "OPALE"}});
        EXPECT_EQ(noNavigationDataWarning(one, "/sim"), std::nullopt) << table;
    }
}

// The reference for an undisturbed start: no dialog and no message at all. The tests of faults
// below differ from it by one damaged or missing thing.
TEST_F(StartupTest, GoodFoldersAskNothingAndLoadTheSimulatorData) {
    writeIni("metar=1");
    auto w = start();
    EXPECT_TRUE(prompts.dialogs.empty());
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_TRUE(w->tools().gMetarList.has_value());
    EXPECT_EQ(w->tools().gMetarList->size(), 2u);
    // Index 1 is the second line given in SetUp: the list keeps the order of the file and the
    // line's full text.
    EXPECT_EQ(w->tools().gMetarList->at(1), "EGLL 211150Z 24012KT 9999 FEW030 09/04 Q1015");
    EXPECT_TRUE(w->settings().sw.ShowMetar);
    EXPECT_EQ(child<QComboBox>(*w, "cbFlyStartup")->currentIndex(), 3);
    EXPECT_EQ(w->options().StartupOption, 3);
    // The result table shows the picture, identifier, country or runway end and description only.
    for (int col = 0; col < 15; ++col) {
        SCOPED_TRACE(col);
        // Of the fifteen columns this leaves 0, 1, 2, 4 and 8 on show; 3, 5 to 7 and 9 to 14 are
        // hidden. The loop also fails when a column is hidden that should be seen.
        EXPECT_EQ(child<GridView>(*w, "findGrid")->isColumnHidden(col), col == 3 || (col >= 5 && col <= 7) || col >= 9);
    }
}

TEST_F(StartupTest, BackColourPaintsTheMapPanel) {
    writeIni();
    // writeIni has no argument for colours, so the section is appended to the finished file.
    // Binary mode keeps "\r\n" as written on systems that would translate the line end.
    std::ofstream(iniPath(), std::ios::binary | std::ios::app) << "[Color]\r\nBack=255\r\n";
    auto w = start();
    EXPECT_EQ(w->settings().colours[Pen_Back], 255u);
    // 255 fills only the lowest byte of the stored number, which is the red one. If the byte order
    // were taken the other way round the panel would come out blue.
    EXPECT_EQ(child<QWidget>(*w, "PanelCarte")->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(StartupTest, MissingMetarSwitchesTheLayerOffAndIsWrittenBackOff) {
    writeIni("metar=1");
    // SetUp has made a complete simulator, so this is the only thing missing. The layer was stored
    // as on, and its loss is not announced: the switch just goes off and the 0 reaches the file
    // when the window ends.
    fs::remove(simDir.file("METAR/METAR.TXT"));
    {
        auto w = start();
        EXPECT_FALSE(w->tools().gMetarList.has_value());
        EXPECT_FALSE(w->settings().sw.ShowMetar);
        if (child<QToolButton>(*w, "btnMetar")) {
            EXPECT_FALSE(child<QToolButton>(*w, "btnMetar")->isChecked());
        }
        EXPECT_TRUE(prompts.messages.empty());
    }
    EXPECT_EQ(ini().value("View", "metar"), std::optional<std::string>("0"));
}

// The box text and the loaded texts are decided apart. Index 2 shows "Italiano" but has no module
// here, so the window stays French; 3 and -1 lie outside the three entries and show "Français",
// while LangIndex still holds the number that was stored.
TEST_F(StartupTest, LanguageIndexPicksTheBoxTextAndTheModuleBesideTheExecutable) {
    // Controls are addressed by name, and a tab by its page control and an index from zero:
    // PageControl2.tab1 is the second tab, which is read below as tabText(1).
    writeTextLines(app.file("zephal.ENG"), {"[Window]", "FormZelView=Flight plan editor for Fly!II",
                                            "tbtnNAME=Name", "PageControl2.tab1=Tools"});
    struct Case {
        int langue;
        const char* boxText;
        bool english;
    };
    const Case cases[] = {
        {0, "Français", false}, {1, "English", true}, {2, "Italiano", false}, {3, "Français", false}, {-1, "Français", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.langue);
        // Case 1 loads the English module. Without the reset its texts would still be there in
        // case 2, which expects French.
        resetLanguage();
        writeIni("", "", "langue=" + std::to_string(c.langue));
        auto w = start();
        EXPECT_EQ(w->settings().LangIndex, c.langue);
        EXPECT_EQ(child<QComboBox>(*w, "cbLangue")->currentText(), QString::fromUtf8(c.boxText));
        EXPECT_EQ(w->windowTitle().toStdString(), c.english ? "Flight plan editor for Fly!II" : Msg(msg::WindowTitle));
        EXPECT_EQ(child<QToolButton>(*w, "tbtnNAME")->text(),
                  c.english ? QStringLiteral("Name") : QStringLiteral("Nom"));
        EXPECT_EQ(child<QTabWidget>(*w, "PageControl2")->tabText(1),
                  c.english ? QStringLiteral("Tools") : QStringLiteral("Outils"));
    }
}

TEST_F(StartupTest, ChoosingALanguageWritesItAtOnceAndAsksForARestart) {
    writeIni();
    auto w = start();
    // Qt sends activated() for a choice made by the user, not for setCurrentIndex(), so the signal
    // is sent by hand. Sending it does not move the box; that the box then reads "English" is the
    // handler's work.
    emit child<QComboBox>(*w, "cbLangue")->activated(1);
    EXPECT_EQ(w->settings().LangIndex, 1);
    EXPECT_EQ(child<QComboBox>(*w, "cbLangue")->currentText(), QStringLiteral("English"));
    // Read while the window still exists, so the value can't come from the write at its end.
    EXPECT_EQ(ini().value("language", "langue"), std::optional<std::string>("1"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(prompts.messages[0].text, Msg(msg::RestartNeeded));
    // The interface changes only at the next start.
    EXPECT_EQ(w->windowTitle().toStdString(), Msg(msg::WindowTitle));
}

// Item 0 of the options list is "Airways". The stored key has to reach three places alike: the
// setting, the tick in the list and the two airway buttons.
TEST_F(StartupTest, AirwaysOptionShowsTheAirwayButtonsAndChecksItsItem) {
    for (bool airway : {false, true}) {
        SCOPED_TRACE(airway);
        writeIni(airway ? "airway=1" : "airway=0");
        auto w = start();
        EXPECT_EQ(w->settings().OptAirways, airway);
        EXPECT_EQ(child<QListWidget>(*w, "clbOptions")->item(0)->checkState(), airway ? Qt::Checked : Qt::Unchecked);
        ASSERT_NE(child<QToolButton>(*w, "btnHway"), nullptr);
        ASSERT_NE(child<QToolButton>(*w, "btnLway"), nullptr);
        // The window is never shown in this test, so isVisible() would be false for both buttons
        // in either case; the helper is asked instead.
        EXPECT_EQ(toolButtonShown(child<QToolButton>(*w, "btnHway")), airway);
        EXPECT_EQ(toolButtonShown(child<QToolButton>(*w, "btnLway")), airway);
    }
}

// Stores ones and zeros side by side, so buttons that were all pressed or all released would fail.
// btnATC and btnTraceOn have no line in the file and must come up released.
TEST_F(StartupTest, StoredSwitchesPressTheirButtons) {
    writeIni("vor=1\r\nndb=0\r\nShowGrid=0\r\nplanning=1\r\nTaxiway=1");
    auto w = start();
    ASSERT_NE(child<QToolButton>(*w, "btnVOR"), nullptr);
    EXPECT_TRUE(child<QToolButton>(*w, "btnVOR")->isChecked());
    EXPECT_FALSE(child<QToolButton>(*w, "btnNDB")->isChecked());
    EXPECT_FALSE(child<QToolButton>(*w, "btnGrid")->isChecked());
    EXPECT_TRUE(child<QToolButton>(*w, "btnPlan")->isChecked());
    EXPECT_TRUE(child<QToolButton>(*w, "btnTaxiway")->isChecked());
    EXPECT_FALSE(child<QToolButton>(*w, "btnATC")->isChecked());
    EXPECT_FALSE(child<QToolButton>(*w, "btnTraceOn")->isChecked());
    EXPECT_FALSE(w->settings().sw.ShowTrace);
}

TEST_F(StartupTest, DestroyWritesTheLiveValuesBack) {
    // vor and mag are changed below while obstruct and btncaption are left alone, so the test
    // covers both ways: a changed value replaces the stored one and an untouched value is written
    // back as it was.
    writeIni("vor=0\r\nmag=2\r\nobstruct=1\r\nbtncaption=0");
    {
        auto w = start();
        w->settings().sw.ShowVor = true;
        // Set on the map's view and not in settings(), since the view is what gets written. The
        // key "mag" carries ZoomLevel, not Magnification: 2 in the file becomes 7.
        w->map().view.ZoomLevel = 7;
        w->settings().MapFileName = "other.Map";
        w->settings().LastAircraft = "Kodiak";
        w->settings().colours[Pen_PLN] = 255;
    }
    const IniFile written = ini();
    EXPECT_EQ(written.value("View", "vor"), std::optional<std::string>("1"));
    EXPECT_EQ(written.value("View", "mag"), std::optional<std::string>("7"));
    EXPECT_EQ(written.value("View", "obstruct"), std::optional<std::string>("1"));
    EXPECT_EQ(written.value("View", "Map"), std::optional<std::string>("other.Map"));
    EXPECT_EQ(written.value("View", "btncaption"), std::optional<std::string>("0"));
    EXPECT_EQ(written.value("Aircraft", "last"), std::optional<std::string>("Kodiak"));
    EXPECT_EQ(written.value("Color", "PLN"), std::optional<std::string>("255"));
    // The folders are the start-up prompts' alone.
    EXPECT_EQ(written.value("Directory", "FlyDir"), std::optional<std::string>(simDir.path()));
}

// Every stored value unlike its default, so that a value the window does not hold and write back
// shows as a difference.
ZelSettings unlikeTheDefaults(const std::string& flyDir, const std::string& wetterboxDir) {
    // Starts from a default object and moves each field away from its default. A new setting needs
    // a line here, or the test that uses this can't notice that the window loses it.
    ZelSettings s;
    LayerSwitches& sw = s.sw;
    // The switches are flipped, not set, so each one listed differs whatever its default is.
    // Pointers are needed to change the originals. A switch missing from this list keeps its
    // default and goes unchecked.
    for (bool* flag : {&sw.ShowGrid,     &sw.ShowMaps,      &sw.ShowPlan,         &sw.ShowVor,       &sw.ShowIls,
                       &sw.ShowNdb,      &sw.ShowAirport,   &sw.ShowTaxiway,      &sw.ShowMarker,    &sw.ShowObstruct,
                       &sw.ShowNameWpt,  &sw.ShowWaypointE, &sw.ShowWaypointT,    &sw.ShowWaypointV, &sw.ShowHiway,
                       &sw.ShowLoway,    &sw.ShowIdway,     &sw.ShowName,         &sw.ShowId,        &sw.ShowFreq,
                       &sw.ShowBoundary, &sw.ShowMetar,     &sw.ShowAirportZones, &sw.LargeSymbols})
        *flag = !*flag;
    // Left is less than right and bottom less than top, so this is a proper view box and not one
    // to be replaced by the default view.
    s.ViewLeft = -3600;
    s.ViewRight = 7200;
    s.ViewTop = 180000;
    s.ViewBottom = 170000;
    s.ZoomLevel = 5;
    s.Magnification = 3;
    s.MapFileName = "other.Map";
    s.OptAirways = true;
    s.ShowPanelSup = true;
    s.ShowCaptions = false;
    s.LastAircraft = "Kodiak";
    s.FlyDir = flyDir;
    s.WetterboxDir = wetterboxDir;
    // Gives every pen its own colour, 0x010203 for the first and 0x020406 for the second, so two
    // exchanged pens show up. The bytes within a colour differ too, which would expose a changed
    // byte order.
    for (int i = 0; i < PenColourCount; ++i)
        s.colours[static_cast<std::size_t>(i)] = 0x010203u * static_cast<std::uint32_t>(i + 1);
    s.LangIndex = 2;
    s.SupPanelHeight = 150;
    s.WinWidth = 900;
    s.WinHeight = 700;
    s.WinLeft = 12;
    s.WinTop = 34;
    s.WinMaximized = true;
    // The window only reads these keys. The values are set to catch a write: if the end of the
    // window stored them, they would come back in place of those it started with.
    s.MetarHost = "metar.example";
    s.MetarPort = 2121;
    s.ChartHost = "charts.example";
    s.NetTimeout = 7;
    s.TextEditor = "vi";
    return s;
}

// The names of the values two settings differ in, for a failure's message.
std::string differences(const ZelSettings& a, const ZelSettings& b) {
    // Returns an empty string when nothing differs. The comparisons are listed by hand, apart from
    // operator==, so a setting added without a line here can fail the test without being named in
    // the message.
    std::string out;
    auto note = [&](bool same, const char* name) {
        if (!same) out += std::string(name) + " ";
    };
    // The switches are compared as a whole, so the message says that some layer switch differs but
    // not which.
    note(a.sw == b.sw, "sw");
    note(a.ViewLeft == b.ViewLeft && a.ViewRight == b.ViewRight && a.ViewTop == b.ViewTop &&
             a.ViewBottom == b.ViewBottom,
         "view edges");
    note(a.ZoomLevel == b.ZoomLevel && a.Magnification == b.Magnification, "zoom");
    note(a.MapFileName == b.MapFileName, "MapFileName");
    note(a.OptAirways == b.OptAirways && a.ShowPanelSup == b.ShowPanelSup && a.ShowCaptions == b.ShowCaptions,
         "options");
    note(a.LastAircraft == b.LastAircraft, "LastAircraft");
    note(a.FlyDir == b.FlyDir && a.WetterboxDir == b.WetterboxDir, "folders");
    note(a.colours == b.colours, "colours");
    note(a.LangIndex == b.LangIndex, "LangIndex");
    note(a.SupPanelHeight == b.SupPanelHeight && a.WinWidth == b.WinWidth && a.WinHeight == b.WinHeight &&
             a.WinLeft == b.WinLeft && a.WinTop == b.WinTop && a.WinMaximized == b.WinMaximized,
         "window");
    note(a.MetarHost == b.MetarHost && a.MetarPort == b.MetarPort && a.ChartHost == b.ChartHost &&
             a.NetTimeout == b.NetTimeout && a.TextEditor == b.TextEditor,
         "tools");
    return out;
}

// The window holds the settings once and writes back what it holds: live values unlike the defaults
// in every field come back from the destroy handler, the view as the map holds it and the window's
// place, size and split as it shows them.
TEST_F(StartupTest, DestroyWritesEveryLiveSetting) {
    writeIni();
    // Two copies with different roles: live is put into the window, expected is what the file
    // should hold afterwards. They part wherever the window takes the value from elsewhere than
    // its settings.
    const ZelSettings live = unlikeTheDefaults(simDir.path(), wetterDir.path());
    ZelSettings expected = live;
    {
        auto w = start();
        ASSERT_FALSE(w->startupFailed());
        // A copy, taken before the settings are overwritten below. Taken later it would hold the
        // values of live, and the read-only keys could not be told apart from written ones.
        const ZelSettings started = w->settings();
        // Written elsewhere or never: the folders by the start-up prompts, the language by its box,
        // the tools' keys are only read.
        expected.FlyDir = started.FlyDir;
        expected.WetterboxDir = started.WetterboxDir;
        expected.LangIndex = started.LangIndex;
        expected.MetarHost = started.MetarHost;
        expected.MetarPort = started.MetarPort;
        expected.ChartHost = started.ChartHost;
        expected.NetTimeout = started.NetTimeout;
        expected.TextEditor = started.TextEditor;
        // The map holds the view live; the settings' own copy of it is stale by the end.
        w->settings() = live;
        // Spoils the settings' own copy of the view. Expected still holds zoom 5 and magnification
        // 3, so a write from this copy would bring back 1 and 1 and fail.
        w->settings().ZoomLevel = w->settings().Magnification = 1;
        w->settings().ViewLeft = w->settings().ViewRight = w->settings().ViewTop = w->settings().ViewBottom = 0;
        // The source comes first, the map's view second. It has to carry the zoom values as well
        // as the four edges, since expected asks for all of them.
        copyViewBox(live, w->map().view);
        // Assigning the settings moves or resizes nothing, so the place and size to expect are
        // those the window has now, not the numbers in live. They must be read before the block
        // ends and the window goes.
        expected.SupPanelHeight = child<QWidget>(*w, "PanelSup")->height();
        expected.WinWidth = w->width();
        expected.WinHeight = w->height();
        expected.WinLeft = w->x();
        expected.WinTop = w->y();
        expected.WinMaximized = w->isMaximized();
        // Guards the test itself. If the window happened to be 900 wide, or maximized, the file
        // would look right even when the stale numbers from the settings were written.
        ASSERT_NE(expected.WinWidth, live.WinWidth);
        ASSERT_NE(expected.WinMaximized, live.WinMaximized);
    }
    // Only after the block, because the write happens when the window is destroyed.
    ZelSettings back = readSettings(ini(), '.');
    // The edges go through the file's decimal text: near, then taken as equal.
    for (auto edge :
         {&ZelSettings::ViewLeft, &ZelSettings::ViewRight, &ZelSettings::ViewTop, &ZelSettings::ViewBottom}) {
        EXPECT_NEAR(back.*edge, expected.*edge, 1e-6);
        back.*edge = expected.*edge;
    }
    EXPECT_TRUE(back == expected) << differences(back, expected);
}

TEST_F(StartupTest, ClosingTheWindowWritesTheSettingsOnce) {
    writeIni("vor=0");
    auto w = start();
    w->settings().sw.ShowVor = true;
    // close() returns true when the window accepts being closed. The object is still there
    // afterwards, which is what makes a second write possible.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ini().value("View", "vor"), std::optional<std::string>("1"));
    // Destroying the closed window writes nothing more.
    writeIni("vor=0");
    // The live switch is still true while the file now says 0, so a second write would turn it
    // back to 1.
    w.reset();
    EXPECT_EQ(ini().value("View", "vor"), std::optional<std::string>("0"));
}

// The panel setting is what the panel button made it: a stored 0 starts with the layout's panel
// shown and is written back 0 when the button was not used.
TEST_F(StartupTest, StoredPanelSettingIsWrittenBackAsStored) {
    for (const char* carte : {"carte=0", "carte=1"}) {
        SCOPED_TRACE(carte);
        writeIni(carte);
        {
            auto w = start();
            // isHidden() tells whether the widget itself was hidden, even though the window was
            // never shown. isVisible() would be false here in any case.
            EXPECT_FALSE(child<QWidget>(*w, "PanelSup")->isHidden());
            EXPECT_EQ(child<QToolButton>(*w, "btnPanelSupVisi")->property("imageIndex").toInt(), 5);
        }
        // "carte=" is six characters long, so carte + 6 points at the digit: "carte=0" gives "0".
        EXPECT_EQ(ini().value("View", "carte"), std::optional<std::string>(carte + 6));
    }
    // Hidden and shown again with the button: stored shown.
    writeIni("carte=0");
    {
        auto w = start();
        // The first click hides the panel and sets the setting to false, the second shows it and
        // sets it to true. The panel ends as it began, yet the file goes from 0 to 1, which tells
        // a used button from an unused one.
        clickControl(*w, "btnPanelSupVisi");
        EXPECT_TRUE(child<QWidget>(*w, "PanelSup")->isHidden());
        EXPECT_FALSE(w->settings().ShowPanelSup);
        clickControl(*w, "btnPanelSupVisi");
        EXPECT_TRUE(w->settings().ShowPanelSup);
    }
    EXPECT_EQ(ini().value("View", "carte"), std::optional<std::string>("1"));
}

// Extents far outside the world give the default view, and valid extents are written back.
TEST_F(StartupTest, StoredExtentsOutsideTheWorldGiveTheDefaultView) {
    // bottom alone would be a usable number; the box as a whole is turned down because of the
    // other three. 1E300 also checks the capital E and a size far beyond the range of a float.
    writeIni("left=1e30\r\nright=2e30\r\ntop=1E300\r\nbottom=-5");
    {
        auto w = start();
        EXPECT_EQ(statusPanel(*w, 0)->text().toStdString(), Lat_FloatToStr(true, 0) + " - " + Lon_FloatToSTr(true, 0));
    }
    for (const char* key : {"left", "right", "top", "bottom"}) {
        SCOPED_TRACE(key);
        // A missing key becomes "x", which is no number, so the ASSERT below reports it in the
        // same way as unreadable text.
        const std::optional<double> v = parseFloat(ini().value("View", key).value_or("x"), localeDecimalSeparator());
        ASSERT_TRUE(v.has_value());
        // A loose limit of 2592000. It does not fix the default view's edges, only that none of
        // the huge stored values found its way back.
        EXPECT_LE(std::fabs(*v), 4 * 648000.0);
    }
}

TEST_F(StartupTest, UpperPanelHeightPerTab) {
    writeIni();
    auto w = start();
    // Until the window is shown and its events are handled, the layout has not given the splitter
    // its real size, and the heights below would mean nothing.
    w->show();
    QCoreApplication::processEvents();
    // The user drags the splitter.
    auto* splitter = child<QSplitter>(*w, "Splitter1");
    const QList<int> sizes = splitter->sizes();
    // The second pane gets the rest, so the total stays the same: 200 and 500 would become 180 and
    // 520. With another total QSplitter would share out the difference and the first pane might
    // not end at 180.
    splitter->setSizes({180, sizes.value(0) + sizes.value(1) - 180});
    QCoreApplication::processEvents();
    const int before = child<QWidget>(*w, "PanelSup")->height();
    EXPECT_EQ(before, 180);
    child<QTabWidget>(*w, "PageControl2")->setCurrentIndex(1);
    // The second tab has a fixed height of 244 and the third one of 130; only the first tab
    // returns to what the user left.
    EXPECT_EQ(child<QWidget>(*w, "PanelSup")->height(), 244);
    child<QTabWidget>(*w, "PageControl2")->setCurrentIndex(2);
    EXPECT_EQ(child<QWidget>(*w, "PanelSup")->height(), 130);
    child<QTabWidget>(*w, "PageControl2")->setCurrentIndex(0);
    EXPECT_EQ(child<QWidget>(*w, "PanelSup")->height(), before);
    // Going straight from "Options" to "Outils" keeps the height saved before.
    child<QTabWidget>(*w, "PageControl2")->setCurrentIndex(2);
    // The 180 must be saved only on leaving the first tab. If leaving "Options" saved a height as
    // well, 130 would replace it and the first tab would come back at the wrong height.
    child<QTabWidget>(*w, "PageControl2")->setCurrentIndex(1);
    child<QTabWidget>(*w, "PageControl2")->setCurrentIndex(0);
    EXPECT_EQ(child<QWidget>(*w, "PanelSup")->height(), before);
}

TEST_F(StartupTest, ProjectEnglishModuleTranslatesTheWindow) {
    // Uses the module from the source tree instead of a few lines written by the test, so this
    // pins its real texts: a changed window title there needs a change here. It is copied because
    // the module is looked for beside the executable.
    fs::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG", app.file("zephal.ENG"));
    writeIni("", "", "langue=1");
    auto w = start();
    EXPECT_EQ(w->windowTitle().toStdString(), "Flight plan editor for Fly!II - version 1.50");
    EXPECT_EQ(child<QComboBox>(*w, "cbLangue")->currentText(), QStringLiteral("English"));
    EXPECT_EQ(child<QTabWidget>(*w, "PageControl2")->tabText(1), QStringLiteral("Tools"));
    // Messages fetched afterwards come from the module too.
    EXPECT_EQ(Msg(msg::RestartNeeded), "You must start again Zephal !\r\nVous devez redémarrer Zephal !");
}

// The standard dialogs speak the language of the program's texts: Qt's French under the French
// texts (Italian has no module here, so its texts stay French), Qt's own English under the
// English module.
TEST_F(StartupTest, FileDialogSpeaksTheProgramsLanguage) {
    fs::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG", app.file("zephal.ENG"));
    struct Case {
        int langue;
        const char* cancel;
        const char* lookIn;
    };
    const Case cases[] = {{0, "Annuler", "Voir dans :"}, {1, "Cancel", "Look in:"}, {2, "Annuler", "Voir dans :"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.langue);
        resetLanguage();
        writeIni("", "", "langue=" + std::to_string(c.langue));
        auto w = start();
        const auto dlg = newFileDialog(w.get(), FileChoice::Open, "Ouvrir", simDir.path(), "Situation|*.sit");
        // The lookups below depend on this too: they search for Qt's own widgets inside the
        // dialog, and a native one would not have them.
        EXPECT_TRUE(dlg->testOption(QFileDialog::DontUseNativeDialog)) << "a native dialog would speak the desktop's";
        dlg->show();
        QCoreApplication::processEvents();
        const auto* buttons = dlg->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), c.cancel);
        // This is the object name Qt gives the label inside its own file dialog. Should a Qt
        // release rename it, the ASSERT stops the case before the null pointer is used.
        const auto* lookIn = dlg->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        ASSERT_NE(lookIn, nullptr);
        EXPECT_EQ(lookIn->text().toStdString(), c.lookIn);
        dlg->hide();
    }
}

// Every text the window shows under the English module is English: captions, hints, menus, tabs,
// column captions, list items, status texts, and the texts the program formats as it runs (the hit
// count, the missing aircraft).
TEST_F(StartupTest, EnglishModuleLeavesNoTextInFrench) {
    fs::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG", app.file("zephal.ENG"));
    writeIni("", "", "langue=1");
    // Names an aircraft the simulator folder doesn't hold, so the text about a missing aircraft is
    // produced. The leading "\r\n" keeps the heading off the end of the last line already in the
    // file.
    std::ofstream(iniPath(), std::ios::binary | std::ios::app) << "\r\n[Aircraft]\r\nlast=Ghost\r\n";
    auto w = start();
    w->show();
    QCoreApplication::processEvents();
    // Runs one search by identifier, so that the hit count is formatted anew and not just left as
    // the layout's caption.
    child<QLineEdit>(*w, "cbID")->setText(QStringLiteral("LFPG"));
    clickControl(*w, "tbtnOACI");

    std::vector<QString> texts = {w->windowTitle()};
    auto add = [&](const QString& t) {
        if (!t.isEmpty()) texts.push_back(t);
    };
    // Goes through all widgets at any depth. Tab titles, list entries and grid headings are not
    // widgets with a text of their own, so they are fetched from the control that owns them; a
    // grid may have no model, which is checked first.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        add(c->toolTip());
        add(c->windowTitle());
        if (auto* b = qobject_cast<QAbstractButton*>(c)) add(b->text());
        if (auto* l = qobject_cast<QLabel*>(c)) add(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(c)) add(g->title());
        if (auto* e = qobject_cast<QLineEdit*>(c)) add(e->text()), add(e->placeholderText());
        if (auto* m = qobject_cast<QMenu*>(c)) add(m->title());
        if (auto* t = qobject_cast<QTabWidget*>(c))
            for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
        if (auto* cb = qobject_cast<QComboBox*>(c)) {
            add(cb->currentText());
            for (int i = 0; i < cb->count(); ++i) add(cb->itemText(i));
        }
        if (auto* l = qobject_cast<QListWidget*>(c))
            for (int i = 0; i < l->count(); ++i) add(l->item(i)->text());
        if (auto* g = qobject_cast<GridView*>(c); g && g->model())
            for (int i = 0; i < g->model()->columnCount(); ++i)
                add(g->model()->headerData(i, Qt::Horizontal).toString());
    }
    for (QAction* a : w->findChildren<QAction*>()) add(a->text()), add(a->toolTip());
    // The messages recorded during the start count as shown texts as well.
    for (const auto& m : prompts.messages) add(QString::fromStdString(m.text));

    // Words of the program's French texts that English does not share.
    static const QStringList french = {
        "avion", "réponses", "installé", "erreur", "fichier", "lus", "vol", "carte", "centrer", "voir", "tout",
        "départ", "programmé", "vitesse", "croisière", "noeuds", "pieds", "plafond", "immatriculation",
        "supprimer", "ligne", "monter", "descendre", "ajouter", "créer", "insérer", "effacer", "ouvrir",
        "enregistrer", "outils", "afficher", "agrandir", "rétrécir", "elargir", "barre", "boutons", "nom",
        "calcul", "placer", "dans", "le", "la", "les", "de", "des", "du", "un", "une", "pas", "et", "sur",
        "aéroport", "piste", "heure", "charger", "lire", "chercher", "éditer", "masquer", "tous",
    };
    for (const QString& t : texts) {
        // Splits at everything that is not a letter and compares whole words, so "le" is not found
        // in "Table" while "Plan de vol" fails on both "de" and "vol". \p{L} counts accented
        // letters, which keeps "réponses" in one piece. A French word that is not in the list
        // passes unnoticed.
        const QStringList words = t.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}]+")), Qt::SkipEmptyParts);
        for (const QString& word : words)
            EXPECT_FALSE(french.contains(word)) << "\"" << t.toStdString() << "\" (" << word.toStdString() << ")";
    }
}

TEST_F(StartupTest, ShowingTheWindowKeepsTheStoredCaptionState) {
    // The window is really shown here and its events handled, so anything the display sets off has
    // run before the setting is checked. Both states are tried, since a handler that forced one of
    // them would pass with the other.
    for (bool captions : {false, true}) {
        SCOPED_TRACE(captions);
        writeIni(captions ? "btncaption=1" : "btncaption=0");
        {
            auto w = start();
            w->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(w->settings().ShowCaptions, captions);
            // The button panel is 81 wide with captions and 31 without, so the setting is also
            // checked by what is on screen.
            EXPECT_EQ(child<QWidget>(*w, "PanelBtn")->width(), captions ? 81 : 31);
        }
        EXPECT_EQ(ini().value("View", "btncaption"), std::optional<std::string>(captions ? "1" : "0"));
    }
}

TEST_F(StartupTest, TruncatedWaypointArchiveEndsTheStartAndWritesNothing) {
    writeIni("vor=1");
    // The archive declares three waypoint records but carries the bytes of only one, so loading
    // runs out of data. It replaces the good file that SetUp wrote, and the rest of the simulator
    // stays usable.
    PodWriter()
        .addDatabase("WAYPOINT", 3, static_cast<std::int32_t>(TWaypointRec::Size),
                     std::vector<std::uint8_t>(TWaypointRec::Size, 0))
        .write(simDir.file("SYSTEM/WAYPOINT.POD"));
    // The whole file is kept as bytes, so a rewrite that changed only the order or the line ends
    // would be noticed as well.
    const std::string before = IniFile(iniPath()).bytes();
    {
        auto w = start();
        EXPECT_TRUE(w->startupFailed());
        // Exactly one message: the start stops at the archive and does not go on to further
        // warnings.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, MsgKind::Error);
        EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::ArchiveLoadFailed, "WAYPOINT.POD"));
    }
    EXPECT_EQ(IniFile(iniPath()).bytes(), before);
}

TEST_F(StartupTest, UnwritableSettingsEndTheCreateHandlerAtTheFolderPrompt) {
    // A program folder that cannot take the settings file (here: one that is not there).
    auto w = std::make_unique<TFormZelView>(prompts, app.path() + "/gone/", exePath());
    // Unlike a damaged archive, this error does not mark the start as failed, although the handler
    // stops early. Code that asks startupFailed() must not take false to mean that every step has
    // run.
    EXPECT_FALSE(w->startupFailed());
    ASSERT_EQ(folderTitles(), std::vector<std::string>{Msg(msg::AskFlyFolder)});
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Error);
    // The steps after the prompt did not run: no weather-tool prompt, no tables, no option.
    EXPECT_FALSE(shown(msg::BoundariesMissing, "BDRY.POD"));
    EXPECT_EQ(child<QComboBox>(*w, "cbFlyStartup")->currentText(), QStringLiteral("default"));
}

TEST_F(StartupTest, EveryNamedControlCarriesItsName) {
    writeIni();
    auto w = start();
    // These spellings are how the tests find the controls and how a language module addresses
    // them, so odd ones such as btnPersitentWorld must be kept. Renaming a control means changing
    // it here, in the tests and in the modules.
    const char* const names[] = {
        "ToolBar1", "btnLoadPln", "btnSavePln", "btnClearPln", "btnPrintPln", "btnWetterbox", "btnPersitentWorld",
        "cbLangue", "btnMETAR_", "btmMAP_", "btnVersion", "btnPanelSupVisi", "btnMapColor", "cbSIA", "btnSIA",
        "btnTrace", "StatusBar", "PanelBtn", "PanelPrincipal", "PanelSup", "Splitter1", "PageControl2", "PanelID",
        "ToolBar4", "tbtnOACI", "cbID", "tbtnNAME", "Label14", "findGrid", "Splitter2", "PageControl", "PanelPLN",
        "edHeure", "edMinute", "PLNgrid", "tvSidStar", "btnAddSIDPLN", "rgSidStar", "rePLN", "WPTDEXGrid",
        "TraceGrid", "ToolBar2", "SIDSTARgrid", "ToolBar3", "lbATCways", "ATCgrid", "advSCF", "PanelSCFBtn",
        "ScfDetail", "PanelSCFCenter", "Memo1", "StatusBarGT", "PanelOptions", "cbFlyStartup", "clbOptions",
        "lblnertial", "UpDown1", "PanelCarte", "Carte", "pmPLNgrid", "pmFindGrid", "pmPLNCentre", "pmSidStar",
        "pmATCgrid", "pmATCways",
    };
    for (const char* n : names) {
        SCOPED_TRACE(n);
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(n));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->accessibleDescription(), QString::fromLatin1(n));
    }
    // The loop above only proves that a widget with the name exists; these eight must also be of
    // the type GridView, which the column checks rely on.
    for (const char* n : {"findGrid", "PLNgrid", "WPTDEXGrid", "TraceGrid", "SIDSTARgrid", "ATCgrid", "advSCF", "ScfDetail"})
        EXPECT_NE(qobject_cast<GridView*>(w->findChild<QWidget*>(QString::fromLatin1(n))), nullptr) << n;

    const QStringList outer = {"Plan de vol", "Outils", "Options"};
    // The last but one title ends with a blank, and the comparison is exact, so the blank has to
    // stay in step with the window.
    const QStringList inner = {"Plan de vol", "SID STAR", "Avion", "Plan de vol (texte)", "Waypoint DEX",
                               "Création SID STAR ", "ATC"};
    ASSERT_EQ(child<QTabWidget>(*w, "PageControl2")->count(), outer.size());
    for (int i = 0; i < outer.size(); ++i) EXPECT_EQ(child<QTabWidget>(*w, "PageControl2")->tabText(i), outer[i]);
    ASSERT_EQ(child<QTabWidget>(*w, "PageControl")->count(), inner.size());
    for (int i = 0; i < inner.size(); ++i) EXPECT_EQ(child<QTabWidget>(*w, "PageControl")->tabText(i), inner[i]);

    ASSERT_EQ(child<QComboBox>(*w, "cbLangue")->count(), 3);
    // With no language stored the third entry is blank. The language test finds "Italiano" in the
    // box only when index 2 is the stored one.
    EXPECT_EQ(child<QComboBox>(*w, "cbLangue")->itemText(2), QString());
    EXPECT_EQ(child<QListWidget>(*w, "clbOptions")->item(0)->text(), QStringLiteral("Airways"));
    EXPECT_EQ(child<QLabel>(*w, "Label14")->text(), QStringLiteral("0 réponses"));
    EXPECT_EQ(child<QMenu>(*w, "pmFindGrid")->actions().value(0)->text(), QStringLiteral("Placer dans le plan de vol"));
    EXPECT_EQ(child<QMenu>(*w, "pmPLNCentre")->actions().value(0)->text(), QStringLiteral("Voir tout le plan de vol"));
    EXPECT_TRUE(child<GridView>(*w, "TraceGrid")->isHidden());
    const int widths[4] = {400, 300, 300, 50};
    // The window is not shown, so the panels have no laid out width yet; the size they ask for is
    // compared instead.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(statusPanel(*w, i)->sizeHint().width(), widths[i]);
}

// Each context menu's items in their order, "-" for a separator.
TEST_F(StartupTest, ContextMenusListTheirItemsInOrder) {
    writeIni();
    auto w = start();
    // The entries are object names, not captions, so the lists hold in any language. Their
    // spelling, numbers included, has to match the names the window gives its actions.
    const struct {
        const char* menu;
        std::vector<std::string> items;
    } menus[] = {
        {"pmFindGrid", {"Placerdansleplandevol1", "Centrer2", "Calculdistance1", "Calculintersection1"}},
        {"pmPLNgrid",
         {"Centrer1", "Supprimerlaligne1", "Monter1", "Descendreduneligne1", "-", "AjouterunDEX", "CreerunSID1",
          "CrerunSTAR1"}},
        {"pmPLNCentre", {"Voirtoutleplandevol1"}},
        {"pmSidStar", {"Supprimerlaligne2", "Insreruneligne1", "-", "Monterlaligne1", "Descendrelaligne1"}},
        {"pmATCgrid",
         {"Centrer3", "-", "Supprimerlaligne3", "Monterduneligne1", "Descendreduneligne2", "Inverserleche1"}},
        {"pmATCways", {"Supprimerlaligne4"}},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu);
        std::vector<std::string> items;
        for (QAction* a : child<QMenu>(*w, m.menu)->actions())
            items.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
        EXPECT_EQ(items, m.items);
    }
}

// A field that holds the focus loses it while the window goes: its handlers still find the pages.
TEST_F(StartupTest, ClosingWithTheFocusInAFieldEndsCleanly) {
    // Each field gets its own window, as only one can hold the focus when the window goes. Nothing
    // is checked after the reset: the test passes if the handlers run to the end without a crash.
    for (const char* field : {"edCroisiere", "edAirport", "lblnertial", "cbID"}) {
        SCOPED_TRACE(field);
        writeIni();
        auto w = start();
        showWindow(*w);
        w->activateWindow();
        // A widget only has the focus when its window is the active one, and offscreen no desktop
        // makes it so.
        QApplication::setActiveWindow(w.get());
        auto* edit = child<QLineEdit>(*w, field);
        edit->setText(QStringLiteral("120"));
        edit->setFocus();
        QCoreApplication::processEvents();
        // Without the focus nothing would be lost on destruction and the test would pass without
        // trying anything.
        ASSERT_TRUE(edit->hasFocus());
        w.reset();
    }
}

TEST_F(StartupTest, ApplicationTitleLeavesTheWindowCaptionAsItIs) {
    setApplicationTitle();
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Zephal - Editeur de plan de vol pour Fly!II");
    // A display name of its own would be added to every window caption on the desktop.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    writeIni();
    auto w = start();
    EXPECT_EQ(w->windowTitle().toStdString(), Msg(msg::WindowTitle));
}

// Captions are shown as written: a single "&" would mark a shortcut and vanish from the screen.
TEST_F(StartupTest, CaptionsShowTheirAmpersands) {
    writeIni();
    auto w = start();
    std::vector<QString> captions;
    for (auto* b : w->findChildren<QAbstractButton*>()) captions.push_back(b->text());
    for (auto* g : w->findChildren<QGroupBox*>()) captions.push_back(g->title());
    for (auto* a : w->findChildren<QAction*>()) captions.push_back(a->text());
    for (auto* t : w->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) captions.push_back(t->tabText(i));
    for (const QString& c : captions) {
        QString rest = c;
        // Qt draws "&&" as one "&". Taking the pairs out first leaves only the single ones: "SID
        // && STAR" passes, while "SID & STAR" would still hold one and fail.
        rest.remove(QStringLiteral("&&"));
        EXPECT_FALSE(rest.contains(QLatin1Char('&'))) << c.toStdString();
    }
    EXPECT_EQ(child<QGroupBox>(*w, "rgSidStar")->title(), QStringLiteral("SID && STAR"));
}

}  // namespace
