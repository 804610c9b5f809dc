#pragma once
// Search by identifier and by name over the navigation tables, into the result table.
#include "data/grid.h"
#include "data/nav_tables.h"

#include <string>
#include <string_view>

namespace zephal {

// TResultRow: the 15 text columns of a result row (column 0 carries the picture).
namespace resultcol {
constexpr int Picture = 0, Ident = 1, Country = 2, Tag = 3, Desc = 4, Lat = 5, Lon = 6, Elevation = 7, Key = 8,
              Name = 9, Freq = 10, MagVar = 11, Kind = 12;
constexpr int Count = 15;
}  // namespace resultcol

// Table tags of result rows and plan points.
inline constexpr std::string_view TagAirport = "sarw", TagRunway = "srnw", TagNavaid = "snav",
                                  TagWaypoint = "wywy", TagUser = "usrw";

// The result table's columns, widths, whole-row selection and hidden columns.
void setupResultGrid(Grid& findGrid);
void hideResultColumns(Grid& findGrid);

// The search text: letters a to z turned to upper case.
std::string searchText(std::string_view text);

// Both searches clear the grid, write one row per hit followed by one empty row and select
// row 0, column 0. They return the number of hits. t is the search text as given (already upper case).
int searchByIdent(const NavTables& nav, std::string_view t, Grid& findGrid);
int searchByName(const NavTables& nav, std::string_view t, Grid& findGrid);
// The same two searches as plain passes, one record at a time: the reference the fast ones are held to.
int searchByIdentPlain(const NavTables& nav, std::string_view t, Grid& findGrid);
int searchByNamePlain(const NavTables& nav, std::string_view t, Grid& findGrid);

// msg::HitCount ("%d réponses"), msg::HitCountOne ("%d réponse") for one, with the number of hits of the grid
// (RowCount - 1), UTF-8.
std::string hitCountText(const Grid& findGrid);

// One hit written into a row (exposed for the map's drop and tests).
void writeAirportRow(Grid& g, int row, const TAirportRec& a);
void writeRunwayEndRows(Grid& g, int row, const TRunwayRec& r, std::string_view airportIdent);  // rows row, row+1
void writeNavaidRow(Grid& g, int row, const TNavaidRec& n);
void writeWaypointRow(Grid& g, int row, const TWaypointRec& w);

// Picture and description of a navaid and a waypoint by kind (Grid::NoPicture when none).
int navaidResultPicture(std::int32_t kind);
std::string navaidDescription(std::int32_t kind, double freq);
int waypointResultPicture(std::int32_t kind);
std::string_view waypointDescription(std::int32_t kind);

}  // namespace zephal
