// What the map does under the pointer: read-out, hover pop-up, centring, measuring, and the drop of
// the hovered object on the plan table.
#include "carte_widget.h"
#include "dialogs.h"
#include "event_hook.h"
#include "grid_view.h"
#include "guarded.h"
#include "zel_view.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "scenery_handlers.h"

#include "data/nav_tables.h"
#include "data/settings.h"
#include "map/hover.h"
#include "plan/plan_edit.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <functional>

void TFormZelView::CarteMouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::MiddleButton) {
        double lon = 0, lat = 0;
        map_->view.ScreenToLatLon(x, y, lon, lat);
        CenterAt(lat, lon);
    } else if (button == Qt::RightButton) {
        map_->Carte->prepareOverlay();
        map_->Measuring = true;
        map_->MeasureStart = map_->MeasureEnd = QPoint(x, y);
        map_->Carte->overlayChanged();
    }
}

void TFormZelView::CarteMouseMove(int x, int y) {
    const char sep = decSep();
    if (map_->Measuring) {
        map_->MeasureEnd = QPoint(x, y);
        map_->Carte->overlayChanged();
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        map_->view.ScreenToLatLon(map_->MeasureStart.x(), map_->MeasureStart.y(), lon1, lat1);
        map_->view.ScreenToLatLon(x, y, lon2, lat2);
        StatusPanels[2]->setText(QString::fromStdString(zephal::measureText(zephal::measure(lat1, lon1, lat2, lon2), sep)));
    }

    double lon = 0, lat = 0;
    map_->view.ScreenToLatLon(x, y, lon, lat);
    // Beyond a pole there is no position to show or to make a point of.
    StatusPanels[1]->setText(QString::fromStdString(zephal::pointerReadout(lat, lon).value_or(std::string())));
    lon = zephal::storedLon(lon);

    bool found = false;
    ClearTaxiHover();
    if (settings_->sw.ShowTaxiway && settings_->sw.ShowAtc) {
        map_->hover.clearRecords();
        map_->popupLines.clear();
        found = TaxiHover(lat, lon, map_->popupLines);
    } else {
        zephal::HoverQuery q;
        q.lat = lat;
        q.lon = lon;
        q.zoomLevel = map_->view.ZoomLevel;
        q.sw = &settings_->sw;
        q.metar = tools_->gMetarList ? &*tools_->gMetarList : nullptr;
        q.decSep = sep;
        found = zephal::hoverSearch(*nav_, q, map_->hover, map_->popupLines);
    }

    if (form_ZelPopup) {
        if (found) {
            const QPoint p = map_->Carte->mapToGlobal(QPoint(x, y));
            const zephal::PopupPos at =
                zephal::popupPlacement(p.x(), p.y(), x, y, form_ZelPopup->width(), form_ZelPopup->height(),
                                       map_->Carte->width(), map_->Carte->height());
            form_ZelPopup->showLines(map_->popupLines, settings_->colours[zephal::Pen_PopText],
                                     settings_->colours[zephal::Pen_PopTitle], at.left, at.top);
        } else {
            form_ZelPopup->hide();
        }
    }

    zephal::setUserPoint(map_->hover.HoverUserPoint, map_->gWptCounter, lat, lon);
}

// The pop-up describes what is under the pointer: off the map it would cover the tables (and take
// their clicks). The hovered objects stay, for a drag that leaves the map.
void TFormZelView::CarteMouseLeave() {
    if (form_ZelPopup) form_ZelPopup->hide();
}

void TFormZelView::CarteMouseUp(Qt::MouseButton button, int x, int y) {
    if (map_->Measuring) {
        map_->Measuring = false;
        map_->Carte->overlayChanged();
    }
    // A right drag measured; only a right click that did not move opens the menu.
    if (button == Qt::RightButton && map_->pmPLNCentre && !map_->Carte->rightPressMoved())
        map_->pmPLNCentre->popup(map_->Carte->mapToGlobal(QPoint(x, y)));
}

// ClearTaxiHover and TaxiHover are the ground-route editor's (atc_handlers.cpp).

bool TFormZelView::PlngridDragOver(const QObject* source) const {
    // Only a drag that started on the map carries a hovered object.
    return source && source == map_->Carte;
}

void TFormZelView::PlngridDragDrop(const QObject* source, const QPoint& viewportPos) {
    if (!PlngridDragOver(source)) return;
    const auto [col, row] = plan_->PLNgrid->cellAt(viewportPos);
    if (row < 1) return;  // the caption row, or no cell
    std::optional<zephal::TPlnPoint> p = zephal::droppedPoint(map_->hover, map_->gWptCounter);
    if (!p) return;  // nothing hovered yet, or the pointer was beyond a pole
    zephal::insertDropped(plan_->PlanPoints, row, std::move(*p));
    plan_->btnSavePln->setEnabled(true);
    plan_->gPlanBuilt = true;
    recompute(true);
}
