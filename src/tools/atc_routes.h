#pragma once
// ATC ground routes: the lines of the simulator's taxiways\ATCways.txt, the sorted list that holds
// them during the run, the route editor (its fields and point table), the parkings of the edited
// airport and the hover of parkings on the map.
//
// A route line: airport;runway;kind;parking;heading;pattern; then latitude;longitude;type; per
// point, every field followed by ";". The file holds numbers with "."; the list holds them with the
// user's decimal separator. Lines and cells are Windows-1252 text.
#include "data/grid.h"
#include "data/taxiway.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

struct TParking {
    std::string Name;
    double Lat = 0, Lon = 0;  // arc-seconds, the longitude 0..1296000 east
};
using ParkingList = std::vector<TParking>;

struct RouteTriplet {
    std::string lat, lon, type;
};

// One route line cut into its fields, texts as they stand.
struct RouteLine {
    std::string airport, runway, kind, parkName, heading, pattern;
    std::vector<RouteTriplet> points;
    // What follows the last whole triplet (a triplet cut short, further fields), as the file held
    // it, separators included: the editor does not show it, yet loading and saving keep it.
    std::string tail;
    // False for a line whose last field has no ";" after it (and no tail): it is written back so.
    bool closed = true;
};

// The fields of a route line; nullopt for a blank line or one without its six header fields.
std::optional<RouteLine> parseRouteLine(std::string_view line);
// The line's text: every field followed by ";" (the last one only when closed), then the tail.
std::string routeLineText(const RouteLine& r);
// The header, Format("%s;%s;%s;%s;%s;%d;").
std::string routeHeader(std::string_view airport, std::string_view runway, char kind, std::string_view parkName,
                        std::string_view heading, int pattern);
// The line with every "." and "," of its numeric fields (heading and triplets) turned into sep;
// the names and the tail keep theirs.
std::string withNumberSeparator(const RouteLine& r, char sep);

// ----- The list of routes (lbATCways): kept sorted, letter case aside, as the list box sorts.
class AtcWays {
public:
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    int size() const { return static_cast<int>(lines_.size()); }
    void clear() { lines_.clear(); }
    int add(std::string line);  // returns its index
    // Replaces the first line that starts with header (or is header without its final ";"),
    // keeping its place; adds line when none does.
    int replaceOrAdd(std::string_view header, std::string line);
    bool remove(int index);  // false for an index outside the list
    // The first line whose airport field is airport exactly; -1 when none (or airport is empty).
    int findAirport(std::string_view airport) const;

    // The file's text, "." in every numeric field, CR LF after each line; the list is not changed.
    std::string fileText() const;
    // Replaces the list by the file's routes, numbers with the user's separator. Blank lines and lines
    // without their header are skipped (their count returned). False, the list unchanged, for a text
    // larger than the reader takes.
    bool loadFileText(std::string_view text, char decSep, int* skipped = nullptr);
    static constexpr std::size_t MaxBytes = 16u << 20;
    // The same from the file, of which no more than MaxBytes + 1 bytes are read. False with a
    // message, the list unchanged, when it cannot be read or is larger than the reader takes.
    bool loadFile(const std::string& path, char decSep, int* skipped, std::string* error);

    bool loadedThisRun = false;  // the file was read (or written) in this run

private:
    std::vector<std::string> lines_;
};

// ----- The route editor
namespace atccol {
constexpr int No = 0, Point = 1, Lat = 2, Lon = 3, Type = 4;
constexpr int Count = 5;
}  // namespace atccol

// The editor fields beside the point table.
struct RouteEditor {
    std::string airport, runway, parkName, heading = "0";
    int kind = 1;     // cbArrDep: a d A D v
    int pattern = 0;  // cbPattern: L R
};
inline constexpr char RouteKinds[5] = {'a', 'd', 'A', 'D', 'v'};
inline bool isArrival(int kind) { return kind == 0 || kind == 2; }
inline bool isDeparture(int kind) { return kind == 1 || kind == 3; }

// Columns, captions, widths, the type spin editor, "%.6f" numbers; one header row and the closing
// empty row.
void setupAtcGrid(Grid& g, char decSep);
// Column 0 := r - 1 for every row from 1, the closing empty row included.
void renumberAtcGrid(Grid& g);
// Rows 1 to RowCount - 2 are the route's points.
inline int pointRows(const Grid& g) { return g.RowCount() > 2 ? g.RowCount() - 2 : 0; }
inline bool isPointRow(const Grid& g, int row) { return row >= 1 && row <= pointRows(g); }

// The edited route as a line, its numbers written with decSep whichever separator they were typed
// with, as the list holds them. nullopt and a message when a name holds ";" or a line break, the
// heading is no number, or a point's position or type is no number. header gets the route's header.
std::optional<std::string> editedRouteLine(const RouteEditor& e, const Grid& g, char decSep, std::string* header,
                                           std::string* error);
// "Add": the edited route replaces the stored route of the same header, or is added. The index of
// its line, or -1 with a message.
int addEditedRoute(AtcWays& ways, const RouteEditor& e, const Grid& g, char decSep, std::string* error);
// Selecting a route: the editor and the table filled from the line (the table emptied first).
// False, nothing changed, for a line that is no route.
bool loadRouteIntoEditor(std::string_view line, RouteEditor& e, Grid& g);
// "Erase": the header row and one empty row.
void eraseRoute(Grid& g);

// Delete, move up and move down act on a point row only; they return whether anything changed.
bool deletePointRow(Grid& g);
bool movePointRowUp(Grid& g);
bool movePointRowDown(Grid& g);

// The runway of the reversed route: "09L" -> "27R", "36" -> "18", "05C" -> "23C"; nullopt for a
// runway that does not begin with a number.
std::optional<std::string> reverseRunway(std::string_view runway);
// Reverses the points, the runway and the kind; false with a message, nothing changed, when the
// runway does not reverse.
bool reverseRoute(RouteEditor& e, Grid& g, std::string* error);

// The hovered parking or taxi node, or a free position, for a drop on the point table.
struct TaxiHoverState {
    int index = -1;  // index in the parkings or the taxi nodes; -1 when none is hovered
    double lat = 0, lon = 0;
};
// A drop on row `row`: a point inserted there (not on the header, nor outside the table); the
// hovered parking or node when there is one, else the free position. False when nothing was done.
bool dropRoutePoint(Grid& g, int row, const TaxiHoverState& hover, double userLat, double userLon);

// The parkings of an airport from the stored routes: one per distinct parking name, in list order;
// a departure takes its first point, an arrival its last; routes of other kinds, without points or
// with a point that is no number give none. The airport field must equal airport exactly.
ParkingList GetParking(const AtcWays& ways, std::string_view airport, char decSep);

// Hover of a parking: the first within r of the position (a square), as the pop-up shows it.
inline constexpr double TaxiHoverRadius = 0.2;  // arc-seconds
struct TaxiHoverHit {
    int index = -1;
    double lat = 0, lon = 0;
    std::vector<std::string> lines;  // two per hit: the text and an empty line
};
// lat, lon: the pointer (either longitude frame).
void hoverParkings(const ParkingList& parkings, double lat, double lon, char decSep, TaxiHoverHit& hit);
// The taxi hover of the map in taxi mode: the first parking, then the first taxi node, within r;
// a node found replaces the parking as the hovered point, and both give their lines.
TaxiHoverHit taxiHover(const ParkingList& parkings, const std::vector<TTaxiNode>& nodes, double lat, double lon,
                       char decSep);

// ----- The file and its backups
// ATCways<yymmdd_hhmm>.txt, with "_2", "_3"... after the time when that name is taken already.
std::string backupFileName(const std::string& folder, const std::tm& when);
// Copies the present file (when there is one) to its backup name, then replaces it with text.
// False with a message when the backup cannot be made (nothing written) or the write fails.
bool saveAtcFile(const std::string& path, std::string_view text, const std::tm& when, std::string* backupPath,
                 std::string* error);

}  // namespace zephal
