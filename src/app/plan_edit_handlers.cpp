// Editing the plan through its table and the controls around it, and the crosshair of a table click.
#include "carte_widget.h"
#include "dialogs.h"
#include "grid_view.h"
#include "guarded.h"
#include "plan_undo.h"
#include "widget_names.h"
#include "zel_view.h"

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

namespace {

class FocusFilter : public QObject {
public:
    FocusFilter(QObject* parent, std::function<void(bool in)> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) f_(true);
        if (e->type() == QEvent::FocusOut) f_(false);
        return false;
    }

private:
    std::function<void(bool)> f_;
};

// The plan table's own keys while it has the focus (an open editor keeps its keys): Del deletes
// the selected point, Ctrl+Up and Ctrl+Down move it.
class PlanKeys : public QObject {
public:
    PlanKeys(QObject* parent, std::function<bool(int key, Qt::KeyboardModifiers mods)> f)
        : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        return f_(k->key(), k->modifiers() & ~Qt::KeypadModifier);
    }

private:
    std::function<bool(int, Qt::KeyboardModifiers)> f_;
};

}  // namespace

void TFormZelView::wirePlanEditing() {
    planUndo = std::make_unique<PlanUndo>(*this);
    zephal::Grid& g = PLNgrid->grid();
    // A click anywhere on a row selects that row; editors wait for a double click, F2 or typing.
    PLNgrid->selectableColumn = zephal::selectionColumn;
    PLNgrid->editorsOnDemand = true;
    // The view reads its editor's text to the end of the window's life: it keeps its own separator.
    PLNgrid->spinText = [sep = decSep()](const QString& text) -> std::optional<int> {
        try {
            return static_cast<int>(zephal::altitudeFeet(text.toStdString(), sep));
        } catch (const zephal::GridError&) {
            return std::nullopt;
        }
    };
    PLNgrid->applyStructure();
    // The menu acts on the row under the pointer: that row is selected before the menu opens.
    PLNgrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PLNgrid, &QWidget::customContextMenuRequested, pmPLNgrid, [this](const QPoint& pos) {
        const auto [col, row] = PLNgrid->cellAt(pos);
        if (row >= 1) PLNgrid->grid().selectCell(zephal::selectionColumn(col), row);
        pmPLNgrid->popup(PLNgrid->viewport()->mapToGlobal(pos));
    });
    PLNgrid->installEventFilter(new PlanKeys(PLNgrid, [this](int key, Qt::KeyboardModifiers mods) {
        Handler h = nullptr;
        if (key == Qt::Key_Delete && mods == Qt::NoModifier) h = &TFormZelView::Supprimerlaligne1Click;
        if (key == Qt::Key_Up && mods == Qt::ControlModifier) h = &TFormZelView::Monter1Click;
        if (key == Qt::Key_Down && mods == Qt::ControlModifier) h = &TFormZelView::Descendreduneligne1Click;
        if (!h) return false;
        guarded(prompts, [&] { (this->*h)(); });
        return true;
    }));
    g.onCellChanging = [this](int col, int row, bool& allow) { PlngridCellChanging(col, row, allow); };
    // Taken after the view has closed its editor: the rewrite of the table resets the view. The
    // committed text goes with it, whatever the cell holds by the time the handler runs.
    g.onEditDone = [this](int col, int row) {
        QMetaObject::invokeMethod(
            this,
            [this, col, row, text = PLNgrid->grid().Cells(col, row)] {
                guarded(prompts, [&] { PlngridCellsChanged(col, row, text); });
            },
            Qt::QueuedConnection);
    };
    g.onSpin = [this](int col, int row, int value) { guarded(prompts, [&] { PlngridSpinClick(col, row, value); }); };
    g.onClickCell = [this](int col, int row) { guarded(prompts, [&] { PLNgridClickCell(col, row); }); };
    findGrid->grid().onClickCell = [this](int col, int row) { guarded(prompts, [&] { findGridClickCell(col, row); }); };

    edCroisiere->installEventFilter(new FocusFilter(edCroisiere, [this](bool in) {
        guarded(prompts, [&] { in ? edCroisiereEnter() : edCroisiereExit(); });
    }));

    auto item = [this](const QString& caption, const char* name, void (TFormZelView::*handler)()) {
        onAction(named(pmPLNgrid->addAction(caption), name), handler);
    };
    item(QStringLiteral("Supprimer la ligne"), "Supprimerlaligne1", &TFormZelView::Supprimerlaligne1Click);
    item(QStringLiteral("Monter d'une ligne"), "Monter1", &TFormZelView::Monter1Click);
    item(QStringLiteral("Descendre d'une ligne"), "Descendreduneligne1", &TFormZelView::Descendreduneligne1Click);
    // The keys shown beside the items; the table's key filter runs them.
    const std::pair<const char*, QKeySequence> keys[] = {{"Supprimerlaligne1", QKeySequence(Qt::Key_Delete)},
                                                         {"Monter1", QKeySequence(Qt::CTRL | Qt::Key_Up)},
                                                         {"Descendreduneligne1", QKeySequence(Qt::CTRL | Qt::Key_Down)}};
    for (const auto& [name, key] : keys)
        if (auto* a = pmPLNgrid->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
        }

    onClick(btnClearPln, &TFormZelView::btnClearPlnClick);
    onClick(btnPrintPln, &TFormZelView::btnPrintPlnClick);
    onClick(btnMapColor, &TFormZelView::btnMapColorClick);
    wireHover();
}

void TFormZelView::PlngridCellChanging(int col, int, bool& allow) { allow = zephal::editableColumn(col); }

void TFormZelView::PlngridCellsChanged(int col, int row, const std::string& text) {
    if (PlanPoints.empty()) {
        // The empty plan's row holds no point: what was typed there goes again.
        recompute(false);
        return;
    }
    try {
        zephal::applyCellEdit(PlanPoints, col, row, text, decSep());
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
    zephal::Grid& g = PLNgrid->grid();
    if (g.Col() != zephal::plncol::Alt) return;
    if (!zephal::applySpinAltitude(PlanPoints, row, value)) {
        // The empty plan's row holds no point: its editor closes and the table stays as it was.
        PLNgrid->cancelEdit();
        recompute(false);
        return;
    }
    g.setInts(col, row, value);
    recompute(false);
}

void TFormZelView::edCroisiereEnter() {
    if (auto v = zephal::localNumber(cruiseText(), decSep())) gCruiseSpeed = *v;
}

void TFormZelView::edCroisiereExit() {
    const std::optional<double> v = zephal::localNumber(cruiseText(), decSep());
    if (!v) return;  // no number: no point's speed changes
    zephal::applyCruiseChange(PlanPoints, gCruiseSpeed, *v);
    recompute(false);
}

void TFormZelView::Supprimerlaligne1Click() {
    if (!zephal::deletePointAtRow(PlanPoints, PLNgrid->grid().Row())) return;
    recompute(true);
}

void TFormZelView::Monter1Click() {
    if (!zephal::movePointUp(PlanPoints, PLNgrid->grid().Row())) return;
    recompute(true);
}

void TFormZelView::Descendreduneligne1Click() {
    if (!zephal::movePointDown(PlanPoints, PLNgrid->grid().Row())) return;
    recompute(true);
}

void TFormZelView::btnClearPlnClick() {
    if (PlanPoints.empty()) return;
    PlanPoints.clear();
    // An empty plan's table: row 1 empty with the first picture.
    zephal::EcrisPNLgrid(PlanPoints, PLNgrid->grid(), cruiseText(), decSep());
    rePLN->clear();
    sw.ShowSidStar = false;
    tvSidStar->clear();
    gWptCounter = 1;
    gPlanBuilt = false;
    repaintMap();
    btnSavePln->setEnabled(false);
    planUndo->note();
}

bool TFormZelView::markOnMap(double lat, double lon, const std::string& ident, const std::string& text) {
    const double drawLon = zephal::drawingLon(lon);
    const zephal::ScreenPoint s = view.LatLonToScreen(drawLon, lat);
    if (!s.valid || !s.inside) return false;
    Carte->prepareOverlay();
    gCrossDrawn = true;
    gCrossX = s.X;
    gCrossY = s.Y;
    Carte->overlayChanged();
    const std::string status =
        zephal::Format("%s (%s) : %s - %s", {ident, text, zephal::Lat_FloatToStr(true, lat), zephal::Lon_FloatToSTr(true, drawLon)});
    StatusPanels[1]->setText(QString::fromStdString(status));
    return true;
}

void TFormZelView::PLNgridClickCell(int col, int row) {
    if (row < 1 || row > static_cast<int>(PlanPoints.size())) return;  // no point in that row
    const zephal::TPlnPoint& p = PlanPoints[static_cast<std::size_t>(row - 1)];
    markOnMap(p.Lat, p.Lon, zephal::cp1252ToUtf8(p.Ident), zephal::cp1252ToUtf8(p.Name));
    if (col != zephal::plncol::Lat && col != zephal::plncol::Lon) return;
    if (!form_latlon) return;
    // The click that opens the dialog may also have opened the cell's editor: its old text must not
    // come back over the dialog's result when it closes.
    PLNgrid->cancelEdit();
    const zephal::Grid& g = PLNgrid->grid();
    form_latlon->Lat = g.Floats(zephal::plncol::Lat, row);
    form_latlon->Lon = g.Floats(zephal::plncol::Lon, row);
    if (form_latlon->exec() != QDialog::Accepted) return;
    if (row > static_cast<int>(PlanPoints.size())) return;
    zephal::TPlnPoint& q = PlanPoints[static_cast<std::size_t>(row - 1)];
    q.Lat = form_latlon->Lat;
    q.Lon = form_latlon->Lon;
    recompute(false);
    CartePaint();
}

void TFormZelView::findGridClickCell(int, int row) {
    const zephal::Grid& g = findGrid->grid();
    const double lat = g.Floats(zephal::resultcol::Lat, row), lon = g.Floats(zephal::resultcol::Lon, row);
    markOnMap(lat, lon, zephal::cp1252ToUtf8(g.Cells(zephal::resultcol::Ident, row)),
              zephal::cp1252ToUtf8(g.Cells(zephal::resultcol::Desc, row)));
}
