// Saving and opening situation files, the "Options" page and the Persistent World button, driven
// through the real window offscreen with the dialogs scripted.
#include "window_fixture.h"

#include "grid_view.h"
#include "zel_view.h"

#include "data/file_read.h"
#include "data/language.h"
#include "data/messages.h"
#include "data/scripted_prompts.h"
#include "plan/route.h"
#include "plan/situation.h"
#include "support/autosave_writer.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace zephal;

namespace {

// Zephal's own form of the save, after a plan has gone into it.
std::vector<std::string> zephalAutosave(const std::string& lat, const std::string& lon) {
    // The lines carry no line ends, so each test joins them with the ending it wants to try. The
    // position goes in as given, two tabs deep, and the plan block holds only an index, with no
    // waypoint in it. The hour in the time line, 10, differs from the hours the tests put in the
    // window, so they can tell which source was used.
    return {"<bgno>", "\t<vers>", "\t100", "\t<time>", "\t07/14/2006 10:22:33 ", "\t<wobj>", "\tplan", "\t<bgno>",
            "\t\t<_NFO>", "\t\tC172.NFO", "\t\t<geop>", "\t\t" + lat, "\t\t" + lon,
            "\t\t392", "\t\t<iang>", "\t\t 0.000,0.25,0.000", "\t\t<plan>", "\t\t<bgno>", "\t\t\t<indx>", "\t\t\t0",
            "\t\t<endo>", "\t<endo>", "<endo>"};
}

// Each test gets a fresh window over a small simulator folder holding two airports and one navaid.
// Dialog replies and message answers must be queued in prompts before the click that uses them,
// and what the window told the user is read back from there.
class SituationWindow : public WindowFixture {
protected:
    // The folder, the aircraft and the ini are all written before the window is created, because
    // the tests expect it to come up already showing what those files hold, such as the Cessna 172
    // in the aircraft box.
    void SetUp() override {
        SimFolder sim;
        // This value comes back as the starting index of cbFlyStartup and as the StartupOptions
        // line in FLY.INI, both checked in OptionsPage.
        sim.startupOptions = 1;
        // Positions are whole seconds of arc. This airport is appended first, which is why
        // PersistentWorldButton finds it as Airports[0].
        appendRecord(sim.tables.airports, AirportFields{.key = "FR00001", .ident = "LFRG", .name = "DEAUVILLE",
                                                        .lat = 177715, .lon = 555, .elevation = 479, .magVar = -0.4});
        appendRecord(sim.tables.airports, AirportFields{.key = "FR00002", .ident = "LFPG", .name = "PARIS CDG",
                                                        .lat = 176390, .lon = 9293, .elevation = 392});
        appendRecord(sim.tables.navaids, NavaidFields{.key = "FR00003", .ident = "PGS", .name = "PONTOISE",
                                                      .freq = 383, .kind = 8, .lat = 180000, .lon = 7500});
        writeFolders(sim);
        std::filesystem::create_directories(simDir.file("Saved SimuLations"));
        writeCessna("<043a>\r\n124\r\n");
        copyTemplate();
        writeIni({"[Aircraft]", "last=Cessna 172"});
        window = newWindow();
        showWindow(*window);
        // A fixed clock makes the saved text predictable. The option belongs to the window, so it
        // can only be set once the window exists.
        window->options().saveClock = [] { return SaveClock{2006, 7, 14, 10, 22, 33}; };
    }
    // The window is destroyed here, while the fixture's other members are still alive, and before
    // the language is reset.
    void TearDown() override {
        window.reset();
        resetLanguage();
    }

    // Builds the plan directly instead of through the grid or the map, so the state those would
    // leave behind has to be set by hand. The database keys match the records appended in SetUp.
    // PONTOISE gets no frequency here, which lets a later check show that it comes from the navaid
    // record.
    void twoPointPlan() {
        TPlnPoint a;
        a.setName("PARIS CDG");
        a.setTypeTag("sarw");
        a.setDbKey("FR00002");
        a.Ident = "LFPG";
        a.Lat = 176390;
        a.Lon = 9293;
        a.Speed = 112;
        TPlnPoint b;
        b.setName("PONTOISE");
        b.setTypeTag("snav");
        b.setDbKey("FR00003");
        b.Ident = "PGS";
        b.Lat = 180000;
        b.Lon = 7500;
        b.Alt = 3500;
        window->plan().PlanPoints = {a, b};
        // The points must be in place first, since the recompute works on the plan as it stands.
        window->recompute(true);
        window->plan().gPlanBuilt = true;
        // Qt ignores click() on a disabled button, so without this the save tests would press the
        // button and nothing would happen.
        child<QToolButton>(*window, "btnSavePln")->setEnabled(true);
    }
    void click(const char* name) { window->findChild<QToolButton*>(QString::fromLatin1(name))->click(); }
    // Options are picked by row number, so reordering the list would break the tests: row 0
    // switches the airways and row 2 Persistent World.
    void check(int item, bool on) {
        child<QListWidget>(*window, "clbOptions")->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // The empty case is handled apart because back() on an empty vector is undefined. Checks that
    // expect silence also use this to print the unexpected message.
    std::string lastMessage() const { return prompts.messages.empty() ? std::string() : prompts.messages.back().text; }

    std::unique_ptr<TFormZelView> window;
};

// A round trip: save the plan, spoil every part of the window the file should restore, then open
// the file and compare. The last part opens the same file with its aircraft name changed.
TEST_F(SituationWindow, SaveThenOpenGivesThePlanBack) {
    twoPointPlan();
    const std::string path = simDir.file("Saved SimuLations/LFPG_PGS.sit");
    prompts.replies.push_back(path);
    click("btnSavePln");
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].kind, "save");
    // The suggested name joins the idents of the first and last points and has no extension. The
    // scripted reply supplies the full path with .sit.
    EXPECT_EQ(prompts.dialogs[0].start, simDir.file("Saved SimuLations/LFPG_PGS"));
    EXPECT_TRUE(prompts.messages.empty()) << lastMessage();
    const std::optional<std::string> saved = readWholeFile(path);
    ASSERT_TRUE(saved);
    // The hour and minute come from the departure fields, 12 and 0, while the date and the seconds
    // come from the fixed clock, 07/14/2006 and 33. The clock's own 10:22 is not used.
    EXPECT_NE(saved->find("\t07/14/2006 12:00:33 \r\n"), std::string::npos);
    EXPECT_NE(saved->find("\t\tC172.NFO\r\n"), std::string::npos);
    // The text view gives plain LF where the file has CR LF, so the first seven characters are the
    // tag and one line end.
    EXPECT_EQ(child<QTextEdit>(*window, "rePLN")->toPlainText().toStdString().substr(0, 7), "<bgno>\n");

    // Open it on a changed window: plan, time and aircraft come back from the file.
    window->plan().PlanPoints.clear();
    child<QLineEdit>(*window, "edHeure")->setText("3");
    // The selection is dropped before the text is set, because clearing the index of an editable
    // combo box also empties its text.
    child<QComboBox>(*window, "cbAircraft")->setCurrentIndex(-1);
    child<QComboBox>(*window, "cbAircraft")->setEditText("pas d'avion");
    window->plan().gPlanBuilt = false;
    child<QTextEdit>(*window, "rePLN")->clear();
    prompts.replies.push_back(path);
    click("btnLoadPln");
    EXPECT_TRUE(prompts.messages.empty()) << lastMessage();
    ASSERT_EQ(window->plan().PlanPoints.size(), 2u);
    EXPECT_EQ(window->plan().PlanPoints[0].Ident, "LFPG");
    EXPECT_EQ(window->plan().PlanPoints[0].Speed, 112);
    EXPECT_EQ(window->plan().PlanPoints[1].Ident, "PGS");
    // twoPointPlan never set this. 383 is the frequency of the PGS record written in SetUp.
    EXPECT_EQ(window->plan().PlanPoints[1].Freq, 383);
    EXPECT_EQ(window->plan().PlanPoints[1].Alt, 3500);
    EXPECT_EQ(child<QLineEdit>(*window, "edHeure")->text(), QStringLiteral("12"));
    EXPECT_EQ(child<QLineEdit>(*window, "edMinute")->text(), QStringLiteral("0"));
    EXPECT_TRUE(window->plan().gPlanBuilt);
    EXPECT_TRUE(child<QToolButton>(*window, "btnSavePln")->isEnabled());
    // Grid rows run one ahead of the plan's indexes: PlanPoints[1] is shown in row 2.
    EXPECT_EQ(child<GridView>(*window, "PLNgrid")->grid().Cells(plncol::Ident, 2), "PGS");
    EXPECT_FALSE(child<QTextEdit>(*window, "rePLN")->toPlainText().isEmpty());
    EXPECT_EQ(child<QComboBox>(*window, "cbAircraft")->currentText(), QStringLiteral("Cessna 172"));
    EXPECT_EQ(child<QLineEdit>(*window, "edInfo")->text(), QStringLiteral("C172.NFO"));

    // An aircraft that is not installed: a warning, and the plan is read all the same.
    std::string other = *saved;
    // The new name is one character longer than the eight it replaces, so the rest of the file
    // moves along by one.
    other.replace(other.find("C172.NFO"), 8, "OTHER.NFO");
    writeFileBytes(path, std::vector<std::uint8_t>(other.begin(), other.end()));
    window->plan().PlanPoints.clear();
    prompts.replies.push_back(path);
    click("btnLoadPln");
    EXPECT_EQ(lastMessage(), "L'avion OTHER.NFO n'est pas installé.");
    EXPECT_EQ(prompts.messages.back().kind, MsgKind::Warning);
    EXPECT_EQ(window->plan().PlanPoints.size(), 2u);
}

// An aircraft name typed into the box that the reader would take for a tag: refused, naming it, and
// nothing written.
TEST_F(SituationWindow, ATypedAircraftNameThatWouldNotReadBackIsRefused) {
    twoPointPlan();
    QComboBox* box = window->findChild<QComboBox*>(QStringLiteral("cbAircraft"));
    ASSERT_NE(box, nullptr);
    // lineEdit() returns null for a combo box that is not editable, so this has to stop the test
    // before the box is typed into.
    ASSERT_TRUE(box->isEditable());
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Cessna <wpnt>"));
    const std::string path = simDir.file("Saved SimuLations/LFPG_PGS.sit");
    // With a valid path queued, a missing file can only come from the refusal and not from a
    // cancelled dialog.
    prompts.replies.push_back(path);
    click("btnSavePln");
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().kind, MsgKind::Error);
    EXPECT_EQ(lastMessage(), MsgFormat(msg::AircraftNameBad, "Cessna <wpnt>"));
    EXPECT_FALSE(readWholeFile(path));
}

// The text view shows the file even though the plan in it is rejected, while the points, departure
// time and aircraft stay as they were.
TEST_F(SituationWindow, AFileThatCannotBeReadChangesOnlyTheTextView) {
    twoPointPlan();
    const zephal::PlanList before = window->plan().PlanPoints;
    // The simulator's own saves hold no waypoint.
    const std::string path = simDir.file("SYSTEM/autosave.sit");
    // The aircraft name is one that is not in the window, so finding it in the text view proves
    // that the view was filled from this file.
    writeTextFile(path, simulatorAutosave({.nfo = "OTHER.NFO"}), "\r\r\n");
    prompts.replies.push_back(path);
    click("btnLoadPln");
    EXPECT_EQ(lastMessage(), MsgFormat(msg::PlanNoWaypoints, path));
    EXPECT_EQ(window->plan().PlanPoints.size(), before.size());
    EXPECT_EQ(child<QLineEdit>(*window, "edHeure")->text(), QStringLiteral("12"));
    EXPECT_EQ(child<QComboBox>(*window, "cbAircraft")->currentText(), QStringLiteral("Cessna 172"));
    EXPECT_TRUE(child<QTextEdit>(*window, "rePLN")->toPlainText().contains(QStringLiteral("OTHER.NFO")));

    // Cancel keeps the plan but no longer draws its line.
    click("btnLoadPln");
    // No reply was queued for this second click, which the script treats as Cancel.
    EXPECT_EQ(window->plan().PlanPoints.size(), before.size());
    EXPECT_FALSE(window->plan().gPlanBuilt);
}

// With the option on, the save button asks for no path and patches SYSTEM/autosave.sit in place.
// That file has to exist already, and the first click shows what happens when it does not.
TEST_F(SituationWindow, PersistentWorldSavePatchesAutosave) {
    twoPointPlan();
    check(2, true);
    EXPECT_TRUE(window->options().OptPersistentWorld);
    click("btnSavePln");
    EXPECT_EQ(lastMessage(), "autosave.sit Absent");
    EXPECT_TRUE(prompts.dialogs.empty());

    // The simulator's own save, and Zephal's form of it after an earlier save.
    const std::string path = simDir.file("SYSTEM/autosave.sit");
    struct Case {
        const char* what;
        std::vector<std::string> save;
        const char* eol;
        const char* hourAfter;  // the simulator's saves hold no departure time
    };
    const Case cases[] = {
        {"the simulator's, CR CR LF", simulatorAutosave(), "\r\r\n", "7"},
        {"the simulator's, LF", simulatorAutosave(), "\n", "7"},
        {"Zephal's", zephalAutosave("49 21' 42.40\"N", "0 09' 48.45\"E"), "\r\n", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeTextFile(path, c.save, c.eol);
        // The count below must cover this pass alone.
        prompts.messages.clear();
        click("btnSavePln");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages.back().kind, MsgKind::Information);
        EXPECT_EQ(lastMessage(), "Le fichier autosave.sit a été enregistré.");
        const std::string patched = readWholeFile(path).value_or("");
        // No Pinpost: the position stays; the save keeps its own line ends.
        EXPECT_NE(patched.find("\t\t49 21' 42.40\"N" + std::string(c.eol)), std::string::npos);
        EXPECT_NE(patched.find("\t\t\t\tPONTOISE" + std::string(c.eol)), std::string::npos);
        EXPECT_TRUE(child<QTextEdit>(*window, "rePLN")->toPlainText().contains(QStringLiteral("PONTOISE")));

        // It opens as the plan; without a departure time in it the fields keep theirs.
        window->plan().PlanPoints.clear();
        child<QLineEdit>(*window, "edHeure")->setText("7");
        prompts.replies.push_back(path);
        click("btnLoadPln");
        // Still the one message from the save: opening the file added none.
        EXPECT_EQ(prompts.messages.size(), 1u) << lastMessage();
        ASSERT_EQ(window->plan().PlanPoints.size(), 2u);
        EXPECT_EQ(window->plan().PlanPoints[1].Ident, "PGS");
        // The box held 7 before opening. A simulator save leaves it at 7, and Zephal's form
        // replaces it with 10, the hour in its time line.
        EXPECT_EQ(child<QLineEdit>(*window, "edHeure")->text().toStdString(), c.hourAfter);
    }

    // A point name that would not read back: refused, naming the point, and the save left whole.
    writeTextFile(path, simulatorAutosave(), "\r\r\n");
    const std::string fresh = readWholeFile(path).value_or("");
    window->plan().PlanPoints[1].setName("PONTOISE\tNORD");
    click("btnSavePln");
    EXPECT_EQ(prompts.messages.back().kind, MsgKind::Error);
    EXPECT_EQ(lastMessage(), MsgFormat(msg::PointNameBad, "PONTOISE\tNORD"));
    // Comparing the whole content shows that the refusal came before anything was written.
    EXPECT_EQ(readWholeFile(path), fresh);
    // The valid name is put back so that the next refusal can only be about the shape of the file.
    window->plan().PlanPoints[1].setName("PONTOISE");

    // A save of another shape is left whole and the user told.
    writeTextLines(path, {"<bgno>", "\t<geop>", "<endo>"});
    const std::string odd = readWholeFile(path).value_or("");
    click("btnSavePln");
    EXPECT_EQ(prompts.messages.back().kind, MsgKind::Error);
    EXPECT_EQ(lastMessage(), MsgFormat(msg::SitBadShape, path));
    EXPECT_EQ(readWholeFile(path), odd);
}

// The button reads the position from autosave.sit, centres the map on it and, when an airport lies
// there, selects that airport. A missing file or one without a position gives a message.
TEST_F(SituationWindow, PersistentWorldButton) {
    const double centreLat = window->map().view.CentreLat;
    click("btnPersitentWorld");
    EXPECT_EQ(lastMessage(), "autosave.sit Absent");

    const std::string path = simDir.file("SYSTEM/autosave.sit");
    writeTextLines(path, {"<bgno>", "<endo>"});
    click("btnPersitentWorld");
    EXPECT_EQ(lastMessage(), "Position de départ non trouvé");
    // Exact equality is meant: the view must not have been touched at all.
    EXPECT_EQ(window->map().view.CentreLat, centreLat);

    // 49 21' 55" N 0 09' 15" E is 177715, 555: Deauville. The simulator's saves end their lines
    // with LF or CR CR LF; Zephal's with CR LF.
    struct Case {
        const char* what;
        std::vector<std::string> save;
        const char* eol;
    };
    // The first case has no space between the minutes and the seconds and the others do, so the
    // reader has to accept both spellings.
    const Case cases[] = {
        {"the simulator's, CR CR LF", simulatorAutosave({.lat = "49 21'55.00\"N", .lon = "0 09'15.00\"E"}), "\r\r\n"},
        {"the simulator's, LF", simulatorAutosave({.lat = "49 21' 55.00\"N", .lon = "0 09' 15.00\"E"}), "\n"},
        {"Zephal's", zephalAutosave("49 21' 55.00\"N", "0 09' 15.00\"E"), "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeTextFile(path, c.save, c.eol);
        // The search box and the held airport are emptied on each pass, otherwise the result of
        // the pass before would satisfy the checks.
        child<QLineEdit>(*window, "cbID")->clear();
        window->map().hover.HoverAirport.clear();
        prompts.messages.clear();
        click("btnPersitentWorld");
        EXPECT_TRUE(prompts.messages.empty()) << lastMessage();
        EXPECT_EQ(child<QLineEdit>(*window, "cbID")->text(), QStringLiteral("LFRG"));
        EXPECT_TRUE(window->map().hover.HoverAirport.held);
        EXPECT_EQ(window->map().hover.HoverAirport.rec().Ident(), window->nav().Airports[0].Ident());
        EXPECT_NEAR(window->map().view.CentreLat, 177715, 1e-6);
        EXPECT_NEAR(window->map().view.CentreLon, 555, 1e-6);
    }

    // Nowhere near an airport, west of Greenwich: the map is still centred, the search box kept.
    writeTextLines(path, zephalAutosave("10 00' 0\"N", "1 30' 0\"W"));
    click("btnPersitentWorld");
    EXPECT_EQ(child<QLineEdit>(*window, "cbID")->text(), QStringLiteral("LFRG"));
    // 10 degrees is 10 * 3600 = 36000. 1 degree 30 minutes is 3600 + 1800 = 5400, negative because
    // it is west.
    EXPECT_NEAR(window->map().view.CentreLat, 36000, 1e-6);
    EXPECT_NEAR(window->map().view.CentreLon, -5400, 1e-6);
}

TEST_F(SituationWindow, OptionsPage) {
    const std::string flyIni = simDir.file("SYSTEM/FLY.INI");
    EXPECT_EQ(child<QComboBox>(*window, "cbFlyStartup")->currentIndex(), 1);
    prompts.answers.push_back(MsgAnswer::Cancel);  // the warning closed without OK
    // Qt emits activated only for a user's choice, not when code sets the index, so the signal is
    // sent by hand.
    emit child<QComboBox>(*window, "cbFlyStartup")->activated(3);
    EXPECT_EQ(lastMessage(), "Attention, vous modifier les options de démarrage de Fly!II");
    EXPECT_EQ(readWholeFile(flyIni), "[UI]\r\nStartupOptions=1\r\n");
    // No answer is queued this time, and the warning then counts as accepted, so the new value
    // reaches the file.
    emit child<QComboBox>(*window, "cbFlyStartup")->activated(4);
    EXPECT_EQ(readWholeFile(flyIni), "[UI]\r\nStartupOptions=4\r\n");

    check(0, true);
    EXPECT_TRUE(toolButtonShown(child<QToolButton>(*window, "btnHway")));
    check(0, false);
    EXPECT_FALSE(window->settings().OptAirways);
    EXPECT_FALSE(toolButtonShown(child<QToolButton>(*window, "btnLway")));
    check(1, true);
    check(3, true);
    // Rows 1 and 3 set these two between them. Row 2 was left alone, so Persistent World must
    // still be off.
    EXPECT_TRUE(window->options().OptSkyvane && window->options().OptPinpost && !window->options().OptPersistentWorld);

    child<QSpinBox>(*window, "UpDown1")->setValue(270);
    EXPECT_EQ(child<QLineEdit>(*window, "lblnertial")->text(), QStringLiteral("270"));
    // 270 degrees is three quarters of a turn, kept as the same direction one full turn lower: -90
    // degrees, or minus pi / 2.
    EXPECT_NEAR(window->options().gStartHeading, -std::acos(-1.0) / 2, 1e-12);
    child<QLineEdit>(*window, "lblnertial")->setText(QString());
    // An empty box counts as heading 0 and does not keep the last value.
    EXPECT_EQ(window->options().gStartHeading, 0);

    // The arrows step the heading the box holds, typed or set, not the up-down's last value.
    child<QLineEdit>(*window, "lblnertial")->clear();
    QTest::keyClicks(child<QLineEdit>(*window, "lblnertial"), QStringLiteral("90"));
    // The up-down was last set to 270, so only a step from the typed 90 can give 91.
    child<QSpinBox>(*window, "UpDown1")->stepUp();
    EXPECT_EQ(child<QLineEdit>(*window, "lblnertial")->text(), QStringLiteral("91"));
    child<QLineEdit>(*window, "lblnertial")->setText(QStringLiteral("180"));
    child<QSpinBox>(*window, "UpDown1")->stepDown();
    EXPECT_EQ(child<QLineEdit>(*window, "lblnertial")->text(), QStringLiteral("179"));
}

}  // namespace
