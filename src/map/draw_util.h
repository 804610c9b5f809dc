#pragma once
// Small helpers shared by the layer drawers.
#include "map/paint.h"

#include <cstring>
#include <string>
#include <string_view>

namespace zephal::draw {

// Pixel of a stored position (longitude 0..1296000 east).
inline ScreenPoint at(const MapView& v, double storedLon, double lat) {
    return v.LatLonToScreen(drawingLon(storedLon), lat);
}

// A line between two pixels; nothing when either end has no pixel.
inline bool line(Canvas& c, ScreenPoint a, ScreenPoint b) {
    if (!a.valid || !b.valid) return false;
    c.moveTo(a.X, a.Y);
    c.lineTo(b.X, b.Y);
    return true;
}

// Record keys are compared over the whole field, the NULs after the text included.
inline bool sameField(const std::uint8_t* a, CharField fa, const std::uint8_t* b, CharField fb) {
    return fa.width == fb.width && std::memcmp(a + fa.off, b + fb.off, fa.width) == 0;
}

// A label as its drawer lays it out: an optional background rectangle and up to two texts (UTF-8),
// with the box of everything it covers.
struct LabelText {
    int x = 0, y = 0;
    std::string text;
};
struct Label {
    LabelBox box;
    bool backed = false;
    LabelBox rect;  // the background rectangle when backed
    LabelText lines[2];
    int count = 0;
    void addText(Canvas& c, int x, int y, std::string text);
    void setRect(int l, int t, int r, int b);
};
// Writes the label when the map has room for it (or kept room for owner); true when written.
bool putLabel(PaintContext& ctx, const void* owner, const Label& label);

// A waypoint's label below it (when this zoom shows names), then its symbol; the same for every
// group of points. name is Windows-1252 for database records and user waypoints, UTF-8 for plan
// points; owner names the label for the paint's label room.
void waypointSymbol(PaintContext& ctx, ScreenPoint p, std::string_view name, bool cp1252, const void* owner);
bool waypointNamesShown(const PaintContext& ctx);
Label waypointLabel(PaintContext& ctx, ScreenPoint p, std::string_view name, bool cp1252);

// Record text (Windows-1252) for the canvas (UTF-8).
std::string text(std::string_view cp1252);
// Lower case of UTF-8 text: ASCII and the Latin-1 capitals.
std::string lowerUtf8(std::string_view utf8);

}  // namespace zephal::draw
