/*
 * Carries the selected result row into the plan. placeResultRow builds the point with
 * pointFromResultRow, inserts it through insertBelowSelection, then has the route computed and the
 * plan table written. The plan table's selection is both input and output: it decides where the
 * point goes and is moved afterwards.
 */
#include "plan/placement.h"

#include "data/coords.h"
#include "data/num_text.h"
#include "data/search.h"
#include "plan/route.h"

namespace zephal {

namespace rc = resultcol;

namespace {

// A cell passed through LocalDecSep and read as a number; 0 when it is not one.
double cellNumber(const Grid& g, int col, int row, char decSep) {
    auto v = localNumber(g.Cells(col, row), decSep);
    return v ? *v : 0.0;
}

}  // namespace

std::optional<TPlnPoint> pointFromResultRow(const Grid& g, int row, std::string_view cruiseText, char decSep) {
    const std::string& tag = g.Cells(rc::Tag, row);
    if (tag.empty()) return std::nullopt;
    TPlnPoint p;
    p.setName(g.Cells(rc::Name, row));
    p.Lat = cellNumber(g, rc::Lat, row, decSep);
    p.Lon = cellNumber(g, rc::Lon, row, decSep);
    p.Elevation = cellNumber(g, rc::Elevation, row, decSep);
    p.setDbKey(g.Cells(rc::Key, row));
    p.Alt = TPlnPoint::NoAlt;
    p.Speed = cruiseNumber(cruiseText, decSep);
    p.setTypeTag(tag);
    p.Ident = g.Cells(rc::Ident, row);
    p.Freq = cellNumber(g, rc::Freq, row, decSep);
    p.MagVar = cellNumber(g, rc::MagVar, row, decSep);
    p.Kind = parseInt(g.Cells(rc::Kind, row)).value_or(0);
    // Replaces the name set above with "RW" and the Country cell, and overrides the Kind read from
    // the row.
    if (tag == TagRunway) {
        p.setName("RW" + g.Cells(rc::Country, row));
        p.Kind = 0;
    }
    return p;
}

std::size_t insertBelowSelection(PlanList& plan, const Grid& plnGrid, TPlnPoint p) {
    // Row s shows the point at index s - 1, so inserting at index s lands just below it; row 0
    // inserts at the front.
    const int s = plnGrid.Row();
    if (!plan.empty() && s >= 0 && static_cast<std::size_t>(s) <= plan.size()) {
        plan.insert(plan.begin() + s, std::move(p));
        return static_cast<std::size_t>(s);
    }
    plan.push_back(std::move(p));
    return plan.size() - 1;
}

bool placeResultRow(const Grid& findGrid, PlanList& plan, Grid& plnGrid, std::string_view cruiseText, char decSep,
                    bool& planBuilt) {
    auto p = pointFromResultRow(findGrid, findGrid.Row(), cruiseText, decSep);
    // Leaves before the plan, the table or planBuilt is touched.
    if (!p) return false;
    insertBelowSelection(plan, plnGrid, std::move(*p));
    planBuilt = true;
    CalculRoute(plan, cruiseText);
    EcrisPNLgrid(plan, plnGrid, cruiseText, decSep);
    // A point inserted below row 2 takes index 2 and is shown in row 3, hence one row down.
    if (plnGrid.RowCount() > 2) plnGrid.setRow(plnGrid.Row() + 1);
    return true;
}

}  // namespace zephal
