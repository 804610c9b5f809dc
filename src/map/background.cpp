// Background map, grid and globe tiles: the layers under all others.
#include "map/draw_util.h"
#include "map/paint.h"

#include "data/coords.h"
#include "data/file_read.h"
#include "data/num_text.h"
#include "data/saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace zephal {

bool loadMapPoints(const std::string& path, std::vector<float>& points) {
    points.clear();
    // A folder (an empty name in the settings) opens as a stream whose size reads as huge: only a
    // file is a map.
    if (!fileExists(path)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<float> read;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        // Whole pairs only: a partial last pair would leave a longitude without its latitude.
        std::size_t pairs = static_cast<std::size_t>(size) / 8;
        read.resize(pairs * 2);
        ok = std::fread(read.data(), 8, pairs, f) == pairs;
    }
    std::fclose(f);
    if (!ok) return false;
    points = std::move(read);
    return true;
}

void DrawMap(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    ctx.savedPen = c.pen();
    c.setPen(ctx.pen(Pen_Map));
    const double left = std::max(v.ViewLeft, -648000.0), right = std::min(v.ViewRight, 648000.0);
    const double top = std::min(v.ViewTop, 324000.0), bottom = std::max(v.ViewBottom, -324000.0);

    bool penDown = false, prevInside = true, jump = false;
    double prevLon = 0;
    ScreenPoint remembered;
    const std::vector<float>& pts = ctx.mapPoints;
    const std::size_t pairs = pts.size() / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        double lon = pts[2 * i], lat = pts[2 * i + 1];
        ScreenPoint p = v.LatLonToScreen(lon, lat);
        if ((lon == 0 && lat == 0) || !p.valid) {  // a pen lift (a broken value counts as one)
            penDown = false;
            continue;
        }
        bool outside = lon < left || lon > right || lat < bottom || lat > top;
        // A step of more than 180 degrees crosses the 180th meridian the short way: a line would
        // cross the whole map, at every level.
        if (penDown && std::fabs(lon - prevLon) > 648000) jump = true;
        if (!penDown) {
            c.moveTo(p.X, p.Y);
        } else if (jump) {
            // Before the outside rules: off centre, one end of the dateline step lies outside the
            // level-1 map, and a line to it would cross the whole world.
            c.moveTo(p.X, p.Y);
            jump = false;
        } else if (outside && prevInside) {
            c.lineTo(p.X, p.Y);
        } else if (outside) {
            // both outside: nothing
        } else if (!prevInside) {
            c.moveTo(remembered.X, remembered.Y);
            c.lineTo(p.X, p.Y);
        } else {
            c.lineTo(p.X, p.Y);
        }
        if (outside) remembered = p;
        prevInside = !outside;
        prevLon = lon;
        penDown = true;
    }
    c.setPen(ctx.savedPen);
}

double gridStepDegrees(int zoom) {
    if (zoom <= 2) return 30;
    if (zoom <= 4) return 10;
    if (zoom == 5) return 5;
    if (zoom == 6) return 2;
    if (zoom == 7) return 1;
    return std::ldexp(1.0, -(zoom - 7));
}

double globeColumnStep(int zoom) {
    switch (zoom) {
        case 4: return 14.0625;
        case 5: return 7.03125;
        case 6: return 2.8125;
        case 7: return 1.40625;
        default: return zoom < 4 ? 14.0625 : std::ldexp(1.0, -(zoom - 7));
    }
}

namespace {

long long truncLL(double v) { return truncSat<long long>(v); }

// The family's first value from its lower edge E (arc-seconds) and the step s (degrees). Whole
// numbers are kept as doubles, exact within any view of the world and defined for any edge.
double gridStart(double e, double s) {
    double k = std::trunc(e / s);
    if (e < 0) k -= 1;
    const double start = k * s;
    return start - std::fmod(std::trunc(start), 3600.0);  // the remainder keeps the sign of start
}

double gridEnd(double f, double s) {
    double k = std::trunc(f / s);
    if (f >= 0) k += 1;
    return k * s;
}

std::string gridLabel(double arcsec, double s, char pos, char neg) {
    // From the magnitude in arc-seconds, a hair above: through the divisions a line on a whole
    // second (47 deg 9' 11") would come out as 10.99999 and be labelled a second too low.
    const double a = std::fabs(arcsec) + 1e-6;
    long long d = truncLL(a / 3600);
    std::string text(1, arcsec >= 0 ? pos : neg);
    text += intText(d) + "\xC2\xB0";  // degree sign
    if (s < 1) {
        const double rest = a - static_cast<double>(d) * 3600;
        long long m = truncLL(rest / 60);
        long long sec = truncLL(rest - static_cast<double>(m) * 60);
        text += intText(m) + "'" + intText(sec) + "\"";
    }
    return text;
}

// The lowest line on the spacing of `first` at or above the view's edge and above the world's
// (a pole or the 180th meridian is no grid line, as at the other end). Below zero the start is
// brought toward zero, up to a degree above the edge: the lines go on down so that the grid
// covers the whole map there too.
double firstLineFrom(double first, double spacing, double viewEdge, double worldEdge) {
    if (first - spacing < viewEdge || first - spacing <= worldEdge) return first;
    double n = std::floor((first - std::max(viewEdge, worldEdge)) / spacing);
    if (first - n * spacing <= worldEdge) n -= 1;
    return first - n * spacing;
}

}  // namespace

void DrawGrid(PaintContext& ctx) {
    const MapView& v = ctx.view;
    if (v.ZoomLevel > 3 && ctx.globeTiles) {
        DrawGlobeTiles(ctx);
        return;
    }
    Canvas& c = ctx.canvas;
    ctx.savedPen = c.pen();
    c.setPen(ctx.pen(Pen_Grid));
    c.setBrushColour(ctx.colours[Pen_Back]);

    const double s = gridStepDegrees(v.ZoomLevel);
    const double spacing = std::trunc(s * 3600);
    if (spacing >= 1) {
        double start = std::clamp(gridStart(v.ViewBottom, s), -324000.0, 324000.0);
        double end = std::clamp(gridEnd(v.ViewTop, s), -324000.0, 324000.0);
        const double firstLat = firstLineFrom(std::trunc(start + s * 3600), spacing, v.ViewBottom, -324000);
        for (double lat = firstLat; lat < end; lat += spacing) {
            ScreenPoint p1 = v.LatLonToScreen(-648000, lat);
            if (!(p1.Y > 0 && p1.Y < v.CarteHeight)) continue;
            std::string label = gridLabel(lat, s, 'N', 'S');
            ScreenPoint p2 = v.LatLonToScreen(648000, lat);
            c.line(std::max(p1.X, 0), p1.Y, std::min(p2.X, v.CarteWidth), p2.Y);
            TextExtent e = c.textExtent(label);
            draw::Label l;
            l.addText(c, std::max(p1.X + 1, 1), std::max(p1.Y + 1, 1) - e.h / 2, std::move(label));
            draw::putLabel(ctx, nullptr, l);
        }
        start = std::clamp(gridStart(v.ViewLeft, s), -648000.0, 648000.0);
        end = std::clamp(gridEnd(v.ViewRight, s), -648000.0, 648000.0);
        const double firstLon = firstLineFrom(start + s * 3600, spacing, v.ViewLeft, -648000);
        for (double lon = firstLon; lon < end; lon += spacing) {
            ScreenPoint p1 = v.LatLonToScreen(lon, 324000);
            if (!(p1.X > 0 && p1.X < v.CarteWidth)) continue;
            std::string label = gridLabel(lon, s, 'E', 'W');
            ScreenPoint p2 = v.LatLonToScreen(lon, -324000);
            c.line(p1.X, std::max(p1.Y, 0), p2.X, std::min(p2.Y, v.CarteHeight));
            TextExtent e = c.textExtent(label);
            draw::Label l;
            l.addText(c, p1.X - e.w / 2, std::max(p1.Y + 1, 1), std::move(label));
            draw::putLabel(ctx, nullptr, l);
        }
    }
    c.setPen(ctx.savedPen);
}

namespace {

// Fills the first three "%s" of the centre text in turn.
std::string fillCentreText(std::string t, const std::string& a, const std::string& b, const std::string& d) {
    const std::string* args[] = {&a, &b, &d};
    std::size_t from = 0;
    for (const std::string* arg : args) {
        std::size_t at = t.find("%s", from);
        if (at == std::string::npos) break;
        t.replace(at, 2, *arg);
        from = at + arg->size();
    }
    return t;
}

double tileRowHeight(double lat) { return 5062.5 * std::cos(lat / 3600 / 180 * std::numbers::pi); }

}  // namespace

void DrawGlobeTiles(PaintContext& ctx) {
    Canvas& c = ctx.canvas;
    const MapView& v = ctx.view;
    ctx.savedPen = c.pen();
    c.setPen(ctx.pen(Pen_Grid));
    c.setFontColour(colours::Yellow);
    c.setBrushColour(colours::Black);
    std::string centre;

    auto rowStage = [](const std::string& label, double lower, double upper) {
        return "D%s" + label + " - Lower Left : " + Lat_FloatToStr(true, lower) +
               " / %s - Upper Right : " + Lat_FloatToStr(true, upper) + " / %s";
    };
    const int equatorRow = v.LatLonToScreen(-648000, 0).Y;
    for (int dir : {1, -1}) {
        double lat = 0, prevLat = 0;
        int prevRow = equatorRow;
        std::string label;
        int n = 0;
        while (dir > 0 ? lat < 323999 : lat > -323999) {
            int y = v.LatLonToScreen(-648000, lat).Y;
            if (y > 0 && y < v.CarteHeight) {
                TextExtent e = c.textExtent(label);
                c.textOut(1, (y + prevRow) / 2 - e.h / 2, label);
                if (dir > 0 && prevLat < v.CentreLat && v.CentreLat < lat) centre = rowStage(label, prevLat, lat);
                if (dir < 0 && lat < v.CentreLat && v.CentreLat < prevLat) centre = rowStage(label, lat, prevLat);
                c.line(0, y, v.CarteWidth, y);
                label = intText(dir > 0 ? 128 + n : 127 - n, 0, 3);
                prevLat = lat;
                prevRow = y;
            }
            ++n;
            lat += dir * tileRowHeight(lat);
        }
    }

    const double s = globeColumnStep(v.ZoomLevel);
    double end = std::clamp(gridEnd(v.ViewRight, s), -648000.0, 648000.0);
    double prevLon = -648000;
    int prevCol = v.LatLonToScreen(-648000, 324000).X;
    for (double lon = -648000; lon < end; lon += 5062.5) {
        ScreenPoint p = v.LatLonToScreen(lon, 324000);
        if (!(p.X > 0 && p.X < v.CarteWidth)) continue;
        c.line(p.X, std::max(p.Y, 0), p.X, v.CarteHeight);
        long long col = lon > 0 ? truncLL(lon / 5062.5) - 1 : truncLL(lon / 5062.5) + 255;
        std::string label = intText(col, 0, 3);
        if (prevLon < v.CentreLon && v.CentreLon < lon)
            centre = fillCentreText(centre, label, Lon_FloatToSTr(true, prevLon), Lon_FloatToSTr(true, lon));
        TextExtent e = c.textExtent(label);
        c.textOut((p.X + prevCol) / 2 - e.w / 2, std::max(p.Y + 1, 1), label);
        prevLon = lon;
        prevCol = p.X;
    }
    ctx.globeTileText = centre;
    ctx.globeTilesDrawn = true;
    c.setFontColour(ctx.colours[Pen_Text]);
    c.setBrushColour(ctx.colours[Pen_Back]);
    c.setPen(ctx.savedPen);
}

}  // namespace zephal
