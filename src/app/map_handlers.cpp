// The moving map's handlers: view commands, the layer switches, the paint.
#include "carte_widget.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/file_read.h"
#include "data/coords.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/sim_path.h"
#include "map/paint.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <filesystem>
#include <optional>

void TFormZelView::LoadMapFile() {
    // A file that cannot be read leaves an empty background map; the start goes on.
    zephal::loadMapPoints(gAppDir + MapFileName, MapPoints);
}

void TFormZelView::Size(int w, int h) { view.Size(w, h); }

void TFormZelView::CenterAt(double lat, double lon) {
    view.CenterAt(lat, lon);
    LocationBar();
    repaintMap();
}

void TFormZelView::LocationBar() {
    if (!StatusPanels[0]) return;
    const std::string text =
        zephal::Lat_FloatToStr(true, view.CentreLat) + " - " + zephal::Lon_FloatToSTr(true, view.CentreLon);
    StatusPanels[0]->setText(QString::fromStdString(text));
}

void TFormZelView::FormResize() {
    if (!Carte) return;
    view.CarteWidth = Carte->width();
    view.CarteHeight = Carte->height();
    Size(view.CarteWidth, view.CarteHeight);
    repaintMap();
}

void TFormZelView::btnZoomInClick() {
    if (!view.zoomIn()) return;  // at the bound the button does nothing
    LocationBar();
    repaintMap();
}

void TFormZelView::btnZoomOutClick() {
    if (!view.zoomOut()) return;
    LocationBar();
    repaintMap();
}

QToolButton* TFormZelView::mapButton(zephal::MapButton b) const {
    if (!tbBtn) return nullptr;
    const char* name = zephal::mapButtons()[static_cast<int>(b)].objectName;
    return tbBtn->findChild<QToolButton*>(QString::fromLatin1(name));
}

void TFormZelView::btnNDBClick() {
    for (const zephal::MapButtonInfo& info : zephal::mapButtons()) {
        if (info.action != zephal::ButtonAction::Toggle || mapButton(info.id) != mapSender_ || !mapSender_) continue;
        zephal::toggleLayer(sw, info.id);
        if (info.id == zephal::MapButton::Nomwpt) btnNomwpt->setChecked(sw.ShowNameWpt);
        break;
    }
    repaintMap();
}

void TFormZelView::btnMetarClick() {
    const std::string metar = gFlyDir.empty() ? std::string() : zephal::simPath(gFlyDir, "METAR\\METAR.TXT");
    const zephal::MetarSwitch m = zephal::toggleMetar(sw.ShowMetar, zephal::fileExists(metar));
    sw.ShowMetar = m.show;
    if (m.warnMissing) {
        if (btnMetar) btnMetar->setChecked(false);
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::FileNotFound, "METAR"));
    }
}

void TFormZelView::btnTxtBtnClick() {
    ShowCaptions = !ShowCaptions;
    const zephal::ToolBarLayout l = zephal::toolBarLayout(ShowCaptions);
    if (PanelBtn) PanelBtn->setFixedWidth(l.panelWidth);
    if (tbBtn) {
        tbBtn->setFixedWidth(l.barWidth);
        tbBtn->setToolButtonStyle(ShowCaptions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        for (QToolButton* b : tbBtn->findChildren<QToolButton*>()) {
            if (b->objectName().isEmpty()) continue;  // the bar's own extension button
            b->setFixedWidth(l.buttonWidth);
        }
    }
    if (btnTxtBtn) {
        btnTxtBtn->setProperty("imageIndex", l.picture);
        btnTxtBtn->setIcon(captionsPicture(l.picture));
    }
}

void TFormZelView::btmMAP_Click() {
    // Every use of the open dialog sets its own filter, folder and extension: the map files lie in
    // the program's folder.
    std::optional<std::string> chosen = prompts.openFile({}, gAppDir, "Map|*.Map", "Map");
    if (!chosen) return;
    // The map always lies in the program's folder: only the chosen file's name is kept.
    MapFileName = std::filesystem::path(*chosen).filename().string();
    LoadMapFile();
    repaintMap();
}

void TFormZelView::Centrer1Click() {
    if (!PLNgrid) return;
    const int row = PLNgrid->grid().Row();
    if (row < 1 || row > static_cast<int>(PlanPoints.size())) return;  // no plan point in that row
    const zephal::TPlnPoint& p = PlanPoints[static_cast<std::size_t>(row - 1)];
    CenterAt(p.Lat, zephal::drawingLon(p.Lon));
}

void TFormZelView::Centrer2Click() {
    if (!findGrid) return;
    const zephal::Grid& g = findGrid->grid();
    auto number = [&](int col) {
        return zephal::localNumber(g.Cells(col, g.Row()), decSep_);
    };
    const std::optional<double> lat = number(5), lon = number(6);
    if (!lat || !lon) return;  // the row holds no position
    CenterAt(*lat, zephal::drawingLon(*lon));
}

void TFormZelView::Centrer3Click() {
    if (!ATCgrid) return;
    const zephal::Grid& g = ATCgrid->grid();
    // Read as the grid reads floats: an empty cell is 0, other text that is no number raises.
    const double lat = g.Floats(2, g.Row()), lon = g.Floats(3, g.Row());
    CenterAt(lat, zephal::drawingLon(lon));
}

void TFormZelView::Voirtoutleplandevol1Click() {
    if (!view.fitPlan(PlanPoints)) return;
    LocationBar();
    sw.ShowPlan = true;
    if (btnPlan) btnPlan->setChecked(true);
    repaintMap();
}

void TFormZelView::btnPanelSupVisiClick() {
    PanelSup->setVisible(PanelSup->isHidden());
    ShowPanelSup = !PanelSup->isHidden();
    setPanelSupImage();
    FormResize();
}

void TFormZelView::repaintMap() {
    if (Carte) Carte->invalidate();
}

void TFormZelView::CartePaint() {
    if (Carte) Carte->repaint();
}

void TFormZelView::paintMap(zephal::Canvas& canvas) {
    gCrossDrawn = false;  // the repaint wipes any crosshair
    view.CarteWidth = Carte->width();
    view.CarteHeight = Carte->height();
    zephal::PaintContext ctx{canvas, view, sw, pens, nav, PlanPoints, MapPoints, SavedPen};
    ctx.planBuilt = gPlanBuilt;
    ctx.optAirways = OptAirways;
    ctx.globeTiles = cbGT && cbGT->isChecked();
    ctx.decSep = decSep_;
    ctx.windowWidth = width();
    ctx.windowHeight = height();
    ctx.hooks = mapHooks;
    zephal::CartePaint(ctx);
    if (ctx.globeTilesDrawn && StatusBarGTPanels[1])
        StatusBarGTPanels[1]->setText(QString::fromStdString(ctx.globeTileText));
}
