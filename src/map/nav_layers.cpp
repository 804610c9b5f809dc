// The navigation layers: airways, VOR and NDB, airports with runways, ILS and markers, waypoints.
#include "map/draw_util.h"
#include "map/paint.h"

#include "data/coords.h"
#include "data/num_text.h"
#include "data/search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace zephal {

using draw::at;
using draw::waypointSymbol;

// A segment with level 'B' belongs to both the high and the low layer, yet is drawn once: either
// switch lets it through, and the pen test further down gives the low pen to 'L' alone, so 'B'
// takes the high one. Names start two zoom levels above LabelZoom: with LabelZoom 8, from 10.
void DrawAirways(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    const bool names = v.ZoomLevel > v.LabelZoom + 1;
    for (TAirwaySegRec seg : ctx.nav.AirwaySegs) {
        char level = seg.Level();
        bool high = (level == 'H' || level == 'B') && ctx.sw.ShowHiway;
        bool low = (level == 'L' || level == 'B') && ctx.sw.ShowLoway;
        if (!high && !low) continue;
        double lat1 = seg.Lat1(), lon1 = seg.Lon1(), lat2 = seg.Lat2(), lon2 = seg.Lon2();
        // The label point comes from the stored longitudes, before the wrap.
        double labelLat = (lat1 + lat2) / 2, labelLon = (lon1 + lon2) / 2;
        c.setPen(ctx.pen(level == 'L' ? Pen_AirwayL : Pen_AirwayH));
        ScreenPoint p1 = at(v, lon1, lat1), p2 = at(v, lon2, lat2);
        // One end inside is enough, so an airway running off the map keeps its visible part.
        if (p1.inside || p2.inside) draw::line(c, p1, p2);
        if (names) {
            ScreenPoint pl = at(v, labelLon, labelLat);
            if (pl.inside) {
                draw::Label l;
                l.addText(c, pl.X, pl.Y, draw::text(seg.Name()));
                // ReserveLabels keeps no room for airways, so this label competes for what is left
                // when its turn comes.
                draw::putLabel(ctx, seg.bytes(), l);
            }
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
    // The space goes in even when line is still empty: an ident on its own becomes " ABC", and the
    // space counts in the measured width.
    line += ' ';
    line += part;
}

// The kinds here and in isNdb don't overlap, so a navaid record is drawn by one of the two drawers
// at most and reserves at most one label.
bool isVor(int kind) { return kind == 1 || kind == 4 || kind == 5 || kind == 17; }
bool isNdb(int kind) { return kind == 8 || kind == 32 || kind == 48; }

// Shared by the drawers and ReserveLabels, so that room is kept under the same conditions as the
// label is written.
bool navaidLabelled(const PaintContext& ctx) {
    return ctx.view.ZoomLevel > ctx.view.LabelZoom && (ctx.sw.ShowName || ctx.sw.ShowFreq || ctx.sw.ShowId);
}

// Builds the label without drawing it. ReserveLabels takes the box from here and drawVor writes
// the same label later; both must go through this function, because a reserved owner is placed
// without its box being looked at again.
draw::Label vorLabel(PaintContext& ctx, const TNavaidRec& n, int x, int y) {
    Canvas& c = ctx.canvas;
    const LayerSwitches& sw = ctx.sw;
    const int kind = n.Kind();
    std::string first = sw.ShowName ? draw::text(n.Name()) : std::string();
    std::string second = kind == 1 ? "" : "(D)";
    // The "(D)" survives only beside a frequency. Kind 4 at 113.5 with ident ABC gives "(D)
    // 113.500 ABC"; with the frequency switched off, clear() drops the "(D)" and " ABC" remains.
    if (sw.ShowFreq)
        addPart(second, fixedText(n.Freq(), 3, ctx.decSep));
    else
        second.clear();
    if (sw.ShowId) addPart(second, draw::text(n.Ident()));
    TextExtent e1 = c.textExtent(first), e2 = c.textExtent(second);
    int w = std::max(e1.w, e2.w);
    draw::Label l;
    // Two lines, the name centred over the wider of both. With text 13 pixels high the rectangle
    // runs from y - 58 to y - 28, the name starts at y - 58 and the second line at y - 43. For
    // other heights the name may leave the rectangle, but addText widens the label's box to cover
    // it.
    if (sw.ShowName && (sw.ShowFreq || sw.ShowId)) {
        l.setRect(x - 2, y - 32 - 2 * e1.h, x + w + 2, y - 28);
        l.addText(c, x + w / 2 - e1.w / 2, y - 45 - e1.h, first);
        l.addText(c, x, y - 30 - e2.h, second);
    } else {
        // One line: either the name alone, when second is empty, or second alone, when first is
        // empty. The maximum of both heights therefore fits whichever is written.
        l.setRect(x - 2, y - 30 - std::max(e1.h, e2.h) - 1, x + w + 2, y - 29);
        if (sw.ShowName)
            l.addText(c, x, y - 30 - e1.h, first);
        else
            l.addText(c, x, y - 30 - e2.h, second);
    }
    return l;
}

// The counterpart of vorLabel, placed below the symbol instead of above it, with the frequency
// written without decimals. With text 13 pixels high, two lines start at y + 13 and y + 26 in a
// rectangle from y + 12 to y + 41.
draw::Label ndbLabel(PaintContext& ctx, const TNavaidRec& n, int x, int y) {
    Canvas& c = ctx.canvas;
    const LayerSwitches& sw = ctx.sw;
    std::string first = sw.ShowName ? draw::text(n.Name()) : std::string();
    std::string second = sw.ShowFreq ? fixedText(n.Freq(), 0, ctx.decSep) : std::string();
    if (sw.ShowId) addPart(second, draw::text(n.Ident()));
    TextExtent e1 = c.textExtent(first), e2 = c.textExtent(second);
    int w = std::max(e1.w, e2.w);
    draw::Label l;
    if (sw.ShowName && (sw.ShowFreq || sw.ShowId)) {
        l.setRect(x - 2, y + 12, x + w + 2, y + 13 + 2 * e1.h + 2);
        l.addText(c, x + w / 2 - e1.w / 2, y + 13, first);
        l.addText(c, x, y + 13 + e2.h, second);
    } else {
        l.setRect(x - 2, y + 12, x + w + 2, y + 13 + std::max(e1.h, e2.h) + 1);
        l.addText(c, x, y + 13, sw.ShowName ? first : second);
    }
    return l;
}

void drawVor(PaintContext& ctx, const TNavaidRec& n, int x, int y) {
    Canvas& c = ctx.canvas;
    const int kind = n.Kind();
    c.setPen(ctx.pen(Pen_Vor));
    // Up to LabelZoom a small cross stands for the whole symbol and no label is written;
    // navaidLabelled is false there too, so ReserveLabels keeps no room for one.
    if (ctx.view.ZoomLevel <= ctx.view.LabelZoom) {
        smallCross(c, x, y, ctx.view.ZoomLevel);
        return;
    }
    c.drawBitmap(x - 31, y - 31, Bitmap::Vor);
    // Laid over the plain symbol at the same corner, so it must come second. Kind 4 gets the plain
    // symbol only, though its label can carry "(D)".
    if (kind == 5 || kind == 17) c.drawBitmap(x - 31, y - 31, Bitmap::VorDme);
    if (navaidLabelled(ctx)) draw::putLabel(ctx, n.bytes(), vorLabel(ctx, n, x, y));
}

void drawNdb(PaintContext& ctx, const TNavaidRec& n, int x, int y) {
    Canvas& c = ctx.canvas;
    c.setPen(ctx.pen(Pen_Ndb));
    if (ctx.view.ZoomLevel <= ctx.view.LabelZoom) {
        smallCross(c, x, y, ctx.view.ZoomLevel);
        return;
    }
    if (navaidLabelled(ctx)) draw::putLabel(ctx, n.bytes(), ndbLabel(ctx, n, x, y));
    c.ellipse(x - 8, y - 8, x + 8, y + 8);
    c.ellipse(x - 6, y - 6, x + 6, y + 6);
    c.ellipse(x - 4, y - 4, x + 4, y + 4);
}

}  // namespace

void DrawVorNdb(PaintContext& ctx) {
    for (TNavaidRec n : ctx.nav.Navaids) {
        int kind = n.Kind();
        bool vor = ctx.sw.ShowVor && isVor(kind), ndb = ctx.sw.ShowNdb && isNdb(kind);
        if (!vor && !ndb) continue;
        ScreenPoint p = at(ctx.view, n.Lon(), n.Lat());
        if (!p.inside) continue;
        if (vor) drawVor(ctx, n, p.X, p.Y);
        if (ndb) drawNdb(ctx, n, p.X, p.Y);
    }
}

namespace {

// Pixels. The width doubles with each level from 5 at 13 to 80 at 17. DrawAirports asks only above
// zoom 9, hence the range named at the default.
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

namespace draw {

// The caller must have checked that the name or the ident is switched on. With only one of them
// on, b holds it and is centred on y; with both, the name ends up above y and the ident below. At
// a text height of 13 the rectangle spans y - 8 to y + 8 for one line and y - 15 to y + 15 for
// two.
Label airportLabel(PaintContext& ctx, const TAirportRec& apt, int x, int y) {
    Canvas& c = ctx.canvas;
    const LayerSwitches& sw = ctx.sw;
    std::string a = sw.ShowId ? draw::text(apt.Ident()) : std::string();
    std::string b = sw.ShowName ? draw::text(apt.Name()) : a;
    TextExtent ea = c.textExtent(a), eb = c.textExtent(b);
    int w = std::max(ea.w, eb.w), h = std::max(ea.h, eb.h);
    Label l;
    if (sw.ShowName && sw.ShowId) {
        l.setRect(x + 8, y - h - 2, x + w + 12, y + h + 2);
        l.addText(c, x + 10, y - h, b);
        l.addText(c, x + 10, y, a);
    } else {
        l.setRect(x + 8, y - h / 2 - 2, x + w + 12, y + h / 2 + 2);
        l.addText(c, x + 10, y - h / 2, b);
    }
    return l;
}

}  // namespace draw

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
            // The label's rectangle is drawn with the current pen, so the pen is set before
            // putLabel. The circle below sets it again because it has its own zoom limit and may
            // be drawn when this block is skipped.
            c.setPen(ctx.pen(Pen_Airport));
            if (sw.ShowName || sw.ShowId) draw::putLabel(ctx, apt.bytes(), draw::airportLabel(ctx, apt, x, y));
        }
        if (zoom > 5) {
            c.setPen(ctx.pen(Pen_Airport));
            c.ellipse(x - 5, y - 5, x + 5, y + 5);
        }
        if (zoom > 9) {
            Pen wide = ctx.pen(Pen_Airport);
            wide.width = runwayWidth(zoom);
            // Runways are found by scanning the whole table for the airport's key, once per
            // airport inside the map. The runways of an airport outside it are not drawn, even if
            // they reach in.
            for (TRunwayRec rwy : ctx.nav.Runways) {
                if (!draw::sameField(rwy.bytes(), layout::rwy::AirportKey, apt.bytes(), layout::apt::Key)) continue;
                c.setPen(wide);
                draw::line(c, at(v, rwy.LonA(), rwy.LatA()), at(v, rwy.LonB(), rwy.LatB()));
                // Back to one pixel at once, so that neither the taxiway hook nor anything drawn
                // after it inherits the runway width.
                c.setPenWidth(1);
            }
        }
        if (zoom >= 12 && sw.ShowTaxiway && ctx.hooks.drawTaxiways) ctx.hooks.drawTaxiways(ctx, apt, p);
    }
    c.setPenWidth(1);
}

namespace {

// Draws the course line for the runway end the record names, then one label at the line's far end.
// The runway is matched first by airport key, then by ident against end A and, failing that, end
// B; each end has its own position and heading.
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
        // Wrapped once, before the offset is added. The far end is then computed from the wrapped
        // value, so both ends stay in one frame and the line can't jump across the map.
        lon = drawingLon(lon);
        // The course line runs out on the approach side, along the reciprocal of the heading.
        double dLat = std::fabs(600 * std::cos(h * DegToRad));
        // 600 arc-seconds are 10 minutes of latitude, or 10 NM. Degrees of longitude shrink
        // towards the poles, so the division by the cosine keeps the length: at latitude 60 with
        // heading 90, dLon is 1200.
        double dLon = std::fabs(600 * std::sin(h * DegToRad) / std::cos(lat / 3600 * DegToRad));
        // The offsets carry no sign, so the heading's quadrant supplies it. For heading 225 both
        // are added, some 424 arc-seconds of latitude to the north and the matching longitude to
        // the east, where an aircraft flying south-west comes from.
        double farLat = h < 90 || h >= 270 ? lat - dLat : lat + dLat;
        double farLon = h < 180 ? lon - dLon : lon + dLon;
        ScreenPoint f = v.LatLonToScreen(farLon, farLat);
        if (draw::line(c, v.LatLonToScreen(lon, lat), f)) {
            drawn = true;
            far = f;
            lastHdg = h;
        }
    }
    // far is only set once a line was drawn, so the label needs that as well as some text. If
    // several runways match, the last one drawn carries it.
    if (label.empty() || !drawn) return;
    TextExtent e = c.textExtent(label);
    draw::Label l;
    // The text runs away from the line: a heading above 180 puts the far end to the east, so it
    // starts there and goes right; otherwise it ends there.
    if (lastHdg > 180) {
        l.setRect(far.X - 2, far.Y - 2, far.X + e.w + 2, far.Y + e.h + 2);
        l.addText(c, far.X, far.Y, label);
    } else {
        l.setRect(far.X - e.w - 2, far.Y - 2, far.X + 2, far.Y + e.h + 2);
        l.addText(c, far.X - e.w, far.Y, label);
    }
    draw::putLabel(ctx, ils.bytes(), l);
}

}  // namespace

void DrawIlsMarkers(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    const bool near = v.ZoomLevel > v.LabelZoom + 1;
    for (TIlsRec ils : ctx.nav.IlsComponents) {
        ScreenPoint p = at(v, ils.Lon(), ils.Lat());
        if (!p.inside) continue;
        // Set for each record, since a marker in the previous round may have left MarkerPen in the
        // canvas.
        c.setPen(ctx.pen(Pen_Ils));
        switch (ils.Kind()) {
            // This kind depends on the zoom alone; the ILS and marker switches govern the cases
            // below.
            case 16:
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

void Label::addText(Canvas& c, int x, int y, std::string text) {
    const TextExtent e = c.textExtent(text);
    const LabelBox t{x, y, x + e.w, y + e.h};
    // The first text replaces the default box instead of joining it; a union with the zero box
    // would stretch the label to the map's corner at 0, 0.
    box = count == 0 && !backed ? t
                                : LabelBox{std::min(box.l, t.l), std::min(box.t, t.t), std::max(box.r, t.r),
                                           std::max(box.b, t.b)};
    lines[count++] = {x, y, std::move(text)};
}

// May come before or after addText: box grows over whatever is already there. It also marks the
// label as backed, which makes putLabel draw the rectangle.
void Label::setRect(int l, int t, int r, int b) {
    backed = true;
    rect = {l, t, r, b};
    box = count == 0 ? rect
                     : LabelBox{std::min(box.l, l), std::min(box.t, t), std::max(box.r, r), std::max(box.b, b)};
}

// Writes the label whole or not at all. The owner is recognised by address, so it must be the very
// pointer given to reserve: the record's bytes in its table, or the plan point itself. The
// rectangle goes first, so the text lies on top.
bool putLabel(PaintContext& ctx, const void* owner, const Label& label) {
    if (!ctx.labels.place(owner, label.box)) return false;
    Canvas& c = ctx.canvas;
    if (label.backed) c.rectangle(label.rect.l, label.rect.t, label.rect.r, label.rect.b);
    for (int i = 0; i < label.count; ++i) c.textOut(label.lines[i].x, label.lines[i].y, label.lines[i].text);
    return true;
}

bool waypointNamesShown(const PaintContext& ctx) {
    return ctx.view.ZoomLevel > ctx.view.LabelZoom + 1 && ctx.sw.ShowNameWpt;
}

// The text is centred by its width before lowering, while addText measures the lowered text, so
// the box fits what is really written.
Label waypointLabel(PaintContext& ctx, ScreenPoint p, std::string_view name, bool cp1252) {
    std::string text = cp1252 ? draw::text(name) : std::string(name);
    const int w = ctx.canvas.textExtent(text).w;
    Label l;
    l.addText(ctx.canvas, p.X - w / 2, p.Y + 5, draw::lowerUtf8(text));
    return l;
}

// The caller sets the pen; the same shape serves database and plan points. Up to zoom 5 a tiny
// cross replaces the triangle.
void waypointSymbol(PaintContext& ctx, ScreenPoint p, std::string_view name, bool cp1252, const void* owner) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    if (waypointNamesShown(ctx)) putLabel(ctx, owner, waypointLabel(ctx, p, name, cp1252));
    if (v.ZoomLevel > 5) {
        const CanvasPoint tri[3] = {{p.X - 2, p.Y + 2}, {p.X + 2, p.Y + 2}, {p.X, p.Y - 2}};
        c.polygon(tri, 3);
    } else {
        c.line(p.X - 1, p.Y, p.X + 1, p.Y);
        c.line(p.X, p.Y - 1, p.X, p.Y + 1);
    }
}

}  // namespace draw

namespace {

// The pen of a database waypoint the layer draws, none for one it leaves out.
std::optional<PenIndex> waypointPen(const TWaypointRec& w, const LayerSwitches& sw) {
    // ReserveLabels asks this too, so a hovered waypoint that the layer leaves out keeps no room.
    if (w.Hidden()) return std::nullopt;
    const int kind = w.Kind(), usage = w.Usage();
    if (kind == 4 && usage == 3 && sw.ShowWaypointE) return Pen_WptE;
    if (kind == 1 && usage == 3 && sw.ShowWaypointT) return Pen_WptT;
    if (kind == 2 && usage == 4 && sw.ShowWaypointV) return Pen_WptV;
    return std::nullopt;
}

// Kind 4 of a plan point follows ShowWaypointT, unlike kind 4 of a database waypoint, which
// follows ShowWaypointE. ShowWaypointV alone shows no plan point.
bool planPointShown(const TPlnPoint& pt, const LayerSwitches& sw) {
    return pt.Kind == 4 ? sw.ShowWaypointT : sw.ShowWaypointE;
}

bool waypointLayerOn(const LayerSwitches& sw) { return sw.ShowWaypointT || sw.ShowWaypointE || sw.ShowWaypointV; }

// The table's own record of a copy, nullptr when the table holds none like it.
template <class Rec>
const std::uint8_t* findRecord(const RecordTable<Rec>& table, const std::uint8_t* copy) {
    // The hovered record is a copy at another address, while labels are matched by the address of
    // the table's bytes; this leads from one to the other. Of identical records the first is
    // taken.
    if (!copy) return nullptr;
    for (Rec r : table)
        if (std::memcmp(r.bytes(), copy, Rec::Size) == 0) return r.bytes();
    return nullptr;
}

// The record a plan point was made from: the key it keeps, the nearest of that key within the
// distance a situation's rounded positions allow (keys repeat across the world); none when none.
template <class Rec>
const std::uint8_t* planRecord(const RecordTable<Rec>& table, const TPlnPoint& pt) {
    constexpr double Window = 12000;  // arc-seconds
    const std::uint8_t* best = nullptr;
    double bestDist = Window;
    for (Rec r : table) {
        // The larger of the two differences counts, so the window is a square. With records of the
        // same key 100 and 40 arc-seconds away the second wins; one exactly 12000 away is not
        // taken, and of equal distances the first stays.
        const double d = std::max(std::fabs(r.Lat() - pt.Lat), std::fabs(r.Lon() - pt.Lon));
        if (d < bestDist && r.Key() == pt.DbKey) {
            best = r.bytes();
            bestDist = d;
        }
    }
    return best;
}

}  // namespace

// Must run before the layers in each paint, as it empties the label space. The order is the
// priority: plan waypoints, plan airports and navaids, then the hovered airport, navaid and
// waypoint. The plan and the tables must stay where they are until the layers are drawn, since
// their addresses are the owners.
void ReserveLabels(PaintContext& ctx) {
    const MapView& v = ctx.view;
    const LayerSwitches& sw = ctx.sw;
    ctx.labels.reset(v.CarteWidth, v.CarteHeight);
    // Under the same switches as their drawers: room kept for a label never written would be lost.
    if (waypointLayerOn(sw) && draw::waypointNamesShown(ctx)) {
        for (const TPlnPoint& pt : ctx.plan) {
            if (!planPointShown(pt, sw)) continue;
            const ScreenPoint p = at(v, pt.Lon, pt.Lat);
            if (p.inside) ctx.labels.reserve(&pt, draw::waypointLabel(ctx, p, pt.Name, false).box);
        }
    }
    // The plan's airports and navaids: their layers write their labels.
    const bool airportLabels = sw.ShowAirport && v.ZoomLevel > v.LabelZoom && (sw.ShowName || sw.ShowId);
    const bool navaidLabels = (sw.ShowVor || sw.ShowNdb) && navaidLabelled(ctx);
    for (const TPlnPoint& pt : ctx.plan) {
        // A point without a key has no database record to look up.
        if (pt.DbKey.empty() || !at(v, pt.Lon, pt.Lat).inside) continue;
        if (airportLabels && pt.TypeTag == TagAirport) {
            if (const std::uint8_t* rec = planRecord(ctx.nav.Airports, pt)) {
                const TAirportRec apt(rec);
                // The box is laid out at the record's own position, where its layer will write the
                // label; the plan's position may differ slightly.
                const ScreenPoint p = at(v, apt.Lon(), apt.Lat());
                if (p.inside) ctx.labels.reserve(rec, draw::airportLabel(ctx, apt, p.X, p.Y).box);
            }
        }
        if (navaidLabels && pt.TypeTag == TagNavaid) {
            if (const std::uint8_t* rec = planRecord(ctx.nav.Navaids, pt)) {
                const TNavaidRec n(rec);
                const ScreenPoint p = at(v, n.Lon(), n.Lat());
                if (p.inside && sw.ShowVor && isVor(n.Kind())) ctx.labels.reserve(rec, vorLabel(ctx, n, p.X, p.Y).box);
                if (p.inside && sw.ShowNdb && isNdb(n.Kind())) ctx.labels.reserve(rec, ndbLabel(ctx, n, p.X, p.Y).box);
            }
        }
    }
    if (airportLabels) {
        // A hovered airport that is also in the plan is reserved twice. The second attempt meets
        // its own box and fails, but place() stops at the first entry, so the label is still
        // written.
        if (const std::uint8_t* rec = findRecord(ctx.nav.Airports, ctx.hoverAirport)) {
            const TAirportRec apt(rec);
            const ScreenPoint p = at(v, apt.Lon(), apt.Lat());
            if (p.inside) ctx.labels.reserve(rec, draw::airportLabel(ctx, apt, p.X, p.Y).box);
        }
    }
    if (navaidLabels) {
        if (const std::uint8_t* rec = findRecord(ctx.nav.Navaids, ctx.hoverNavaid)) {
            const TNavaidRec n(rec);
            const ScreenPoint p = at(v, n.Lon(), n.Lat());
            if (p.inside && sw.ShowVor && isVor(n.Kind())) ctx.labels.reserve(rec, vorLabel(ctx, n, p.X, p.Y).box);
            if (p.inside && sw.ShowNdb && isNdb(n.Kind())) ctx.labels.reserve(rec, ndbLabel(ctx, n, p.X, p.Y).box);
        }
    }
    if (waypointLayerOn(sw) && draw::waypointNamesShown(ctx)) {
        if (const std::uint8_t* rec = findRecord(ctx.nav.Waypoints, ctx.hoverWaypoint)) {
            const TWaypointRec w(rec);
            const ScreenPoint p = at(v, w.Lon(), w.Lat());
            if (waypointPen(w, sw) && p.inside)
                ctx.labels.reserve(rec, draw::waypointLabel(ctx, p, w.Ident(), true).box);
        }
    }
}

// Database waypoints come first, then the hook's, then the plan's, so that the plan's symbols lie
// on top.
void DrawWaypoints(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    const LayerSwitches& sw = ctx.sw;
    for (TWaypointRec w : ctx.nav.Waypoints) {
        const std::optional<PenIndex> pen = waypointPen(w, sw);
        if (!pen) continue;
        ScreenPoint p = at(v, w.Lon(), w.Lat());
        if (!p.inside) continue;
        c.setPen(ctx.pen(*pen));
        waypointSymbol(ctx, p, w.Ident(), true, w.bytes());
    }
    if (ctx.hooks.drawUserWaypoints) ctx.hooks.drawUserWaypoints(ctx);
    for (const TPlnPoint& pt : ctx.plan) {
        if (!planPointShown(pt, sw)) continue;
        ScreenPoint p = at(v, pt.Lon, pt.Lat);
        if (!p.inside) continue;
        // Plan points share one pen, whichever switch let them through.
        c.setPen(ctx.pen(Pen_WptT));
        waypointSymbol(ctx, p, pt.Name, false, &pt);
    }
}

}  // namespace zephal
