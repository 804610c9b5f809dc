// The plan table and placing result rows into the plan.
#include "grid_view.h"
#include "image_lists.h"
#include "zel_view.h"
#include "plan_handlers.h"
#include "aircraft_handlers.h"
#include "search_handlers.h"

#include "data/settings.h"
#include "data/num_text.h"
#include "plan/placement.h"
#include "plan/route.h"

#include <QLineEdit>
#include <QToolButton>

void TFormZelView::setupPlnGrid() {
    zephal::setupPlanGrid(plan_->PLNgrid->grid());
    plan_->PLNgrid->grid().DecimalSeparator = decSep();
    plan_->PLNgrid->setImageList(&imageAutre());
    plan_->PLNgrid->setAlternatingRowColors(true);
    plan_->PLNgrid->applyStructure();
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
