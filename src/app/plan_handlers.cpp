// The plan table and placing result rows into the plan.
#include "grid_view.h"
#include "event_hook.h"
#include "guarded.h"
#include "image_lists.h"
#include "page_layout.h"
#include "plan_undo.h"
#include "zel_view.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "aircraft_handlers.h"
#include "search_handlers.h"

#include "data/settings.h"
#include "data/num_text.h"
#include "plan/placement.h"
#include "plan/plan_edit.h"
#include "plan/route.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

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

void TFormZelView::buildPlanPage(QWidget* page) {
    PlanPage& p = *plan_;
    auto* planLayout = vbox(page);
    p.PanelPLN = named(new QGroupBox(QStringLiteral("Départ programmé :"), page), "PanelPLN");
    auto* plnRow = hbox(p.PanelPLN);
    plnRow->setContentsMargins(4, 0, 4, 2);
    plnRow->addWidget(caption(QStringLiteral("Heure"), p.PanelPLN, "edHeure.label"));
    p.edHeure = named(new QLineEdit(QStringLiteral("12"), p.PanelPLN), "edHeure");
    p.edHeure->setMaximumWidth(40);
    plnRow->addWidget(p.edHeure);
    plnRow->addWidget(caption(QStringLiteral("Minute"), p.PanelPLN, "edMinute.label"));
    p.edMinute = named(new QLineEdit(QStringLiteral("0"), p.PanelPLN), "edMinute");
    p.edMinute->setMaximumWidth(40);
    plnRow->addWidget(p.edMinute);
    plnRow->addStretch(1);
    planLayout->addWidget(p.PanelPLN);
    p.PLNgrid = named(new GridView(page), "PLNgrid");
    planLayout->addWidget(p.PLNgrid, 1);

    zephal::Grid& g = p.PLNgrid->grid();
    zephal::setupPlanGrid(g);
    g.DecimalSeparator = decSep();
    p.PLNgrid->setImageList(&imageAutre());
    p.PLNgrid->setAlternatingRowColors(true);
    // A click anywhere on a row selects that row; editors wait for a double click, F2 or typing.
    p.PLNgrid->selectableColumn = zephal::selectionColumn;
    p.PLNgrid->editorsOnDemand = true;
    // The view reads its editor's text to the end of the window's life: it keeps its own separator.
    p.PLNgrid->spinText = [sep = decSep()](const QString& text) -> std::optional<int> {
        try {
            return static_cast<int>(zephal::altitudeFeet(text.toStdString(), sep));
        } catch (const zephal::GridError&) {
            return std::nullopt;
        }
    };
    p.PLNgrid->applyStructure();
    auto setCruise = [this](const std::string& text) { setCruiseText(text); };
    p.planUndo = std::make_unique<PlanUndo>(PlanUndoLinks{*this, prompts, p, map_->gWptCounter,
                                                          [this] { return cruiseText(); }, setCruise, ToolBar1,
                                                          [this] { recompute(true); }, [this] { return savePlan(); }});

    // The table's menu: the row commands, then what makes new points from the selected row.
    p.pmPLNgrid = named(new QMenu(this), "pmPLNgrid");
    addMenuItems(p.pmPLNgrid,
                 {{"Centrer à ..", "Centrer1", &TFormZelView::Centrer1Click},
                  {"Supprimer la ligne", "Supprimerlaligne1", &TFormZelView::Supprimerlaligne1Click},
                  {"Monter d'une ligne", "Monter1", &TFormZelView::Monter1Click},
                  {"Descendre d'une ligne", "Descendreduneligne1", &TFormZelView::Descendreduneligne1Click},
                  {nullptr},
                  {"Ajouter un DEX", "AjouterunDEX", &TFormZelView::AjouterunDEXClick},
                  {"Ajouter un SID", "CreerunSID1", &TFormZelView::CreerunSID1Click},
                  {"Ajouter un STAR", "CrerunSTAR1", &TFormZelView::CrerunSTAR1Click}});
    // The keys shown beside the items; the table's key filter runs them.
    const std::pair<const char*, QKeySequence> keys[] = {
        {"Supprimerlaligne1", QKeySequence(Qt::Key_Delete)},
        {"Monter1", QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {"Descendreduneligne1", QKeySequence(Qt::CTRL | Qt::Key_Down)}};
    for (const auto& [name, key] : keys)
        if (auto* a = p.pmPLNgrid->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
        }
    // The menu acts on the row under the pointer: that row is selected before the menu opens.
    p.PLNgrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p.PLNgrid, &QWidget::customContextMenuRequested, p.pmPLNgrid, [this](const QPoint& pos) {
        GridView* table = plan_->PLNgrid;
        const auto [col, row] = table->cellAt(pos);
        if (row >= 1) table->grid().selectCell(zephal::selectionColumn(col), row);
        plan_->pmPLNgrid->popup(table->viewport()->mapToGlobal(pos));
    });
    p.PLNgrid->installEventFilter(new PlanKeys(p.PLNgrid, [this](int key, Qt::KeyboardModifiers mods) {
        Handler h = nullptr;
        if (key == Qt::Key_Delete && mods == Qt::NoModifier) h = &TFormZelView::Supprimerlaligne1Click;
        if (key == Qt::Key_Up && mods == Qt::ControlModifier) h = &TFormZelView::Monter1Click;
        if (key == Qt::Key_Down && mods == Qt::ControlModifier) h = &TFormZelView::Descendreduneligne1Click;
        if (!h) return false;
        guarded(prompts, [&] {
            (this->*h)();
            // From the keys the selection goes with the moved point, so that the next press moves it
            // on; the menu's moves keep the row.
            if (key == Qt::Key_Delete) return;
            zephal::Grid& grid = plan_->PLNgrid->grid();
            const int to = grid.Row() + (key == Qt::Key_Up ? -1 : 1);
            if (to >= 1 && to <= static_cast<int>(plan_->PlanPoints.size())) grid.selectCell(grid.Col(), to);
        });
        return true;
    }));

    g.onCellChanging = [this](int col, int row, bool& allow) { PlngridCellChanging(col, row, allow); };
    // Taken after the view has closed its editor: the rewrite of the table resets the view. The
    // committed text goes with it, whatever the cell holds by the time the handler runs.
    g.onEditDone = [this](int col, int row) {
        QMetaObject::invokeMethod(
            this,
            [this, col, row, text = plan_->PLNgrid->grid().Cells(col, row)] {
                guarded(prompts, [&] { PlngridCellsChanged(col, row, text); });
            },
            Qt::QueuedConnection);
    };
    g.onSpin = [this](int col, int row, int value) { guarded(prompts, [&] { PlngridSpinClick(col, row, value); }); };
    g.onClickCell = [this](int col, int row) { guarded(prompts, [&] { PLNgridClickCell(col, row); }); };
    // The map's objects are dropped on the table.
    hookDrops(
        p.PLNgrid->viewport(), p.PLNgrid, [this](const QObject* source) { return PlngridDragOver(source); },
        [this](QDropEvent* d) {
            const QPoint at = d->position().toPoint();
            guarded(prompts, [&] { PlngridDragDrop(d->source(), at); });
        });
}

std::string TFormZelView::cruiseText() const {
    return aircraft_->edCroisiere ? aircraft_->edCroisiere->text().toStdString() : std::string();
}

void TFormZelView::setCruiseText(double speed) { setCruiseText(zephal::fixedText(speed, 0, decSep())); }

void TFormZelView::setCruiseText(const std::string& text) {
    if (aircraft_->edCroisiere) aircraft_->edCroisiere->setText(QString::fromStdString(text));
}

void TFormZelView::recompute(bool repaint) {
    zephal::CalculRoute(plan_->PlanPoints, cruiseText());
    zephal::EcrisPNLgrid(plan_->PlanPoints, plan_->PLNgrid->grid(), cruiseText(), decSep());
    if (repaint) repaintMap();
    if (plan_->planUndo) plan_->planUndo->note();
}

void TFormZelView::Placerdansleplandevol1Click() {
    if (settings_->sw.ShowAtc) return placeInRouteEditor();  // the ground-route editor takes the row then
    if (!zephal::placeResultRow(search_->findGrid->grid(), plan_->PlanPoints, plan_->PLNgrid->grid(), cruiseText(),
                                decSep(), plan_->gPlanBuilt))
        return;
    plan_->btnSavePln->setEnabled(true);
    repaintMap();
    if (plan_->planUndo) plan_->planUndo->note();
}
