// Editing the plan through its table and the controls around it, and the crosshair of a table click.
#include "carte_widget.h"
#include "dialogs.h"
#include "grid_view.h"
#include "guarded.h"
#include "plan_undo.h"
#include "widget_names.h"
#include "zel_view.h"
#include "aircraft_handlers.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "search_handlers.h"
#include "sidstar_handlers.h"

#include "data/settings.h"
#include "data/coords.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/search.h"
#include "data/text_codec.h"
#include "plan/plan_edit.h"
#include "plan/route.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

void TFormZelView::PlngridCellChanging(int col, int, bool& allow) { allow = zephal::editableColumn(col); }

void TFormZelView::PlngridCellsChanged(int col, int row, const std::string& text) {
    if (plan_->PlanPoints.empty()) {
        // The empty plan's row holds no point: what was typed there goes again.
        recompute(false);
        return;
    }
    try {
        zephal::applyCellEdit(plan_->PlanPoints, col, row, text, decSep());
    } catch (const zephal::GridError& e) {
        // The point keeps its value, and the cell shows it again.
        recompute(false);
        prompts.message(zephal::MsgKind::Error, e.what());
        return;
    }
    recompute(false);
    CartePaint();
}

void TFormZelView::PlngridSpinClick(int col, int row, int value) {
    zephal::Grid& g = plan_->PLNgrid->grid();
    if (g.Col() != zephal::plncol::Alt) return;
    if (!zephal::applySpinAltitude(plan_->PlanPoints, row, value)) {
        // The empty plan's row holds no point: its editor closes and the table stays as it was.
        plan_->PLNgrid->cancelEdit();
        recompute(false);
        return;
    }
    g.setInts(col, row, value);
    recompute(false);
}

void TFormZelView::edCroisiereEnter() {
    if (auto v = zephal::localNumber(cruiseText(), decSep())) aircraft_->gCruiseSpeed = *v;
}

void TFormZelView::edCroisiereExit() {
    const std::optional<double> v = zephal::localNumber(cruiseText(), decSep());
    if (!v) return;  // no number: no point's speed changes
    zephal::applyCruiseChange(plan_->PlanPoints, aircraft_->gCruiseSpeed, *v);
    recompute(false);
}

void TFormZelView::Supprimerlaligne1Click() {
    if (!zephal::deletePointAtRow(plan_->PlanPoints, plan_->PLNgrid->grid().Row())) return;
    recompute(true);
}

void TFormZelView::Monter1Click() {
    if (!zephal::movePointUp(plan_->PlanPoints, plan_->PLNgrid->grid().Row())) return;
    recompute(true);
}

void TFormZelView::Descendreduneligne1Click() {
    if (!zephal::movePointDown(plan_->PlanPoints, plan_->PLNgrid->grid().Row())) return;
    recompute(true);
}

void TFormZelView::btnClearPlnClick() {
    if (plan_->PlanPoints.empty()) return;
    plan_->PlanPoints.clear();
    // An empty plan's table: row 1 empty with the first picture.
    zephal::EcrisPNLgrid(plan_->PlanPoints, plan_->PLNgrid->grid(), cruiseText(), decSep());
    plan_->rePLN->clear();
    settings_->sw.ShowSidStar = false;
    sidStar_->tvSidStar->clear();
    map_->gWptCounter = 1;
    plan_->gPlanBuilt = false;
    repaintMap();
    plan_->btnSavePln->setEnabled(false);
    plan_->planUndo->note();
}

bool TFormZelView::markOnMap(double lat, double lon, const std::string& ident, const std::string& text) {
    const double drawLon = zephal::drawingLon(lon);
    const zephal::ScreenPoint s = map_->view.LatLonToScreen(drawLon, lat);
    if (!s.valid || !s.inside) return false;
    map_->Carte->prepareOverlay();
    map_->gCrossDrawn = true;
    map_->gCrossX = s.X;
    map_->gCrossY = s.Y;
    map_->Carte->overlayChanged();
    const std::string status =
        zephal::Format("%s (%s) : %s - %s", {ident, text, zephal::Lat_FloatToStr(true, lat), zephal::Lon_FloatToSTr(true, drawLon)});
    StatusPanels[1]->setText(QString::fromStdString(status));
    return true;
}

void TFormZelView::PLNgridClickCell(int col, int row) {
    if (row < 1 || row > static_cast<int>(plan_->PlanPoints.size())) return;  // no point in that row
    const zephal::TPlnPoint& p = plan_->PlanPoints[static_cast<std::size_t>(row - 1)];
    markOnMap(p.Lat, p.Lon, zephal::cp1252ToUtf8(p.Ident), zephal::cp1252ToUtf8(p.Name));
    if (col != zephal::plncol::Lat && col != zephal::plncol::Lon) return;
    if (!form_latlon) return;
    // The click that opens the dialog may also have opened the cell's editor: its old text must not
    // come back over the dialog's result when it closes.
    plan_->PLNgrid->cancelEdit();
    const zephal::Grid& g = plan_->PLNgrid->grid();
    form_latlon->Lat = g.Floats(zephal::plncol::Lat, row);
    form_latlon->Lon = g.Floats(zephal::plncol::Lon, row);
    if (form_latlon->exec() != QDialog::Accepted) return;
    if (row > static_cast<int>(plan_->PlanPoints.size())) return;
    zephal::TPlnPoint& q = plan_->PlanPoints[static_cast<std::size_t>(row - 1)];
    q.Lat = form_latlon->Lat;
    q.Lon = form_latlon->Lon;
    recompute(false);
    CartePaint();
}

void TFormZelView::findGridClickCell(int, int row) {
    const zephal::Grid& g = search_->findGrid->grid();
    const double lat = g.Floats(zephal::resultcol::Lat, row), lon = g.Floats(zephal::resultcol::Lon, row);
    markOnMap(lat, lon, zephal::cp1252ToUtf8(g.Cells(zephal::resultcol::Ident, row)),
              zephal::cp1252ToUtf8(g.Cells(zephal::resultcol::Desc, row)));
}
