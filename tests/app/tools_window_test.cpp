// The "Outils" page and the tool bar's tools on the real window, offscreen: scenery files, the
// coverage analysis, the METAR download from a local FTP server, charts, trace and version.
#include "window_fixture.h"

#include "carte_widget.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/coords.h"
#include "data/file_read.h"
#include "data/language.h"
#include "data/messages.h"
#include "data/scripted_prompts.h"
#include "data/search.h"
#include "support/ftp_server.h"
#include "support/pod_writer.h"
#include "support/recording_canvas.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"
#include "tools/metar_download.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace zephal;
namespace fs = std::filesystem;

namespace {

// Catches the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Filled in call order, so a test can tell from the size how many clicks reached the desktop
    // as well as where they led.
    std::vector<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name "open" through the meta-object system. It must
    // therefore stay a slot of a Q_OBJECT class, and the .moc include at the end of the file
    // supplies the generated part.
    void open(const QUrl& url) { urls.push_back(url); }
};

// Corners go in as latitude then longitude, lower left before upper right, and the same box is
// written twice, under the call/caur and the ldll/ldur tags. The std::string around the first
// literal of each line is required: two plain character pointers cannot be joined with +.
std::string scf(const char* name, const char* llLat, const char* llLon, const char* urLat, const char* urLon) {
    std::string t = "<bgno>\r\n<name>\r\n" + std::string(name) + "\r\n";
    t += "<call>\r\n" + std::string(llLat) + "\r\n" + llLon + "\r\n<caur>\r\n" + urLat + "\r\n" + urLon + "\r\n";
    t += "<ldll>\r\n" + std::string(llLat) + "\r\n" + llLon + "\r\n<ldur>\r\n" + urLat + "\r\n" + urLon + "\r\n";
    return t + "<file>\r\nX.POD\r\n<endf>\r\n";
}

class ToolsWindowTest : public WindowFixture {
protected:
    ToolsWindowTest() : WindowFixture("zephal-tools") {}
    void SetUp() override {
        // The language is state that outlives a window, and EnglishModule switches it. Resetting
        // it both here and in TearDown keeps a test from starting in the language another one
        // chose.
        resetLanguage();
        SimFolder sim;
        // The METAR tests recognise this line: it must be gone after a successful download and
        // still be there after a failed one.
        sim.metar = {"OLD 010000Z 00000KT CAVOK"};
        // A simulator holds navigation data: an empty one is announced at start.
        appendRecord(sim.tables.waypoints, WaypointFields{.key = "WPT0000001", .ident = "OPALE", .lat = 180000});
        writeFolders(sim);
        // Made even when a test puts no file in it, so that the server then has an empty folder to
        // offer rather than a missing one.
        std::filesystem::create_directories(cycles());
    }
    void TearDown() override { resetLanguage(); }

    // Hides the fixture's writeIni and puts the [Tools] header first, so the lines given here land
    // in that section. A test that needs another section calls WindowFixture::writeIni itself, as
    // EnglishModule does.
    void writeIni(const std::vector<std::string>& tools = {}) {
        std::vector<std::string> more{"[Tools]"};
        more.insert(more.end(), tools.begin(), tools.end());
        WindowFixture::writeIni(more);
    }
    std::unique_ptr<TFormZelView> start() {
        // A zel.ini already written by the test is kept. Settings must therefore be written before
        // start(), since the window is built from the file as it stands at this point.
        if (!fs::exists(app.file("zel.ini"))) writeIni();
        auto w = newWindow();
        w->resize(1100, 800);
        showWindow(*w);
        return w;
    }
    void writeFile(const std::string& rel, const std::string& bytes) { writeFileBytes(simDir.file(rel), bytes); }
    // Lies under the FTP server's root, so this relative path is the one a client sees on the
    // server.
    std::string cycles() const { return ftpRoot.file("data/observations/metar/cycles"); }
    // Kind and text must both match exactly, but the position in the list does not count: a
    // message from an earlier step satisfies it too. Tests that care about the number or the order
    // look at prompts.messages directly.
    bool shown(MsgKind kind, const std::string& text) const {
        for (const auto& m : prompts.messages)
            if (m.kind == kind && m.text == text) return true;
        return false;
    }
    // Runs the window until the download has ended (the button is enabled again).
    static void waitForDownload(TFormZelView& w) {
        QElapsedTimer t;
        t.start();
        // No event loop runs in a test, so events are handled here, in slices of at most 50 ms, to
        // let the window learn of the end of the download. After 30 seconds the loop gives up with
        // the button still disabled, so the caller has to check the outcome.
        while (!child<QToolButton>(w, "btnMETAR_")->isEnabled() && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    ScratchDir ftpRoot{"zephal-tools-ftp"};
};

TEST_F(ToolsWindowTest, SceneryPanelReadsTicksAndCentres) {
    writeFile("scenery/france/paris.scf", scf("Paris", "48 00 00 N", "001 30 00 E", "49 00 00 N", "003 30 00 E"));
    writeFile("scenery/Bretagne.SCF", scf("Bretagne", "47 00 00 N", "005 00 00 W", "49 00 00 N", "010 00 00 E"));
    writeFile("scenery/broken.scf", "<name>\r\nno boxes\r\n");
    // Ten bytes above the limit, so this file is refused for its size alone: four files are
    // written but only three rows are expected below.
    writeFile("scenery/huge.scf", std::string(MaxScfFileSize + 10, 'x'));
    auto w = start();
    EXPECT_FALSE(child<GridView>(*w, "advSCF")->isEnabled());
    EXPECT_EQ(child<QLabel>(*w, "lblScfCount")->text(), QStringLiteral("? SCF"));
    const std::vector<QWidget*> named{child<QPushButton>(*w, "btnScfLoad"),    child<QLabel>(*w, "lblScfCount"),
                                      child<QCheckBox>(*w, "cbLoad"),          child<QPushButton>(*w, "btnClearScf"),
                                      child<QPushButton>(*w, "btnAllScf"),     child<QPushButton>(*w, "btnEditScf"),
                                      child<QPushButton>(*w, "btnAnalysePOD"), child<QPushButton>(*w, "btnSelScf"),
                                      child<QPushButton>(*w, "btnCentreScf"),  child<QLineEdit>(*w, "ScfLatMax"),
                                      child<QLineEdit>(*w, "ScfLonMin"),       child<QLineEdit>(*w, "edDelta"),
                                      child<QSpinBox>(*w, "UpDown2")};
    // The accessible description repeats the object name, which lets a tool that reads the
    // accessibility tree address a control by the same name as child() does.
    for (QWidget* c : named) EXPECT_EQ(c->accessibleDescription(), c->objectName());
    EXPECT_TRUE(child<QCheckBox>(*w, "cbLoad")->isChecked());

    // "Trouver" before any file was read only switches the layer on.
    child<QPushButton>(*w, "btnSelScf")->click();
    EXPECT_TRUE(w->settings().sw.ShowScf);
    EXPECT_TRUE(child<QToolButton>(*w, "btnScfView")->isChecked());
    // The layer is switched off again, setting and button both, so that the later checks can show
    // which action turns it on.
    w->settings().sw.ShowScf = false;
    child<QToolButton>(*w, "btnScfView")->setChecked(false);

    child<QPushButton>(*w, "btnScfLoad")->click();
    const Grid& g = child<GridView>(*w, "advSCF")->grid();
    // The files come from scenery and its subfolder alike, with their names in capitals and
    // sorted: Bretagne.SCF and france/paris.scf were written in the other order.
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(1, 0), "BRETAGNE.SCF");
    EXPECT_EQ(g.Cells(1, 1), "BROKEN.SCF");
    EXPECT_EQ(g.Cells(1, 2), "PARIS.SCF");
    EXPECT_TRUE(child<GridView>(*w, "advSCF")->isEnabled());
    // The hidden column 2 holds the file's full path, which the edit button works from;
    // EditorGetsThePathAsOneArgument changes it there.
    EXPECT_TRUE(child<GridView>(*w, "advSCF")->isColumnHidden(2));
    EXPECT_EQ(child<QLabel>(*w, "lblScfCount")->text(), QStringLiteral("3 SCF lus"));
    // The unreadable file is named in the status; the one without boxes gets its warning.
    EXPECT_EQ(child<QStatusBar>(*w, "StatusBar")->currentMessage().toStdString(),
              MsgFormat(msg::ScfUnreadable, "HUGE.SCF"));
    EXPECT_TRUE(shown(MsgKind::Warning, MsgFormat(msg::FileError, simDir.file("scenery/broken.scf"))));

    // A click shows the boxes; a click on the check box shows the layer too.
    child<GridView>(*w, "advSCF")->grid().clickCell(1, 0);
    EXPECT_EQ(child<GridView>(*w, "ScfDetail")->grid().Cells(1, 1), "Bretagne");
    // The width is taken across the zero meridian: from 5 W to 10 E is 10 - (-5) = 15 degrees.
    EXPECT_EQ(child<GridView>(*w, "ScfDetail")->grid().Cells(2, 4), "Larg. = 15.00");
    EXPECT_FALSE(w->settings().sw.ShowScf);
    // The Qt model's index takes row then column, the reverse of Cells and GetCheckBoxState:
    // index(2, 0) is the check box of row 2, PARIS.SCF, read back below as (0, 2). Going through
    // setData takes the path of a user's click on the box.
    child<GridView>(*w, "advSCF")
        ->model()
        ->setData(child<GridView>(*w, "advSCF")->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(g.GetCheckBoxState(0, 2));
    EXPECT_TRUE(w->settings().sw.ShowScf);
    EXPECT_TRUE(child<QToolButton>(*w, "btnScfView")->isChecked());

    // A double click centres on the coverage: 5 W to 10 E has its centre at 2.5 E.
    emit child<GridView>(*w, "advSCF")->cellDoubleClicked(1, 0);
    // Positions are held in arc-seconds. The latitude is the middle of 47 N and 49 N, 48 * 3600 =
    // 172800, and the longitude (-5 + 10) / 2 = 2.5 degrees, or 9000.
    EXPECT_DOUBLE_EQ(w->map().view.CentreLat, 48 * 3600);
    EXPECT_DOUBLE_EQ(w->map().view.CentreLon, 2.5 * 3600);
    // The double click ticks the file's row as well as moving the map.
    EXPECT_TRUE(g.GetCheckBoxState(0, 0));

    child<QPushButton>(*w, "btnClearScf")->click();
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(g.GetCheckBoxState(0, r));
    EXPECT_TRUE(w->settings().sw.ShowScf);  // the layer switch stays
    child<QPushButton>(*w, "btnAllScf")->click();
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(g.GetCheckBoxState(0, r));
    child<CarteWidget>(*w, "Carte")->render();  // the boxes drawn, the broken file's zeros included, without a fault

    // "Centrer" around the map centre, then "Trouver" picks the file whose centre lies inside.
    w->CenterAt(48.5 * 3600, 2.5 * 3600);
    // A value of 5 reaches half a degree each way: 48.5 gives 48 to 49 and 2.5 gives 2 to 3, as
    // the four fields show.
    child<QLineEdit>(*w, "edDelta")->setText(QStringLiteral("5"));
    child<QPushButton>(*w, "btnCentreScf")->click();
    EXPECT_EQ(child<QLineEdit>(*w, "ScfLatMax")->text(), QStringLiteral("49"));
    EXPECT_EQ(child<QLineEdit>(*w, "ScfLatMin")->text(), QStringLiteral("48"));
    EXPECT_EQ(child<QLineEdit>(*w, "ScfLonMax")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(*w, "ScfLonMin")->text(), QStringLiteral("2"));
    child<QPushButton>(*w, "btnSelScf")->click();
    // All three rows were ticked before, so the search also clears what it does not find.
    // Bretagne's centre, 48 N 2.5 E, falls exactly on the box's southern edge and is left out,
    // while that of Paris, 48.5 N 2.5 E, is well inside.
    EXPECT_FALSE(g.GetCheckBoxState(0, 0));
    EXPECT_FALSE(g.GetCheckBoxState(0, 1));
    EXPECT_TRUE(g.GetCheckBoxState(0, 2));
    // The found file also becomes the current row, the one the edit button acts on.
    EXPECT_EQ(g.Row(), 2);

    child<QLineEdit>(*w, "edDelta")->setText(QStringLiteral("x"));
    // Emptied first because the warning about broken.scf is still in the list and would spoil the
    // count.
    prompts.messages.clear();
    child<QPushButton>(*w, "btnCentreScf")->click();  // not an integer: the conversion error, the box unchanged
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(child<QLineEdit>(*w, "ScfLatMax")->text(), QStringLiteral("49"));
}

TEST_F(ToolsWindowTest, CoverageAnalysisAndTheSharedOpenDialog) {
    writeFile("scenery/paris.scf", scf("Paris", "48 00 00 N", "001 30 00 E", "49 00 00 N", "003 30 00 E"));
    const std::string pod = simDir.file("scenery/PARIS.POD");
    // Two members with one position each, 48°30' N 1° W and 49° N 2° E. The extent they span
    // crosses the zero meridian, which is what the longitude checks below rely on.
    PodWriter()
        .addText("PARIS_S00.SMF", "<objt>\r\n<geop>\r\n\t\t48 30'00\"N\r\n\t\t001 00'00\"W\r\n")
        .addText("PARIS_S10.SMF", "<objt>\r\n<geop>\r\n\t\t49 00'00\"N\r\n\t\t002 00'00\"E\r\n")
        .write(pod);
    writeFile("modules/trace.csv", "162000;7200\r\n162100;7300\r\n");
    auto w = start();
    child<QPushButton>(*w, "btnScfLoad")->click();
    // The reply is queued before the click, because the dialog is answered from this list while
    // click() is still running.
    prompts.replies.push_back(pod);
    child<QPushButton>(*w, "btnAnalysePOD")->click();
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    // The dialog opens on the path of the SCF file just read, not merely on its folder.
    EXPECT_EQ(prompts.dialogs[0].start, simDir.file("scenery/paris.scf"));
    EXPECT_EQ(prompts.dialogs[0].filter, "Archive POD|*.POD");
    EXPECT_EQ(prompts.dialogs[0].defaultExt, "POD");
    const QStringList memo = child<QPlainTextEdit>(*w, "Memo1")->toPlainText().split(QLatin1Char('\n'));
    // Two heading lines, one line for each of the two members, then thirteen lines of summary. The
    // summary thus starts at memo[4], and memo[10] and memo[12] below are its eastern and western
    // limits.
    ASSERT_EQ(memo.size(), 2 + 2 + 13);
    EXPECT_EQ(memo[0], QStringLiteral("PARIS.POD"));
    EXPECT_EQ(memo[1], QStringLiteral("Traitement fichier(s)"));
    EXPECT_EQ(memo[2], QStringLiteral("PARIS_S00.SMF"));
    EXPECT_EQ(memo[10].toStdString(), " - " + Lon_FloatToSTr(false, 2 * 3600));
    EXPECT_EQ(memo[12].toStdString(), " - " + Lon_FloatToSTr(false, -1 * 3600));  // west, not 359 east

    // The next use of the dialog, the trace's, sets its own filter, folder and extension.
    prompts.replies.push_back(simDir.file("modules/trace.csv"));
    child<QToolButton>(*w, "btnTrace")->click();
    ASSERT_EQ(prompts.dialogs.size(), 2u);
    EXPECT_EQ(prompts.dialogs[1].start, simDir.file("modules"));
    EXPECT_EQ(prompts.dialogs[1].filter, "Fichier|*.csv");
    EXPECT_EQ(prompts.dialogs[1].defaultExt, "csv");
    EXPECT_EQ(child<GridView>(*w, "TraceGrid")->grid().RowCount(), 2);

    // An archive without positions says so; it does not show zeros as an extent.
    const std::string empty = simDir.file("scenery/EMPTY.POD");
    // The only member has an object but no position block, so the analysis finds nothing to take a
    // minimum or maximum of.
    PodWriter().addText("E_S00", "<objt>\r\n").write(empty);
    prompts.replies.push_back(empty);
    child<QPushButton>(*w, "btnAnalysePOD")->click();
    EXPECT_TRUE(child<QPlainTextEdit>(*w, "Memo1")
                    ->toPlainText()
                    .endsWith(QString::fromStdString(Msg(msg::CoverageNoPosition))));
}

TEST_F(ToolsWindowTest, TraceLoadReplacesTheTable) {
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "162000;" + std::to_string(7200 + i) + "\r\n";
    writeFile("modules/long.csv", ten);
    writeFile("modules/short.csv", "170000;3600\r\n170001;3601\r\n170002;3602\r\n");
    auto w = start();
    // The table starts with five rows before any trace is read, a number that neither file below
    // would leave behind.
    EXPECT_EQ(child<GridView>(*w, "TraceGrid")->grid().RowCount(), 5);
    EXPECT_TRUE(child<GridView>(*w, "TraceGrid")->isHidden());
    prompts.replies.push_back(simDir.file("modules/long.csv"));
    child<QToolButton>(*w, "btnTrace")->click();
    // The shorter file comes second on purpose: rows left over from the ten of the first would
    // show up as a count above three.
    prompts.replies.push_back(simDir.file("modules/short.csv"));
    child<QToolButton>(*w, "btnTrace")->click();
    EXPECT_EQ(child<GridView>(*w, "TraceGrid")->grid().RowCount(), 3);
    EXPECT_EQ(child<GridView>(*w, "TraceGrid")->grid().Cells(1, 2), "3602");
    // The trace is drawn after the table has shrunk, so the drawing must go by the present row
    // count.
    w->settings().sw.ShowTrace = true;
    child<CarteWidget>(*w, "Carte")->render();

    prompts.replies.push_back(simDir.file("modules/none.csv"));
    child<QToolButton>(*w, "btnTrace")->click();  // cannot be opened: the grid's error, the trace kept
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text, "Cannot open file " + simDir.file("modules/none.csv"));
    EXPECT_EQ(child<GridView>(*w, "TraceGrid")->grid().RowCount(), 3);
}

TEST_F(ToolsWindowTest, MetarButtonDownloadsOffTheWindowThread) {
    const std::string metar = "LFPG 211200Z 27010KT CAVOK 10/05 Q1020\r\nLFLL 211200Z 18005KT 9999 SCT040 08/02 Q1018\r\n";
    // A file for each hour, all with the same content, so the download finds one whatever the
    // clock says when the button is clicked.
    for (int h = 0; h < 24; ++h) {
        const std::string name = metarCycleFileName(h);
        std::ofstream(cycles() + "/" + name, std::ios::binary) << metar;
    }
    // The server has to run before zel.ini is written, since the port is known only from then on.
    // Declared ahead of the window, it is also destroyed after it.
    FtpServer server(ftpRoot.path());
    writeIni({"MetarHost=127.0.0.1", "MetarPort=" + std::to_string(server.port()), "NetTimeout=2"});
    auto w = start();
    ASSERT_TRUE(w->tools().gMetarList.has_value());
    // The name depends on the clock, and the hour may turn between this call and the window's own.
    // The names from before and after the download are both taken, and either is accepted in the
    // message.
    const std::string before = metarCycleFileName(std::time(nullptr));
    child<QToolButton>(*w, "btnMETAR_")->click();
    // No event has been handled since the click, so the button is disabled by the click itself,
    // and click() has returned with the download still running.
    EXPECT_FALSE(child<QToolButton>(*w, "btnMETAR_")->isEnabled());  // one download at a time
    EXPECT_TRUE(w->metarDownloading());
    waitForDownload(*w);
    const std::string after = metarCycleFileName(std::time(nullptr));
    ASSERT_TRUE(child<QToolButton>(*w, "btnMETAR_")->isEnabled());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Information);
    EXPECT_TRUE(prompts.messages[0].text == MsgFormat(msg::MetarLoaded, before) ||
                prompts.messages[0].text == MsgFormat(msg::MetarLoaded, after));
    // The whole file is compared, line ends included: the download replaces the old content rather
    // than adding to it.
    EXPECT_EQ(readWholeFile(simDir.file("METAR/METAR.TXT")), metar);  // the simulator's file, whatever its case
    // The list in memory follows the new file without a restart, one entry a line with the CR LF
    // removed.
    EXPECT_EQ(*w->tools().gMetarList, (std::vector<std::string>{"LFPG 211200Z 27010KT CAVOK 10/05 Q1020",
                                                                "LFLL 211200Z 18005KT 9999 SCT040 08/02 Q1018"}));
}

TEST_F(ToolsWindowTest, MetarButtonWithoutTheFileKeepsTheOldOne) {
    FtpServer server(ftpRoot.path());  // an empty cycles folder
    writeIni({"MetarHost=127.0.0.1", "MetarPort=" + std::to_string(server.port()), "NetTimeout=2"});
    // Read before the window starts, so the later comparison covers the start-up as well as the
    // failed download.
    const std::optional<std::string> old = readWholeFile(simDir.file("METAR/METAR.TXT"));
    auto w = start();
    const std::string before = metarCycleFileName(std::time(nullptr));
    child<QToolButton>(*w, "btnMETAR_")->click();
    waitForDownload(*w);
    const std::string after = metarCycleFileName(std::time(nullptr));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Error);
    EXPECT_TRUE(prompts.messages[0].text == MsgFormat(msg::MetarNoFile, before) ||
                prompts.messages[0].text == MsgFormat(msg::MetarNoFile, after))
        << prompts.messages[0].text;
    EXPECT_EQ(readWholeFile(simDir.file("METAR/METAR.TXT")), old);
    // The list in memory must stay in step with the file: a failed download changes neither.
    EXPECT_EQ(*w->tools().gMetarList, (std::vector<std::string>{"OLD 010000Z 00000KT CAVOK"}));
}

TEST_F(ToolsWindowTest, OverlaysDrawTheWindowsTables) {
    auto w = start();
    w->map().view.ZoomLevel = 8;
    w->map().view.Size(w->map().view.CarteWidth, w->map().view.CarteHeight);
    w->map().view.CenterAt(45 * 3600, 2 * 3600);
    w->settings().sw.ShowWaypointT = true;
    Grid& dex = child<GridView>(*w, "WPTDEXGrid")->grid();
    dex.setRowCount(2);
    dex.setCells(2, 1, "USR0001");
    dex.setCells(3, 1, "MYWPT");
    dex.setCells(8, 1, "4");
    // 162000 = 45 * 3600 and 7200 = 2 * 3600, the very point the map is centred on above, so the
    // waypoint is sure to lie within the drawn area.
    dex.setCells(9, 1, "162000");
    dex.setCells(10, 1, "7200");
    Grid& trace = child<GridView>(*w, "TraceGrid")->grid();
    trace.setCells(0, 0, "162000");
    trace.setCells(1, 0, "7200");
    // The canvas records the calls made on it, so the test counts shapes instead of comparing
    // pixels. The hooks are called directly, without a paint of the whole map.
    RecordingCanvas canvas;
    PaintContext ctx{canvas,   w->map().view,        w->settings().sw,   w->settings().colours,
                     w->nav(), w->plan().PlanPoints, w->map().MapPoints, w->map().SavedPen};
    w->map().mapHooks.drawUserWaypoints(ctx);
    EXPECT_EQ(canvas.count("poly"), 1u);
    // Cleared so that the count for the trace does not include what the waypoint drew.
    canvas.clear();
    w->map().mapHooks.drawTrace(ctx);
    EXPECT_EQ(canvas.count("line"), 2u);  // one cross; the table's other start rows draw nothing
}

TEST_F(ToolsWindowTest, EnglishModule) {
    // The module is found by the program's name: newWindow() passes the path "zephal" in this
    // folder, and the copy stands beside it as zephal.ENG.
    fs::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG", app.file("zephal.ENG"));
    WindowFixture::writeIni({"[Language]", "langue=1"});
    writeFile("scenery/paris.scf", scf("Paris", "48 00 00 N", "001 30 00 E", "49 00 00 N", "003 30 00 E"));
    auto w = start();
    EXPECT_EQ(child<QPushButton>(*w, "btnScfLoad")->text(), QStringLiteral("Read SCF"));
    EXPECT_EQ(child<QPushButton>(*w, "btnSelScf")->text(), QStringLiteral("Find"));
    child<QPushButton>(*w, "btnScfLoad")->click();
    EXPECT_EQ(child<QLabel>(*w, "lblScfCount")->text(), QStringLiteral("1 SCF read"));
    child<GridView>(*w, "advSCF")->grid().clickCell(1, 0);
    EXPECT_EQ(child<GridView>(*w, "ScfDetail")->grid().Cells(1, 4), "Height = 1.00");
    child<QToolButton>(*w, "btnVersion")->click();
    ASSERT_FALSE(prompts.messages.empty());
    // The 39 characters are the 38 of the title line and the carriage return after it. The rest of
    // the text is left open.
    EXPECT_EQ(prompts.messages.back().text.substr(0, 39), "Zephal - Flight plan editor for Fly!II\r");
}

TEST_F(ToolsWindowTest, ClosingTheWindowStopsADownload) {
    std::ofstream(cycles() + "/" + metarCycleFileName(std::time(nullptr)), std::ios::binary) << "X";
    // The server accepts the download but never finishes it, and the timeout is far longer than in
    // the other download tests. What ends the transfer is then the closing of the window.
    FtpServer server(ftpRoot.path(), FtpServer::Mode::Stall);
    writeIni({"MetarHost=127.0.0.1", "MetarPort=" + std::to_string(server.port()), "NetTimeout=60"});
    const std::optional<std::string> old = readWholeFile(simDir.file("METAR/METAR.TXT"));
    {
        // The inner block destroys the window while the server and the prompts still exist, so
        // anything the download did afterwards would be noticed.
        auto w = start();
        child<QToolButton>(*w, "btnMETAR_")->click();
        EXPECT_TRUE(w->metarDownloading());
    }  // the window goes while the server keeps silent: the download is stopped, nothing is shown
    // Handles whatever the ended download may have left in the queue: a late result must neither
    // reach the destroyed window nor show a message.
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(readWholeFile(simDir.file("METAR/METAR.TXT")), old);
}

TEST_F(ToolsWindowTest, ChartsWeatherToolEditorAndVersion) {
    auto w = start();
    UrlCatcher catcher;
    // The handler is registered for the whole process and points at a local object, so it has to
    // be unset before catcher goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    Grid& find = child<GridView>(*w, "findGrid")->grid();
    find.setRowCount(2);
    find.setCells(1, 1, "LFPG");
    find.setCells(9, 1, "PARIS CHARLES DE GAULLE");
    find.setRow(1);
    child<QComboBox>(*w, "cbSIA")->setCurrentIndex(2);
    child<QToolButton>(*w, "btnSIA")->click();
    find.setCells(1, 1, "KLAX");
    child<QToolButton>(*w, "btnSIA")->click();  // not a French aerodrome: nothing opens
    // A runway end's VAC is its airport's: the search lists the airport first, then its runway ends.
    find.setRowCount(3);
    // Both rows carry the same identifier, and only the tag tells the airport ("sarw") from its
    // runway end ("srnw"). The selected row is the runway end, whose name "0" cannot supply the P
    // folder of the address; that comes from PARIS in the airport's row.
    for (int r : {0, 1}) find.setCells(resultcol::Ident, r, "LFPG");
    find.setCells(resultcol::Tag, 0, "sarw");
    find.setCells(resultcol::Name, 0, "PARIS CHARLES DE GAULLE");
    find.setCells(resultcol::Tag, 1, "srnw");
    find.setCells(resultcol::Name, 1, "0");
    find.setRow(1);
    child<QToolButton>(*w, "btnSIA")->click();
    // Without its airport's row there is no name to go by: said, nothing opened.
    find.setCells(resultcol::Tag, 0, "");
    child<QToolButton>(*w, "btnSIA")->click();
    EXPECT_TRUE(shown(MsgKind::Warning, MsgFormat(msg::ChartNoAirport, "LFPG")));
    // Unset before the ASSERT that follows, which leaves the test at once when it fails.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Four clicks, two addresses: the airport and its runway end each open the chart, while KLAX
    // and the runway end without its airport open nothing.
    ASSERT_EQ(catcher.urls.size(), 2u);
    for (const QUrl& url : catcher.urls)
        EXPECT_EQ(url.toString(QUrl::FullyEncoded),
                  QStringLiteral("https://www.sia.aviation-civile.gouv.fr/aip/enligne/METROPOLE/AIP/VAC/P/VAC%20AD%202.LFPG.pdf"));
    // An address that nothing opens (no browser) is said too.
    find.setRow(0);
    find.setCells(resultcol::Tag, 0, "sarw");
    // Replaces the call that opens an address, so the failure can be produced without a browser
    // being involved. The message must contain the full address, for the user to open by hand.
    w->tools().openAddress = [](const QUrl&) { return false; };
    child<QToolButton>(*w, "btnSIA")->click();
    EXPECT_TRUE(shown(MsgKind::Error,
                      MsgFormat(msg::ChartOpenFailed, "https://www.sia.aviation-civile.gouv.fr/aip/enligne/METROPOLE/AIP/VAC/P/"
                                       "VAC%20AD%202.LFPG.pdf")));

    // The fixture's Wetterbox.exe is no program: starting it fails and says so.
    child<QToolButton>(*w, "btnWetterbox")->click();
    EXPECT_TRUE(shown(MsgKind::Error, MsgFormat(msg::LaunchFailed, "Wetterbox.exe")));

    // A stand-in weather tool tells where it was started and with what.
    const std::string marker = app.file("wetterbox.txt");
    {
        // The script writes its argument count and working folder. The block closes the file
        // before it is started, because Linux refuses to execute a file that is still open for
        // writing.
        std::ofstream(wetterDir.file("Wetterbox.exe")) << "#!/bin/sh\necho \"$# $(pwd)\" > '" << marker << "'\n";
    }
    fs::permissions(wetterDir.file("Wetterbox.exe"), fs::perms::owner_all);
    child<QToolButton>(*w, "btnWetterbox")->click();
    // The leading 0 means no arguments. The path is made canonical because the scratch folder may
    // be reached through a link, while the script reports the folder it really runs in.
    const std::string expected = "0 " + fs::canonical(wetterDir.path()).string() + "\n";
    QElapsedTimer t;
    t.start();
    // Waits for the full content, not for the file to appear: the shell creates it empty before
    // echo writes to it.
    while (readWholeFile(marker) != expected && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(readWholeFile(marker), expected);
    // With the program gone the message is a warning that it was not found, distinct from the
    // error above for one that exists but cannot be started.
    fs::remove(wetterDir.file("Wetterbox.exe"));
    child<QToolButton>(*w, "btnWetterbox")->click();
    EXPECT_TRUE(shown(MsgKind::Warning, Msg(msg::WetterboxNotFound)));

    child<QToolButton>(*w, "btnVersion")->click();
    EXPECT_TRUE(shown(MsgKind::Information, Msg(msg::AboutText)));
}

TEST_F(ToolsWindowTest, EditorGetsThePathAsOneArgument) {
    // A stand-in editor that writes down the arguments it was given, one a line.
    const std::string marker = app.file("args.txt");
    const std::string editor = app.file("editor.sh");
    {
        // One line is written for each argument, so a path split at its spaces would show up as
        // several lines.
        std::ofstream(editor) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << marker << "'\n";
    }
    fs::permissions(editor, fs::perms::owner_all);
    writeIni({"TextEditor=" + editor});
    // Spaces, a semicolon, a command substitution and quotes: a path that passed through a shell
    // would be split or altered, and touch would be run.
    const std::string odd = "scenery/a b;$(touch x)/odd 'name'.scf";
    writeFile(odd, scf("Odd", "48 00 00 N", "001 30 00 E", "49 00 00 N", "003 30 00 E"));
    auto w = start();
    child<QPushButton>(*w, "btnScfLoad")->click();
    // The edit button goes by the current row, not by the ticks.
    child<GridView>(*w, "advSCF")->grid().setRow(0);
    child<QPushButton>(*w, "btnEditScf")->click();
    QElapsedTimer t;
    t.start();
    const std::string expected = simDir.file(odd) + "\n";
    while (readWholeFile(marker) != expected && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(readWholeFile(marker), expected);
    EXPECT_FALSE(fs::exists(app.file("x")));

    // Only the table's path is changed, to a file that does not exist. The path is checked before
    // the editor is started, and the warning names it in full.
    child<GridView>(*w, "advSCF")->grid().setCells(2, 0, simDir.file("scenery/gone.scf"));
    child<QPushButton>(*w, "btnEditScf")->click();
    EXPECT_TRUE(shown(MsgKind::Warning, MsgFormat(msg::FileNotFound, simDir.file("scenery/gone.scf"))));
}

}  // namespace

#include "tools_window_test.moc"
