#pragma once
// Placing a row of the result table into the plan, below the selected plan row.
#include "data/grid.h"
#include "plan/plan_point.h"

#include <optional>
#include <string_view>

namespace zephal {

// The plan point a result row gives; nullopt for a row without a table tag (the empty row that
// closes the results).
std::optional<TPlnPoint> pointFromResultRow(const Grid& findGrid, int row, std::string_view cruiseText, char decSep);

// Inserts p just below the point shown in the selected row of the plan table (appends when the plan
// is empty or the selection lies beyond it); returns the index it took.
std::size_t insertBelowSelection(PlanList& plan, const Grid& plnGrid, TPlnPoint p);

// The whole command over the selected result row: builds the point, inserts it, recomputes the legs,
// rewrites the plan table and moves its selection onto the new point. Returns false, changing
// nothing, when the row places nothing. planBuilt is set on success.
bool placeResultRow(const Grid& findGrid, PlanList& plan, Grid& plnGrid, std::string_view cruiseText, char decSep,
                    bool& planBuilt);

}  // namespace zephal
