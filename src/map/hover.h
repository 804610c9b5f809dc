#pragma once
// What the map finds under the pointer: the hovered records, the pop-up's lines and where the
// pop-up goes, the pointer read-out, the measuring line's text, and the point a drop makes of it.
#include "data/layer_switches.h"
#include "data/nav_tables.h"
#include "data/records.h"
#include "plan/plan_point.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace zephal {

// A byte-for-byte copy of the record under the pointer. The Int32 at its start is -1 while nothing
// is held (a copied record keeps its own bytes there); `held` says whether a record was copied, so
// that a record whose own first bytes read negative is still taken.
template <class Rec>
struct HeldRecord {
    std::array<std::uint8_t, Rec::Size> bytes{};
    bool held = false;

    HeldRecord() { clear(); }
    void clear() {
        const std::int32_t none = -1;
        std::memcpy(bytes.data(), &none, sizeof none);
        held = false;
    }
    void copyFrom(const std::uint8_t* record) {
        std::memcpy(bytes.data(), record, Rec::Size);
        held = true;
    }
    std::int32_t mark() const { return readI32(bytes.data(), 0); }
    Rec rec() const { return Rec(bytes.data()); }
};

// The pointer position as a would-be user point; not held before the first move over the map, nor
// while the pointer lies beyond a pole.
struct TUserPointRec {
    static constexpr std::size_t NameWidth = 14;  // NUL included
    std::string Name;  // "WPT0001"
    double Lat = 0;    // arc-seconds
    double Lon = 0;    // arc-seconds, 0 up to 1296000 east
    bool held = false;
};

struct HoverState {
    HeldRecord<TAirportRec> HoverAirport;
    HeldRecord<TNavaidRec> HoverNavaid;
    HeldRecord<TWaypointRec> HoverWaypoint;
    TUserPointRec HoverUserPoint;

    void clearRecords() {
        HoverAirport.clear();
        HoverNavaid.clear();
        HoverWaypoint.clear();
    }
};

// One line of the pop-up, UTF-8; titles are drawn in the title colour.
struct PopupLine {
    std::string text;
    bool title = false;
    bool operator==(const PopupLine&) const = default;
};

// The square half-side (arc-seconds) within which an object is under the pointer. It shrinks by 3
// per zoom level and stays at its level-16 value beyond, where it would turn negative.
int hoverRadius(int zoomLevel);

// A pointer longitude of the drawing frame as the databases hold it, 0 up to 1296000.
double storedLon(double lon);

struct HoverQuery {
    double lat = 0;  // arc-seconds
    double lon = 0;  // arc-seconds, 0 up to 1296000 (storedLon)
    int zoomLevel = 1;
    const LayerSwitches* sw = nullptr;
    const std::vector<std::string>* metar = nullptr;  // absent when METAR.TXT was missing
    char decSep = '.';
};

// The hit test of the normal mode: clears the three records, then runs the airport, navaid,
// waypoint and ILS sections in order, copying what it finds into state and writing the pop-up's
// lines. Returns whether anything was found (the pop-up is then shown).
bool hoverSearch(const NavTables& nav, const HoverQuery& q, HoverState& state, std::vector<PopupLine>& lines);
// The same as a plain pass, one record at a time: the reference the fast one is held to.
bool hoverSearchPlain(const NavTables& nav, const HoverQuery& q, HoverState& state, std::vector<PopupLine>& lines);

// Whether a METAR line is the report of the station: its station word (the first word, after a
// leading "METAR" or "SPECI") is the ident. An empty ident matches nothing.
bool metarOfStation(std::string_view line, std::string_view ident);

// "WPT%4.4d"
std::string userPointName(int counter);

// Sets the user point at the pointer (lon 0 up to 1296000); a latitude beyond a pole holds none.
void setUserPoint(TUserPointRec& up, int counter, double lat, double lon);

// Panel 1's text for the pointer (drawing-frame longitude); nullopt beyond a pole.
std::optional<std::string> pointerReadout(double lat, double lon);

// Course (degrees, not rounded) and distance (NM) of the measuring line between two positions in
// arc-seconds, and its status text "%f° %f NM".
struct Measure {
    double course = 0, dist = 0;
};
Measure measure(double lat1, double lon1, double lat2, double lon2);
std::string measureText(const Measure& m, char decSep);

// The pop-up's size from its lines: the font size in points times the longest line's characters
// (at most PopupMaxWidth: a longer line is cut off by the pop-up's edge), by (lines + 1) x 13 + 2
// pixels.
inline constexpr int PopupMaxWidth = 4096;
struct PopupSize {
    int w = 0, h = 0;
};
PopupSize popupSize(const std::vector<PopupLine>& lines, int fontPoints = 7);

// Where the pop-up goes: beside the pointer at screen position (px, py), which lies at (x, y) of
// the map's client area clientW x clientH; w x h is the pop-up's size at its previous showing.
struct PopupPos {
    int left = 0, top = 0;
};
PopupPos popupPlacement(int px, int py, int x, int y, int w, int h, int clientW, int clientH);

// The plan point a drop on the plan table makes: the hovered navaid, else airport, else waypoint,
// else the user point (which raises wptCounter). nullopt when nothing at all is held.
std::optional<TPlnPoint> droppedPoint(const HoverState& state, int& wptCounter);

}  // namespace zephal
