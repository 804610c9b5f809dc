// The navigation calculator's feeders from the result table, and the entry of its result.
#include "calc_dialog.h"
#include "dialogs.h"
#include "grid_view.h"
#include "qt_text.h"
#include "zel_view.h"

#include "data/coords.h"
#include "data/num_text.h"
#include "data/search.h"
#include "data/text_codec.h"
#include "plan/calculator.h"

#include <QLabel>

#include <numbers>

namespace {

namespace rc = zephal::resultcol;

// Seconds to degrees, then degrees to radians: 162000 becomes 45 degrees, or 0.7854 rad.
double arcSecToRad(double v) { return v / 3600.0 / 180.0 * std::numbers::pi; }

// The tolerant reading: the field keeps its content when the cell is no number.
void tolerant(const zephal::Grid& g, int col, int row, char decSep, double& field, bool radians) {
    const std::optional<double> v = zephal::localNumber(g.Cells(col, row), decSep);
    // Positions are converted to radians, while the variation stays in degrees until the dialog
    // adds it to a radial.
    if (v) field = radians ? arcSecToRad(*v) : *v;
}

// show() alone does not bring forward a window that is already open behind others, so it is also
// raised and activated.
void showCalc(int group) {
    Form_Calc->showGroup(group);
    Form_Calc->show();
    Form_Calc->raise();
    Form_Calc->activateWindow();
}

}  // namespace

// Overwrites the first point at each call, whatever was chosen before, and opens the window at
// once because one row is enough.
void TFormZelView::Calculdistance1Click() {
    if (!Form_Calc) return;
    const zephal::Grid& g = findGrid->grid();
    const int r = g.Row();
    tolerant(g, rc::Lat, r, decSep(), Form_Calc->Lat1, true);
    tolerant(g, rc::Lon, r, decSep(), Form_Calc->Lon1, true);
    tolerant(g, rc::MagVar, r, decSep(), Form_Calc->MagVar1, false);
    Form_Calc->lblNom->setText(fromCp1252(g.Cells(rc::Name, r)));
    showCalc(1);
}

void TFormZelView::Calculintersection1Click() {
    if (!Form_Calc) return;
    const zephal::Grid& g = findGrid->grid();
    const int r = g.Row();
    const QString name = fromCp1252(g.Cells(rc::Name, r));
    // Zero is what clearPoints() leaves behind, so it tells the first call from the second. The
    // window is not opened until both points are there.
    if (Form_Calc->Lat1 == 0) {
        // The first point: the user then picks the second row and chooses the item again.
        tolerant(g, rc::Lat, r, decSep(), Form_Calc->Lat1, true);
        tolerant(g, rc::Lon, r, decSep(), Form_Calc->Lon1, true);
        tolerant(g, rc::MagVar, r, decSep(), Form_Calc->MagVar1, false);
        Form_Calc->lblFrom->setText(name);
        return;
    }
    Form_Calc->Lat2 = arcSecToRad(g.Floats(rc::Lat, r));
    Form_Calc->Lon2 = arcSecToRad(g.Floats(rc::Lon, r));
    Form_Calc->MagVar2 = g.Floats(rc::MagVar, r);
    Form_Calc->lblTo->setText(name);
    showCalc(2);
}

void TFormZelView::test(const std::string& name) {
    // Without a complete result nothing is inserted and the counter does not move.
    if (!Form_Calc || !Form_Calc->ResLat || !Form_Calc->ResLon) return;
    // The dialog passes the name as UTF-8; it is converted to code page 1252 before it goes into
    // the point.
    zephal::TPlnPoint p = zephal::calculatorPoint(zephal::utf8ToCp1252(name), {*Form_Calc->ResLat, *Form_Calc->ResLon});
    ++gWptCounter;
    // The current row of the plan table, not of the result table, decides where the point goes.
    zephal::insertBelowRow(PlanPoints, PLNgrid->grid().Row(), std::move(p));
    gPlanBuilt = true;
    recompute(true);
}
