// The ATC page and the Waypoint DEX page driven through the real window offscreen.
#include "window_fixture.h"

#include "carte_widget.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/file_read.h"
#include "data/language.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/coords.h"
#include "data/scripted_prompts.h"
#include "data/search.h"
#include "plan/route.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/recording_canvas.h"
#include "support/sim_writer.h"
#include "tools/user_waypoints.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

using namespace zephal;

namespace {

// The tests put simulator and route files on disk, build the real window, act on it through
// clicks, menu actions and direct handler calls, then check the tables, the list, the recorded
// prompts and the files written. Prompt answers and file names are queued before the action that
// asks for them. These two routes stand in the opposite order to the one the list shows: after
// loading, KLAX is row 0 and LFPG row 1, so row numbers in the tests follow the list, not this
// text.
const std::string kFile = "LFPG;09L;d;P1;270.5;0;176400.000000;9000.000000;0;176410.000000;9010.000000;1;\r\n"
                          "KLAX;25R;a;G1;90;1;120000.000000;1000000.000000;0;\r\n";

class AtcWindow : public WindowFixture {
protected:
    void SetUp() override {
        writeFolders(cdgWithRunway());
    }
    // The window with the ATC page shown, as the pilot works on it.
    void start() {
        writeIni();
        window = newWindow();
        showWindow(*window);
        child<QTabWidget>(*window, "PageControl")
            ->setCurrentIndex(child<QTabWidget>(*window, "PageControl")
                                  ->indexOf(child<QListWidget>(*window, "lbATCways")->parentWidget()));
        QCoreApplication::processEvents();
        sep = window->decSep();
    }
    void TearDown() override {
        window.reset();
        resetLanguage();
    }
    std::string atcFile() const { return simDir.file("taxiways/ATCways.txt"); }
    void writeAtcFile(const std::string& text) const { writeFileBytes(atcFile(), text); }
    // A number of the file as the list holds it.
    std::string local(std::string s) const {
        for (char& c : s)
            if (c == '.') c = sep;
        return s;
    }
    void clickItem(int row) {
        QListWidget* lb = child<QListWidget>(*window, "lbATCways");
        lb->setCurrentRow(row);
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(row)).center());
    }
    // The list's line at the top of its view.
    int topLine() const { return child<QListWidget>(*window, "lbATCways")->indexAt(QPoint(4, 4)).row(); }
    std::vector<std::string> listLines() const {
        std::vector<std::string> out;
        for (int i = 0; i < child<QListWidget>(*window, "lbATCways")->count(); ++i)
            out.push_back(child<QListWidget>(*window, "lbATCways")->item(i)->text().toStdString());
        return out;
    }
    void trigger(QMenu* menu, const char* name) {
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }

    std::unique_ptr<TFormZelView> window;
    char sep = '.';
};

TEST_F(AtcWindow, LoadSelectEditAddAndSaveWithABackup) {
    writeAtcFile(kFile);
    start();
    QTest::mouseClick(child<QToolButton>(*window, "btnLoadATC"), Qt::LeftButton);
    ASSERT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 2);
    EXPECT_EQ(listLines()[0], "KLAX;25R;a;G1;90;1;" + local("120000.000000;1000000.000000;0;"));

    clickItem(1);
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("LFPG"));
    EXPECT_EQ(child<QLineEdit>(*window, "edRunway")->text(), QStringLiteral("09L"));
    EXPECT_EQ(child<QComboBox>(*window, "cbArrDep")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(*window, "edheading")->text().toStdString(), local("270.5"));
    const Grid& g = child<GridView>(*window, "ATCgrid")->grid();
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(atccol::Point, 1), "P1");
    EXPECT_EQ(g.Cells(atccol::Lat, 2), local("176410.000000"));
    ASSERT_EQ(window->atc().gParkings.size(), 1u);
    EXPECT_DOUBLE_EQ(window->atc().gParkings[0].Lat, 176400);

    // Reverse: the route turns into an arrival on 27R; adding it gives a new line.
    trigger(child<QMenu>(*window, "pmATCgrid"), "Inverserleche1");
    EXPECT_EQ(child<QLineEdit>(*window, "edRunway")->text(), QStringLiteral("27R"));
    EXPECT_EQ(child<QComboBox>(*window, "cbArrDep")->currentIndex(), 0);
    EXPECT_EQ(g.Cells(atccol::Lat, 1), local("176410.000000"));
    QTest::mouseClick(child<QToolButton>(*window, "btnAddATCway"), Qt::LeftButton);
    ASSERT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 3);
    EXPECT_EQ(
        child<QListWidget>(*window, "lbATCways")->currentItem()->text().toStdString(),
        "LFPG;27R;a;P1;" + local("270.5") + ";0;" + local("176410.000000;9010.000000;1;176400.000000;9000.000000;0;"));

    // A runway that does not reverse changes nothing and says why.
    child<QLineEdit>(*window, "edRunway")->setText(QStringLiteral("RWY"));
    trigger(child<QMenu>(*window, "pmATCgrid"), "Inverserleche1");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::AtcRunwayNotNumbered, "RWY"));
    EXPECT_EQ(g.Cells(atccol::Lat, 1), local("176410.000000"));

    // Save: the previous file goes to its backup first; the file holds "." and CR LF.
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveATC"), Qt::LeftButton);
    EXPECT_EQ(prompts.messages.size(), 1u) << "a loaded file is saved without a question";
    std::vector<std::string> backups;
    for (const auto& e : std::filesystem::directory_iterator(simDir.file("taxiways")))
        if (e.path().filename() != "ATCways.txt") backups.push_back(e.path().filename().string());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].size(), std::string("ATCways060115_1432.txt").size());
    EXPECT_EQ(readWholeFile(simDir.file("taxiways/" + backups[0])), kFile);
    EXPECT_EQ(readWholeFile(atcFile()),
              "KLAX;25R;a;G1;90;1;120000.000000;1000000.000000;0;\r\n"
              "LFPG;09L;d;P1;270.5;0;176400.000000;9000.000000;0;176410.000000;9010.000000;1;\r\n"
              "LFPG;27R;a;P1;270.5;0;176410.000000;9010.000000;1;176400.000000;9000.000000;0;\r\n");
    EXPECT_EQ(listLines()[0], "KLAX;25R;a;G1;90;1;" + local("120000.000000;1000000.000000;0;"));

    // A second save in the same minute keeps both backups.
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveATC"), Qt::LeftButton);
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(simDir.file("taxiways"))) count += e.is_regular_file();
    EXPECT_EQ(count, 3);
}

TEST_F(AtcWindow, SavingAFileThatWasNotLoadedAsksFirst) {
    writeAtcFile(kFile);
    start();
    child<QLineEdit>(*window, "edAirport")->setText(QStringLiteral("LFPO"));
    QTest::mouseClick(child<QToolButton>(*window, "btnAddATCway"), Qt::LeftButton);
    ASSERT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 1);
    prompts.answers.push_back(MsgAnswer::Cancel);
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveATC"), Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, Msg(msg::AtcReplaceUnloaded));
    EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(readWholeFile(atcFile()), kFile);

    prompts.answers.push_back(MsgAnswer::Ok);
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveATC"), Qt::LeftButton);
    EXPECT_EQ(readWholeFile(atcFile()), "LFPO;;d;;0;0;\r\n");
    // Saved once, the file is this run's: no more question.
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveATC"), Qt::LeftButton);
    EXPECT_EQ(prompts.messages.size(), 2u);
}

TEST_F(AtcWindow, AirportMatchesAreExactAndDeletingNeedsASelection) {
    // Enough of LFPG's routes that the list scrolls.
    std::string file = "KLAX;25R;a;G1;90;1;1;2;0;\r\n\r\nbroken;line\r\nLFPG;09;d;LAX;0;0;5;6;0;\r\n";
    for (int i = 0; i < 60; ++i) file += "LFPG;09;d;P" + std::to_string(100 + i) + ";0;0;5;6;0;\r\n";
    writeAtcFile(file);
    start();
    QTest::mouseClick(child<QToolButton>(*window, "btnLoadATC"), Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1u);  // the line that is no route is named, the blank one is not
    EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::AtcLinesSkipped, "1"));
    prompts.messages.clear();
    clickItem(0);
    child<QListWidget>(*window, "lbATCways")->scrollToBottom();
    child<QListWidget>(*window, "lbATCways")->setCurrentRow(-1);
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("KLAX"))
        << "a route is selected only by the list";
    const int bottom = topLine();
    ASSERT_GT(bottom, 1);
    child<QLineEdit>(*window, "edAirport")->setText(QStringLiteral("lax"));
    QTest::mouseDClick(child<QLineEdit>(*window, "edAirport"), Qt::LeftButton);
    EXPECT_EQ(topLine(), bottom);
    child<QLineEdit>(*window, "edAirport")->setText(QStringLiteral("lfpg"));
    QTest::mouseDClick(child<QLineEdit>(*window, "edAirport"), Qt::LeftButton);
    EXPECT_EQ(topLine(), 1) << "LFPG's first route is brought into view";
    // It is not made current, so it is not deleted in place of the route in the editor.
    EXPECT_EQ(child<QListWidget>(*window, "lbATCways")->currentRow(), -1);
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("lfpg"))
        << "the double click does not fill the editor";
    EXPECT_EQ(child<QLineEdit>(*window, "edRunway")->text(), QStringLiteral("25R"));

    // Leaving the field upper-cases it; the parkings follow with ATC on.
    window->settings().sw.ShowAtc = true;
    child<QLineEdit>(*window, "edAirport")->setText(QStringLiteral("lax"));
    emit child<QLineEdit>(*window, "edAirport")->editingFinished();
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("LAX"));
    EXPECT_TRUE(window->atc().gParkings.empty());

    // "Add" of LAX's route does not replace KLAX's.
    QTest::mouseClick(child<QToolButton>(*window, "btnAddATCway"), Qt::LeftButton);
    EXPECT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 63);

    child<QListWidget>(*window, "lbATCways")->setCurrentRow(-1);
    trigger(child<QMenu>(*window, "pmATCways"), "Supprimerlaligne4");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 63);
    child<QListWidget>(*window, "lbATCways")->setCurrentRow(0);
    prompts.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    trigger(child<QMenu>(*window, "pmATCways"), "Supprimerlaligne4");
    EXPECT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 63);
    trigger(child<QMenu>(*window, "pmATCways"), "Supprimerlaligne4");
    EXPECT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 62);
    EXPECT_EQ(prompts.messages.back().text, Msg(msg::ConfirmDeleteRow));
}

TEST_F(AtcWindow, DropsTaxiHoverAndTheOverlayOnTheMap) {
    writeAtcFile(kFile);
    start();
    QTest::mouseClick(child<QToolButton>(*window, "btnLoadATC"), Qt::LeftButton);
    child<QLineEdit>(*window, "edAirport")->setText(QStringLiteral("LFPG"));
    window->GetParking();
    ASSERT_EQ(window->atc().gParkings.size(), 1u);
    window->settings().sw.ShowTaxiway = window->settings().sw.ShowAtc = true;

    // The parking under the pointer, then dropped onto the closing empty row.
    std::vector<zephal::PopupLine> lines;
    EXPECT_TRUE(window->TaxiHover(176400.1, 9000.1, lines));
    EXPECT_EQ(window->atc().gHoverTaxi.index, 0);
    EXPECT_EQ(lines.size(), 2u);
    window->ATCgridDragDrop(0);  // the header: nothing
    window->ATCgridDragDrop(1);
    const Grid& g = child<GridView>(*window, "ATCgrid")->grid();
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(atccol::Point, 1), "0");
    EXPECT_EQ(g.Cells(atccol::Lat, 1), local("176400.000000"));
    EXPECT_EQ(g.Cells(atccol::No, 2), "1");
    // Out of the taxi mode no hovered point is taken.
    window->settings().sw.ShowTaxiway = false;
    window->ATCgridDragDrop(1);
    EXPECT_EQ(g.RowCount(), 3);
    window->settings().sw.ShowTaxiway = true;
    window->ATCgridDragDrop(2);
    ASSERT_EQ(g.RowCount(), 4);

    // Through the map's pointer: in taxi mode the parking under it fills the pop-up; a move out of
    // the taxi mode forgets it, and a drop then takes the pointer's position.
    window->map().view.ZoomLevel = 16;
    window->map().view.Size(child<CarteWidget>(*window, "Carte")->width(),
                            child<CarteWidget>(*window, "Carte")->height());
    window->map().view.CenterAt(176400, 9000);
    const ScreenPoint at = window->map().view.LatLonToScreen(9000, 176400);
    window->CarteMouseMove(at.X, at.Y);
    EXPECT_EQ(window->atc().gHoverTaxi.index, 0);
    ASSERT_FALSE(window->map().popupLines.empty());
    EXPECT_EQ(window->map().popupLines[0].text.rfind("Parking P1 (lat 176400", 0), 0u);
    window->settings().sw.ShowAtc = false;
    window->CarteMouseMove(at.X, at.Y);
    EXPECT_EQ(window->atc().gHoverTaxi.index, -1);
    window->settings().sw.ShowAtc = true;
    const int rows = g.RowCount();
    window->ATCgridDragDrop(1);
    ASSERT_EQ(g.RowCount(), rows + 1);
    EXPECT_EQ(g.Cells(atccol::Point, 1), "-1");
    EXPECT_NEAR(g.Floats(atccol::Lat, 1), 176400, 1);
    child<GridView>(*window, "ATCgrid")->grid().RemoveRows(1, 1);
    renumberAtcGrid(child<GridView>(*window, "ATCgrid")->grid());

    // Delete and move leave the closing empty row alone.
    child<GridView>(*window, "ATCgrid")->grid().setRow(3);
    trigger(child<QMenu>(*window, "pmATCgrid"), "Supprimerlaligne3");
    trigger(child<QMenu>(*window, "pmATCgrid"), "Descendreduneligne2");
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(atccol::Lat, 3), "");

    // At level 12 the map draws the parking (yellow) and the route (teal) around the airport.
    window->settings().sw.ShowAirport = true;
    window->map().view.ZoomLevel = 12;
    window->map().view.Size(child<CarteWidget>(*window, "Carte")->width(),
                            child<CarteWidget>(*window, "Carte")->height());
    window->map().view.CenterAt(176400, 9000);
    RecordingCanvas canvas;
    window->paintMap(canvas);
    EXPECT_GE(canvas.count("brush 0x00FFFF"), 1u);
    EXPECT_GE(canvas.count("pen 0x808000"), 1u);
}

TEST_F(AtcWindow, ClickingAPointMarksItAndItsPositionCellsEditIt) {
    writeAtcFile(kFile);
    start();
    QTest::mouseClick(child<QToolButton>(*window, "btnLoadATC"), Qt::LeftButton);
    clickItem(1);
    window->map().view.ZoomLevel = 10;
    window->map().view.Size(child<CarteWidget>(*window, "Carte")->width(),
                            child<CarteWidget>(*window, "Carte")->height());
    window->map().view.CenterAt(176400, 9000);
    Grid& g = child<GridView>(*window, "ATCgrid")->grid();
    g.clickCell(atccol::No, 1);
    EXPECT_TRUE(window->map().gCrossDrawn);
    EXPECT_EQ(statusPanel(*window, 1)->text().toStdString(),
              "P1 (0) : " + Lat_FloatToStr(true, 176400) + " - " + Lon_FloatToSTr(true, 9000));
    const int firstX = window->map().gCrossX;
    g.clickCell(atccol::No, 2);
    EXPECT_NE(window->map().gCrossX, firstX);

    // The position cells open the coordinate dialog; OK writes its position back.
    window->atc().positionDialog = [](double& lat, double& lon) {
        EXPECT_DOUBLE_EQ(lat, 176410);
        lat += 1;
        lon += 2;
        return true;
    };
    g.clickCell(atccol::Lat, 2);
    EXPECT_EQ(g.Cells(atccol::Lat, 2), local("176411.000000"));
    EXPECT_EQ(g.Cells(atccol::Lon, 2), local("9012.000000"));
    // A cell that is no number ends the click with the grid's message; the empty row does nothing.
    window->atc().positionDialog = nullptr;
    g.setCells(atccol::Lat, 1, "1.2.3");
    g.clickCell(atccol::Lat, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MsgKind::Error);
    g.clickCell(atccol::Lat, 3);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(AtcWindow, PlacingAnAirportRowFillsTheEditorWhileAtcIsOn) {
    writeAtcFile(kFile);
    start();
    QTest::mouseClick(child<QToolButton>(*window, "btnLoadATC"), Qt::LeftButton);
    window->settings().sw.ShowAtc = true;
    child<QLineEdit>(*window, "cbID")->setText(QStringLiteral("LFPG"));
    emit child<QLineEdit>(*window, "cbID")->returnPressed();
    Grid& results = child<GridView>(*window, "findGrid")->grid();
    ASSERT_EQ(results.Cells(resultcol::Tag, 0), "sarw");
    results.setRow(0);
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(0);
    triggerItem(*window, "Placerdansleplandevol1");
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("ATC"));  // the editor's page comes forward
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("LFPG"));
    EXPECT_EQ(child<QLineEdit>(*window, "edRunway")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(*window, "edParkName")->text(), QStringLiteral("P1"));
    // The airport's routes come into view; none is made current, since none is in the editor.
    EXPECT_EQ(child<QListWidget>(*window, "lbATCways")->currentRow(), -1);
    EXPECT_TRUE(window->plan().PlanPoints.empty());
    results.setRow(2);  // the runway end 27R
    pages->setCurrentIndex(0);
    triggerItem(*window, "Placerdansleplandevol1");
    EXPECT_EQ(child<QLineEdit>(*window, "edRunway")->text(), QStringLiteral("27R"));
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("ATC"));

    // With ATC off the row goes into the plan and the plan's page stays.
    window->settings().sw.ShowAtc = false;
    pages->setCurrentIndex(0);
    triggerItem(*window, "Placerdansleplandevol1");
    EXPECT_EQ(window->plan().PlanPoints.size(), 1u);
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(AtcWindow, MovingThroughTheListLoadsEachRouteSoDeletingTakesTheOneOnScreen) {
    writeAtcFile(kFile);
    start();
    QTest::mouseClick(child<QToolButton>(*window, "btnLoadATC"), Qt::LeftButton);
    clickItem(0);
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("KLAX"));
    QTest::keyClick(child<QListWidget>(*window, "lbATCways"), Qt::Key_Down);
    ASSERT_EQ(child<QListWidget>(*window, "lbATCways")->currentRow(), 1);
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("LFPG"));
    EXPECT_EQ(child<QLineEdit>(*window, "edRunway")->text(), QStringLiteral("09L"));
    EXPECT_EQ(child<GridView>(*window, "ATCgrid")->grid().RowCount(), 4);
    prompts.answers = {MsgAnswer::Ok};
    trigger(child<QMenu>(*window, "pmATCways"), "Supprimerlaligne4");
    ASSERT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 1);
    EXPECT_EQ(listLines()[0].substr(0, 5), "KLAX;") << "the route on screen was deleted";
    QTest::keyClick(child<QListWidget>(*window, "lbATCways"), Qt::Key_Up);
    EXPECT_EQ(child<QLineEdit>(*window, "edAirport")->text(), QStringLiteral("KLAX"));

    // Adding makes the new line current without loading it again over the editor.
    child<QLineEdit>(*window, "edRunway")->setText(QStringLiteral("07L"));
    QTest::mouseClick(child<QToolButton>(*window, "btnAddATCway"), Qt::LeftButton);
    ASSERT_EQ(child<QListWidget>(*window, "lbATCways")->count(), 2);
    EXPECT_EQ(child<QListWidget>(*window, "lbATCways")->currentItem()->text().left(9), QStringLiteral("KLAX;07L;"));
    EXPECT_EQ(child<QLineEdit>(*window, "edRunway")->text(), QStringLiteral("07L"));
}

TEST_F(AtcWindow, WaypointListFromThePlanSavedOpenedAndCopiedBack) {
    // The procedures' folder, with the lists in a folder of their own below it.
    std::filesystem::create_directories(simDir.file("SidStar/DEX"));
    start();
    TPlnPoint p;
    p.setName("LFPG");
    p.Lat = 176400.25;
    p.Lon = 9000.5;
    window->plan().PlanPoints = {p};
    window->recompute(false);
    child<GridView>(*window, "PLNgrid")->grid().setRow(1);
    QAction* add = child<QMenu>(*window, "pmPLNgrid")->findChild<QAction*>(QStringLiteral("AjouterunDEX"));
    ASSERT_NE(add, nullptr);
    // After a separator, and before the procedures' items.
    const QList<QAction*> items = child<QMenu>(*window, "pmPLNgrid")->actions();
    const qsizetype at = items.indexOf(add);
    ASSERT_GT(at, 0);
    EXPECT_TRUE(items[at - 1]->isSeparator());
    ASSERT_LT(at + 1, items.size());
    EXPECT_EQ(items[at + 1]->objectName(), QStringLiteral("CreerunSID1"));
    add->trigger();
    add->trigger();
    Grid& dex = child<GridView>(*window, "WPTDEXGrid")->grid();
    EXPECT_EQ(dex.RowCount(), 3);
    EXPECT_EQ(child<QTabWidget>(*window, "PageControl")->currentIndex(), 4);
    EXPECT_EQ(dex.Cells(dexcol::Key, 2), "LFPGZZ");

    const std::string file = app.file("list.csv");
    prompts.replies.push_back(file);
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveDEX"), Qt::LeftButton);
    // A new list is offered the lists' folder, not the procedures' one.
    EXPECT_EQ(prompts.dialogs.back().kind, "save");
    EXPECT_EQ(prompts.dialogs.back().start, simDir.path() + "/SidStar/DEX");
    const std::optional<std::string> saved = readWholeFile(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->substr(0, 10), "WAYPOINT\r\n");

    QTest::mouseClick(child<QToolButton>(*window, "btnClearDEX"), Qt::LeftButton);
    EXPECT_EQ(dex.RowCount(), 2);
    EXPECT_EQ(dex.Cells(dexcol::Key, 1), "");
    prompts.replies.push_back(std::nullopt);  // cancelled: nothing changes
    QTest::mouseClick(child<QToolButton>(*window, "btnOpenDEX"), Qt::LeftButton);
    EXPECT_EQ(dex.RowCount(), 2);
    EXPECT_EQ(prompts.dialogs.back().start, simDir.path() + "/SidStar/DEX");
    prompts.replies.push_back(file);
    QTest::mouseClick(child<QToolButton>(*window, "btnOpenDEX"), Qt::LeftButton);
    EXPECT_EQ(dex.RowCount(), 4);
    EXPECT_EQ(dex.Cells(dexcol::Name, 1), "LFPG");

    // The row copied onto the plan point makes it a user point at the row's position.
    dex.setCells(dexcol::Name, 1, "HOME");
    dex.setCells(dexcol::Lat, 1, fixedText(180000.5, 2, sep));
    dex.setRow(1);
    QTest::mouseClick(child<QToolButton>(*window, "btnDEXRefreshPLN"), Qt::LeftButton);
    ASSERT_EQ(window->plan().PlanPoints.size(), 1u);
    EXPECT_EQ(window->plan().PlanPoints[0].Name, "HOME");
    EXPECT_DOUBLE_EQ(window->plan().PlanPoints[0].Lat, 180000.5);
    EXPECT_EQ(window->plan().PlanPoints[0].TypeTag, "usrw");
    EXPECT_EQ(child<QTabWidget>(*window, "PageControl")->currentIndex(), 0);
    EXPECT_EQ(child<GridView>(*window, "PLNgrid")->grid().Cells(plncol::Name, 1), "HOME");

    dex.setCells(dexcol::Lat, 1, "north");
    QTest::mouseClick(child<QToolButton>(*window, "btnDEXRefreshPLN"), Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text, Msg(msg::DexRowBadPosition));
    EXPECT_DOUBLE_EQ(window->plan().PlanPoints[0].Lat, 180000.5);

    // The position cells open the coordinate dialog; OK writes them back with two decimals.
    window->atc().positionDialog = [](double& lat, double& lon) {
        lat = 1.125;
        lon = 2;
        return true;
    };
    dex.clickCell(dexcol::Lon, 2);
    EXPECT_EQ(dex.Cells(dexcol::Lat, 2), fixedText(1.13, 2, sep));
    EXPECT_EQ(dex.Cells(dexcol::Lon, 2), fixedText(2, 2, sep));
    dex.clickCell(dexcol::Name, 2);  // other columns edit in place
    EXPECT_EQ(dex.Cells(dexcol::Lat, 2), fixedText(1.13, 2, sep));

    // A failed write says so and leaves what was there.
    const std::string folder = app.file("a folder.csv");
    std::filesystem::create_directories(folder);
    dex.setCells(dexcol::Lat, 1, fixedText(1, 2, sep));
    prompts.replies.push_back(folder);
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveDEX"), Qt::LeftButton);
    EXPECT_EQ(prompts.messages.back().kind, MsgKind::Error);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(app.path())) ++entries;
    EXPECT_EQ(entries, 3) << "zel.ini, the list and the folder; no temporary file left";
    dex.setCells(dexcol::Lat, 1, "north");

    // A list that cannot be written asks for no file name.
    const std::size_t dialogs = prompts.dialogs.size();
    QTest::mouseClick(child<QToolButton>(*window, "btnSaveDEX"), Qt::LeftButton);
    EXPECT_EQ(prompts.dialogs.size(), dialogs);
    EXPECT_EQ(prompts.messages.back().text, MsgFormat(msg::DexBadPosition, "1"));
}

}  // namespace

// At the window's default size the list shows each route's whole header (routes that differ only
// in parking or heading look different) and the table all five point columns; the upper panel gets
// its height back when another page is chosen.
TEST_F(AtcWindow, DefaultSizeShowsWholeHeadersAndEveryPointColumn) {
    writeAtcFile(kFile + "LFPG;08L;D;GATE A12;175.5;1;176399.800720;9291.754360;0;\r\n");
    start();
    ASSERT_EQ(window->size(), QSize(999, 800)) << "the design size";
    const int startHeight = child<QWidget>(*window, "PanelSup")->height();
    QTest::mouseClick(child<QToolButton>(*window, "btnLoadATC"), Qt::LeftButton);
    QCoreApplication::processEvents();

    const QListWidget* lb = child<QListWidget>(*window, "lbATCways");
    ASSERT_EQ(lb->count(), 3);
    for (int i = 0; i < lb->count(); ++i) {
        const QString line = lb->item(i)->text();
        int fields = 0, end = 0;
        while (fields < 6 && end < line.size())
            if (line[end++] == QLatin1Char(';')) ++fields;
        const QString header = line.left(end);
        SCOPED_TRACE(header.toStdString());
        EXPECT_EQ(lb->visualItemRect(lb->item(i)).left(), 0) << "not scrolled";
        EXPECT_LE(lb->fontMetrics().horizontalAdvance(header + QLatin1Char('0')), lb->viewport()->width());
    }

    const GridView* g = child<GridView>(*window, "ATCgrid");
    EXPECT_EQ(g->columnViewportPosition(0), 0);
    EXPECT_LE(g->columnViewportPosition(atccol::Count - 1) + g->columnWidth(atccol::Count - 1), g->viewport()->width());
    EXPECT_GE(g->viewport()->height(), 4 * g->rowHeight(0)) << "a few points show";

    child<QTabWidget>(*window, "PageControl")->setCurrentIndex(0);
    EXPECT_EQ(child<QWidget>(*window, "PanelSup")->height(), startHeight) << "the first window's height";
}
