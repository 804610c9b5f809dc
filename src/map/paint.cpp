/*
 * Paints the map back to front: the background rectangle covers the window, the layers that are
 * switched on draw over one another in a fixed order, and the centre cross goes on last. The
 * drawers share one context, so the label room is reserved in it before the first layer runs. Two
 * text helpers convert code page 1252 to UTF-8 and lower-case UTF-8 text.
 */
#include "map/paint.h"

#include "map/draw_util.h"

#include "data/text_codec.h"

namespace zephal {

namespace draw {

std::string text(std::string_view cp1252) {
    // ASCII bytes are the same in both encodings, so the first byte from 0x80 up sends the whole
    // text through the conversion.
    for (char ch : cp1252)
        if (static_cast<unsigned char>(ch) >= 0x80) return cp1252ToUtf8(cp1252);
    return std::string(cp1252);
}

std::string lowerUtf8(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(out[i]);
        if (ch >= 'A' && ch <= 'Z') {
            out[i] = static_cast<char>(ch + 32);
        } else if (ch == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE are the Latin-1 capitals, U+00D7 (the multiplication sign) aside.
            unsigned char next = static_cast<unsigned char>(out[i + 1]);
            // É is C3 89, and 0x89 + 0x20 gives C3 A9, é: the length never changes, so the text is
            // edited in place.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

}  // namespace draw

void CartePaint(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const LayerSwitches& sw = ctx.sw;
    c.setBrushColour(ctx.colours[Pen_Back]);
    c.setFontColour(ctx.colours[Pen_Text]);
    c.rectangle(0, 0, ctx.windowWidth, ctx.windowHeight);
    ReserveLabels(ctx);

    if (sw.ShowMaps) DrawMap(ctx);
    if (sw.ShowGrid) DrawGrid(ctx);
    if (ctx.optAirways && (sw.ShowHiway || sw.ShowLoway)) DrawAirways(ctx);
    if (sw.ShowVor || sw.ShowNdb) DrawVorNdb(ctx);
    if (sw.ShowAirport) DrawAirports(ctx);
    if (sw.ShowIls || sw.ShowMarker) DrawIlsMarkers(ctx);
    if (sw.ShowWaypointT || sw.ShowWaypointE || sw.ShowWaypointV) DrawWaypoints(ctx);
    if (sw.ShowPlan && ctx.planBuilt && !ctx.plan.empty()) DrawPlan(ctx);
    // Calling an empty std::function throws, so each hook is tested along with its switch.
    if (sw.ShowTrace && ctx.hooks.drawTrace) ctx.hooks.drawTrace(ctx);
    if (sw.ShowSidStar && ctx.hooks.drawSidStar) ctx.hooks.drawSidStar(ctx);
    if (sw.ShowScf && ctx.hooks.drawScfLimits) ctx.hooks.drawScfLimits(ctx);
    if (sw.ShowBoundary && !ctx.nav.Boundaries.empty()) DrawBoundaries(ctx);

    c.setPen(ctx.pen(Pen_Ils));
    ScreenPoint p = ctx.view.LatLonToScreen(ctx.view.CentreLon, ctx.view.CentreLat);
    if (p.valid) {
        c.line(p.X - 2, p.Y, p.X + 2, p.Y);
        c.line(p.X, p.Y + 2, p.X, p.Y - 2);
    }
    c.setPen(ctx.savedPen);
}

}  // namespace zephal
