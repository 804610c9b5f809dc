#pragma once
// Scenery configuration files (".SCF"): their records, the scenery table of the "Outils" page, the
// detail texts of one file, the centring and box search, and the coverage analysis of a scenery
// archive. A box runs east from its lower-left corner to its upper-right one: its centre is right
// across Greenwich and across 180° alike (boxCentreLon), given in the drawing frame.
#include "data/grid.h"
#include "map/tool_layers.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

class TPOD;

struct TScf {
    std::string FileName;
    std::string Name;
    std::string CallLatS, CallLonS;  // coverage box, lower-left
    std::string CaurLatS, CaurLonS;  // coverage box, upper-right
    std::string LdllLatS, LdllLonS;  // load box, lower-left
    std::string LdurLatS, LdurLonS;  // load box, upper-right
    std::string FileTag;
    // Arc-seconds; longitudes 0..1296000 east as the position text reads.
    double CallLat = 0, CallLon = 0, CaurLat = 0, CaurLon = 0, LdllLat = 0, LdllLon = 0, LdurLat = 0, LdurLon = 0;
};

// The tag lines of a file's text: values go by the order in which the recognised tags come
// ("<name>", then "<call>", "<caur>", "<ldll>", "<ldur>", "<file>"), not by the tags themselves.
void readScfText(std::string_view text, TScf& scf);
// The eight texts to numbers, latitudes first. False at the first text that is not a position;
// the values from there on stay 0.
bool convertScf(TScf& scf);

// Files bigger than this are no scenery configuration: they are skipped unread.
inline constexpr std::size_t MaxScfFileSize = 1 << 20;

// What one "Lire SCF" finds under the simulator's scenery folder.
struct SceneryLoad {
    std::vector<TScf> tab;                 // gScfTab: one record per row, in row order
    std::vector<std::string> fileList;     // every path found (gFileList)
    std::vector<std::string> unreadable;   // files that could not be read, by name (skipped)
    std::vector<std::string> badBoxes;     // files whose boxes did not convert, full paths
};
// Finds "*.SCF" below sceneryDir and reads every file, in the table's order: by upper-case file
// name, then path.
SceneryLoad loadSceneryFiles(const std::string& sceneryDir);
// advSCF from the records: an unticked box in column 0, the upper-case file name in 1, the path in
// 2 (hidden). With no record the grid keeps one empty row.
void fillScfGrid(Grid& g, const std::vector<TScf>& tab);
// The file name without folder, upper case.
std::string scfDisplayName(const std::string& path);

// The boxes the map outlines: every ticked row of advSCF that has a record.
std::vector<ScfLimits> tickedScfLimits(const Grid& advScf, const std::vector<TScf>& tab);

// ScfDetail's cells, rows 1 to 8, columns "Lat." and "Lon." (nullopt: the cell stays as it is).
using ScfDetailRows = std::array<std::array<std::optional<std::string>, 2>, 8>;
// h/w texts use decSep; the heights and widths read "Haut. = %.2f" and "Larg. = %.2f" in the
// language of the messages.
ScfDetailRows scfDetailTexts(const TScf& scf, char decSep);
// The caption column and row of ScfDetail.
void setupScfDetail(Grid& g);
void writeScfDetail(Grid& g, const TScf& scf, char decSep);

struct LatLon {
    double lat = 0, lon = 0;  // arc-seconds, longitude in the drawing frame
};
// Where a double click centres: the middle of the coverage box, a corner of 0 standing for a
// missing one (the other corner is taken alone).
LatLon scfCentringPoint(const TScf& scf);
// The middle of the coverage box, as "Trouver" tests it.
LatLon scfCoverageCentre(const TScf& scf);

// "Centrer": the four box texts around the map centre, delta in tenths of a degree.
struct ScfSearchBox {
    double latMax = 0, lonMax = 0, latMin = 0, lonMin = 0;  // degrees
};
ScfSearchBox searchBoxAround(double centreLat, double centreLon, int delta);
// "Trouver": the rows whose coverage centre lies strictly inside the box (each pair of bounds in
// whichever order it stands; longitudes in degrees, east positive, west negative: a box across
// Greenwich selects what lies between its bounds, and one around 180° what lies either side of it).
std::vector<int> scfRowsInBox(const std::vector<TScf>& tab, const ScfSearchBox& box);

// The coverage analysis of a scenery archive's text members.
struct CoverageResult {
    std::vector<std::string> members;  // analysed, in directory order
    bool found = false;                // at least one position
    // Arc-seconds. The longitudes are the ends of the smallest arc that holds every position, folded:
    // lonMin its west end, lonMax its east end, so that lonMin > lonMax for an arc across 180°.
    double latMax = 0, latMin = 0, lonMax = 0, lonMin = 0;
    // The westmost and eastmost longitude (0..1296000) found in each degree, whence the arc.
    std::array<double, 360> degWest, degEast;
    CoverageResult() {
        degWest.fill(1296000);
        degEast.fill(-1);
    }
};
// Whether a member's name marks it for the analysis ("S00", "S01", "S10" or "S11", letter case kept).
bool coverageMember(std::string_view name);
// The positions after each "<geop>" line of one member's bytes (simLatitude, simLongitude), folded
// into result. Throws std::runtime_error for a "<geop>" line without two lines after it, a position
// line without its apostrophe or double quote, or a latitude that is not one; a longitude that does
// not read counts as 0. Empty lines are passed over; the last line counts without its end.
void scanCoverage(std::string_view bytes, CoverageResult& result);
// One position into r, as scanCoverage adds each (a longitude that is no number counts as 0); then
// the arc of the positions so far into lonMin and lonMax, as scanCoverage ends.
void addCoveragePosition(CoverageResult& r, double lat, double lon);
void settleCoverage(CoverageResult& r);
// Every marked member of the archive, in directory order, into r (members as they are done). Throws
// as scanCoverage, the message naming the member, and for a member beyond the end of the file; r
// then holds the members done before.
void analyseCoverage(TPOD& pod, CoverageResult& r);
// Memo1's lines after the member names: the extent and the centre of its arc; a message instead of
// values when no position was found.
std::vector<std::string> coverageReport(const CoverageResult& r);

}  // namespace zephal
