#pragma once
// Editing the plan through its table: cell edits, the altitude spin editor, the cruise speed,
// deleting and moving points, and the insertion of a dropped point. Each returns whether the plan
// changed, so that the caller runs the recompute sequence.
#include "data/grid.h"
#include "plan/plan_point.h"

#include <string_view>

namespace zephal {

// The plan table's columns the selection may move into: name, speed, altitude, latitude, longitude.
bool editableColumn(int col);
// The column a click on col selects: col itself when editable, else the nearest editable one (the
// left one of two as near), so that a click anywhere on a row selects that row.
int selectionColumn(int col);

// An altitude as pilots write it: feet ("6500") or a flight level ("FL65", "fl 65": 6500 ft),
// from 0 to 50000 ft; an empty cell or "-" is 0. Any other text, and a value out of that range,
// throws the grid's conversion error (GridError).
double altitudeFeet(std::string_view text, char decSep);
inline constexpr double kMaxAltitude = 50000;

// Takes the edited text of cell (col, row) into point row - 1: the name (cut to 64), the speed of
// that point and of every following one, the altitude, the latitude or the longitude. Numbers are
// read by strictNumber (an empty cell or "-" is 0), the altitude by altitudeFeet; text that is no
// number throws the grid's conversion error (GridError) and changes nothing.
// False when the row holds no point or the column takes nothing.
bool applyCellEdit(PlanList& plan, int col, int row, std::string_view text, char decSep);

// The altitude spin editor of row's cell: the point of the row takes the value. False when the row
// holds no point (the empty plan's row).
bool applySpinAltitude(PlanList& plan, int row, int value);

// Every point flying exactly the old cruise speed takes the new one; points with a speed of their
// own keep it.
bool applyCruiseChange(PlanList& plan, double oldCruise, double newCruise);

// Delete, up and down act on the point of the selected row; false (nothing changed) when there is
// no point to act on or no neighbour to exchange with.
bool deletePointAtRow(PlanList& plan, int row);
bool movePointUp(PlanList& plan, int row);
bool movePointDown(PlanList& plan, int row);

// Inserts a dropped point just below the point shown in dropRow (appends to an empty plan or below
// the last point); false for the caption row or no row.
bool insertDropped(PlanList& plan, int dropRow, TPlnPoint p);

}  // namespace zephal
