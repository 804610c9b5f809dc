// The plan line and the airspace boundaries.
#include "map/draw_util.h"
#include "map/paint.h"

#include "data/coords.h"

#include <cmath>
#include <utility>

namespace zephal {

using draw::at;

// Joins the plan's points into one line, testing valid rather than inside, so a leg that crosses
// the window from outside is still drawn. If the third of five points has no pixel, the result is
// two lines: first to second, and fourth to fifth.
void DrawPlan(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    Pen pen = ctx.pen(Pen_PLN);
    pen.width = 2;
    c.setPen(pen);
    bool lineStart = true;
    for (const TPlnPoint& pt : ctx.plan) {
        ScreenPoint p = at(ctx.view, pt.Lon, pt.Lat);
        if (!p.valid) {
            lineStart = true;  // no pixel: the line starts again at the next point
            continue;
        }
        if (lineStart) {
            c.moveTo(p.X, p.Y);
            lineStart = false;
        } else {
            c.lineTo(p.X, p.Y);
        }
    }
}

namespace {

// Radius times 60 gives arc seconds of latitude, the unit of lat: radius 5 becomes 300. The
// longitude half-width is stretched by the cosine, so at 60 degrees it is 600.
void drawCircle(PaintContext& ctx, const TBoundaryRec& b) {
    const MapView& v = ctx.view;
    double lat = b.CentreLat(), lon = drawingLon(b.CentreLon());
    double r = b.Radius() * 60.0, cosLat = std::cos(lat / 3600 * DegToRad);
    double south = lat - r, north = lat + r, west = lon - r / cosLat, east = lon + r / cosLat;
    ScreenPoint sw = v.LatLonToScreen(west, south), ne = v.LatLonToScreen(east, north);
    // The centre or one corner of the bounding box in view is enough.
    bool shown = v.LatLonToScreen(lon, lat).inside || sw.inside || v.LatLonToScreen(east, south).inside ||
                 v.LatLonToScreen(west, north).inside || ne.inside;
    if (!shown || !sw.valid || !ne.valid) return;
    // Equal start and end points make the arc a full ellipse.
    ctx.canvas.arc(sw.X, ne.Y, ne.X, sw.Y, sw.X, sw.Y, sw.X, sw.Y);
}

// The geometry is worked out on the stored longitudes, so that comparisons with the centre hold,
// and the results are wrapped just before projection. The centre must be in view.
void drawArc(PaintContext& ctx, const TBoundaryRec& b, bool counterClockwise) {
    const MapView& v = ctx.view;
    double lat = b.CentreLat(), l0 = b.CentreLon();
    if (!v.LatLonToScreen(drawingLon(l0), lat).inside) return;
    double r = b.Radius() * 60.0, cosLat = std::cos(lat / 3600 * DegToRad);
    double south = lat - r, north = lat + r, west = l0 - r / cosLat, east = l0 + r / cosLat;
    // Each end moves along its ray from the centre until its latitude lies on the box. An end on
    // the centre's parallel has no such point: it stays, its ray is already east or west.
    auto onBox = [&](double pLat, double pLon, double& outLat, double& outLon) {
        // With the centre at 0, 0 and r = 300, an end at latitude 100, longitude 50 moves to 300,
        // 150: both offsets grow by r / d = 3.
        double d = std::fabs(lat - pLat);
        outLat = pLat;
        outLon = pLon;
        if (d == 0) return;
        outLat = pLat < lat ? lat - r : lat + r;
        outLon = pLon < l0 ? l0 - std::fabs(l0 - pLon) * r / d : l0 + std::fabs(l0 - pLon) * r / d;
    };
    double lat1, lon1, lat2, lon2;
    onBox(b.Lat1(), b.Lon1(), lat1, lon1);
    onBox(b.Lat2(), b.Lon2(), lat2, lon2);
    ScreenPoint sw = v.LatLonToScreen(drawingLon(west), south), ne = v.LatLonToScreen(drawingLon(east), north);
    ScreenPoint p1 = v.LatLonToScreen(drawingLon(lon1), lat1), p2 = v.LatLonToScreen(drawingLon(lon2), lat2);
    if (!sw.valid || !ne.valid || !p1.valid || !p2.valid) return;
    // The arc runs counter-clockwise from its first point to its second, so a clockwise one is had
    // by exchanging the ends.
    if (!counterClockwise) std::swap(p1, p2);
    ctx.canvas.arc(sw.X, ne.Y, ne.X, sw.Y, p1.X, p1.Y, p2.X, p2.Y);
}

}  // namespace

void DrawBoundaries(PaintContext& ctx) {
    const MapView& v = ctx.view;
    // With LabelZoom 8, boundaries appear from level 7.
    if (v.ZoomLevel <= v.LabelZoom - 2) return;
    Canvas& c = ctx.canvas;
    c.setPen(ctx.pen(Pen_Ctr));
    for (TBoundaryRec b : ctx.nav.Boundaries) {
        c.setPenStyle(b.Kind() == 8 ? PenStyle::Dot : PenStyle::Solid);
        switch (b.Shape()) {
            case 'G':
            case 'H': {
                ScreenPoint p1 = at(v, b.Lon1(), b.Lat1()), p2 = at(v, b.Lon2(), b.Lat2());
                if (p1.inside || p2.inside) draw::line(c, p1, p2);
                break;
            }
            case 'B':
            case 'C': drawCircle(ctx, b); break;
            case 'L': drawArc(ctx, b, true); break;
            case 'R': drawArc(ctx, b, false); break;
            default: break;
        }
    }
}

}  // namespace zephal
