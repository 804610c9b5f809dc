#pragma once
// SID/STAR procedures: the rows of the procedure files, their table, the tree of one airport's
// procedures, their insertion into the plan, and the editor's files and rows.
#include "data/grid.h"
#include "data/nav_tables.h"
#include "plan/plan_point.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// One row of a procedure file. Text fields hold at most 31 characters, NUL-terminated; longer
// texts are cut.
struct TSidStarRec {
    static constexpr std::size_t TextMax = 31;
    static constexpr std::int32_t Star = 1, Sid = 2;

    char Key[32] = {};
    char AirportKey[32] = {};
    char Name[32] = {};
    std::int32_t SeqNo = 0;
    std::int32_t SidOrStar = 0;
    char WptId[32] = {};
    std::int32_t WptType = 0;
    std::int32_t Altitude = 0;
    double Lat = 0;  // arc-seconds
    double Lon = 0;  // arc-seconds, 0..1296000 east
    // False when the row's latitude or longitude is missing or is no finite number: such a row has
    // no place to fly to (Lat and Lon stay 0).
    bool HasPosition = false;

    std::string_view key() const { return Key; }
    std::string_view airportKey() const { return AirportKey; }
    std::string_view name() const { return Name; }
    std::string_view wptId() const { return WptId; }
};

// Parses one data line of a procedure file (fields 0 and 1 dropped, then Key ... Longitude, ";"
// separated). Never fails: missing fields read as empty or 0.
TSidStarRec parseSidStarLine(std::string_view line);

// The procedure table: the rows of all files, file after file, in line order.
struct SidStarTable {
    std::vector<TSidStarRec> rows;
    std::size_t count() const { return rows.size(); }
};

// Appends the data rows (every line after the two heading lines, empty ones included) of one
// file's bytes.
void appendSidStarText(SidStarTable& tab, std::string_view bytes);

// Reading the folder: the "*.csv" files (any letter case; hidden files skipped) in name order.
// A file that cannot be read, or is far larger than any procedure file (16 MB, 200,000 lines, or
// more than 2,000,000 rows in all), is skipped and named.
struct SidStarReadResult {
    bool anyFile = false;                  // false: no file, the table was left as it was
    std::vector<std::string> unreadable;  // files skipped
};
SidStarReadResult readSidStarFolder(const std::string& folder, SidStarTable& tab);

// ----- The tree of one airport's procedures, as plain data in display order

struct SidStarNode {
    std::size_t row = 0;  // index into the table
    int level = 0;        // 0 procedure (or a row met before any procedure), 1 point
    std::string text;     // Name for a procedure node, WptId otherwise
    int image = 0;        // index into the plan table's image list
    bool procedure = false;  // a procedure node: the following level-1 nodes are its points
};

// The nodes for the airport key and kind (TSidStarRec::Star or Sid). Exact, case-sensitive key
// comparison.
std::vector<SidStarNode> buildSidStarTree(const SidStarTable& tab, std::string_view airportKey, int sidOrStar);
// Picture of a point node by its row's point type.
int sidStarPointImage(std::int32_t wptType);

// ----- Insertion into the plan

struct InsertResult {
    std::size_t inserted = 0;
    bool userPointMade = false;  // a point matched no navaid or waypoint
    bool positionMissing = false;  // a point without a usable position was left out
    bool warn() const { return userPointMade || positionMissing; }
};

// Inserts the procedure's point rows (in procedure order) around plan point selectedIndex:
// a departure after it, an arrival before it. Airport rows (type below 1) are skipped. Each row
// takes the first navaid, else the first waypoint, of its identifier within 10 arc-seconds in
// latitude and in longitude; otherwise it becomes a user point. The row's altitude is the point's
// planned altitude (0 or less: none).
InsertResult insertProcedure(const SidStarTable& tab, std::span<const std::size_t> pointRows, const NavTables& nav,
                             PlanList& plan, long selectedIndex, bool departure);

// The preview's polyline: for a departure the plan's first point, the point rows of type above 0
// that have a position, then for an arrival the plan's last point. choice: 0 STAR, 1 SID, -1 none.
struct GeoPoint {
    double lat = 0, lon = 0;  // arc-seconds
};
std::vector<GeoPoint> sidStarPreviewPoints(const SidStarTable& tab, std::span<const std::size_t> pointRows,
                                           int choice, const PlanList& plan);

// ----- The editor (SIDSTARgrid)

namespace sidcol {
constexpr int Export = 1, Key = 2, AirportKey = 3, Name = 4, Order = 5, Kind = 6, WptId = 7, WptType = 8, Altitude = 9,
              Lat = 10, Lon = 11;
constexpr int Count = 12;
}  // namespace sidcol

extern const char* const kSidStarHeading1;  // "SIDSTAR - Date mise à jour/update : " (Windows-1252)
extern const char* const kSidStarHeading2;

// 12 columns, 2 fixed columns, 1 fixed row, 2 rows, editable, "%.2f", the captions in row 0; files
// load split at ";" with no quote rules.
void setupSidStarGrid(Grid& g);
void setSidStarCaptions(Grid& g);

// True when text cannot stand in a field of a procedure file (";" or a line break).
bool badSidStarText(std::string_view text);

// The file the editor's rows make: heading lines, then rows 1 .. last, columns 1 to 11 each after
// ";", every "," written as ".". The date is Windows-1252 text.
std::string sidStarFileText(const Grid& g, std::string_view date);
// The first cell (col, row) of rows 1 .. last, columns 1 to 11, that badSidStarText refuses.
std::optional<std::pair<int, int>> badSidStarCell(const Grid& g);

// Opening a file into the editor. The editor is cleared first; a file with fewer than two lines
// changes nothing. Throws GridError when the file cannot be read or the grid refuses it (nothing
// changed then), or when an "Order" cell is not an integer (rows before it then have their new
// keys).
enum class OpenResult { Opened, TooShort };
// name: the file the grid's load error names.
OpenResult openSidStarText(Grid& g, std::string_view bytes, int& gSidRowCount, char decSep,
                           const std::string& name = {});
OpenResult openSidStarFile(Grid& g, const std::string& path, int& gSidRowCount, char decSep);

// Writes the plan as a procedure into the editor: the rows of that exact name and kind are
// removed first, then one row per plan point after the last row holding text, its planned
// altitude in "Altitude" (0 for none).
// name must pass badSidStarText; plan must not be empty.
void createProcedureRows(Grid& g, int& gSidRowCount, const PlanList& plan, const std::string& name, bool departure);

// One point row of a procedure as the editor holds it (key = name + order on three digits).
struct SidStarRowFields {
    std::string_view name;
    long long order = 0;
    int kind = 0;
    std::string_view airportKey, wptId, wptType;
    double altitude = 0, lat = 0, lon = 0;
};
void writeSidStarRow(Grid& g, int r, const SidStarRowFields& f);
// The text of a plan point that creation writes into "WPT ID".
const std::string& procedurePointId(const TPlnPoint& p);

// The row menu.
void sidDeleteRow(Grid& g, int& gSidRowCount);
void sidInsertRow(Grid& g, int& gSidRowCount);
void sidRowUp(Grid& g);
void sidRowDown(Grid& g);

}  // namespace zephal
