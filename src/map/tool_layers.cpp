/*
 * Draws the tools' data over the map: each drawer turns positions into pixels through the
 * context's view, leaves out what it cannot place and sets its own pen before drawing. User
 * waypoints and trace points start as grid text that is parsed here, and a row that does not parse
 * is dropped without stopping the others. The scenery boxes also change the brush, and the
 * background colour is put back after the last one.
 */
#include "map/tool_layers.h"

#include "map/draw_util.h"

#include "data/coords.h"
#include "data/num_text.h"

#include <cmath>

namespace zephal {

using draw::at;

void DrawUserWaypoints(PaintContext& ctx, const Grid& g) {
    const LayerSwitches& sw = ctx.sw;
    // Row 0 is passed over, and an empty key in row 1 makes the whole table count as empty,
    // whatever later rows hold.
    if (g.RowCount() < 2 || g.Cells(WptdexKeyCol, 1).empty()) return;
    for (int r = 1; r < g.RowCount(); ++r) {
        const std::string& type = g.Cells(WptdexTypeCol, r);
        const bool shown = (type == "4" && (sw.ShowWaypointT || sw.ShowWaypointE)) || (type == "2" && sw.ShowWaypointV);
        if (!shown) continue;
        const auto lat = localNumber(g.Cells(WptdexLatCol, r), ctx.decSep);
        const auto lon = localNumber(g.Cells(WptdexLonCol, r), ctx.decSep);
        if (!lat || !lon) continue;
        const ScreenPoint p = at(ctx.view, *lon, *lat);
        if (!p.inside) continue;
        ctx.canvas.setPen(ctx.pen(Pen_WptT));
        draw::waypointSymbol(ctx, p, g.Cells(WptdexNameCol, r), true, nullptr);
    }
}

std::vector<TracePoint> tracePoints(const Grid& g) {
    std::vector<TracePoint> points;
    for (int r = 0; r < g.RowCount(); ++r) {
        const std::string& lat = g.Cells(0, r);
        const std::string& lon = g.Cells(1, r);
        if (lat.empty() || lon.empty()) continue;
        try {
            // Both cells are parsed before the point is appended, so a throw on the longitude
            // leaves no half-filled point behind.
            points.push_back({Grid::cellFloat(lat, g.DecimalSeparator, g.ThousandSeparator),
                              Grid::cellFloat(lon, g.DecimalSeparator, g.ThousandSeparator)});
        } catch (const GridError&) {
            // A row that is no position is left out; the rest of the trace still draws.
        }
    }
    return points;
}

void DrawTrace(PaintContext& ctx, const std::vector<TracePoint>& points) {
    Canvas& c = ctx.canvas;
    c.setPen(Pen{TraceColour, 1});
    for (const TracePoint& t : points) {
        const ScreenPoint p = at(ctx.view, t.lon, t.lat);
        if (!p.inside) continue;
        c.line(p.X + 1, p.Y, p.X - 1, p.Y);
        c.line(p.X, p.Y + 1, p.X, p.Y - 1);
    }
}

void DrawSidStar(PaintContext& ctx, const std::vector<TracePoint>& vertices) {
    if (vertices.empty()) return;  // no procedure selected: the canvas is left as it was
    Canvas& c = ctx.canvas;
    c.setPen(Pen{ctx.colours[Pen_Sidstar], 2});
    bool started = false;
    for (const TracePoint& t : vertices) {
        const ScreenPoint p = at(ctx.view, t.lon, t.lat);
        // Only positions without pixels are skipped, and the line then joins their neighbours
        // directly. Vertices outside the view stay, because a segment between two of them may
        // still cross it.
        if (!p.valid) continue;
        if (!started)
            c.moveTo(p.X, p.Y);
        else
            c.lineTo(p.X, p.Y);
        started = true;
    }
}

namespace {

void scfBox(PaintContext& ctx, double llLat, double llLon, double urLat, double urLon, Colour frame) {
    Canvas& c = ctx.canvas;
    // A box runs east from its lower-left corner, across 180° too, and is drawn on the side of the
    // world the view shows.
    const double span = eastwardSpan(llLon, urLon);
    const double centre = boxCentreLon(llLon, urLon);
    const double shift = 1296000 * std::round((lonNear(centre, ctx.view.CentreLon) - centre) / 1296000);
    const double west = wrapLon(llLon) + shift;
    // The right edge is west plus the span, not urLon, so it never falls to the left of the left
    // edge. From 170°E to 170°W the span is 72000, which before the shift gives 612000 to 684000
    // instead of 612000 to -612000.
    const ScreenPoint ll = ctx.view.LatLonToScreen(west, llLat), ur = ctx.view.LatLonToScreen(west + span, urLat);
    if (!ll.valid || !ur.valid) return;
    c.setPen(ctx.pen(Pen_Ils));
    c.setBrushColour(frame);
    // Pixel rows count downward, so the upper-right corner supplies the top edge and the
    // lower-left one the bottom.
    c.frameRect(ll.X, ur.Y, ur.X, ll.Y);
    c.line(ll.X, ll.Y, ur.X, ur.Y);
    c.line(ll.X, ur.Y, ur.X, ll.Y);
}

}  // namespace

void DrawScfLimits(PaintContext& ctx, const std::vector<ScfLimits>& ticked, bool drawLoad) {
    for (const ScfLimits& s : ticked) {
        scfBox(ctx, s.CallLat, s.CallLon, s.CaurLat, s.CaurLon, ctx.colours[Pen_ScfCoverage]);
        // Drawn after its own coverage box, so the load box lies on top where the two overlap.
        if (drawLoad) scfBox(ctx, s.LdllLat, s.LdllLon, s.LdurLat, s.LdurLon, ctx.colours[Pen_ScfLoad]);
    }
    ctx.canvas.setBrushColour(ctx.colours[Pen_Back]);
}

}  // namespace zephal
