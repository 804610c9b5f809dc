// The plan table and placing result rows into the plan.
#include "grid_view.h"
#include "image_lists.h"
#include "plan_undo.h"
#include "zel_view.h"

#include "data/num_text.h"
#include "plan/placement.h"
#include "plan/route.h"

#include <QLineEdit>
#include <QToolButton>

void TFormZelView::setupPlnGrid() {
    zephal::setupPlanGrid(PLNgrid->grid());
    PLNgrid->grid().DecimalSeparator = decSep();
    PLNgrid->setImageList(&imageAutre());
    PLNgrid->setAlternatingRowColors(true);
    PLNgrid->applyStructure();
}

std::string TFormZelView::cruiseText() const { return edCroisiere ? edCroisiere->text().toStdString() : std::string(); }

void TFormZelView::setCruiseText(double speed) {
    if (edCroisiere) edCroisiere->setText(QString::fromStdString(zephal::fixedText(speed, 0, decSep())));
}

void TFormZelView::recompute(bool repaint) {
    zephal::CalculRoute(PlanPoints, cruiseText());
    zephal::EcrisPNLgrid(PlanPoints, PLNgrid->grid(), cruiseText(), decSep());
    if (repaint) repaintMap();
    if (planUndo) planUndo->note();
}

void TFormZelView::Placerdansleplandevol1Click() {
    if (sw.ShowAtc) return placeInRouteEditor();  // the ground-route editor takes the row then
    if (!zephal::placeResultRow(findGrid->grid(), PlanPoints, PLNgrid->grid(), cruiseText(), decSep(), gPlanBuilt))
        return;
    btnSavePln->setEnabled(true);
    repaintMap();
    if (planUndo) planUndo->note();
}
