#pragma once
// The tools' overlays on the map: the user waypoints (a group of the waypoint layer), the flight
// trace, the procedure preview and the scenery boxes. Each drawer takes the plain data it shows.
#include "data/grid.h"
#include "map/paint.h"

#include <vector>

namespace zephal {

// The trace's colour: the desktop's application work-space grey; not configurable.
inline constexpr Colour TraceColour = 0xABABAB;

// WPTDEXGrid's columns that the map reads; the kind of a row is its usage code (column 8).
inline constexpr int WptdexKeyCol = 2, WptdexNameCol = 3, WptdexTypeCol = 8, WptdexLatCol = 9, WptdexLonCol = 10;

// Rows 1 on of the user-waypoint table, when row 1 has a key: type "4" under the terminal or en-route
// switch, "2" under the VFR switch, with Pen_WptT and the waypoint layer's symbol and label.
void DrawUserWaypoints(PaintContext& ctx, const Grid& wptdex);

// One trace point: latitude and longitude in arc-seconds (longitude east or in the drawing frame).
struct TracePoint {
    double lat = 0, lon = 0;
};
// The points of TraceGrid (column 0 latitude, 1 longitude, from row 0); a row with an empty cell or
// a cell that is not a number holds none.
std::vector<TracePoint> tracePoints(const Grid& trace);
// A small cross at every point inside the view.
void DrawTrace(PaintContext& ctx, const std::vector<TracePoint>& points);

// The procedure preview: one polyline through the vertices (the procedure's points with the plan's
// end), width 2 in Pen_Sidstar's colour, with no view test; no vertex draws nothing.
void DrawSidStar(PaintContext& ctx, const std::vector<TracePoint>& vertices);

// A ticked scenery file's two boxes (arc-seconds, longitudes east).
struct ScfLimits {
    double CallLat = 0, CallLon = 0, CaurLat = 0, CaurLon = 0, LdllLat = 0, LdllLon = 0, LdurLat = 0, LdurLon = 0;
};
// Each coverage box framed in Pen_ScfCoverage's colour with its diagonals in Pen_Ils, then, with
// drawLoad, the load box the same way in Pen_ScfLoad's colour; the brush back to Pen_Back after.
void DrawScfLimits(PaintContext& ctx, const std::vector<ScfLimits>& ticked, bool drawLoad);

}  // namespace zephal
