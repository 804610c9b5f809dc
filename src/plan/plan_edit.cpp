/*
 * Applies edits from the plan table to the point list, translating table rows, which start at 1
 * below the caption, into list indexes. Text is parsed before anything is stored, so a GridError
 * leaves the plan as it was. The functions touch only the edited fields or the order of points:
 * courses, distances and leg times stay stale until CalculRoute runs, and EcrisPNLgrid must follow
 * it to show them.
 */
#include "plan/plan_edit.h"

#include "data/num_text.h"
#include "plan/route.h"

#include <optional>
#include <utility>

namespace zephal {

namespace pc = plncol;

namespace {

constexpr char kConversionError[] = "Cell does not contain a float value";

// Guards the row - 1 indexing below: row 0, negative rows and the blank row of an empty plan hold
// no point.
bool hasPoint(const PlanList& plan, int row) { return row >= 1 && row <= static_cast<int>(plan.size()); }

// A number cell of the plan is a number or nothing: the grid's lenient float reading would turn
// "FL65" into 65 feet and "abc" into the equator.
double cellNumber(std::string_view text, char decSep) {
    const std::optional<double> v = strictNumber(text, decSep);
    if (!v) throw GridError(kConversionError);
    return *v;
}

}  // namespace

bool editableColumn(int col) {
    return col == pc::Name || col == pc::Speed || col == pc::Alt || col == pc::Lat || col == pc::Lon;
}

int selectionColumn(int col) {
    if (editableColumn(col)) return col;
    // Searches outward one column at a time, testing the left side first so that it wins a tie.
    // Dist lies two columns right of Speed and three left of Alt, so a click there selects Speed.
    for (int d = 1; d < 12; ++d) {
        if (editableColumn(col - d)) return col - d;
        if (editableColumn(col + d)) return col + d;
    }
    return pc::Name;
}

double altitudeFeet(std::string_view text, char decSep) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    double feet = 0;
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f') && (text[1] == 'L' || text[1] == 'l')) {
        // A flight level is whole hundreds of feet: digits only, after optional blanks.
        std::string_view level = text.substr(2);
        while (!level.empty() && blank(level.front())) level.remove_prefix(1);
        // Three digits at most keep n at 999 or less, so the sum below cannot overflow; levels
        // above 500 are refused by the range check at the end.
        if (level.empty() || level.size() > 3) throw GridError(kConversionError);
        int n = 0;
        for (char c : level) {
            if (c < '0' || c > '9') throw GridError(kConversionError);
            n = n * 10 + (c - '0');
        }
        feet = n * 100.0;
    } else {
        feet = cellNumber(text, decSep);
    }
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(feet >= 0 && feet <= kMaxAltitude)) throw GridError(kConversionError);
    return feet;
}

bool applyCellEdit(PlanList& plan, int col, int row, std::string_view text, char decSep) {
    if (!hasPoint(plan, row)) return false;
    const auto i = static_cast<std::size_t>(row - 1);
    TPlnPoint& p = plan[i];
    switch (col) {
        case pc::Name: p.setName(std::string(text)); return true;
        case pc::Speed: {
            // Parsed once before the loop, so a bad text throws before the first point changes. In
            // a plan of four, an edit in row 2 sets rows 2 to 4.
            const double v = cellNumber(text, decSep);
            for (std::size_t j = i; j < plan.size(); ++j) plan[j].Speed = v;
            return true;
        }
        case pc::Alt: p.Alt = altitudeFeet(text, decSep); return true;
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

// The exact comparison works because EcrisPNLgrid stores the cruise number itself in points
// without a usable speed. A point still at 0 does not match, so the table must have been written
// with the old cruise first.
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
    // The row's point has index dropRow - 1, so index dropRow is the place just below it: dropping
    // on row 1 of three points inserts at index 1.
    if (plan.empty() || dropRow >= static_cast<int>(plan.size()))
        plan.push_back(std::move(p));
    else
        plan.insert(plan.begin() + dropRow, std::move(p));
    return true;
}

}  // namespace zephal
