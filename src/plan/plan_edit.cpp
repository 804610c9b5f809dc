#include "plan/plan_edit.h"

#include "data/num_text.h"
#include "plan/route.h"

#include <optional>
#include <utility>

namespace zephal {

namespace pc = plncol;

namespace {

bool hasPoint(const PlanList& plan, int row) { return row >= 1 && row <= static_cast<int>(plan.size()); }

// A number cell of the plan is a number or nothing: the grid's lenient float reading would turn
// "FL65" into 65 feet and "abc" into the equator.
double cellNumber(std::string_view text, char decSep) {
    const std::optional<double> v = strictNumber(text, decSep);
    if (!v) throw GridError("Cell does not contain a float value");
    return *v;
}

}  // namespace

bool editableColumn(int col) {
    return col == pc::Name || col == pc::Speed || col == pc::Alt || col == pc::Lat || col == pc::Lon;
}

bool applyCellEdit(PlanList& plan, int col, int row, std::string_view text, char decSep) {
    if (!hasPoint(plan, row)) return false;
    const auto i = static_cast<std::size_t>(row - 1);
    TPlnPoint& p = plan[i];
    switch (col) {
        case pc::Name: p.setName(std::string(text)); return true;
        case pc::Speed: {
            const double v = cellNumber(text, decSep);
            for (std::size_t j = i; j < plan.size(); ++j) plan[j].Speed = v;
            return true;
        }
        case pc::Alt: p.Alt = cellNumber(text, decSep); return true;
        case pc::Lat: p.Lat = cellNumber(text, decSep); return true;
        case pc::Lon: p.Lon = cellNumber(text, decSep); return true;
        default: return false;
    }
}

bool applySpinAltitude(PlanList& plan, int row, int value) {
    if (!hasPoint(plan, row)) return false;
    plan[static_cast<std::size_t>(row - 1)].Alt = value;
    return true;
}

bool applyCruiseChange(PlanList& plan, double oldCruise, double newCruise) {
    bool changed = false;
    for (TPlnPoint& p : plan)
        if (p.Speed == oldCruise) {
            p.Speed = newCruise;
            changed = true;
        }
    return changed;
}

bool deletePointAtRow(PlanList& plan, int row) {
    if (!hasPoint(plan, row)) return false;
    plan.erase(plan.begin() + (row - 1));
    return true;
}

bool movePointUp(PlanList& plan, int row) {
    if (!hasPoint(plan, row) || row <= 1) return false;
    std::swap(plan[static_cast<std::size_t>(row - 1)], plan[static_cast<std::size_t>(row - 2)]);
    return true;
}

bool movePointDown(PlanList& plan, int row) {
    if (!hasPoint(plan, row) || row >= static_cast<int>(plan.size())) return false;
    std::swap(plan[static_cast<std::size_t>(row - 1)], plan[static_cast<std::size_t>(row)]);
    return true;
}

bool insertDropped(PlanList& plan, int dropRow, TPlnPoint p) {
    if (dropRow < 1) return false;
    if (plan.empty() || dropRow >= static_cast<int>(plan.size()))
        plan.push_back(std::move(p));
    else
        plan.insert(plan.begin() + dropRow, std::move(p));
    return true;
}

}  // namespace zephal
