// The plan table and placing result rows into the plan.
#include "grid_view.h"
#include "event_hook.h"
#include "guarded.h"
#include "image_lists.h"
#include "page_layout.h"
#include "zel_view.h"
#include "plan_handlers.h"
#include "aircraft_handlers.h"
#include "search_handlers.h"

#include "data/settings.h"
#include "data/num_text.h"
#include "plan/placement.h"
#include "plan/route.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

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
    p.PLNgrid->applyStructure();

    // The table's menu: the row commands, then what makes new points from the selected row.
    p.pmPLNgrid = named(new QMenu(this), "pmPLNgrid");
    addMenuItems(p.pmPLNgrid, {{"Centrer à ..", "Centrer1", &TFormZelView::Centrer1Click},
                               {"Supprimer la ligne", "Supprimerlaligne1", &TFormZelView::Supprimerlaligne1Click},
                               {"Monter d'une ligne", "Monter1", &TFormZelView::Monter1Click},
                               {"Descendre d'une ligne", "Descendreduneligne1", &TFormZelView::Descendreduneligne1Click},
                               {nullptr},
                               {"Ajouter un DEX", "AjouterunDEX", &TFormZelView::AjouterunDEXClick},
                               {"Ajouter un SID", "CreerunSID1", &TFormZelView::CreerunSID1Click},
                               {"Ajouter un STAR", "CrerunSTAR1", &TFormZelView::CrerunSTAR1Click}});
    menuOn(p.PLNgrid, p.pmPLNgrid);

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

std::string TFormZelView::cruiseText() const { return aircraft_->edCroisiere ? aircraft_->edCroisiere->text().toStdString() : std::string(); }

void TFormZelView::setCruiseText(double speed) {
    if (aircraft_->edCroisiere) aircraft_->edCroisiere->setText(QString::fromStdString(zephal::fixedText(speed, 0, decSep())));
}

void TFormZelView::recompute(bool repaint) {
    zephal::CalculRoute(plan_->PlanPoints, cruiseText());
    zephal::EcrisPNLgrid(plan_->PlanPoints, plan_->PLNgrid->grid(), cruiseText(), decSep());
    if (repaint) repaintMap();
}

void TFormZelView::Placerdansleplandevol1Click() {
    if (settings_->sw.ShowAtc) return placeInRouteEditor();  // the ground-route editor takes the row then
    if (!zephal::placeResultRow(search_->findGrid->grid(), plan_->PlanPoints, plan_->PLNgrid->grid(), cruiseText(), decSep(), plan_->gPlanBuilt))
        return;
    plan_->btnSavePln->setEnabled(true);
    repaintMap();
}
