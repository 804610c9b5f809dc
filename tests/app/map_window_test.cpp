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

class MapWindowTest : public WindowFixture {
protected:
    MapWindowTest() : WindowFixture("zephal-map") {}
    void SetUp() override {
        writeFolders(sim);
        writeIni({"[View]", "mag=30"});
    }
    std::unique_ptr<TFormZelView> start() {
        auto w = newWindow();
        w->resize(1100, 800);
        showWindow(*w);
        return w;
    }
    static void click(QToolButton* b) {
        ASSERT_NE(b, nullptr);
        b->click();
    }
    bool shown(const std::string& text) const {
        for (const auto& m : prompts.messages)
            if (m.text == text) return true;
        return false;
    }

    SimFolder sim;
};

TEST_F(MapWindowTest, EveryButtonOfTheToolBar) {
    auto w = start();
    ASSERT_NE(w->tbBtn, nullptr);
    EXPECT_EQ(w->tbBtn->parentWidget(), w->PanelBtn);
    for (const MapButtonInfo& info : mapButtons()) {
        SCOPED_TRACE(info.objectName);
        auto* b = w->tbBtn->findChild<QToolButton*>(QString::fromLatin1(info.objectName));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b, w->mapButton(info.id));
        EXPECT_EQ(b->accessibleDescription(), QString::fromLatin1(info.objectName));
        EXPECT_EQ(b->text(), QString::fromUtf8(info.caption));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(info.hint));
        EXPECT_EQ(b->isCheckable(), info.check);
        EXPECT_FALSE(b->icon().isNull());
    }
    EXPECT_EQ(w->btnZoomIn, w->mapButton(MapButton::ZoomIn));
    EXPECT_EQ(w->btnTraceOn, w->mapButton(MapButton::TraceOn));
}

TEST_F(MapWindowTest, TogglesZoomAndTheStatusBar) {
    auto w = start();
    EXPECT_EQ(w->view.ZoomLevel, MapView::MaxZoom);  // a stored 30 is brought to the bound
    const bool vor = w->sw.ShowVor;
    click(w->btnVOR);
    EXPECT_EQ(w->sw.ShowVor, !vor);
    click(w->btnNomwpt);
    EXPECT_TRUE(w->sw.ShowNameWpt);
    EXPECT_TRUE(w->btnNomwpt->isChecked());

    click(w->btnZoomIn);  // at the bound: nothing
    EXPECT_EQ(w->view.ZoomLevel, MapView::MaxZoom);
    click(w->btnZoomOut);
    EXPECT_EQ(w->view.ZoomLevel, MapView::MaxZoom - 1);
    EXPECT_EQ(w->StatusPanels[0]->text().toStdString(),
              Lat_FloatToStr(true, w->view.CentreLat) + " - " + Lon_FloatToSTr(true, w->view.CentreLon));
}

TEST_F(MapWindowTest, MetarSwitchWithoutTheFile) {
    std::filesystem::remove(simDir.file("METAR/METAR.TXT"));
    auto w = start();
    ASSERT_FALSE(w->gMetarList.has_value());  // the simulator folder has no METAR.TXT
    for (bool pressed : {false, true}) {
        w->btnMetar->setChecked(pressed);
        prompts.messages.clear();
        click(w->btnMetar);
        EXPECT_FALSE(w->sw.ShowMetar);
        EXPECT_FALSE(w->btnMetar->isChecked());
        EXPECT_TRUE(shown(MsgFormat(msg::FileNotFound, "METAR")));
    }
    writeMetar(simDir.path(), {"LFPG 211200Z 27010KT CAVOK 10/05 Q1020"});
    prompts.messages.clear();
    click(w->btnMetar);
    EXPECT_TRUE(w->sw.ShowMetar);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MapWindowTest, CaptionsButtonTwiceGivesBackTheWidths) {
    auto w = start();
    const int panel = w->PanelBtn->width(), bar = w->tbBtn->width();
    const bool captions = w->ShowCaptions;
    click(w->btnTxtBtn);
    EXPECT_EQ(w->ShowCaptions, !captions);
    EXPECT_EQ(w->PanelBtn->width(), captions ? 31 : 81);
    click(w->btnTxtBtn);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->PanelBtn->width(), panel);
    EXPECT_EQ(w->tbBtn->width(), bar);
}

// The captions button's picture tells which state the bar is in: picture 1 with captions, 2 without.
TEST_F(MapWindowTest, CaptionsButtonShowsItsState) {
    auto w = start();
    auto picture = [&] { return w->btnTxtBtn->icon().pixmap(16, 16).toImage(); };
    const QImage first = picture();
    const int firstIndex = w->btnTxtBtn->property("imageIndex").toInt();
    click(w->btnTxtBtn);
    EXPECT_NE(w->btnTxtBtn->property("imageIndex").toInt(), firstIndex);
    EXPECT_NE(picture(), first);
    click(w->btnTxtBtn);
    EXPECT_EQ(picture(), first);
}

// A centre far outside the world, from a damaged record, leaves the view where it was.
TEST_F(MapWindowTest, CentringOnADamagedPositionKeepsTheView) {
    auto w = start();
    const QString before = w->StatusPanels[0]->text();
    const double left = w->view.ViewLeft;
    const double top = w->view.ViewTop;
    w->CenterAt(1e300, 0);
    EXPECT_EQ(w->view.ViewLeft, left);
    EXPECT_EQ(w->view.ViewTop, top);
    EXPECT_EQ(w->StatusPanels[0]->text(), before);
}

TEST_F(MapWindowTest, TheMapKeepsItsShapeThroughResizesAndThePanelSwitch) {
    auto w = start();
    auto shapeOk = [&] {
        const MapView& v = w->view;
        EXPECT_EQ(v.CarteWidth, w->Carte->width());
        EXPECT_EQ(v.CarteHeight, w->Carte->height());
        EXPECT_NEAR((v.ViewRight - v.ViewLeft) / (v.ViewTop - v.ViewBottom),
                    static_cast<double>(v.CarteWidth) / v.CarteHeight, 1e-9);
    };
    shapeOk();
    w->resize(900, 900);
    QCoreApplication::processEvents();
    shapeOk();

    const QSize size = w->Carte->size();
    const MapView before = w->view;
    w->btnPanelSupVisiClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ShowPanelSup, !w->PanelSup->isHidden());
    shapeOk();
    w->btnPanelSupVisiClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Carte->size(), size);
    EXPECT_NEAR(w->view.ViewLeft, before.ViewLeft, 1e-6);
    EXPECT_NEAR(w->view.ViewTop, before.ViewTop, 1e-6);
}

TEST_F(MapWindowTest, FitThePlanSwitchesThePlanLayerOn) {
    auto w = start();
    w->sw.ShowPlan = false;
    w->btnPlan->setChecked(false);
    w->PlanPoints.resize(2);
    w->PlanPoints[0].Lat = 50 * 3600.0, w->PlanPoints[0].Lon = 2 * 3600.0;
    w->PlanPoints[1].Lat = 45 * 3600.0, w->PlanPoints[1].Lon = 5 * 3600.0;
    w->Voirtoutleplandevol1Click();
    EXPECT_TRUE(w->sw.ShowPlan);
    EXPECT_TRUE(w->btnPlan->isChecked());
    EXPECT_NEAR(w->view.CentreLat, 47.5 * 3600, 1e-6);
    EXPECT_LT(w->view.ZoomLevel, MapView::MaxZoom);
}

TEST_F(MapWindowTest, CentringOnTheSelectedRowOfEachTable) {
    auto w = start();
    const double D = 3600;
    // The plan table: its row 1 is plan point 0, stored east of 180 degrees.
    w->PlanPoints.resize(1);
    w->PlanPoints[0].Lat = 10 * D, w->PlanPoints[0].Lon = 300 * D;
    zephal::Grid& pln = w->PLNgrid->grid();
    pln.setRowCount(std::max(pln.RowCount(), 3));
    pln.setRow(1);
    w->Centrer1Click();
    EXPECT_EQ(w->view.CentreLat, 10 * D);
    EXPECT_EQ(w->view.CentreLon, -60 * D);
    pln.setRow(2);  // no plan point there: nothing moves
    w->Centrer1Click();
    EXPECT_EQ(w->view.CentreLon, -60 * D);

    zephal::Grid& found = w->findGrid->grid();
    found.setRowCount(std::max(found.RowCount(), 2));
    found.setRow(1);
    found.setCells(5, 1, "162000.5");
    found.setCells(6, 1, "1000000");
    w->Centrer2Click();
    EXPECT_DOUBLE_EQ(w->view.CentreLat, 162000.5);
    EXPECT_EQ(w->view.CentreLon, 1000000 - 1296000.0);
    found.setCells(5, 1, "");
    w->Centrer2Click();  // no number: nothing moves
    EXPECT_DOUBLE_EQ(w->view.CentreLat, 162000.5);

    zephal::Grid& atc = w->ATCgrid->grid();
    atc.setColCount(std::max(atc.ColCount(), 4));
    atc.setRowCount(std::max(atc.RowCount(), 2));
    atc.setRow(1);
    atc.setCells(2, 1, "");
    atc.setCells(3, 1, "7200");
    w->Centrer3Click();
    EXPECT_EQ(w->view.CentreLat, 0);  // an empty cell reads as 0
    EXPECT_EQ(w->view.CentreLon, 7200);
}

TEST_F(MapWindowTest, BackgroundMapChoiceKeepsOnlyTheName) {
    const float pts[] = {36000, 36000, 72000, 36000};
    {
        std::ofstream f(app.file("coast.Map"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(pts), sizeof pts);
    }
    auto w = start();
    prompts.replies.push_back(std::string("/some/other/folder/coast.Map"));
    w->btmMAP_Click();
    EXPECT_EQ(w->MapFileName, "coast.Map");
    EXPECT_EQ(w->MapPoints.size(), 4u);
    w->btmMAP_Click();  // cancelled: nothing changes
    EXPECT_EQ(w->MapFileName, "coast.Map");
}

TEST_F(MapWindowTest, PaintWipesTheCrosshairFlagAndDirectDrawingStays) {
    auto w = start();
    w->gCrossDrawn = true;
    const QImage& img = w->Carte->render();
    EXPECT_FALSE(w->gCrossDrawn);
    EXPECT_EQ(img.size(), w->Carte->size());
    const QPoint mid(img.width() / 2 + 20, img.height() / 2 + 20);
    w->Carte->drawDirect([&](Canvas& c) {
        c.setPen(Pen{colours::Red});
        c.line(mid.x(), mid.y() - 5, mid.x(), mid.y() + 5);
    });
    QImage shown = w->Carte->grab().toImage();
    EXPECT_EQ(shown.pixelColor(mid), QColor(Qt::red));

    // A repaint asked for before a direct drawing is done first, under it.
    w->gCrossDrawn = true;
    w->repaintMap();
    w->Carte->drawDirect([](Canvas&) {});
    EXPECT_FALSE(w->gCrossDrawn);
    shown = w->Carte->grab().toImage();
    EXPECT_NE(shown.pixelColor(mid), QColor(Qt::red));
}

TEST_F(MapWindowTest, GlobeTileBoxOnTheToolsPage) {
    auto w = start();
    ASSERT_NE(w->cbGT, nullptr);
    EXPECT_EQ(w->cbGT->objectName(), QStringLiteral("cbGT"));
    EXPECT_EQ(w->cbGT->text(), QStringLiteral("Globe Tile"));
    EXPECT_TRUE(w->PageControl2->widget(1)->isAncestorOf(w->cbGT));
    EXPECT_EQ(w->StatusBarGTPanels[0]->text(), QStringLiteral("Globe Tile"));
    w->sw.ShowGrid = true;
    w->view.ZoomLevel = 7;
    w->Size(w->view.CarteWidth, w->view.CarteHeight);
    w->view.CenterAt(1.94 * 3600, 1.94 * 3600);
    w->cbGT->setChecked(true);
    w->Carte->render();
    EXPECT_TRUE(w->StatusBarGTPanels[1]->text().startsWith(QStringLiteral("D001129 - Lower Left : ")))
        << w->StatusBarGTPanels[1]->text().toStdString();
}

}  // namespace
