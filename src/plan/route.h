#pragma once
// Leg values of the plan (course, distance, time) and the plan table that shows them.
#include "data/grid.h"
#include "plan/plan_point.h"

#include <string_view>

namespace zephal {

// Columns of the plan table; point i is row i + 1.
namespace plncol {
constexpr int Type = 0, Ident = 1, Name = 2, Freq = 3, Speed = 4, Course = 5, Dist = 6, LegTime = 7, Total = 8,
              Alt = 9, Lat = 10, Lon = 11;
constexpr int Count = 12;
}  // namespace plncol

// Used whenever the cruise speed text does not give a speed above 0, so that no leg divides by zero.
constexpr int FallbackCruise = 100;

// The slowest speed whose leg time stays within an Int32 on the longest leg (half the world, 10800
// NM): a slower one is no speed.
constexpr double MinUsableSpeed = 10800.0 * 60.0 / 2147483647.0;
bool usableSpeed(double knots);

// The cruise speed text read as a number (decSep or "."); FallbackCruise when it is not one or is not
// a usable speed. The leg computation and the plan table read it alike.
double cruiseNumber(std::string_view text, char decSep = '.');

// Course, distance and leg time of every point; points without a speed fly the cruise speed.
void CalculRoute(PlanList& plan, std::string_view cruiseText);

// Writes the plan into the table; points without a speed take the cruise speed (kept in the point).
void EcrisPNLgrid(PlanList& plan, Grid& plnGrid, std::string_view cruiseText, char decSep);

// The plan table's columns, captions, widths and altitude spin editor.
void setupPlanGrid(Grid& plnGrid);

// Picture of a plan point by its tag and kind (Grid::NoPicture when none).
int planPicture(const TPlnPoint& p);

}  // namespace zephal
