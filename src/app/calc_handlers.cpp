// The navigation calculator's feeders from the result table, and the entry of its result.
#include "calc_dialog.h"
#include "dialogs.h"
#include "grid_view.h"
#include "qt_text.h"
#include "zel_view.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "search_handlers.h"

#include "data/coords.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/search.h"
#include "data/text_codec.h"
#include "plan/calculator.h"

#include <QLabel>

#include <optional>

namespace {

namespace rc = zephal::resultcol;

// The tolerant reading: the field keeps its content when the cell is no number.
void tolerant(const zephal::Grid& g, int col, int row, char decSep, double& field) {
    // The number is read with the user's decimal separator. An empty optional leaves the field at
    // the value it had before the call.
    const std::optional<double> v = zephal::localNumber(g.Cells(col, row), decSep);
    if (v) field = *v;
}

void showCalc(int group) {
    // The group is chosen before the window appears. Raising and activating matter when the dialog
    // is already open behind another window, where show() alone changes nothing.
    Form_Calc->showGroup(group);
    Form_Calc->show();
    Form_Calc->raise();
    Form_Calc->activateWindow();
}

}  // namespace

void TFormZelView::Calculdistance1Click() {
    // The global is reset to null when the dialog is destroyed, so it is tested before each use.
    if (!Form_Calc) return;
    const zephal::Grid& g = search_->findGrid->grid();
    const int r = g.Row();
    const std::optional<zephal::RadPos> origin = zephal::rowPosition(g, r, decSep());
    if (!origin) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::CalcNoPosition));
        return;
    }
    Form_Calc->Lat1 = origin->lat;
    Form_Calc->Lon1 = origin->lon;
    tolerant(g, rc::MagVar, r, decSep(), Form_Calc->MagVar1);
    Form_Calc->lblNom->setText(fromCp1252(g.Cells(rc::Name, r)));
    showCalc(1);
}

void TFormZelView::Calculintersection1Click() {
    if (!Form_Calc) return;
    const zephal::Grid& g = search_->findGrid->grid();
    const int r = g.Row();
    const QString name = fromCp1252(g.Cells(rc::Name, r));
    const std::optional<zephal::RadPos> point = zephal::rowPosition(g, r, decSep());
    if (!point) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::CalcNoPosition));
        return;
    }
    // The same menu item serves both steps, and the dialog's Lat1 remembers which one is due. Zero
    // means this row becomes the first point and no window opens yet; otherwise the row becomes
    // the second point and the window is shown.
    if (Form_Calc->Lat1 == 0) {
        // The first point: the user then picks the second row and chooses the item again.
        Form_Calc->Lat1 = point->lat;
        Form_Calc->Lon1 = point->lon;
        tolerant(g, rc::MagVar, r, decSep(), Form_Calc->MagVar1);
        Form_Calc->lblFrom->setText(name);
        return;
    }
    // Read before any field of the second point is written: should this read throw, Lat2, Lon2 and
    // the label keep their old contents.
    const double magVar = g.Floats(rc::MagVar, r);
    Form_Calc->Lat2 = point->lat;
    Form_Calc->Lon2 = point->lon;
    Form_Calc->MagVar2 = magVar;
    Form_Calc->lblTo->setText(name);
    showCalc(2);
}

// Enters the dialog's last result as a plan point. It reads ResLat and ResLon from the dialog, and
// without a result it returns silently. The name arrives as UTF-8 and is converted to code page
// 1252, and the point goes below the current row of the plan table before the plan is recomputed.
void TFormZelView::test(const std::string& name) {
    if (!Form_Calc || !Form_Calc->ResLat || !Form_Calc->ResLon) return;
    zephal::TPlnPoint p = zephal::calculatorPoint(zephal::utf8ToCp1252(name), {*Form_Calc->ResLat, *Form_Calc->ResLon});
    ++map_->gWptCounter;
    zephal::insertBelowRow(plan_->PlanPoints, plan_->PLNgrid->grid().Row(), std::move(p));
    plan_->gPlanBuilt = true;
    recompute(true);
}
