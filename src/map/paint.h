#pragma once
// One paint of the map: the context every layer drawer receives, the drawers, and CartePaint,
// which calls them in their fixed order under their switches.
#include "data/layer_switches.h"
#include "data/nav_tables.h"
#include "data/settings.h"
#include "map/canvas.h"
#include "map/labels.h"
#include "map/view.h"
#include "plan/plan_point.h"

#include <functional>
#include <string>
#include <vector>

namespace zephal {

struct PaintContext;

// Layers that other parts of the map fill in; empty ones draw nothing.
struct MapHooks {
    std::function<void(PaintContext&)> drawTrace, drawSidStar, drawScfLimits, drawUserWaypoints;
    std::function<void(PaintContext&, const TAirportRec&, ScreenPoint)> drawTaxiways;
};

struct PaintContext {
    Canvas& canvas;
    const MapView& view;
    const LayerSwitches& sw;
    const PenColours& colours;
    const NavTables& nav;
    const PlanList& plan;
    const std::vector<float>& mapPoints;  // background map, lon/lat pairs
    Pen& savedPen;                        // lives across paints, like the canvas pen
    bool planBuilt = false;
    bool optAirways = false;
    bool globeTiles = false;  // the "Globe Tile" box
    char decSep = '.';
    int windowWidth = 0, windowHeight = 0;  // the background rectangle reaches this far
    MapHooks hooks{};
    // The records under the pointer (copies, nullptr when none): their labels come first, with
    // the plan's.
    const std::uint8_t* hoverAirport = nullptr;
    const std::uint8_t* hoverNavaid = nullptr;
    const std::uint8_t* hoverWaypoint = nullptr;
    LabelSpace labels{};  // the labels written so far at this paint
    std::string globeTileText{};  // out: the tile under the centre, when globe tiles were drawn
    bool globeTilesDrawn = false;

    Pen pen(PenIndex i) const { return Pen{colours[i]}; }
};

inline constexpr Pen MarkerPen{colours::Black};

// One unit per layer; each reads only the context.
void DrawMap(PaintContext& ctx);
void DrawGrid(PaintContext& ctx);
void DrawGlobeTiles(PaintContext& ctx);
void DrawAirways(PaintContext& ctx);
void DrawVorNdb(PaintContext& ctx);
void DrawAirports(PaintContext& ctx);
void DrawIlsMarkers(PaintContext& ctx);
void DrawWaypoints(PaintContext& ctx);
void DrawPlan(PaintContext& ctx);
void DrawBoundaries(PaintContext& ctx);

// Keeps the room of the labels that come first: the plan's points and the hovered objects.
void ReserveLabels(PaintContext& ctx);

// The whole map: background, the layers in order, the centre cross.
void CartePaint(PaintContext& ctx);

// Background map file: lon/lat pairs of 32-bit floats; a trailing partial pair is left out.
// False (and no points) when the file cannot be read.
bool loadMapPoints(const std::string& path, std::vector<float>& points);

// Grid spacing helpers, by zoom level.
double gridStepDegrees(int zoom);
double globeColumnStep(int zoom);  // s' of the column loop's end, levels 4 and above

}  // namespace zephal
