// The navigation layers: airways, VOR and NDB, airports with runways, ILS and markers, waypoints.
#include "map/draw_util.h"
#include "map/paint.h"

#include "data/coords.h"
#include "data/num_text.h"

#include <algorithm>
#include <cmath>

namespace zephal {

using draw::at;
using draw::waypointSymbol;

// Level 'H' answers to ShowHiway, 'L' to ShowLoway and 'B' to either; a segment that passes both
// tests is still drawn once. Other level letters fail both and are skipped before any projection
// is done.
void DrawAirways(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    // Names start two levels above LabelZoom: with LabelZoom 8 they appear from level 10.
    const bool names = v.ZoomLevel > v.LabelZoom + 1;
    for (TAirwaySegRec seg : ctx.nav.AirwaySegs) {
        char level = seg.Level();
        bool high = (level == 'H' || level == 'B') && ctx.sw.ShowHiway;
        bool low = (level == 'L' || level == 'B') && ctx.sw.ShowLoway;
        if (!high && !low) continue;
        double lat1 = seg.Lat1(), lon1 = seg.Lon1(), lat2 = seg.Lat2(), lon2 = seg.Lon2();
        // The label point comes from the stored longitudes, before the wrap.
        double labelLat = (lat1 + lat2) / 2, labelLon = (lon1 + lon2) / 2;
        // A 'B' airway takes the high-level pen, even when ShowLoway alone made it visible.
        c.setPen(ctx.pen(level == 'L' ? Pen_AirwayL : Pen_AirwayH));
        ScreenPoint p1 = at(v, lon1, lat1), p2 = at(v, lon2, lat2);
        // One end in view is enough for the line. The label is tested by its own midpoint, so a
        // drawn segment can go without a name.
        if (p1.inside || p2.inside) draw::line(c, p1, p2);
        if (names) {
            ScreenPoint pl = at(v, labelLon, labelLat);
            if (pl.inside) c.textOut(pl.X, pl.Y, draw::text(seg.Name()));
        }
    }
}

namespace {

void smallCross(Canvas& c, int x, int y, int zoom) {
    if (zoom == 6) {
        c.line(x + 2, y, x - 3, y);
        c.line(x, y + 2, x, y - 3);
    } else {
        c.line(x + 1, y, x - 2, y);
        c.line(x, y + 1, x, y - 2);
    }
}

// Format("%s %s", [line, part]).
void addPart(std::string& line, const std::string& part) {
    // The space goes in even when line is empty, so a label whose first part is switched off
    // begins with a blank.
    line += ' ';
    line += part;
}

// The two sets of kinds share no number, so a navaid gets at most one of the two symbols in
// DrawVorNdb.
bool isVor(int kind) { return kind == 1 || kind == 4 || kind == 5 || kind == 17; }
bool isNdb(int kind) { return kind == 8 || kind == 32 || kind == 48; }

// Draws a bare cross up to LabelZoom, and above it the picture with a box of text over it. The
// point must already be known to lie inside the view, as DrawVorNdb ensures.
void drawVor(PaintContext& ctx, const TNavaidRec& n, int x, int y) {
    Canvas& c = ctx.canvas;
    const LayerSwitches& sw = ctx.sw;
    const int kind = n.Kind();
    c.setPen(ctx.pen(Pen_Vor));
    if (ctx.view.ZoomLevel <= ctx.view.LabelZoom) {
        smallCross(c, x, y, ctx.view.ZoomLevel);
        return;
    }
    c.drawBitmap(x - 31, y - 31, Bitmap::Vor);
    if (kind == 5 || kind == 17) c.drawBitmap(x - 31, y - 31, Bitmap::VorDme);
    if (!sw.ShowName && !sw.ShowFreq && !sw.ShowId) return;
    std::string first = sw.ShowName ? draw::text(n.Name()) : std::string();
    // The "(D)" mark goes with the frequency: kind 5 with ShowFreq and ShowId on gives the mark,
    // the frequency and the ident, parted by blanks. With ShowFreq off the mark is cleared again
    // and the ident stands alone.
    std::string second = kind == 1 ? "" : "(D)";
    if (sw.ShowFreq)
        addPart(second, fixedText(n.Freq(), 3, ctx.decSep));
    else
        second.clear();
    if (sw.ShowId) addPart(second, draw::text(n.Ident()));
    TextExtent e1 = c.textExtent(first), e2 = c.textExtent(second);
    int w = std::max(e1.w, e2.w);
    // Two lines, the name centred over the rest. With a text height of 13 and y = 100 the box
    // spans 42 to 72, the name starts at 42 and the second line at 57.
    if (sw.ShowName && (sw.ShowFreq || sw.ShowId)) {
        c.rectangle(x - 2, y - 32 - 2 * e1.h, x + w + 2, y - 28);
        c.textOut(x + w / 2 - e1.w / 2, y - 45 - e1.h, first);
        c.textOut(x, y - 30 - e2.h, second);
    } else {
        c.rectangle(x - 2, y - 30 - std::max(e1.h, e2.h) - 1, x + w + 2, y - 29);
        if (sw.ShowName)
            c.textOut(x, y - 30 - e1.h, first);
        else
            c.textOut(x, y - 30 - e2.h, second);
    }
}

// The text hangs below the symbol from y + 12, where a VOR has it above. The rings come last and
// reach down to y + 8, clear of the box. As in drawVor, levels up to LabelZoom show just a cross.
void drawNdb(PaintContext& ctx, const TNavaidRec& n, int x, int y) {
    Canvas& c = ctx.canvas;
    const LayerSwitches& sw = ctx.sw;
    c.setPen(ctx.pen(Pen_Ndb));
    if (ctx.view.ZoomLevel <= ctx.view.LabelZoom) {
        smallCross(c, x, y, ctx.view.ZoomLevel);
        return;
    }
    if (sw.ShowName || sw.ShowFreq || sw.ShowId) {
        std::string first = sw.ShowName ? draw::text(n.Name()) : std::string();
        std::string second = sw.ShowFreq ? fixedText(n.Freq(), 0, ctx.decSep) : std::string();
        if (sw.ShowId) addPart(second, draw::text(n.Ident()));
        TextExtent e1 = c.textExtent(first), e2 = c.textExtent(second);
        int w = std::max(e1.w, e2.w);
        if (sw.ShowName && (sw.ShowFreq || sw.ShowId)) {
            c.rectangle(x - 2, y + 12, x + w + 2, y + 13 + 2 * e1.h + 2);
            c.textOut(x + w / 2 - e1.w / 2, y + 13, first);
            c.textOut(x, y + 13 + e2.h, second);
        } else {
            c.rectangle(x - 2, y + 12, x + w + 2, y + 13 + std::max(e1.h, e2.h) + 1);
            c.textOut(x, y + 13, sw.ShowName ? first : second);
        }
    }
    c.ellipse(x - 8, y - 8, x + 8, y + 8);
    c.ellipse(x - 6, y - 6, x + 6, y + 6);
    c.ellipse(x - 4, y - 4, x + 4, y + 4);
}

}  // namespace

void DrawVorNdb(PaintContext& ctx) {
    for (TNavaidRec n : ctx.nav.Navaids) {
        int kind = n.Kind();
        // Kind and switch are tested before at(), so navaids that are switched off cost no
        // projection.
        bool vor = ctx.sw.ShowVor && isVor(kind), ndb = ctx.sw.ShowNdb && isNdb(kind);
        if (!vor && !ndb) continue;
        ScreenPoint p = at(ctx.view, n.Lon(), n.Lat());
        if (!p.inside) continue;
        if (vor) drawVor(ctx, n, p.X, p.Y);
        if (ndb) drawNdb(ctx, n, p.X, p.Y);
    }
}

namespace {

// Pen width, doubling with each level from 13 to 17; DrawAirports asks for it from level 10 up.
int runwayWidth(int zoom) {
    switch (zoom) {
        case 13: return 5;
        case 14: return 10;
        case 15: return 20;
        case 16: return 40;
        case 17: return 80;
        default: return 3;  // 10 to 12, and 18 and above
    }
}

}  // namespace

// Detail grows with the zoom: the ring from level 6, runways from 10, taxiways from 12, and the
// label above LabelZoom. The airport's own point decides for the lot, so its runways go undrawn
// once that point leaves the view.
void DrawAirports(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    const LayerSwitches& sw = ctx.sw;
    const int zoom = v.ZoomLevel;
    for (TAirportRec apt : ctx.nav.Airports) {
        ScreenPoint p = at(v, apt.Lon(), apt.Lat());
        if (!p.inside) continue;
        const int x = p.X, y = p.Y;
        if (zoom > v.LabelZoom) {
            c.setPen(ctx.pen(Pen_Airport));
            if (sw.ShowName || sw.ShowId) {
                std::string a = sw.ShowId ? draw::text(apt.Ident()) : std::string();
                // b falls back to the ident when names are off, so the one-line branch below can
                // print b whether the name or the ident is the one shown.
                std::string b = sw.ShowName ? draw::text(apt.Name()) : a;
                TextExtent ea = c.textExtent(a), eb = c.textExtent(b);
                int w = std::max(ea.w, eb.w), h = std::max(ea.h, eb.h);
                if (sw.ShowName && sw.ShowId) {
                    c.rectangle(x + 8, y - h - 2, x + w + 12, y + h + 2);
                    c.textOut(x + 10, y - h, b);
                    c.textOut(x + 10, y, a);
                } else {
                    c.rectangle(x + 8, y - h / 2 - 2, x + w + 12, y + h / 2 + 2);
                    c.textOut(x + 10, y - h / 2, b);
                }
            }
        }
        if (zoom > 5) {
            c.setPen(ctx.pen(Pen_Airport));
            c.ellipse(x - 5, y - 5, x + 5, y + 5);
        }
        if (zoom > 9) {
            Pen wide = ctx.pen(Pen_Airport);
            wide.width = runwayWidth(zoom);
            // The runway table is searched in full for each airport in view, matching on the
            // airport key. The zoom test above keeps this cost away from the wide views.
            for (TRunwayRec rwy : ctx.nav.Runways) {
                if (!draw::sameField(rwy.bytes(), layout::rwy::AirportKey, apt.bytes(), layout::apt::Key)) continue;
                c.setPen(wide);
                draw::line(c, at(v, rwy.LonA(), rwy.LatA()), at(v, rwy.LonB(), rwy.LatB()));
                // Back to width 1, because the taxiway hook runs next with the pen as it stands.
                c.setPenWidth(1);
            }
        }
        if (zoom >= 12 && sw.ShowTaxiway && ctx.hooks.drawTaxiways) ctx.hooks.drawTaxiways(ctx, apt, p);
    }
    c.setPenWidth(1);
}

namespace {

// Joins the ILS to its runway end through the airport key and the runway ident, draws the course
// line from that end, and puts one label at the line's far end.
void drawLocalizer(PaintContext& ctx, const TIlsRec& ils) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    const LayerSwitches& sw = ctx.sw;
    std::string label;
    if (sw.ShowName) label = draw::text(ils.Name());
    if (sw.ShowFreq) addPart(label, fixedText(ils.Freq(), 3, ctx.decSep));
    if (sw.ShowId) addPart(label, draw::text(ils.Ident()));

    bool drawn = false;
    ScreenPoint far;
    double lastHdg = 0;
    for (TRunwayRec rwy : ctx.nav.Runways) {
        if (!draw::sameField(rwy.bytes(), layout::rwy::AirportKey, ils.bytes(), layout::ils::AirportKey)) continue;
        double lat, lon, h;
        if (draw::sameField(rwy.bytes(), layout::rwy::IdentA, ils.bytes(), layout::ils::RunwayIdent)) {
            lat = rwy.LatA(), lon = rwy.LonA(), h = rwy.LocHdgA();
        } else if (draw::sameField(rwy.bytes(), layout::rwy::IdentB, ils.bytes(), layout::ils::RunwayIdent)) {
            lat = rwy.LatB(), lon = rwy.LonB(), h = rwy.LocHdgB();
        } else {
            continue;
        }
        // Wrapped before the far longitude is reckoned from it, so both ends stay in one frame;
        // wrapping them separately could put them on opposite sides of the map.
        lon = drawingLon(lon);
        // The course line runs out on the approach side, along the reciprocal of the heading.
        double dLat = std::fabs(600 * std::cos(h * DegToRad));
        // Coordinates are in arc seconds, so 600 is ten minutes of latitude, about ten nautical
        // miles. Dividing by the cosine of the latitude keeps that length on the ground: at 60
        // degrees, a heading of 90 gives 600 / 0.5 = 1200 seconds of longitude.
        double dLon = std::fabs(600 * std::sin(h * DegToRad) / std::cos(lat / 3600 * DegToRad));
        // The signs follow the quadrant: heading 45 puts the far point to the south-west, heading
        // 225 to the north-east.
        double farLat = h < 90 || h >= 270 ? lat - dLat : lat + dLat;
        double farLon = h < 180 ? lon - dLon : lon + dLon;
        ScreenPoint f = v.LatLonToScreen(farLon, farLat);
        if (draw::line(c, v.LatLonToScreen(lon, lat), f)) {
            // far holds a usable point only once a line was drawn, hence the test after the loop.
            // If several runway rows match, the last one drawn carries the label.
            drawn = true;
            far = f;
            lastHdg = h;
        }
    }
    if (label.empty() || !drawn) return;
    TextExtent e = c.textExtent(label);
    // The text runs away from the line: above 180 the far end lies east and the label extends to
    // the right, otherwise it extends to the left.
    if (lastHdg > 180) {
        c.rectangle(far.X - 2, far.Y - 2, far.X + e.w + 2, far.Y + e.h + 2);
        c.textOut(far.X, far.Y, label);
    } else {
        c.rectangle(far.X - e.w - 2, far.Y - 2, far.X + 2, far.Y + e.h + 2);
        c.textOut(far.X - e.w, far.Y, label);
    }
}

}  // namespace

void DrawIlsMarkers(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    const bool near = v.ZoomLevel > v.LabelZoom + 1;
    for (TIlsRec ils : ctx.nav.IlsComponents) {
        ScreenPoint p = at(v, ils.Lon(), ils.Lat());
        if (!p.inside) continue;
        // Set afresh for each component in view, because a marker leaves MarkerPen on the canvas.
        c.setPen(ctx.pen(Pen_Ils));
        switch (ils.Kind()) {
            case 16:
                // Kind 16 tests no switch of its own; CartePaint has already required ShowIls or
                // ShowMarker.
                if (near) c.rectangle(p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
                break;
            case 512:
            case 1024:
            case 2048:
                if (ctx.sw.ShowMarker && near) {
                    c.setPen(MarkerPen);
                    c.rectangle(p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
                }
                break;
            case 64:
                if (ctx.sw.ShowIls && near) drawLocalizer(ctx, ils);
                break;
            default: break;
        }
    }
}

namespace draw {

// Draws with the pen the caller has set. cp1252 tells how name is encoded: DrawWaypoints passes
// true for table records and false for plan points. The conversion has to come before lowerUtf8,
// which reads UTF-8.
void waypointSymbol(PaintContext& ctx, ScreenPoint p, std::string_view name, bool cp1252) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    if (v.ZoomLevel > v.LabelZoom + 1 && ctx.sw.ShowNameWpt) {
        std::string text = cp1252 ? draw::text(name) : std::string(name);
        int w = c.textExtent(text).w;
        c.textOut(p.X - w / 2, p.Y + 5, draw::lowerUtf8(text));
    }
    if (v.ZoomLevel > 5) {
        const CanvasPoint tri[3] = {{p.X - 2, p.Y + 2}, {p.X + 2, p.Y + 2}, {p.X, p.Y - 2}};
        c.polygon(tri, 3);
    } else {
        c.line(p.X - 1, p.Y, p.X + 1, p.Y);
        c.line(p.X, p.Y - 1, p.X, p.Y + 1);
    }
}

}  // namespace draw

void DrawWaypoints(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    const LayerSwitches& sw = ctx.sw;
    for (TWaypointRec w : ctx.nav.Waypoints) {
        if (w.Hidden()) continue;
        int kind = w.Kind(), usage = w.Usage();
        PenIndex pen;
        // Kind and usage count as a pair: 4 with 3, 1 with 3, or 2 with 4, each under its own
        // switch. Whatever fails is skipped, so pen is set on the paths that go on to draw.
        if (kind == 4 && usage == 3 && sw.ShowWaypointE)
            pen = Pen_WptE;
        else if (kind == 1 && usage == 3 && sw.ShowWaypointT)
            pen = Pen_WptT;
        else if (kind == 2 && usage == 4 && sw.ShowWaypointV)
            pen = Pen_WptV;
        else
            continue;
        ScreenPoint p = at(v, w.Lon(), w.Lat());
        if (!p.inside) continue;
        c.setPen(ctx.pen(pen));
        waypointSymbol(ctx, p, w.Ident(), true);
    }
    // Runs whichever of the three switches opened this layer, after the table's waypoints and
    // before the plan's, so plan points lie on top.
    if (ctx.hooks.drawUserWaypoints) ctx.hooks.drawUserWaypoints(ctx);
    for (const TPlnPoint& pt : ctx.plan) {
        bool shown = pt.Kind == 4 ? sw.ShowWaypointT : sw.ShowWaypointE;
        if (!shown) continue;
        ScreenPoint p = at(v, pt.Lon, pt.Lat);
        if (!p.inside) continue;
        c.setPen(ctx.pen(Pen_WptT));
        waypointSymbol(ctx, p, pt.Name, false);
    }
}

}  // namespace zephal
