// The pointer over the map, the drop into the plan, the plan table's editing, the coordinate and
// colour dialogs and printing, driven through the real window offscreen.
#include "window_fixture.h"

#include "carte_widget.h"
#include "dialogs.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/coords.h"
#include "data/ini_file.h"
#include "data/language.h"
#include "data/latlon_entry.h"
#include "data/messages.h"
#include "data/scripted_prompts.h"
#include "data/search.h"
#include "map/hover.h"
#include "plan/route.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <QAction>
#include <QComboBox>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

using namespace zephal;

namespace {

// Positions are kept in seconds of arc, so D is one degree. 48 degrees 51 minutes 24 seconds is 48
// * D + 51 * 60 + 24 = 175884, and the whole circle is 360 * D = 1296000.
constexpr double D = 3600;

// SetUp writes the simulator folder and zel.ini but opens no window. Each test calls start()
// itself, which leaves it room to change those files first, as the language test does. The plan
// tests then fill the table through planOf() or through drops.
class MapPlanEdit : public AirportWindowFixture {
protected:
    MapPlanEdit() : AirportWindowFixture("zephal-edit") {}
    void SetUp() override {
        SimFolder sim = airportSim();
        // The frequency is joined to the airport by its key, so this has to be the key of the
        // airport that the hover test finds under the pointer.
        appendRecord(sim.tables.comms, CommFields{.airportKey = "APT0000002", .name = "TOWER", .freqs = {118.1}});
        // The navaid shares the airport's latitude and stands 2000 seconds of arc east of it, so
        // the two symbols do not fall on the same spot.
        appendRecord(sim.tables.navaids, NavaidFields{.key = "NAV0000001", .ident = "PGS", .name = "PONTOISE",
                                                      .freq = 383, .kind = 8, .lat = AptLat, .lon = AptLon + 2000});
        // The report begins with the airport's ident. That is how the hover test can expect it
        // among the pop-up's lines once ShowMetar is on.
        sim.metar = {"LFPG 211030Z 23006KT 9999 Q1011"};
        writeFolders(sim);
        writeIni({"[View]", "ShowAirport=1"});
    }

    // The layer switches are set after the window is up, so a test does not depend on what the ini
    // file or the defaults gave them. Airports are the one layer switched on here; a test that
    // needs another one, such as ShowMetar, sets it after this call.
    void start() {
        startAtAirport(1100, 800, true);
        w->settings().sw = LayerSwitches{};
        w->settings().sw.ShowAirport = true;
        w->settings().sw.ShowGrid = w->settings().sw.ShowMaps = false;
    }
    // A viewport point inside plan table row `row` (from 1).
    QPoint planRow(int row) const {
        // Grid rows count the caption row as 0 while the model starts at the first data row, so
        // grid row 1 is model row 0. The result is in viewport coordinates, the same as the drop
        // positions handed to PlngridDragDrop.
        return child<GridView>(*w, "PLNgrid")
            ->visualRect(child<GridView>(*w, "PLNgrid")->model()->index(row - 1, plncol::Name))
            .center();
    }
    // Fills the plan with n points named P0 (POINT 0), P1 (POINT 1) and so on, each 300 seconds of
    // arc north of the one before. The points are written straight into the plan, so recompute has
    // to follow before a test clicks or reads the table's rows.
    void planOf(int n) {
        w->plan().PlanPoints = userPoints(n, 0, TPlnPoint{}.Alt);
        w->recompute(false);
    }
    // Gives null for a name the menu does not have, so a test should assert on the result before
    // it triggers the action.
    QAction* planMenu(const char* name) const {
        return child<QMenu>(*w, "pmPLNgrid")->findChild<QAction*>(QString::fromLatin1(name));
    }
};

// Placed under the pointer (the screen's edge pushes it there), the pop-up leaves the pointer to
// the map: taking it would give the map a leave, which hides the pop-up.
TEST_F(MapPlanEdit, PopupUnderThePointerLeavesThePointerToTheMap) {
    start();
    const QPoint at = pixelOf(AptLat, AptLon);
    QTest::mouseMove(child<CarteWidget>(*w, "Carte"), at);
    QCoreApplication::processEvents();
    ASSERT_NE(form_ZelPopup, nullptr);
    ASSERT_TRUE(form_ZelPopup->isVisible());
    const QPoint pointer = child<CarteWidget>(*w, "Carte")->mapToGlobal(at);
    // Five pixels in from the corner puts the pointer inside the pop-up's rectangle. The assertion
    // below confirms this, since the widget check would prove nothing if the two did not overlap.
    form_ZelPopup->move(pointer - QPoint(5, 5));
    QCoreApplication::processEvents();
    ASSERT_TRUE(form_ZelPopup->geometry().contains(pointer));

    // widgetAt may find no widget at all, which is as good a result here as finding the map. For
    // that reason null is tested before anything else.
    const QWidget* under = QApplication::widgetAt(pointer);
    // The message reads the class name through the pointer. It is evaluated only when the
    // expectation fails, and that takes a widget that is not null.
    EXPECT_FALSE(under && (under == form_ZelPopup || form_ZelPopup->isAncestorOf(under)))
        << under->metaObject()->className();
    // The window system passes the pointer through the pop-up's window too.
    ASSERT_NE(form_ZelPopup->windowHandle(), nullptr);
    EXPECT_TRUE(form_ZelPopup->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    // Qt keeps the last pointer position between tests: leave it where no test starts.
    QTest::mouseMove(child<CarteWidget>(*w, "Carte"), QPoint(1, 1));
}

TEST_F(MapPlanEdit, HoverShowsThePopupAndTheDropTakesTheHoveredObject) {
    start();
    // Before the first move over the map nothing is hovered: a drop inserts nothing.
    w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"), planRow(1));
    EXPECT_TRUE(w->plan().PlanPoints.empty());

    const QPoint at = pixelOf(AptLat, AptLon);
    // The switch is turned on before the move because the pop-up's text is made when the pointer
    // reaches the airport.
    w->settings().sw.ShowMetar = true;
    const QString centre = statusPanel(*w, 0)->text();
    QTest::mouseMove(child<CarteWidget>(*w, "Carte"), at);
    QCoreApplication::processEvents();
    ASSERT_NE(form_ZelPopup, nullptr);
    EXPECT_TRUE(form_ZelPopup->isVisible());
    const QString text = form_ZelPopup->Memo->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("AIRPORT\n LFPG PARIS CDG (KEY APT0000002)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   LFPG 211030Z"))) << "the METAR line";
    const QTextBlock title = form_ZelPopup->Memo->document()->firstBlock();
    // Colours hold red in the low byte, green in the next and blue in the third: 0x123456 is red
    // 0x56, green 0x34 and blue 0x12. Passing the number to QColor as it stands would swap red and
    // blue.
    const std::uint32_t t = w->settings().colours[Pen_PopTitle], x = w->settings().colours[Pen_PopText];
    EXPECT_EQ(title.begin().fragment().charFormat().foreground().color(),
              QColor(int(t & 0xFF), int(t >> 8 & 0xFF), int(t >> 16 & 0xFF)));
    EXPECT_EQ(title.next().begin().fragment().charFormat().foreground().color(),
              QColor(int(x & 0xFF), int(x >> 8 & 0xFF), int(x >> 16 & 0xFF)));
    // The pop-up is two pixels wider and two higher than the size computed for its lines.
    EXPECT_EQ(form_ZelPopup->size(), QSize(popupSize(w->map().popupLines).w + 2, popupSize(w->map().popupLines).h + 2));
    // The pointer's position beside the map centre, which stays.
    double plon = 0, plat = 0;
    // ScreenToLatLon fills the longitude first and the latitude second, while pointerReadout takes
    // the latitude first. Both are doubles, so the compiler does not notice a swap.
    w->map().view.ScreenToLatLon(at.x(), at.y(), plon, plat);
    EXPECT_EQ(statusPanel(*w, 1)->text().toStdString(), pointerReadout(plat, plon).value_or(""));
    EXPECT_EQ(statusPanel(*w, 0)->text(), centre);
    EXPECT_TRUE(w->map().hover.HoverAirport.held);
    // Leaving the map takes the pop-up away and keeps the hovered airport for the drop below.
    QEvent leave(QEvent::Leave);
    // sendEvent delivers the event before it returns, so the pop-up's state can be checked on the
    // next line without running the event loop.
    QCoreApplication::sendEvent(child<CarteWidget>(*w, "Carte"), &leave);
    EXPECT_FALSE(form_ZelPopup->isVisible());
    EXPECT_TRUE(w->map().hover.HoverAirport.held);

    // Only a drag from the map is taken.
    EXPECT_FALSE(w->PlngridDragOver(child<GridView>(*w, "findGrid")));
    w->PlngridDragDrop(child<GridView>(*w, "findGrid"), planRow(1));
    EXPECT_TRUE(w->plan().PlanPoints.empty());
    w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"), planRow(1));
    ASSERT_EQ(w->plan().PlanPoints.size(), 1u);
    EXPECT_EQ(w->plan().PlanPoints[0].Ident, "LFPG");
    EXPECT_TRUE(w->plan().gPlanBuilt);
    EXPECT_TRUE(child<QToolButton>(*w, "btnSavePln")->isEnabled());
    EXPECT_EQ(child<GridView>(*w, "PLNgrid")->grid().Cells(plncol::Name, 1), "PARIS CDG");

    // Away from everything: the pop-up goes, and two drops make two numbered user points below row 1.
    w->CarteMouseMove(at.x() + 300, at.y() + 200);
    EXPECT_FALSE(form_ZelPopup->isVisible());
    EXPECT_FALSE(w->map().hover.HoverAirport.held);
    w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"), planRow(1));
    w->CarteMouseMove(at.x() + 310, at.y() + 200);
    // A drop goes in below the row it lands on. After the first one the plan is LFPG, WPT0001; the
    // second lands on row 1 again and gives LFPG, WPT0002, WPT0001.
    w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"), planRow(1));
    ASSERT_EQ(w->plan().PlanPoints.size(), 3u);
    EXPECT_EQ(w->plan().PlanPoints[1].Name, "WPT0002");
    EXPECT_EQ(w->plan().PlanPoints[2].Name, "WPT0001");
    // The counter holds the next number to give out, so it stands at 3 after two user points and
    // at 1 after a clear.
    EXPECT_EQ(w->map().gWptCounter, 3);
    // A drop below the rows, on no cell, changes nothing.
    w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"),
                       QPoint(5, child<GridView>(*w, "PLNgrid")->viewport()->height() - 2));
    EXPECT_EQ(w->plan().PlanPoints.size(), 3u);

    // Clearing resets the numbering.
    clickControl(*w, "btnClearPln");
    EXPECT_TRUE(w->plan().PlanPoints.empty());
    EXPECT_EQ(w->map().gWptCounter, 1);
    EXPECT_FALSE(w->plan().gPlanBuilt);
    EXPECT_FALSE(child<QToolButton>(*w, "btnSavePln")->isEnabled());
    // An empty plan keeps two rows: the caption and one blank row. That blank row is also what
    // lets planRow(1) below name a real cell to drop on.
    EXPECT_EQ(child<GridView>(*w, "PLNgrid")->grid().RowCount(), 2);
    EXPECT_EQ(child<GridView>(*w, "PLNgrid")->grid().ImageIdx(plncol::Type, 1), 0);
    w->CarteMouseMove(at.x() + 300, at.y() + 200);
    w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"), planRow(1));
    EXPECT_EQ(w->plan().PlanPoints.at(0).Name, "WPT0001");
}

TEST_F(MapPlanEdit, BeyondThePoleNoPositionAndNoPoint) {
    start();
    // The pole is at 90 * 3600 = 324000, so the top pixel row now stands for a latitude that does
    // not exist.
    w->map().view.ViewTop = 400000;  // the view reaching past the north pole
    w->CarteMouseMove(10, 0);
    EXPECT_TRUE(statusPanel(*w, 1)->text().isEmpty());
    // With no position under the pointer no user point may be held, otherwise the drop below would
    // add a point beyond the pole.
    EXPECT_FALSE(w->map().hover.HoverUserPoint.held);
    w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"), planRow(1));
    EXPECT_TRUE(w->plan().PlanPoints.empty());
}

TEST_F(MapPlanEdit, MiddleClickCentresAndRightDragMeasures) {
    start();
    const QPoint at = pixelOf(AptLat + 100, AptLon + 200);
    double lon = 0, lat = 0;
    // The expected centre is read back from the pixel and not taken from AptLat + 100 and AptLon +
    // 200: a click is known to the whole pixel, so the map centres on the pixel's position.
    w->map().view.ScreenToLatLon(at.x(), at.y(), lon, lat);
    w->CarteMouseDown(Qt::MiddleButton, at.x(), at.y());
    EXPECT_DOUBLE_EQ(w->map().view.CentreLat, lat);
    EXPECT_DOUBLE_EQ(w->map().view.CentreLon, lon);

    // The copy keeps the pixels of this moment. render() gives a reference to the widget's own
    // image, which later painting may change.
    const QImage before = child<CarteWidget>(*w, "Carte")->render().copy();
    w->CarteMouseDown(Qt::RightButton, 100, 200);
    w->CarteMouseMove(300, 200);
    EXPECT_TRUE(w->map().Measuring);
    double lon1 = 0, lat1 = 0;
    // The expected text is worked out from the same two pixels as the drag, so the test holds
    // whatever the zoom of the view is.
    w->map().view.ScreenToLatLon(100, 200, lon1, lat1);
    w->map().view.ScreenToLatLon(300, 200, lon, lat);
    const std::string expected = measureText(measure(lat1, lon1, lat, lon), w->decSep());
    EXPECT_EQ(statusPanel(*w, 2)->text().toStdString(), expected);
    // The line lies over the map, which stays as it was beneath it.
    QImage shown = child<CarteWidget>(*w, "Carte")->grab().toImage();
    // The line runs from x = 100 to x = 300 at height 200, so (200, 200) is its middle and (200,
    // 260) lies 60 pixels clear of it.
    EXPECT_NE(shown.pixel(200, 200), before.pixel(200, 200));
    EXPECT_EQ(shown.pixel(200, 260), before.pixel(200, 260));
    w->CarteMouseUp(Qt::RightButton, 300, 200);
    EXPECT_FALSE(w->map().Measuring);
    EXPECT_EQ(statusPanel(*w, 2)->text().toStdString(), expected) << "the last measurement stays";
    child<QMenu>(*w, "pmPLNCentre")->hide();
    shown = child<CarteWidget>(*w, "Carte")->grab().toImage();
    // Releasing the button ends the drawing: the pixel is again what it was before the drag,
    // although the status text stays.
    EXPECT_EQ(shown.pixel(200, 200), before.pixel(200, 200));
}

TEST_F(MapPlanEdit, TableClicksMarkThePositionWithACrosshair) {
    start();
    planOf(2);
    const QImage before = child<CarteWidget>(*w, "Carte")->render().copy();
    // Row 2 is P1, the second point, which is why the crosshair is expected 300 seconds of arc
    // north of the airport.
    child<GridView>(*w, "PLNgrid")->grid().clickCell(plncol::Name, 2);
    ASSERT_TRUE(w->map().gCrossDrawn);
    const QPoint at = pixelOf(AptLat + 300, AptLon);
    EXPECT_EQ(QPoint(w->map().gCrossX, w->map().gCrossY), at);
    EXPECT_EQ(statusPanel(*w, 1)->text().toStdString(),
              "P1 (POINT 1) : " + Lat_FloatToStr(true, AptLat + 300) + " - " + Lon_FloatToSTr(true, AptLon));
    const QImage shown = child<CarteWidget>(*w, "Carte")->grab().toImage();
    // The sample is taken three pixels below the map's top edge in the crosshair's column, far
    // from its centre, so a short mark around the point would not pass.
    EXPECT_NE(shown.pixel(at.x(), 3), before.pixel(at.x(), 3));

    // A result row outside the view leaves the crosshair and the text as they were.
    Grid& found = child<GridView>(*w, "findGrid")->grid();
    found.setRowCount(3);
    found.setCells(resultcol::Ident, 1, "FAR");
    // This is 83 degrees 20 minutes south, well outside a view around the airport.
    found.setCells(resultcol::Lat, 1, "-300000");
    found.setCells(resultcol::Lon, 1, "0");
    const QString status = statusPanel(*w, 1)->text();
    found.clickCell(resultcol::Ident, 1);
    EXPECT_EQ(QPoint(w->map().gCrossX, w->map().gCrossY), at);
    EXPECT_EQ(statusPanel(*w, 1)->text(), status);
    // The same row now gets a position in view. The click works from what the cells hold at that
    // moment, so no new search is needed.
    found.setCells(resultcol::Lat, 1, std::to_string(AptLat));
    found.setCells(resultcol::Lon, 1, std::to_string(AptLon));
    found.setCells(resultcol::Desc, 1, "FAR AWAY");
    found.clickCell(resultcol::Ident, 1);
    EXPECT_EQ(QPoint(w->map().gCrossX, w->map().gCrossY), pixelOf(AptLat, AptLon));
    EXPECT_TRUE(statusPanel(*w, 1)->text().startsWith(QStringLiteral("FAR (FAR AWAY) : ")));

    // A whole repaint removes it.
    w->repaintMap();
    // repaintMap asks for a repaint and render carries it out. The crosshair flag falls when the
    // map is painted anew, so it is read after this call.
    child<CarteWidget>(*w, "Carte")->render();
    EXPECT_FALSE(w->map().gCrossDrawn);
}

TEST_F(MapPlanEdit, CellEditsTakeTheEditedCell) {
    start();
    planOf(5);
    Grid& g = child<GridView>(*w, "PLNgrid")->grid();
    // The course follows from the positions and takes no edit, so its cell refuses the selection.
    EXPECT_FALSE(g.selectCell(plncol::Course, 2));
    EXPECT_TRUE(g.selectCell(plncol::Speed, 3));
    g.editCell(plncol::Speed, 3, "95");
    QCoreApplication::processEvents();
    // A speed typed at row 3 holds from that point to the end of the plan: points 0 and 1 stay at
    // 120, points 2 to 4 go to 95.
    const double speeds[] = {120, 120, 95, 95, 95};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->plan().PlanPoints[static_cast<std::size_t>(i)].Speed, speeds[i]) << i;

    // The user typed into row 2 and ended the edit by clicking row 4: the selection has moved.
    ASSERT_TRUE(g.selectCell(plncol::Alt, 4));
    g.editCell(plncol::Alt, 2, "4500");
    QCoreApplication::processEvents();
    EXPECT_EQ(w->plan().PlanPoints[1].Alt, 4500);
    EXPECT_EQ(w->plan().PlanPoints[3].Alt, 0);

    // The committed text goes with the edit, whatever the cell holds when the handler runs.
    g.editCell(plncol::Alt, 2, "5500");
    g.setCells(plncol::Alt, 2, "7000");
    QCoreApplication::processEvents();
    EXPECT_EQ(w->plan().PlanPoints[1].Alt, 5500);
    EXPECT_EQ(g.Cells(plncol::Alt, 2), "5500");

    // A refused edit shows the grid's error and puts the point's value back: no digits are taken
    // out of a text that is no number.
    g.editCell(plncol::Alt, 3, "65x");
    QCoreApplication::processEvents();
    // Asserted and not just expected, because back() on an empty list is undefined.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages.back().text, "Cell does not contain a float value");
    // The cell shows 5500, the altitude given at row 2, while its own point still holds 0. A check
    // that looked at the cell alone could not tell the two apart.
    EXPECT_EQ(g.Cells(plncol::Alt, 3), "5500");
    EXPECT_EQ(w->plan().PlanPoints[2].Alt, 0);
    const double lat = w->plan().PlanPoints[3].Lat;
    g.editCell(plncol::Lat, 4, "abc");
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(w->plan().PlanPoints[3].Lat, lat);
    // A refused speed must not run down the plan as an accepted one does, so all five speeds are
    // compared again.
    g.editCell(plncol::Speed, 2, "12x");
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.messages.size(), 3u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->plan().PlanPoints[static_cast<std::size_t>(i)].Speed, speeds[i]) << i;

    // The altitude spin editor steps the clicked row's point while the altitude column is selected.
    g.spinClick(plncol::Alt, 5, +1);
    EXPECT_EQ(w->plan().PlanPoints[4].Alt, 5600);
    EXPECT_EQ(g.Cells(plncol::Alt, 5), "5600");
}

TEST_F(MapPlanEdit, SpinOnTheEmptyPlansRowLeavesTheTableAsItWas) {
    start();
    Grid& g = child<GridView>(*w, "PLNgrid")->grid();
    // Row 1 exists in an empty plan but has no point behind it. The altitude column has to be
    // selected, since the spin acts while it is.
    ASSERT_TRUE(g.selectCell(plncol::Alt, 1));
    ASSERT_EQ(g.Cells(plncol::Alt, 1), "");
    g.spinClick(plncol::Alt, 1, +1);
    EXPECT_EQ(g.Cells(plncol::Alt, 1), "");

    // Through the cell's own spin editor: one step up closes it and leaves the cell empty.
    GridView* view = child<GridView>(*w, "PLNgrid");
    const QModelIndex cell = view->model()->index(0, plncol::Alt);
    view->setCurrentIndex(cell);
    view->edit(cell);
    // The cell's editor is a child of the viewport. It may be destroyed once the events run, so
    // the pointer is not used after stepUp.
    auto* spin = view->viewport()->findChild<QSpinBox*>();
    ASSERT_NE(spin, nullptr);
    spin->stepUp();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->indexWidget(cell), nullptr);
    EXPECT_EQ(g.Cells(plncol::Alt, 1), "");

    // A value committed into the empty plan's row goes again.
    g.editCell(plncol::Alt, 1, "100");
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Cells(plncol::Alt, 1), "");
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_TRUE(w->plan().PlanPoints.empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MapPlanEdit, CruiseChangeAndTheRowMenu) {
    start();
    child<QLineEdit>(*w, "edCroisiere")->setText(QStringLiteral("120"));
    planOf(4);
    w->plan().PlanPoints[1].Speed = 95;
    // The focus events enclose the change of the cruise speed as a user's edit would. Points that
    // flew at the old 120 follow to 140, while point 1 with its own 95 keeps it.
    sendFocus(child<QLineEdit>(*w, "edCroisiere"), QEvent::FocusIn);
    child<QLineEdit>(*w, "edCroisiere")->setText(QStringLiteral("140"));
    sendFocus(child<QLineEdit>(*w, "edCroisiere"), QEvent::FocusOut);
    const double speeds[] = {140, 95, 140, 140};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->plan().PlanPoints[static_cast<std::size_t>(i)].Speed, speeds[i]) << i;
    EXPECT_EQ(child<GridView>(*w, "PLNgrid")->grid().Cells(plncol::Speed, 3), "140");

    Grid& g = child<GridView>(*w, "PLNgrid")->grid();
    ASSERT_NE(planMenu("Supprimerlaligne1"), nullptr);
    ASSERT_NE(planMenu("Monter1"), nullptr);
    ASSERT_NE(planMenu("Descendreduneligne1"), nullptr);
    // The first row cannot go up and the last cannot go down, so both commands leave the order
    // alone.
    g.setRow(1);
    planMenu("Monter1")->trigger();
    EXPECT_EQ(idents(), "P0P1P2P3");
    g.setRow(4);
    planMenu("Descendreduneligne1")->trigger();
    EXPECT_EQ(idents(), "P0P1P2P3");
    planMenu("Monter1")->trigger();
    EXPECT_EQ(idents(), "P0P1P3P2");
    // The selection stays on row 4 after the move. That row now holds P2, so the next command
    // would act on P2 and not on the P3 that was moved.
    EXPECT_EQ(g.Row(), 4);
    // Row 2 holds P1. Deleting it leaves three points, so the table has four rows with the
    // caption.
    g.setRow(2);
    planMenu("Supprimerlaligne1")->trigger();
    EXPECT_EQ(idents(), "P0P3P2");
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(plncol::Ident, 2), "P3");
}

TEST_F(MapPlanEdit, CoordinateDialogFromTheLatitudeColumn) {
    start();
    planOf(2);
    w->plan().PlanPoints[1].Lat = 48 * D + 51 * 60 + 24;
    // Longitudes run east from 0 to 1296000, so 2 degrees 21 minutes 7 seconds west, or 8467
    // seconds, is stored as 1287533. The dialog has to turn this back into W and 2.
    w->plan().PlanPoints[1].Lon = 1296000 - (2 * D + 21 * 60 + 7);
    w->recompute(false);
    ASSERT_NE(form_latlon, nullptr);
    bool ran = false;
    // Queued before the click, because the dialog keeps control until it is closed: these steps
    // run from the event loop while it is open, and the OK click at their end is what lets the
    // test go on.
    QTimer::singleShot(0, [&] {
        ran = true;
        TForm_latlon* d = form_latlon;
        EXPECT_EQ(d->cbLat->currentText(), QStringLiteral("N"));
        EXPECT_EQ(d->edDegLat->text(), QStringLiteral("48"));
        EXPECT_EQ(d->edMinLat->text(), QStringLiteral("51"));
        EXPECT_EQ(d->cbLon->currentText(), QStringLiteral("W"));
        EXPECT_EQ(d->edDegLon->text(), QStringLiteral("2"));
        // Typing 95 shows the range message after the 5 and leaves 9.
        d->edDegLat->clear();
        QTest::keyClicks(d->edDegLat, "95");
        EXPECT_EQ(d->edDegLat->text(), QStringLiteral("9"));
        // One message in all: the 9 alone is within range and must not raise one, nor may the
        // emptied field.
        EXPECT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages.at(0).text, Msg(msg::RangeDegLat));
        // A reactivation (the warning box closing) keeps what was typed.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(d, &activate);
        EXPECT_EQ(d->edDegLat->text(), QStringLiteral("9"));
        d->cbLat->setCurrentText(QStringLiteral("S"));
        d->btnOK->click();
    });
    // The click that opens the dialog has also opened the cell's editor.
    const QModelIndex latCell = child<GridView>(*w, "PLNgrid")->model()->index(1, plncol::Lat);
    ASSERT_TRUE(child<GridView>(*w, "PLNgrid")->grid().selectCell(plncol::Lat, 2));
    child<GridView>(*w, "PLNgrid")->edit(latCell);
    ASSERT_NE(child<GridView>(*w, "PLNgrid")->indexWidget(latCell), nullptr) << "the editor is open";
    // The cell's editor is still open with the old latitude in it. When the current cell moves
    // away the editor closes, and its old text must not overwrite what the dialog has stored.
    child<GridView>(*w, "PLNgrid")->grid().clickCell(plncol::Lat, 2);
    child<GridView>(*w, "PLNgrid")
        ->setCurrentIndex(child<GridView>(*w, "PLNgrid")->model()->index(0, plncol::Name));  // the user moves on
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    // The fields left in the dialog are S, 9, 51 and 24, so the latitude is -(32400 + 3060 + 24) =
    // -35484, which the cell shows as well.
    EXPECT_DOUBLE_EQ(w->plan().PlanPoints[1].Lat, -(9 * D + 51 * 60 + 24));
    EXPECT_NEAR(w->plan().PlanPoints[1].Lon, 1296000 - (2 * D + 21 * 60 + 7), 1e-6);
    EXPECT_EQ(child<GridView>(*w, "PLNgrid")->grid().Cells(plncol::Lat, 2), "-35484");

    // Cancel changes nothing.
    QTimer::singleShot(0, [&] { form_latlon->btnCancel->click(); });
    child<GridView>(*w, "PLNgrid")->grid().clickCell(plncol::Lon, 1);
    EXPECT_EQ(w->plan().PlanPoints[0].Lat, AptLat);
}

TEST_F(MapPlanEdit, TheEnglishModuleReachesTheDialogsAndTheMenu) {
    std::filesystem::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG", app.file("zephal.ENG"));
    // The language file and the ini entry have to be in place before start(), because the texts
    // are chosen while the window and its dialogs are made.
    writeIni({"[Language]", "langue=1"});
    start();
    EXPECT_EQ(form_latlon->windowTitle(), QStringLiteral("Latitude and longitude entry"));
    EXPECT_EQ(form_latlon->btnOK->text(), QStringLiteral("Close"));
    EXPECT_EQ(Form_Color->windowTitle(), QStringLiteral("Zephal colour"));
    EXPECT_EQ(Form_Color->btnApplique->text(), QStringLiteral("Apply"));
    EXPECT_EQ(Form_Color->findChild<QLabel*>(QStringLiteral("ColorBack.label"))->text(), QStringLiteral("MAP BACKGROUND"));
    EXPECT_EQ(planMenu("Supprimerlaligne1")->text(), QStringLiteral("Delete the row"));
    EXPECT_EQ(Msg(msg::RangeDegLat), "Input error: value between 0 and 90");
    // The language is shared by the whole process, so later tests, such as those that look for
    // French titles, need it put back. The checks above are EXPECTs, which do not leave the test,
    // so this line is reached after a failure too.
    resetLanguage();
}

// Checks the printed plan by its text. The print dialog is replaced by a function that sends the
// output to a PDF file, which the command line tools pdftotext and pdfinfo then read, so both have
// to be installed.
class PrintTest : public MapPlanEdit {
protected:
    // Prints to a PDF file instead of showing the dialog; returns the file's text.
    std::string printToPdf(int* pages = nullptr) {
        const std::string pdf = app.file("plan.pdf");
        // A file left by an earlier call would otherwise be read as the result of this one.
        std::filesystem::remove(pdf);
        bool asked = false;
        // The function refers to this call's local variables, so it is good just for the click
        // below; the next call installs its own. Returning true stands for the user accepting the
        // dialog, and the fixed A4 size keeps page counts independent of the default printer.
        w->plan().runPrintDialog = [&](QPrinter& printer) {
            asked = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
        clickControl(*w, "btnPrintPln");
        // The dialog was never asked for, which is how printing an empty plan ends. There is no
        // file to read then, and pages is left untouched.
        if (!asked) return {};
        if (pages) *pages = pdfPages(pdf);
        return run("pdftotext -layout '" + pdf + "' -");
    }
    // Returns what the command writes to its standard output. A command that cannot be started
    // gives an empty string and no error, so the caller's checks on the text are what fails.
    static std::string run(const std::string& cmd) {
        std::string out;
        if (FILE* f = popen(cmd.c_str(), "r")) {
            char buf[4096];
            while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) out.append(buf, n);
            pclose(f);
        }
        return out;
    }
    static int pdfPages(const std::string& pdf) {
        const std::string info = run("pdfinfo '" + pdf + "'");
        const std::size_t at = info.find("Pages:");
        // "Pages:" is six characters long and stoi skips the blanks after it. Without that entry
        // the result is 0, which matches no expected page count.
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    }
    static int count(const std::string& text, const std::string& word) {
        int n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    }
};

TEST_F(PrintTest, TheTitleAndOneRowPerPoint) {
    start();
    EXPECT_EQ(printToPdf(), "") << "an empty plan prints nothing and asks nothing";
    planOf(3);
    int pages = 0;
    const std::string text = printToPdf(&pages);
    EXPECT_EQ(pages, 1);
    EXPECT_NE(text.find("Plan de vol de P0 (POINT 0)"), std::string::npos) << text;
    EXPECT_NE(text.find("P2 (POINT 2)"), std::string::npos);
    EXPECT_NE(text.find("Route"), std::string::npos);
    // The title names the first and the last point, so POINT 0 and POINT 2 are found twice, in
    // title and table, and POINT 1 once. name[6] is the digit.
    for (const char* name : {"POINT 0", "POINT 1", "POINT 2"}) EXPECT_EQ(count(text, name), 1 + (name[6] != '1')) << name;
}

TEST_F(PrintTest, ALongPlanOverTwoPages) {
    start();
    planOf(24);
    int pages = 0;
    const std::string text = printToPdf(&pages);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(count(text, "Plan de vol de"), 2) << "each page has its title";
    EXPECT_EQ(count(text, "Ident"), 2) << "and its caption row";
    // Points 0 and 23 are left out because the titles name them too. The blank after the number
    // keeps "POINT 1 " from matching POINT 12. One hit each means that no row is lost or repeated
    // at the page break.
    for (int i = 1; i < 23; ++i) EXPECT_EQ(count(text, "POINT " + std::to_string(i) + " "), 1) << i;
}

TEST_F(MapPlanEdit, ColoursAppliedStoredAndReadBack) {
    start();
    ASSERT_NE(Form_Color, nullptr);
    TForm_Color* d = Form_Color;
    const PenColours old = w->settings().colours;
    d->show();
    for (int i = 0; i < PenColourCount; ++i) EXPECT_EQ(d->swatchColour(i), old[static_cast<std::size_t>(i)]) << i;
    // Each pick takes one colour from this queue, and a pick that finds it empty counts as
    // cancelled. The cancelled pick further down works by pushing nothing.
    prompts.colours.push_back(0x123456u);
    d->ColorBackClick(d->swatches[Pen_Back]);
    EXPECT_EQ(d->swatchColour(Pen_Back), 0x123456u);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(d, &activate);
    EXPECT_EQ(d->swatchColour(Pen_Back), 0x123456u) << "a reactivation keeps the picked colour";
    // Closed without applying: nothing changes, and the next showing reads the pens again.
    d->btnFerme->click();
    EXPECT_EQ(w->settings().colours, old);
    d->show();
    EXPECT_EQ(d->swatchColour(Pen_Back), old[Pen_Back]);

    // The picker opens on the colour picked last; a cancelled pick changes nothing.
    d->ColorBackClick(d->swatches[Pen_PopTitle]);
    // The colour picked last is remembered even though it was never applied and the dialog has
    // been closed since.
    EXPECT_EQ(prompts.dialogs.back().start, std::to_string(0x123456u));
    EXPECT_EQ(d->swatchColour(Pen_PopTitle), old[Pen_PopTitle]);
    prompts.colours.push_back(0x00FF00u);
    d->ColorBackClick(d->swatches[Pen_PopTitle]);
    prompts.colours.push_back(0x0000FFu);
    d->ColorBackClick(d->swatches[Pen_Back]);
    d->btnApplique->click();
    EXPECT_EQ(w->settings().colours[Pen_PopTitle], 0x00FF00u);
    EXPECT_EQ(w->settings().colours[Pen_Back], 0x0000FFu);
    // 0x0000FF has its low byte full, and the low byte is red, so the panel and the map's
    // background both turn red.
    EXPECT_EQ(child<QWidget>(*w, "PanelCarte")->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(child<CarteWidget>(*w, "Carte")->render().pixelColor(2, 2), QColor(255, 0, 0));
    const PenColours applied = w->settings().colours;
    d->btnApplique->click();
    EXPECT_EQ(w->settings().colours, applied) << "applying twice changes nothing more";
    d->btnFerme->click();

    // The tool button shows the dialog modally.
    bool shown = false;
    // The button's click does not return while the dialog is open, so the check and the closing
    // are queued before it.
    QTimer::singleShot(0, [&] {
        shown = d->isVisible();
        d->btnFerme->click();
    });
    child<QToolButton>(*w, "btnMapColor")->click();
    EXPECT_TRUE(shown);

    // Kept in zel.ini at the end of the run, and read at the next start.
    w.reset();
    const IniFile ini(app.file("zel.ini"));
    EXPECT_EQ(ini.readInteger("Color", "PopTitle", 0), 0x00FF00);
    start();
    EXPECT_EQ(w->settings().colours[Pen_PopTitle], 0x00FF00u);
    EXPECT_EQ(w->settings().colours[Pen_Back], 0x0000FFu);
}

}  // namespace
