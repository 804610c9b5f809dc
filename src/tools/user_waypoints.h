#pragma once
// User waypoint lists ("DEX" lists): the table of the page "Waypoint DEX" and its ";"-separated
// file. The table is the only copy of the list in memory; cells are Windows-1252 text, numbers in
// the user's decimal format, as the file holds them.
#include "data/grid.h"
#include "plan/plan_point.h"

#include <optional>
#include <string>
#include <string_view>

namespace zephal {

namespace dexcol {
constexpr int Fixed = 0, Export = 1, Key = 2, Name = 3, Country = 4, State = 5, AtNavaid = 6, Type = 7, Usage = 8,
              Lat = 9, Lon = 10, MagVar = 11, Bearing = 12, Distance = 13, NavaidKey = 14;
constexpr int Count = 15;
}  // namespace dexcol

// Line 2 of every list file.
inline constexpr std::string_view DexFileHeader =
    ";Export;WAYPOINT Key (Unique) ; Name ; Country ; State ; WAYPOINT At Navaid ; Type ; Usage ; Latitude ; "
    "Longitude ; Magnetic Variation ; Bearing to Navaid ; Distance to Navaid (nm) ; Navaid Key";

// Columns, captions, two fixed columns, one fixed row and one empty row to add into.
void setupDexGrid(Grid& g);

// The table back to its caption row and one empty row; the fixed columns keep their texts.
void clearDexGrid(Grid& g);

// Writes the plan point into the last row when that row holds no key, else into a new last row.
// Returns the row written.
int addDexRow(Grid& g, const TPlnPoint& p, char decSep);

// The file's bytes (Windows-1252, CR LF) for the table; rows with nothing from the key on are left
// out. nullopt and a message when a cell holds ";" or a line break, or a row's position is no
// number.
std::optional<std::string> dexFileText(const Grid& g, char decSep, std::string* error);

// Reads a list file into the table: the table is cleared first, the waypoint rows follow the
// caption row and one empty row closes them. A text that is no list (missing "WAYPOINT" line, larger
// than DexMaxBytes, or more than DexMaxRows waypoints) leaves the table as it was: false and a
// message that says which.
bool loadDexText(Grid& g, std::string_view text, std::string* error);
inline constexpr std::size_t DexMaxBytes = 16u << 20;
inline constexpr int DexMaxRows = 100000;
// The same from a file, of which no more than DexMaxBytes + 1 bytes are read.
bool loadDexFile(Grid& g, const std::string& path, std::string* error);

// The folder the list's open and save dialogs start in: SidStar\DEX of the simulator, where the
// lists live apart from the procedure files of SidStar. When it is missing, a save makes it (in a
// simulator folder that holds SidStar), and opening starts in SidStar.
std::string dexDialogFolder(const std::string& flyDir, bool forSave);

// Copies row's name and position onto p, which becomes a user point. The position cells are read in
// the user's decimal format; when either does not read, p is left as it was and false returned.
bool copyDexRowToPoint(const Grid& g, int row, TPlnPoint& p, char decSep);

}  // namespace zephal
