// The SID/STAR pages and the calculator, driven through the real window offscreen.
#include "window_fixture.h"

#include "calc_dialog.h"
#include "dialogs.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/language.h"
#include "data/messages.h"
#include "data/scripted_prompts.h"
#include "data/search.h"
#include "plan/calculator.h"
#include "plan/route.h"
#include "support/record_writer.h"
#include "support/recording_canvas.h"
#include "support/sim_writer.h"
#include "tools/sidstar.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zephal;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF line ends as they are in the file, since the tests compare whole
// files byte for byte. A file that cannot be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The two heading lines that start a procedure file, with a fixed date after the first heading.
// The save test cuts this text at the date and puts its own there.
const std::string kHead = std::string(kSidStarHeading1) + "01/01/2013\r\n" + kSidStarHeading2 + "\r\n";

// SetUp prepares the simulator tables and one procedure file on disk. Nothing is read until a test
// calls startWindow, so a test can still add or break files before that.
class SidStarWindow : public WindowFixture {
protected:
    void SetUp() override {
        appendRecord(sim.tables.airports, AirportFields{.key = "FRA0001", .ident = "LFPG", .name = "PARIS CDG",
                                                        .country = "FR", .lat = 176390, .lon = 9293});
        appendRecord(sim.tables.airports, AirportFields{.key = "FRA0002", .ident = "LFPO", .name = "PARIS ORLY",
                                                        .country = "FR", .lat = 175420, .lon = 8420});
        appendRecord(sim.tables.navaids, NavaidFields{.key = "FRN0001", .ident = "PGS", .name = "PARIS CDG VOR",
                                                      .freq = 117.05, .kind = 17, .lat = 176398, .lon = 9446});
        appendRecord(sim.tables.waypoints, WaypointFields{.key = "FRW0001", .ident = "OPALE", .lat = 179639,
                                                          .lon = 6786});
        writeFolders(sim);
        // Each row holds a key made of the procedure name and the three-digit order (OPALE1 and
        // 010), the airport's key, the name, the order, 2 for a departure or 1 for an arrival,
        // then the point with its type and position. LFPG has type 0, which marks the airport
        // itself. GONE has no record in any table above, so adding this departure must report it.
        writeSidStar("lfpg.csv", {
                                     ";;OPALE1010;FRA0001;OPALE1;10;2;LFPG;0;392;176390;9293",
                                     ";;OPALE1020;FRA0001;OPALE1;20;2;PGS;17;3000;176398;9446",
                                     ";;OPALE1030;FRA0001;OPALE1;30;2;OPALE;4096;6000;179639;6786",
                                     ";;OPALE1040;FRA0001;OPALE1;40;2;GONE;4096;7000;180000;6000",
                                     ";;MOPAR1010;FRA0001;MOPAR1;10;1;PGS;17;5000;176398;9446",
                                     ";;MOPAR1020;FRA0001;MOPAR1;20;1;LFPG;0;392;176390;9293",
                                 });
    }
    void writeSidStar(const std::string& name, const std::vector<std::string>& rows) {
        std::string text = kHead;
        for (const std::string& r : rows) text += r + "\r\n";
        // Creating a folder that already exists is no error, so the helper can be called again for
        // further files.
        fs::create_directories(simDir.file("SidStar"));
        std::ofstream(simDir.file("SidStar/" + name), std::ios::binary) << text;
    }
    void startWindow() {
        // The ini file comes before the window. The dialogs are created before the window is
        // shown, because the tests reach them through Form_Calc and form_latlon.
        writeIni();
        window = newWindow();
        window->createDialogs();
        showWindow(*window);
    }
    void TearDown() override {
        // The window is destroyed before the language is reset, so no widget is left when that
        // shared state changes.
        window.reset();
        resetLanguage();
    }
    // A plan LFPG -> LFPO, with plan row `row` selected.
    void planOf(int row) {
        TPlnPoint a;
        a.Name = "PARIS CDG";
        a.TypeTag = "sarw";
        a.DbKey = "FRA0001";
        a.Ident = "LFPG";
        a.Lat = 176390;
        a.Lon = 9293;
        // The second point starts as a copy, so it keeps the airport tag "sarw" that the procedure
        // page looks at.
        TPlnPoint b = a;
        b.Name = "PARIS ORLY";
        b.DbKey = "FRA0002";
        b.Ident = "LFPO";
        b.Lat = 175420;
        b.Lon = 8420;
        // The points are put in directly, without a search, so recompute has to follow before the
        // grid shows them and a row can be selected. Row 0 holds the headings: planOf(1) selects
        // LFPG and planOf(2) selects LFPO.
        window->plan().PlanPoints = {a, b};
        window->recompute(false);
        child<GridView>(*window, "PLNgrid")->grid().setRow(row);
    }
    void showSidStarPage() {
        // A tab widget signals a change only when the index really changes. Going to page 0 first
        // makes sure that the step to page 1 runs the page change handler, whatever page was open.
        child<QTabWidget>(*window, "PageControl")->setCurrentIndex(0);
        child<QTabWidget>(*window, "PageControl")->setCurrentIndex(1);
    }
    QAction* action(QMenu* menu, const char* name) {
        // The expectation does not stop the test, so a wrong name gives null back to the caller
        // after the failure has been recorded.
        auto* a = menu->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    std::vector<std::string> planNames() const {
        std::vector<std::string> out;
        for (const auto& p : window->plan().PlanPoints) out.push_back(p.Name);
        return out;
    }

    SimFolder sim;
    std::unique_ptr<TFormZelView> window;
};

TEST_F(SidStarWindow, StartReadsTheFolderAndSkipsAFileThatCannotBeRead) {
    // The link points at a file that does not exist: the name is found in the folder, but opening
    // it fails.
    fs::create_symlink(simDir.file("SidStar/nowhere"), simDir.file("SidStar/broken.csv"));
    startWindow();
    EXPECT_FALSE(window->startupFailed());
    // The six rows of lfpg.csv, so the file that failed cost none of the others.
    EXPECT_EQ(window->sidStar().SidStarTab.count(), 6u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::SidStarUnreadable, "broken.csv"));
    // The start went on: the tables after the procedures are there.
    EXPECT_EQ(window->nav().Waypoints.count(), 1u);
}

TEST_F(SidStarWindow, PageChangeBuildsTheTreeAndAddInsertsTheDeparture) {
    startWindow();
    planOf(1);
    showSidStarPage();
    EXPECT_EQ(checkedRadio(*window, "rgSidStar"), 1);  // the first plan row: departures
    // The panel shows because the selected plan point is an airport.
    EXPECT_FALSE(child<QWidget>(*window, "pnlSIDSTAR")->isHidden());
    QTreeWidget* tree = child<QTreeWidget>(*window, "tvSidStar");
    // The four departure rows share one name and make one node, with their points below it in
    // order. The MOPAR1 rows are arrivals and stay out.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* proc = tree->topLevelItem(0);
    EXPECT_EQ(proc->text(0), QStringLiteral("OPALE1"));
    ASSERT_EQ(proc->childCount(), 4);
    EXPECT_EQ(proc->child(1)->text(0), QStringLiteral("PGS"));
    // Every point node leads back to its record; type 17 is the one written for PGS in the file.
    const TSidStarRec* rec = window->sidStarRecOf(proc->child(1));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->WptType, 17);
    // The procedure node is current from the start, so it can be previewed or added without
    // another choice.
    EXPECT_EQ(tree->currentItem(), proc);

    // The preview: the departure airport, then the points that have a type above 0.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(proc).center());
    EXPECT_TRUE(window->settings().sw.ShowSidStar);
    const auto preview = window->sidStarPreview();
    // Four points: the airport, then PGS, OPALE and GONE. The file's own LFPG row has type 0 and
    // is left out, or the airport would come twice.
    ASSERT_EQ(preview.size(), 4u);
    EXPECT_EQ(preview[0].lat, 176390);
    EXPECT_EQ(preview[1].lon, 9446);
    // The map's procedure layer draws that polyline, and nothing for a point node.
    RecordingCanvas canvas;
    PaintContext ctx{canvas,        window->map().view,        window->settings().sw,   window->settings().colours,
                     window->nav(), window->plan().PlanPoints, window->map().MapPoints, window->map().SavedPen};
    window->map().mapHooks.drawSidStar(ctx);
    // A polyline through four points is one move and three lines.
    EXPECT_EQ(canvas.count("move"), 1u);
    EXPECT_EQ(canvas.count("line"), 3u);
    // The pen must be set before anything is drawn, so it is the first operation recorded.
    EXPECT_EQ(canvas.ops.front(), RecordingCanvas::penText(Pen{window->settings().colours[Pen_Sidstar], 2}));
    // A point node stands for no procedure, so the preview becomes empty and the layer must not
    // even set its pen.
    tree->setCurrentItem(proc->child(0));
    EXPECT_TRUE(window->sidStarPreview().empty());
    canvas.clear();
    window->map().mapHooks.drawSidStar(ctx);
    EXPECT_TRUE(canvas.ops.empty());
    tree->setCurrentItem(proc);

    child<QPushButton>(*window, "btnAddSIDPLN")->click();
    // The departure goes in after the first point, without its type 0 airport row. PGS takes the
    // name of its navaid record. GONE is in no table, yet it is still inserted under the name from
    // the file, and the single message below reports it.
    EXPECT_EQ(planNames(), (std::vector<std::string>{"PARIS CDG", "PARIS CDG VOR", "OPALE", "GONE", "PARIS ORLY"}));

    EXPECT_EQ(child<GridView>(*window, "PLNgrid")->grid().Cells(plncol::Name, 2), "PARIS CDG VOR");
    // The button turns to the plan page itself. Leaving the procedure page by hand clears
    // ShowSidStar, as a later test checks, so the flag still being set below tells the two ways
    // apart.
    EXPECT_EQ(child<QTabWidget>(*window, "PageControl")->currentIndex(), 0);
    EXPECT_TRUE(window->settings().sw.ShowSidStar);  // the page change handler did not run
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, Msg(msg::SidStarNotFound));

    // A click in an empty tree ends the preview.
    child<QToolButton>(*window, "btnRefreshSID")->click();
    // The refresh has emptied the tree, so this position hits no item.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window->settings().sw.ShowSidStar);
}

TEST_F(SidStarWindow, ArrivalGoesBeforeTheLastPoint) {
    startWindow();
    planOf(2);
    showSidStarPage();
    // The last row is selected, so the page opens on arrivals.
    EXPECT_EQ(checkedRadio(*window, "rgSidStar"), 0);
    // The other airport's page has no procedure of its own: the choice is clicked after selecting LFPG.
    EXPECT_EQ(child<QTreeWidget>(*window, "tvSidStar")->topLevelItemCount(), 0);
    child<GridView>(*window, "PLNgrid")->grid().setRow(1);
    // Clicking the choice that is already checked rebuilds the tree for the newly selected
    // airport. Changing the page instead would switch to departures, since row 1 is the first plan
    // row.
    clickRadio(*window, "rgSidStar", checkedRadio(*window, "rgSidStar"));
    ASSERT_EQ(child<QTreeWidget>(*window, "tvSidStar")->topLevelItemCount(), 1);
    EXPECT_EQ(child<QTreeWidget>(*window, "tvSidStar")->topLevelItem(0)->text(0), QStringLiteral("MOPAR1"));
    // The selection goes back to the destination before the arrival is added, as it would be for a
    // real arrival at the last point.
    child<GridView>(*window, "PLNgrid")->grid().setRow(2);
    clickControl(*window, "btnAddSIDPLN");
    // Only PGS goes in: the other row of MOPAR1 is the airport, with type 0. PGS is in the navaid
    // table, so there is no message.
    EXPECT_EQ(planNames(), (std::vector<std::string>{"PARIS CDG", "PARIS CDG VOR", "PARIS ORLY"}));
    EXPECT_TRUE(prompts.messages.empty());
    // The insertion is one step back and forth.
    const zephal::PlanList inserted = window->plan().PlanPoints;
    window->findChild<QToolButton*>(QStringLiteral("btnUndoPln"))->click();
    EXPECT_EQ(planNames(), (std::vector<std::string>{"PARIS CDG", "PARIS ORLY"}));
    window->findChild<QToolButton*>(QStringLiteral("btnRedoPln"))->click();
    EXPECT_EQ(window->plan().PlanPoints, inserted);

    // A point node selected: nothing goes in, and the plan page shows all the same.
    showSidStarPage();
    child<GridView>(*window, "PLNgrid")->grid().setRow(1);
    clickRadio(*window, "rgSidStar", checkedRadio(*window, "rgSidStar"));
    // The child node is a point of MOPAR1 and not the procedure, so the plan must stay at its
    // three points.
    child<QTreeWidget>(*window, "tvSidStar")
        ->setCurrentItem(child<QTreeWidget>(*window, "tvSidStar")->topLevelItem(0)->child(0));
    child<QTabWidget>(*window, "PageControl")->setCurrentIndex(1);
    clickControl(*window, "btnAddSIDPLN");
    EXPECT_EQ(window->plan().PlanPoints.size(), 3u);
    EXPECT_EQ(child<QTabWidget>(*window, "PageControl")->currentIndex(), 0);
}

TEST_F(SidStarWindow, AnotherPageOrAPointThatIsNoAirport) {
    startWindow();
    planOf(1);
    // With a navaid's tag the point is no airport any more, although its key and name are
    // unchanged, so the page has nothing to offer and hides its panel.
    window->plan().PlanPoints[0].TypeTag = "snav";
    // Set beforehand, so that the check at the end sees the flag being cleared and not just a flag
    // that was never set.
    window->settings().sw.ShowSidStar = true;
    showSidStarPage();
    EXPECT_TRUE(child<QWidget>(*window, "pnlSIDSTAR")->isHidden());
    child<QTabWidget>(*window, "PageControl")->setCurrentIndex(0);
    EXPECT_FALSE(window->settings().sw.ShowSidStar);
}

TEST_F(SidStarWindow, CreateSaveAndReadBack) {
    startWindow();
    planOf(1);
    // A name that a file cannot hold is refused.
    prompts.replies = {std::string("BAD;NAME")};
    // The semicolon separates the fields of the file, so a name containing one would shift every
    // column after it.
    action(child<QMenu>(*window, "pmPLNgrid"), "CreerunSID1")->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::SidStarBadText, "BAD;NAME"));
    // The count includes the heading row, so 1 means that the refused name left no row behind.
    EXPECT_EQ(window->sidStar().gSidRowCount, 1);

    prompts.replies = {std::string("NEW1")};
    action(child<QMenu>(*window, "pmPLNgrid"), "CreerunSID1")->trigger();
    const Grid& g = child<GridView>(*window, "SIDSTARgrid")->grid();
    // The heading row and one row for each of the two plan points.
    EXPECT_EQ(window->sidStar().gSidRowCount, 3);
    // The key is the name followed by the order in three digits: NEW1 and 20 give NEW1020.
    EXPECT_EQ(g.Cells(sidcol::Key, 2), "NEW1020");
    EXPECT_EQ(prompts.dialogs.back().title, "SID");

    const std::string path = simDir.file("SidStar/new.csv");
    // The answers are used in the order of the questions: first the date for the heading, then the
    // path of the file.
    prompts.replies = {std::string("22/12/2026"), path};
    child<QToolButton>(*window, "btnSaveSID")->click();
    // The whole file is compared. The orders go up in tens, the 2 marks a departure, both airports
    // have type 0 and positions are written with two decimals.
    EXPECT_EQ(readAll(path), kHead.substr(0, kHead.find("01/01")) + "22/12/2026\r\n" + kSidStarHeading2 +
                                 "\r\n;;NEW1010;FRA0001;NEW1;10;2;LFPG;0;0.00;176390.00;9293.00\r\n"
                                 ";;NEW1020;FRA0001;NEW1;20;2;LFPO;0;0.00;175420.00;8420.00\r\n");
    EXPECT_EQ(window->sidStar().SidStarTab.count(), 8u);  // the folder was read again
    EXPECT_EQ(child<GridView>(*window, "SIDSTARgrid")->grid().Delimiter, ';');
    clickRadio(*window, "rgSidStar", 1);
    // OPALE1 from lfpg.csv and NEW1 from the file just saved.
    EXPECT_EQ(child<QTreeWidget>(*window, "tvSidStar")->topLevelItemCount(), 2);

    // Cancelling the save dialog writes nothing, yet reads the folder again.
    writeSidStar("other.csv", {";;O010;FRA0001;O;10;2;PGS;17;0;1;2"});
    // The first answer is the date; the second, without a value, cancels the save dialog.
    prompts.replies = {std::string("d"), std::nullopt};
    clickControl(*window, "btnSaveSID");
    // The eight rows known so far and the one in other.csv, which can only be known if the folder
    // was read again.
    EXPECT_EQ(window->sidStar().SidStarTab.count(), 9u);
    EXPECT_EQ(child<QTreeWidget>(*window, "tvSidStar")->topLevelItemCount(), 3);
    // Back to eight rows and two procedures for the next part. The refresh empties the tree, so
    // the choice is clicked again to fill it.
    fs::remove(simDir.file("SidStar/other.csv"));
    clickControl(*window, "btnRefreshSID");
    clickRadio(*window, "rgSidStar", checkedRadio(*window, "rgSidStar"));

    // A save that fails says so, leaves what was there and reads nothing again.
    child<GridView>(*window, "SIDSTARgrid")->grid().setCells(sidcol::WptId, 1, "CHANGED");
    const std::string locked = simDir.file("SidStar/locked.csv");
    fs::create_directories(locked);  // a folder cannot be replaced by a file
    // The file inside keeps the folder from being removed as an empty one, and its content shows
    // afterwards that the failed save touched nothing.
    std::ofstream(locked + "/inside", std::ios::binary) << "kept";
    // This file is there as a probe: had the failed save read the folder again, the count below
    // would be 9 and not 8.
    writeSidStar("later.csv", {";;L010;FRA0001;L;10;2;PGS;17;0;1;2"});
    prompts.replies = {std::string("d"), locked};
    prompts.messages.clear();
    clickControl(*window, "btnSaveSID");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Error);
    // rfind with position 0 tests how the text begins, so the message may carry further detail
    // after the path.
    EXPECT_EQ(prompts.messages[0].text.rfind(MsgFormat(msg::SidStarSaveFailed, locked), 0), 0u);
    EXPECT_EQ(readAll(locked + "/inside"), "kept");
    EXPECT_EQ(window->sidStar().SidStarTab.count(), 8u);
    EXPECT_EQ(child<QTreeWidget>(*window, "tvSidStar")->topLevelItemCount(), 2);
    fs::remove(simDir.file("SidStar/later.csv"));

    // A cell with a separator is refused before any question.
    child<GridView>(*window, "SIDSTARgrid")->grid().setCells(sidcol::WptId, 1, "A;B");
    prompts.messages.clear();
    // Earlier questions are still recorded, so the list is emptied first. That it stays empty
    // shows the cell was checked before the date was asked for.
    prompts.dialogs.clear();
    clickControl(*window, "btnSaveSID");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.dialogs.empty());
}

TEST_F(SidStarWindow, OpenClearAndRefresh) {
    startWindow();
    prompts.replies = {simDir.file("SidStar/lfpg.csv")};
    child<QToolButton>(*window, "btnOpenSID")->click();
    const Grid& g = child<GridView>(*window, "SIDSTARgrid")->grid();
    // The heading row and the six rows of lfpg.csv, of which the last is the second point of
    // MOPAR1.
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(window->sidStar().gSidRowCount, 7);
    EXPECT_EQ(g.Cells(sidcol::Name, 6), "MOPAR1");
    EXPECT_EQ(prompts.dialogs.back().start, simDir.file("SidStar"));

    // One line is less than the two headings a procedure file starts with. The message names the
    // file, and the grid keeps what it had.
    std::ofstream(simDir.file("short.csv"), std::ios::binary) << "one line\r\n";
    prompts.replies = {simDir.file("short.csv")};
    clickControl(*window, "btnOpenSID");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::SidStarTooShort, simDir.file("short.csv")));
    EXPECT_EQ(g.RowCount(), 7);

    // A row dragged by its header moves in the grid.
    QHeaderView* rows = child<GridView>(*window, "SIDSTARgrid")->verticalHeader();
    // The header counts without the heading row, so its section 0 is grid row 1. Moving it to
    // place 2 puts order 10 in grid row 3 and brings order 20 up to row 1.
    rows->moveSection(0, 2);
    EXPECT_EQ(g.Cells(sidcol::Order, 3), "10");
    EXPECT_EQ(g.Cells(sidcol::Order, 1), "20");
    // The header is back in its natural order: the move was carried out in the data, so the view
    // and the grid still number the rows alike.
    EXPECT_EQ(rows->visualIndex(0), 0);
    EXPECT_EQ(window->sidStar().gSidRowCount, 7);

    child<QToolButton>(*window, "btnClearSID")->click();
    // A cleared grid keeps the headings and one blank row. gSidRowCount leaves the blank row out,
    // so the two counts differ here.
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(window->sidStar().gSidRowCount, 1);
    EXPECT_EQ(g.Cells(sidcol::Name, 0), "SID/STAR Name");
    EXPECT_EQ(g.Cells(sidcol::Name, 1), "");

    writeSidStar("more.csv", {";;X010;FRA0001;X;10;1;PGS;17;0;1;2"});
    child<QToolButton>(*window, "btnRefreshSID")->click();
    // The six rows of lfpg.csv and the new one. The tree stays empty after a refresh until a
    // choice is made again.
    EXPECT_EQ(window->sidStar().SidStarTab.count(), 7u);
    EXPECT_EQ(child<QTreeWidget>(*window, "tvSidStar")->topLevelItemCount(), 0);
}

TEST_F(SidStarWindow, CoordinateCellsGoThroughTheDialog) {
    startWindow();
    planOf(1);
    prompts.replies = {std::string("P")};
    triggerItem(*window, "CrerunSTAR1");
    Grid& g = child<GridView>(*window, "SIDSTARgrid")->grid();
    ASSERT_NE(form_latlon, nullptr);
    bool ran = false;
    // The dialog runs its own event loop inside clickCell, so the code that fills it in has to be
    // queued beforehand. The flag proves that the dialog really opened, because the checks in here
    // would otherwise be skipped unnoticed.
    QTimer::singleShot(0, [&] {
        ran = true;
        TForm_latlon* d = form_latlon;
        // 175420 / 3600 is 48.7, so the field for the degrees shows 48.
        EXPECT_EQ(d->edDegLat->text(), QStringLiteral("48"));  // the row's 175420 seconds
        d->cbLat->setCurrentText(QStringLiteral("N"));
        // 1 degree north is 3600 seconds, and 2 degrees 30 minutes east are 9000, the two values
        // expected in the grid afterwards.
        d->edDegLat->setText(QStringLiteral("1"));
        d->edMinLat->setText(QStringLiteral("0"));
        d->edSecLat->setText(QStringLiteral("0"));
        d->cbLon->setCurrentText(QStringLiteral("E"));
        d->edDegLon->setText(QStringLiteral("2"));
        d->edMinLon->setText(QStringLiteral("30"));
        d->edSecLon->setText(QStringLiteral("0"));
        d->btnOK->click();
    });
    // One click on the latitude cell must bring back both coordinates of the row.
    g.clickCell(sidcol::Lat, 2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(g.Cells(sidcol::Lat, 2), "3600.00");
    EXPECT_EQ(g.Cells(sidcol::Lon, 2), "9000.00");
    g.setCells(sidcol::Lon, 1, "x1.2.3");
    g.clickCell(sidcol::Lon, 1);  // no number: the grid's error, no dialog
    EXPECT_EQ(prompts.messages.size(), 1u);
    // The latitude beside the bad cell is still the one taken from the plan.
    EXPECT_EQ(g.Cells(sidcol::Lat, 1), "176390.00");
}

// ----- The calculator

class CalcWindow : public SidStarWindow {
protected:
    // A result row: latitude, longitude, variation and name in the columns the calculator reads.
    void resultRow(double latDeg, double lonDeg, const std::string& magVar, const std::string& name) {
        Grid& g = child<GridView>(*window, "findGrid")->grid();
        g.setRowCount(2);
        // The table holds seconds of arc as text, so 45 degrees become 162000 with six decimals.
        g.setCells(resultcol::Lat, 1, std::to_string(latDeg * 3600));
        g.setCells(resultcol::Lon, 1, std::to_string(lonDeg * 3600));
        g.setCells(resultcol::MagVar, 1, magVar);
        g.setCells(resultcol::Name, 1, name);
        // The calculator's menu items take the selected row, so the row has to be selected before
        // one of them is triggered.
        g.setRow(1);
    }
};

TEST_F(CalcWindow, RadialAndDistanceEntersAUserPoint) {
    startWindow();
    planOf(1);
    resultRow(45, 5, "0", "ORIGIN");
    // The counter is compared with its value before the point, so the test does not depend on
    // where it starts.
    const int counter = window->map().gWptCounter;
    action(child<QMenu>(*window, "pmFindGrid"), "Calculdistance1")->trigger();
    ASSERT_TRUE(Form_Calc);
    EXPECT_TRUE(Form_Calc->isVisible());
    // isVisibleTo asks about each group on its own. The radial and distance part shows, and the
    // intersection part does not.
    EXPECT_TRUE(Form_Calc->GroupBox1->isVisibleTo(Form_Calc));
    EXPECT_FALSE(Form_Calc->GroupBox2->isVisibleTo(Form_Calc));
    EXPECT_EQ(Form_Calc->lblNom->text(), QStringLiteral("ORIGIN"));
    Form_Calc->edWPT1->setText(QStringLiteral("P1"));
    Form_Calc->edRadial->setText(QStringLiteral("405"));  // counts as 45
    Form_Calc->edDist->setText(QStringLiteral("100"));
    Form_Calc->Button1->click();
    ASSERT_EQ(window->plan().PlanPoints.size(), 3u);
    const TPlnPoint& p = window->plan().PlanPoints[1];  // below the selected first row
    EXPECT_EQ(p.Name, "P1");
    EXPECT_EQ(p.TypeTag, "usrw");
    // 100 nautical miles are 100 minutes of arc. Along 45 degrees from 45 N 5 E that leads about
    // 1.17 degrees north and 1.70 degrees east. Plan positions are in seconds, hence the division.
    EXPECT_NEAR(p.Lat / 3600, 46.1661, 1e-4);
    EXPECT_NEAR(p.Lon / 3600, 6.7017, 1e-4);
    EXPECT_EQ(window->map().gWptCounter, counter + 1);
    EXPECT_TRUE(window->plan().gPlanBuilt);
    EXPECT_EQ(child<GridView>(*window, "PLNgrid")->grid().Cells(plncol::Name, 2), "P1");
    EXPECT_TRUE(Form_Calc->isVisible());  // several points from one origin

    // A distance that is no number says so and enters nothing.
    Form_Calc->edDist->setText(QStringLiteral("abc"));
    Form_Calc->Button1->click();
    EXPECT_EQ(window->plan().PlanPoints.size(), 3u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, Msg(msg::CalcNotANumber));
    // The distance is made good again, so that the radial is the only input left at fault.
    Form_Calc->edDist->setText(QStringLiteral("100"));
    Form_Calc->edRadial->setText(QStringLiteral("east"));
    Form_Calc->Button1->click();
    EXPECT_EQ(window->plan().PlanPoints.size(), 3u);
    EXPECT_EQ(prompts.messages.size(), 2u);

    Form_Calc->Button3->click();
    EXPECT_FALSE(Form_Calc->isVisible());
    // Closing the calculator clears the stored origin, and a later calculation starts without it.
    EXPECT_EQ(Form_Calc->Lat1, 0);
}

TEST_F(CalcWindow, VariationTurnsTheRadialAndTheEquatorIsAPlace) {
    startWindow();
    planOf(1);
    resultRow(1, 10, "-2", "EQ");
    triggerItem(*window, "Calculdistance1");
    // The variation of -2 is added to the radial: 182 - 2 = 180, due south.
    Form_Calc->edRadial->setText(QStringLiteral("182"));  // 180 true
    Form_Calc->edDist->setText(QStringLiteral("60"));
    Form_Calc->Button1Click();
    ASSERT_EQ(window->plan().PlanPoints.size(), 3u);
    // 60 nautical miles are one degree, so going south from 1 N ends on the equator. Latitude 0 is
    // a valid result here and must not be taken for a missing position. The longitude stays at 10
    // degrees, 36000 seconds.
    EXPECT_NEAR(window->plan().PlanPoints[1].Lat, 0, 1e-6);
    EXPECT_NEAR(window->plan().PlanPoints[1].Lon, 36000, 1e-6);
    // The test types no name, and the point is entered as WPT.
    EXPECT_EQ(window->plan().PlanPoints[1].Name, "WPT");
}

TEST_F(CalcWindow, ARowWithoutAPositionIsNoPointOfTheCalculator) {
    startWindow();
    planOf(1);
    const std::size_t points = window->plan().PlanPoints.size();
    resultRow(45, 5, "0", "ORIGIN");
    Grid& g = child<GridView>(*window, "findGrid")->grid();
    g.setRowCount(3);  // the empty row the result table keeps below its results
    g.setRow(2);
    triggerItem(*window, "Calculdistance1");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, Msg(msg::CalcNoPosition));
    EXPECT_FALSE(Form_Calc->isVisible());
    // Lat1 is still 0, so the refused row was not stored as an origin.
    EXPECT_EQ(Form_Calc->Lat1, 0);

    // After a real origin, the empty row leaves that origin as it stands, named as before.
    g.setRow(1);
    triggerItem(*window, "Calculdistance1");
    const double lat1 = Form_Calc->Lat1, lon1 = Form_Calc->Lon1;
    // If the origin were 0 here, the comparisons that follow would hold even after it had been
    // cleared.
    ASSERT_NE(lat1, 0);
    g.setRow(2);
    triggerItem(*window, "Calculdistance1");
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(Form_Calc->Lat1, lat1);
    EXPECT_EQ(Form_Calc->Lon1, lon1);
    EXPECT_EQ(Form_Calc->lblNom->text(), QStringLiteral("ORIGIN"));
    // Closing clears the origin, so the intersection part starts with no point stored. The empty
    // row 2 is still the selected one.
    Form_Calc->Button3Click();

    // Neither point of an intersection comes from a row without a position.
    triggerItem(*window, "Calculintersection1");
    EXPECT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(Form_Calc->Lat1, 0);
    g.setRow(1);
    triggerItem(*window, "Calculintersection1");  // the first point
    ASSERT_EQ(Form_Calc->Lat1, lat1);
    // The longitude and variation of this row are valid and only the latitude is no number. Half a
    // position must be refused as a whole, so neither Lat2 nor Lon2 may be stored.
    g.setCells(resultcol::Lat, 2, "abc");
    g.setCells(resultcol::Lon, 2, "18000");
    g.setCells(resultcol::MagVar, 2, "0");
    g.setRow(2);
    triggerItem(*window, "Calculintersection1");
    EXPECT_EQ(prompts.messages.size(), 4u);
    EXPECT_EQ(prompts.messages[3].text, Msg(msg::CalcNoPosition));
    EXPECT_FALSE(Form_Calc->isVisible());
    EXPECT_EQ(Form_Calc->Lat2, 0);
    EXPECT_EQ(Form_Calc->Lon2, 0);
    // None of the refused rows has changed the plan.
    EXPECT_EQ(window->plan().PlanPoints.size(), points);
}

TEST_F(CalcWindow, IntersectionOfTwoRadials) {
    startWindow();
    planOf(2);
    resultRow(45, 5, "0", "FROM");
    // The same menu item serves both points: the first use stores the row as the starting point
    // and keeps the dialog closed, the second stores the other point and opens it.
    triggerItem(*window, "Calculintersection1");
    EXPECT_FALSE(Form_Calc->isVisible());  // the first point only
    EXPECT_EQ(Form_Calc->lblFrom->text(), QStringLiteral("FROM"));
    // This overwrites the same result row, so the first point must already have been copied into
    // the dialog.
    resultRow(46, 6, "0", "TO");
    action(child<QMenu>(*window, "pmFindGrid"), "Calculintersection1")->trigger();
    EXPECT_TRUE(Form_Calc->isVisible());
    EXPECT_TRUE(Form_Calc->GroupBox2->isVisibleTo(Form_Calc));
    EXPECT_EQ(Form_Calc->lblTo->text(), QStringLiteral("TO"));
    Form_Calc->edRadial_from->setText(QStringLiteral("10"));
    Form_Calc->edRadial_To->setText(QStringLiteral("250"));
    Form_Calc->edWPT2->setText(QStringLiteral("X1"));
    Form_Calc->Button2->click();
    ASSERT_EQ(window->plan().PlanPoints.size(), 3u);
    EXPECT_EQ(window->plan().PlanPoints[2].Name, "X1");  // below the selected second row
    // With no variation the radials are true. 10 degrees from 45 N 5 E runs almost north, 250
    // degrees from 46 N 6 E runs west-south-west, and they cross a little east of the 5 degree
    // meridian.
    EXPECT_NEAR(window->plan().PlanPoints[2].Lat / 3600, 45.7944, 1e-4);
    EXPECT_NEAR(window->plan().PlanPoints[2].Lon / 3600, 5.2009, 1e-4);
    // Entering an intersection closes the dialog and clears its points, whereas the radial and
    // distance part stays open for more.
    EXPECT_FALSE(Form_Calc->isVisible());
    EXPECT_EQ(Form_Calc->Lat1, 0);

    // Radials that do not meet: the error, nothing entered, the points cleared.
    resultRow(46, 6, "0", "A");
    triggerItem(*window, "Calculintersection1");
    resultRow(45, 5, "0", "B");
    triggerItem(*window, "Calculintersection1");
    // East from 46 N 6 E leads away from the 5 degree meridian, along which the other radial runs
    // north, so the two do not cross ahead of both points.
    Form_Calc->edRadial_from->setText(QStringLiteral("90"));
    Form_Calc->edRadial_To->setText(QStringLiteral("0"));
    Form_Calc->Button2Click();
    EXPECT_EQ(window->plan().PlanPoints.size(), 3u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(prompts.messages[0].text, Msg(msg::CalcNoIntersection));
    EXPECT_FALSE(Form_Calc->isVisible());
    // The points are cleared after a failure as well, so the next use of the menu item starts
    // again with a first point.
    EXPECT_EQ(Form_Calc->Lat1, 0);
}

}  // namespace
