#pragma once
// The map view: a rectangle of the longitude/latitude plane (arc-seconds, plate carrée)
// stretched over the map's pixels, with its zoom level.
#include "data/saturate.h"
#include "plan/plan_point.h"

#include <algorithm>
#include <cmath>

namespace zephal {

struct ScreenPoint {
    int X = 0, Y = 0;
    bool inside = false;
    bool valid = true;  // false for a non-finite position: nothing is drawn to it
};

class MapView {
public:
    static constexpr int MaxZoom = 18;         // the grid's spacing reaches 0 beyond it
    static constexpr double PixelLimit = 1e9;  // far points are clamped here, well inside int

    double ViewLeft = -648000, ViewRight = 648000, ViewTop = 324000, ViewBottom = -324000;
    double CentreLat = 0, CentreLon = 0;
    int ZoomLevel = 1;
    int Magnification = 1;
    int LabelZoom = 6;
    int CarteWidth = 0, CarteHeight = 0;

    ScreenPoint LatLonToScreen(double lon, double lat) const;  // drawing-frame longitude
    void ScreenToLatLon(int x, int y, double& lon, double& lat) const;
    // Rebuilds the edges for a w x h map around their present midpoint at ZoomLevel (brought
    // into 1..MaxZoom first). A size with a zero dimension changes nothing.
    void Size(int w, int h);
    // Moves the view's midpoint to the position; the spans stay. A latitude beyond a pole (or not
    // finite) is no position and changes nothing; the longitude is brought into the world's range.
    void CenterAt(double lat, double lon);
    bool zoomIn();   // false at the bound
    bool zoomOut();  // false at level 1
    // One level in (steps > 0) or out about the pixel (x, y): the position under it stays under it.
    // False, and nothing changed, at the bound the step would pass.
    bool zoomAt(int x, int y, int steps);
    // Moves the map with the pointer by (dx, dy) pixels: the position under a pixel goes dx right
    // and dy down. The midpoint stays on the world's latitudes and, across 180 degrees, comes back
    // into the drawing frame, where the data lie.
    void panBy(int dx, int dy);
    // Centres on the plan's box and takes the highest level at which the box fits; false (and
    // nothing changed) with fewer than two points.
    bool fitPlan(const PlanList& plan);

private:
    // After a move by the pointer: the midpoint back on the world, and it is the map's centre.
    void keepInWorld();
};

// Inline: every layer calls it for every record it scans.
inline ScreenPoint MapView::LatLonToScreen(double lon, double lat) const {
    ScreenPoint p;
    const double x = (lon - ViewLeft) / (ViewRight - ViewLeft) * CarteWidth;
    const double y = (ViewTop - lat) / (ViewTop - ViewBottom) * CarteHeight;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        p.valid = false;
        return p;
    }
    // Truncation toward zero, within int for far points.
    p.X = truncSat<int>(std::clamp(x, -PixelLimit, PixelLimit));
    p.Y = truncSat<int>(std::clamp(y, -PixelLimit, PixelLimit));
    p.inside = ViewLeft <= lon && lon <= ViewRight && ViewBottom <= lat && lat <= ViewTop;
    return p;
}

// The view's edges and zoom from one holder of them to another: the map's view and the settings
// that keep it between runs name them alike.
template <class From, class To>
void copyViewBox(const From& from, To& to) {
    to.ViewLeft = from.ViewLeft;
    to.ViewRight = from.ViewRight;
    to.ViewTop = from.ViewTop;
    to.ViewBottom = from.ViewBottom;
    to.ZoomLevel = from.ZoomLevel;
    to.Magnification = from.Magnification;
}

// A stored longitude (0..1296000 east) in the drawing frame (-648000..648000).
inline double drawingLon(double lon) { return lon > 648000 ? lon - 1296000 : lon; }

// A latitude of the world, poles included (false for NaN).
inline bool latInWorld(double lat) { return lat >= -324000 && lat <= 324000; }
// Any finite longitude brought into the drawing frame, -648000 (exclusive) to 648000; 0 for others.
inline double wrapLon(double lon) {
    if (!std::isfinite(lon)) return 0;
    if (lon > -648000 && lon <= 648000) return lon;
    double w = std::fmod(lon + 648000, 1296000);  // -1296000 < w < 1296000
    if (w <= 0) w += 1296000;
    return w - 648000;
}

// How far two longitudes lie apart the shorter way round, 0 up to 648000: across 0° and 180° too.
inline double lonDiff(double a, double b) { return std::fabs(wrapLon(a - b)); }
// The longitude lon in the frame around ref: within 648000 of it.
inline double lonNear(double lon, double ref) { return ref + wrapLon(lon - ref); }
// How far east ur lies from ll, 0 up to 1296000.
inline double eastwardSpan(double ll, double ur) {
    double s = std::fmod(ur - ll, 1296000.0);
    return s < 0 ? s + 1296000 : s;
}
// The middle of a box that runs east from its lower-left longitude to its upper-right one, in the
// drawing frame: a box across Greenwich and one across 180° alike.
inline double boxCentreLon(double ll, double ur) { return wrapLon(ll + eastwardSpan(ll, ur) / 2); }

}  // namespace zephal
