// What the map does under the pointer: read-out, hover pop-up, centring, measuring, and the drop of
// the hovered object on the plan table.
#include "carte_widget.h"
#include "dialogs.h"
#include "event_hook.h"
#include "grid_view.h"
#include "guarded.h"
#include "zel_view.h"

#include "map/hover.h"
#include "plan/plan_edit.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <functional>

void TFormZelView::wireHover() {
    // The map's menu opens when the right button is released without having moved (CarteMouseUp).
    Carte->setContextMenuPolicy(Qt::NoContextMenu);
    hookDrops(
        PLNgrid->viewport(), PLNgrid, [this](const QObject* source) { return PlngridDragOver(source); },
        [this](QDropEvent* d) {
            const QPoint at = d->position().toPoint();
            guarded(prompts, [&] { PlngridDragDrop(d->source(), at); });
        });
}

void TFormZelView::CarteMouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::MiddleButton) {
        double lon = 0, lat = 0;
        view.ScreenToLatLon(x, y, lon, lat);
        CenterAt(lat, lon);
    } else if (button == Qt::RightButton) {
        Carte->prepareOverlay();
        Measuring = true;
        MeasureStart = MeasureEnd = QPoint(x, y);
        Carte->overlayChanged();
    }
}

void TFormZelView::CarteMouseMove(int x, int y) {
    const char sep = decSep();
    if (Measuring) {
        MeasureEnd = QPoint(x, y);
        Carte->overlayChanged();
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        view.ScreenToLatLon(MeasureStart.x(), MeasureStart.y(), lon1, lat1);
        view.ScreenToLatLon(x, y, lon2, lat2);
        StatusPanels[2]->setText(QString::fromStdString(zephal::measureText(zephal::measure(lat1, lon1, lat2, lon2), sep)));
    }

    double lon = 0, lat = 0;
    view.ScreenToLatLon(x, y, lon, lat);
    // Beyond a pole there is no position to show or to make a point of.
    StatusPanels[1]->setText(QString::fromStdString(zephal::pointerReadout(lat, lon).value_or(std::string())));
    lon = zephal::storedLon(lon);

    bool found = false;
    ClearTaxiHover();
    if (sw.ShowTaxiway && sw.ShowAtc) {
        hover.clearRecords();
        popupLines.clear();
        found = TaxiHover(lat, lon, popupLines);
    } else {
        zephal::HoverQuery q;
        q.lat = lat;
        q.lon = lon;
        q.zoomLevel = view.ZoomLevel;
        q.sw = &sw;
        q.metar = gMetarList ? &*gMetarList : nullptr;
        q.decSep = sep;
        found = zephal::hoverSearch(nav, q, hover, popupLines);
    }

    if (form_ZelPopup) {
        if (found) {
            const QPoint p = Carte->mapToGlobal(QPoint(x, y));
            const zephal::PopupPos at = zephal::popupPlacement(p.x(), p.y(), x, y, form_ZelPopup->width(),
                                                               form_ZelPopup->height(), Carte->width(), Carte->height());
            form_ZelPopup->showLines(popupLines, pens[zephal::Pen_PopText], pens[zephal::Pen_PopTitle], at.left, at.top);
        } else {
            form_ZelPopup->hide();
        }
    }

    zephal::setUserPoint(hover.HoverUserPoint, gWptCounter, lat, lon);
}

// The pop-up describes what is under the pointer: off the map it would cover the tables (and take
// their clicks). The hovered objects stay, for a drag that leaves the map.
void TFormZelView::CarteMouseLeave() {
    if (form_ZelPopup) form_ZelPopup->hide();
}

void TFormZelView::CarteMouseUp(Qt::MouseButton button, int x, int y) {
    if (Measuring) {
        Measuring = false;
        Carte->overlayChanged();
    }
    // A right drag measured; only a right click that did not move opens the menu.
    if (button == Qt::RightButton && pmPLNCentre && !Carte->rightPressMoved())
        pmPLNCentre->popup(Carte->mapToGlobal(QPoint(x, y)));
}

// ClearTaxiHover and TaxiHover are the ground-route editor's (atc_handlers.cpp).

bool TFormZelView::PlngridDragOver(const QObject* source) const {
    // Only a drag that started on the map carries a hovered object.
    return source && source == Carte;
}

void TFormZelView::PlngridDragDrop(const QObject* source, const QPoint& viewportPos) {
    if (!PlngridDragOver(source)) return;
    const auto [col, row] = PLNgrid->cellAt(viewportPos);
    if (row < 1) return;  // the caption row, or no cell
    std::optional<zephal::TPlnPoint> p = zephal::droppedPoint(hover, gWptCounter);
    if (!p) return;  // nothing hovered yet, or the pointer was beyond a pole
    zephal::insertDropped(PlanPoints, row, std::move(*p));
    btnSavePln->setEnabled(true);
    gPlanBuilt = true;
    recompute(true);
}
