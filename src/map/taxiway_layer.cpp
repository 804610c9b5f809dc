/*
 * Draws an airport's taxi network, the chosen route and the parkings over the map. The order
 * matters: edges lie under the node dots, the route covers both, and the parking dots come last.
 * The helpers leave their pen and brush colours on the canvas, so each stage sets its own, and the
 * brush returns to the background colour at the end even when showAtc is off.
 */
#include "map/taxiway_layer.h"

#include "data/coords.h"
#include "map/draw_util.h"

#include <cmath>

namespace zephal {

namespace {

constexpr Pen NavyPen{colours::Navy}, TealPen{colours::Teal}, RedPen{colours::Red};

bool isArrivalKind(int k) { return k == 0 || k == 2; }
bool isDepartureKind(int k) { return k == 1 || k == 3; }

ScreenPoint pixel(const MapView& v, const TaxiPos& p) { return draw::at(v, p.Lon, p.Lat); }

void dot(Canvas& c, ScreenPoint p) {
    if (p.valid) c.ellipse(p.X - 3, p.Y - 3, p.X + 3, p.Y + 3);
}

void drawRoute(PaintContext& ctx, const TaxiwayOverlay& o) {
    Canvas& c = ctx.canvas;
    // An empty route gives -1 and a single point 0, so neither enters the loop.
    const int segments = static_cast<int>(o.route.size()) - 1;
    std::optional<double> tickAngle;
    // Turns a heading, clockwise from north, into a screen angle with y growing downwards: heading
    // 90 gives 0 and points right, heading 0 gives -90 and points up. A non-finite heading yields
    // no tick, as its cast to int would be undefined.
    if (o.heading && std::isfinite(*o.heading)) tickAngle = (std::fmod(*o.heading, 360.0) - 90) * DegToRad;
    for (int r = 0; r < segments; ++r) {
        const auto& a = o.route[static_cast<std::size_t>(r)];
        const auto& b = o.route[static_cast<std::size_t>(r) + 1];
        // Route points are optional; a gap drops the segments on both sides of it.
        if (!a || !b) continue;
        const ScreenPoint pa = pixel(ctx.view, *a), pb = pixel(ctx.view, *b);
        c.setPen(TealPen);
        draw::line(c, pa, pb);
        c.setPen(NavyPen);
        c.setBrushColour(colours::Teal);
        dot(c, pa);
        dot(c, pb);
        c.setPen(RedPen);
        if (!tickAngle) continue;
        const ScreenPoint* from = nullptr;
        // Arrivals get the heading tick at the route's last point and departures at its first;
        // other kinds have none.
        if (isArrivalKind(o.routeKind) && r == segments - 1) from = &pb;
        if (isDepartureKind(o.routeKind) && r == 0) from = &pa;
        if (!from || !from->valid) continue;
        c.line(from->X, from->Y, from->X + static_cast<int>(20 * std::cos(*tickAngle)),
               from->Y + static_cast<int>(20 * std::sin(*tickAngle)));
    }
}

}  // namespace

void DrawAirportTaxiways(PaintContext& ctx, bool showAtc, const TaxiwayOverlay& o) {
    Canvas& c = ctx.canvas;
    const Colour back = ctx.colours[Pen_Back];
    if (showAtc) {
        if (o.nodes && o.edges) {
            const std::vector<TTaxiNode>& nodes = *o.nodes;
            // Edges refer to nodes by index, and one with an end outside the list is skipped
            // rather than read out of bounds.
            const auto inside = [&](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < nodes.size(); };
            c.setPen(NavyPen);
            for (const TTaxiEdge& e : *o.edges) {
                if (!inside(e.NodeA) || !inside(e.NodeB)) continue;
                const TTaxiNode& a = nodes[static_cast<std::size_t>(e.NodeA)];
                const TTaxiNode& b = nodes[static_cast<std::size_t>(e.NodeB)];
                draw::line(c, draw::at(ctx.view, a.Lon, a.Lat), draw::at(ctx.view, b.Lon, b.Lat));
            }
            for (const TTaxiNode& n : nodes) {
                if (n.Flow == 0) c.setBrushColour(back);
                if (n.Flow == 1) c.setBrushColour(colours::Green);
                if (n.Flow == 2) c.setBrushColour(colours::Red);
                dot(c, draw::at(ctx.view, n.Lon, n.Lat));
            }
        }
        drawRoute(ctx, o);
        c.setPen(NavyPen);
        c.setBrushColour(colours::Yellow);
        for (const TaxiPos& p : o.parkings) dot(c, pixel(ctx.view, p));
    }
    c.setBrushColour(back);
}

}  // namespace zephal
