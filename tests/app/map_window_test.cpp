// The map's controls on the real window, offscreen: the tool bar, its toggles, the view commands,
// the paint box and the globe-tile box.
#include "window_fixture.h"

#include "carte_widget.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/coords.h"
#include "data/messages.h"
#include "data/scripted_prompts.h"
#include "support/sim_writer.h"

#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace zephal;

namespace {

// Each test gets its window from start() and owns it, so the window goes when the test ends. The
// folders and the ini file are written in SetUp, which lets a test take a file away or add one
// before the window reads it.
class MapWindowTest : public WindowFixture {
protected:
    MapWindowTest() : WindowFixture("zephal-map") {}
    void SetUp() override {
        writeFolders(sim);
        // The stored zoom is above MapView::MaxZoom on purpose: the window has to bring it down,
        // and the tests then start from the closest view.
        writeIni({"[View]", "mag=30"});
    }
    std::unique_ptr<TFormZelView> start() {
        auto w = newWindow();
        w->resize(1100, 800);
        showWindow(*w);
        return w;
    }
    // A missing button is reported here, but ASSERT_NE returns from this function alone, so the
    // calling test goes on.
    static void click(QToolButton* b) {
        ASSERT_NE(b, nullptr);
        b->click();
    }
    // Looks for the exact text among all messages so far. Clear the list first when a message has
    // to come from one particular action.
    bool shown(const std::string& text) const {
        for (const auto& m : prompts.messages)
            if (m.text == text) return true;
        return false;
    }

    SimFolder sim;
};

TEST_F(MapWindowTest, EveryButtonOfTheToolBar) {
    auto w = start();
    ASSERT_NE(child<QToolBar>(*w, "tbBtn"), nullptr);
    EXPECT_EQ(child<QToolBar>(*w, "tbBtn")->parentWidget(), child<QWidget>(*w, "PanelBtn"));
    for (const MapButtonInfo& info : mapButtons()) {
        SCOPED_TRACE(info.objectName);
        auto* b = child<QToolBar>(*w, "tbBtn")->findChild<QToolButton*>(QString::fromLatin1(info.objectName));
        ASSERT_NE(b, nullptr);
        // The button's id is used as an index into mapButtons(), so this fails if the table's
        // order and the MapButton values drift apart.
        EXPECT_EQ(b, child<QToolButton>(*w, zephal::mapButtons()[static_cast<int>(info.id)].objectName));
        EXPECT_EQ(b->accessibleDescription(), QString::fromLatin1(info.objectName));
        EXPECT_EQ(b->text(), QString::fromUtf8(info.caption));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(info.hint));
        EXPECT_EQ(b->isCheckable(), info.check);
        EXPECT_FALSE(b->icon().isNull());
    }
    EXPECT_EQ(child<QToolButton>(*w, "btnZoomIn"),
              child<QToolButton>(*w, zephal::mapButtons()[static_cast<int>(MapButton::ZoomIn)].objectName));
    EXPECT_EQ(child<QToolButton>(*w, "btnTraceOn"),
              child<QToolButton>(*w, zephal::mapButtons()[static_cast<int>(MapButton::TraceOn)].objectName));
}

TEST_F(MapWindowTest, TogglesZoomAndTheStatusBar) {
    auto w = start();
    EXPECT_EQ(w->map().view.ZoomLevel, MapView::MaxZoom);  // a stored 30 is brought to the bound
    // The state is read and not assumed, as the switch's first value comes from the settings.
    const bool vor = w->settings().sw.ShowVor;
    click(child<QToolButton>(*w, "btnVOR"));
    EXPECT_EQ(w->settings().sw.ShowVor, !vor);
    click(child<QToolButton>(*w, "btnNomwpt"));
    EXPECT_TRUE(w->settings().sw.ShowNameWpt);
    EXPECT_TRUE(child<QToolButton>(*w, "btnNomwpt")->isChecked());

    click(child<QToolButton>(*w, "btnZoomIn"));  // at the bound: nothing
    EXPECT_EQ(w->map().view.ZoomLevel, MapView::MaxZoom);
    click(child<QToolButton>(*w, "btnZoomOut"));
    EXPECT_EQ(w->map().view.ZoomLevel, MapView::MaxZoom - 1);
    EXPECT_EQ(statusPanel(*w, 0)->text().toStdString(),
              Lat_FloatToStr(true, w->map().view.CentreLat) + " - " + Lon_FloatToSTr(true, w->map().view.CentreLon));
}

TEST_F(MapWindowTest, MetarSwitchWithoutTheFile) {
    // SetUp has already written the file, and the window loads the reports when it starts, so the
    // file has to go between the two.
    std::filesystem::remove(simDir.file("METAR/METAR.TXT"));
    auto w = start();
    ASSERT_FALSE(w->tools().gMetarList.has_value());  // the simulator folder has no METAR.TXT
    // A click turns a checkable button over, so the refusal is tried from both positions: in both
    // cases the switch and the button must end up off.
    for (bool pressed : {false, true}) {
        child<QToolButton>(*w, "btnMetar")->setChecked(pressed);
        prompts.messages.clear();
        click(child<QToolButton>(*w, "btnMetar"));
        EXPECT_FALSE(w->settings().sw.ShowMetar);
        EXPECT_FALSE(child<QToolButton>(*w, "btnMetar")->isChecked());
        EXPECT_TRUE(shown(MsgFormat(msg::FileNotFound, "METAR")));
    }
    // The window is not started again: the click itself has to look for the file, find it now and
    // load it.
    writeMetar(simDir.path(), {"LFPG 211200Z 27010KT CAVOK 10/05 Q1020"});
    prompts.messages.clear();
    click(child<QToolButton>(*w, "btnMetar"));
    EXPECT_TRUE(w->settings().sw.ShowMetar);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MapWindowTest, CaptionsButtonTwiceGivesBackTheWidths) {
    auto w = start();
    const int panel = child<QWidget>(*w, "PanelBtn")->width(), bar = child<QToolBar>(*w, "tbBtn")->width();
    const bool captions = w->settings().ShowCaptions;
    click(child<QToolButton>(*w, "btnTxtBtn"));
    EXPECT_EQ(w->settings().ShowCaptions, !captions);
    // The panel is 81 pixels wide with captions and 31 without. captions is the state before the
    // click, so the expected width is that of the other state.
    EXPECT_EQ(child<QWidget>(*w, "PanelBtn")->width(), captions ? 31 : 81);
    click(child<QToolButton>(*w, "btnTxtBtn"));
    // The layout may settle after the click, so the events are run before the widths are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(child<QWidget>(*w, "PanelBtn")->width(), panel);
    EXPECT_EQ(child<QToolBar>(*w, "tbBtn")->width(), bar);
}

// The captions button's picture tells which state the bar is in: picture 1 with captions, 2 without.
TEST_F(MapWindowTest, CaptionsButtonShowsItsState) {
    auto w = start();
    // The icon is drawn to a 16 by 16 image because images compare pixel by pixel, which shows a
    // change that the index property alone would not prove.
    auto picture = [&] { return child<QToolButton>(*w, "btnTxtBtn")->icon().pixmap(16, 16).toImage(); };
    const QImage first = picture();
    const int firstIndex = child<QToolButton>(*w, "btnTxtBtn")->property("imageIndex").toInt();
    click(child<QToolButton>(*w, "btnTxtBtn"));
    EXPECT_NE(child<QToolButton>(*w, "btnTxtBtn")->property("imageIndex").toInt(), firstIndex);
    EXPECT_NE(picture(), first);
    click(child<QToolButton>(*w, "btnTxtBtn"));
    EXPECT_EQ(picture(), first);
}

// A centre far outside the world, from a damaged record, leaves the view where it was.
TEST_F(MapWindowTest, CentringOnADamagedPositionKeepsTheView) {
    auto w = start();
    const QString before = statusPanel(*w, 0)->text();
    const double left = w->map().view.ViewLeft;
    const double top = w->map().view.ViewTop;
    w->CenterAt(1e300, 0);
    EXPECT_EQ(w->map().view.ViewLeft, left);
    EXPECT_EQ(w->map().view.ViewTop, top);
    EXPECT_EQ(statusPanel(*w, 0)->text(), before);
}

TEST_F(MapWindowTest, TheMapKeepsItsShapeThroughResizesAndThePanelSwitch) {
    auto w = start();
    // The view must cover the same proportions as the widget, or the map would look stretched: a
    // map 1000 pixels wide and 500 high has to span twice as much across as up. Width and height
    // are compared first, since the view keeps its own copy of them.
    auto shapeOk = [&] {
        const MapView& v = w->map().view;
        EXPECT_EQ(v.CarteWidth, child<CarteWidget>(*w, "Carte")->width());
        EXPECT_EQ(v.CarteHeight, child<CarteWidget>(*w, "Carte")->height());
        EXPECT_NEAR((v.ViewRight - v.ViewLeft) / (v.ViewTop - v.ViewBottom),
                    static_cast<double>(v.CarteWidth) / v.CarteHeight, 1e-9);
    };
    shapeOk();
    w->resize(900, 900);
    QCoreApplication::processEvents();
    shapeOk();

    const QSize size = child<CarteWidget>(*w, "Carte")->size();
    // A copy and not a reference, because the view changes with the panel and is compared with
    // this state after the second click.
    const MapView before = w->map().view;
    clickControl(*w, "btnPanelSupVisi");
    QCoreApplication::processEvents();
    EXPECT_EQ(w->settings().ShowPanelSup, !child<QWidget>(*w, "PanelSup")->isHidden());
    shapeOk();
    clickControl(*w, "btnPanelSupVisi");
    QCoreApplication::processEvents();
    EXPECT_EQ(child<CarteWidget>(*w, "Carte")->size(), size);
    EXPECT_NEAR(w->map().view.ViewLeft, before.ViewLeft, 1e-6);
    EXPECT_NEAR(w->map().view.ViewTop, before.ViewTop, 1e-6);
}

TEST_F(MapWindowTest, FitThePlanSwitchesThePlanLayerOn) {
    auto w = start();
    w->settings().sw.ShowPlan = false;
    // The switch was set directly, so the button is brought in step with it; otherwise the final
    // check could pass on a button that was checked all along.
    child<QToolButton>(*w, "btnPlan")->setChecked(false);
    w->plan().PlanPoints.resize(2);
    w->plan().PlanPoints[0].Lat = 50 * 3600.0, w->plan().PlanPoints[0].Lon = 2 * 3600.0;
    w->plan().PlanPoints[1].Lat = 45 * 3600.0, w->plan().PlanPoints[1].Lon = 5 * 3600.0;
    triggerItem(*w, "Voirtoutleplandevol1");
    EXPECT_TRUE(w->settings().sw.ShowPlan);
    EXPECT_TRUE(child<QToolButton>(*w, "btnPlan")->isChecked());
    // The two points lie at 50 and 45 degrees north, so the middle is 47.5. Showing both needs a
    // wider view than the closest zoom, hence the check that follows.
    EXPECT_NEAR(w->map().view.CentreLat, 47.5 * 3600, 1e-6);
    EXPECT_LT(w->map().view.ZoomLevel, MapView::MaxZoom);
}

TEST_F(MapWindowTest, CentringOnTheSelectedRowOfEachTable) {
    auto w = start();
    const double D = 3600;
    // The plan table: its row 1 is plan point 0, stored east of 180 degrees.
    w->plan().PlanPoints.resize(1);
    w->plan().PlanPoints[0].Lat = 10 * D, w->plan().PlanPoints[0].Lon = 300 * D;
    zephal::Grid& pln = child<GridView>(*w, "PLNgrid")->grid();
    // At least three rows, so that row 2 exists although the plan has a single point.
    pln.setRowCount(std::max(pln.RowCount(), 3));
    pln.setRow(1);
    triggerItem(*w, "Centrer1");
    EXPECT_EQ(w->map().view.CentreLat, 10 * D);
    // 300 degrees east is 300 - 360 = -60, since the centre is given with west as negative.
    EXPECT_EQ(w->map().view.CentreLon, -60 * D);
    pln.setRow(2);  // no plan point there: nothing moves
    triggerItem(*w, "Centrer1");
    EXPECT_EQ(w->map().view.CentreLon, -60 * D);

    zephal::Grid& found = child<GridView>(*w, "findGrid")->grid();
    found.setRowCount(std::max(found.RowCount(), 2));
    found.setRow(1);
    found.setCells(5, 1, "162000.5");
    found.setCells(6, 1, "1000000");
    triggerItem(*w, "Centrer2");
    EXPECT_DOUBLE_EQ(w->map().view.CentreLat, 162000.5);
    // 1000000 is more than half a circle, 648000, so a full circle is taken off and the centre is
    // at -296000.
    EXPECT_EQ(w->map().view.CentreLon, 1000000 - 1296000.0);
    found.setCells(5, 1, "");
    triggerItem(*w, "Centrer2");  // no number: nothing moves
    EXPECT_DOUBLE_EQ(w->map().view.CentreLat, 162000.5);

    zephal::Grid& atc = child<GridView>(*w, "ATCgrid")->grid();
    atc.setColCount(std::max(atc.ColCount(), 4));
    atc.setRowCount(std::max(atc.RowCount(), 2));
    atc.setRow(1);
    // Unlike in the result table, an empty latitude does not stop the centring here: the map goes
    // to the equator at 7200, which is 2 degrees east.
    atc.setCells(2, 1, "");
    atc.setCells(3, 1, "7200");
    triggerItem(*w, "Centrer3");
    EXPECT_EQ(w->map().view.CentreLat, 0);  // an empty cell reads as 0
    EXPECT_EQ(w->map().view.CentreLon, 7200);
}

TEST_F(MapWindowTest, BackgroundMapChoiceKeepsOnlyTheName) {
    // The file is nothing but raw floats, and MapPoints counts these four numbers one by one, not
    // as pairs. The inner block closes the stream, so the data is on disk before the window reads
    // it.
    const float pts[] = {36000, 36000, 72000, 36000};
    {
        std::ofstream f(app.file("coast.Map"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(pts), sizeof pts);
    }
    auto w = start();
    // The chosen folder need not exist. The name alone is kept and the map is loaded from the
    // program's folder, where the file was written above.
    prompts.replies.push_back(std::string("/some/other/folder/coast.Map"));
    clickControl(*w, "btmMAP_");
    EXPECT_EQ(w->settings().MapFileName, "coast.Map");
    EXPECT_EQ(w->map().MapPoints.size(), 4u);
    clickControl(*w, "btmMAP_");  // cancelled: nothing changes
    EXPECT_EQ(w->settings().MapFileName, "coast.Map");
}

TEST_F(MapWindowTest, PaintWipesTheCrosshairFlagAndDirectDrawingStays) {
    auto w = start();
    w->map().gCrossDrawn = true;
    const QImage& img = child<CarteWidget>(*w, "Carte")->render();
    EXPECT_FALSE(w->map().gCrossDrawn);
    EXPECT_EQ(img.size(), child<CarteWidget>(*w, "Carte")->size());
    const QPoint mid(img.width() / 2 + 20, img.height() / 2 + 20);
    // A vertical line of about ten pixels through mid, drawn on top of the finished map without a
    // repaint, so that one pixel tells whether the drawing is still there.
    child<CarteWidget>(*w, "Carte")->drawDirect([&](Canvas& c) {
        c.setPen(Pen{colours::Red});
        c.line(mid.x(), mid.y() - 5, mid.x(), mid.y() + 5);
    });
    QImage shown = child<CarteWidget>(*w, "Carte")->grab().toImage();
    EXPECT_EQ(shown.pixelColor(mid), QColor(Qt::red));

    // A repaint asked for before a direct drawing is done first, under it.
    w->map().gCrossDrawn = true;
    w->repaintMap();
    // The drawing itself is empty. The call is there to force the pending repaint, which also
    // wipes the red line drawn earlier.
    child<CarteWidget>(*w, "Carte")->drawDirect([](Canvas&) {});
    EXPECT_FALSE(w->map().gCrossDrawn);
    shown = child<CarteWidget>(*w, "Carte")->grab().toImage();
    EXPECT_NE(shown.pixelColor(mid), QColor(Qt::red));
}

TEST_F(MapWindowTest, GlobeTileBoxOnTheToolsPage) {
    auto w = start();
    ASSERT_NE(child<QCheckBox>(*w, "cbGT"), nullptr);
    EXPECT_EQ(child<QCheckBox>(*w, "cbGT")->objectName(), QStringLiteral("cbGT"));
    EXPECT_EQ(child<QCheckBox>(*w, "cbGT")->text(), QStringLiteral("Globe Tile"));
    EXPECT_TRUE(child<QTabWidget>(*w, "PageControl2")->widget(1)->isAncestorOf(child<QCheckBox>(*w, "cbGT")));
    EXPECT_EQ(child<QLabel>(*w, "StatusBarGT.panel" + std::to_string(0))->text(), QStringLiteral("Globe Tile"));
    w->settings().sw.ShowGrid = true;
    w->map().view.ZoomLevel = 7;
    // The zoom was written straight into the view, so Size is called with the unchanged width and
    // height to work out the extent again before centring.
    w->Size(w->map().view.CarteWidth, w->map().view.CarteHeight);
    w->map().view.CenterAt(1.94 * 3600, 1.94 * 3600);
    child<QCheckBox>(*w, "cbGT")->setChecked(true);
    // The tile's name reaches the status panel while the map is painted, so the text is read after
    // this call.
    child<CarteWidget>(*w, "Carte")->render();
    EXPECT_TRUE(child<QLabel>(*w, "StatusBarGT.panel" + std::to_string(1))
                    ->text()
                    .startsWith(QStringLiteral("D001129 - Lower Left : ")))
        << child<QLabel>(*w, "StatusBarGT.panel" + std::to_string(1))->text().toStdString();
}

}  // namespace
