/*
 * Moves a window of four arc-second edges over the world for resizing, centring, zooming, panning
 * and fitting a plan. Each zoom level halves both spans about the midpoint, so ZoomLevel and the
 * edges have to change together. CentreLat and CentreLon hold that midpoint a second time:
 * whatever shifts the edges sideways must update them, while a plain zoom leaves them true. Size
 * works from its arguments and does not store them in CarteWidth and CarteHeight, which the pixel
 * conversions read.
 */
#include "map/view.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zephal {

void MapView::ScreenToLatLon(int x, int y, double& lon, double& lat) const {
    // A map without pixels has no position but its corner.
    lon = CarteWidth > 0 ? static_cast<double>(x) / CarteWidth * (ViewRight - ViewLeft) + ViewLeft : ViewLeft;
    lat = CarteHeight > 0 ? ViewTop - static_cast<double>(y) / CarteHeight * (ViewTop - ViewBottom) : ViewTop;
}

void MapView::Size(int w, int h) {
    if (w <= 0 || h <= 0) return;  // minimised, or one side collapsed: keep the view
    ZoomLevel = std::clamp(ZoomLevel, 1, MaxZoom);
    // Edges around no place of the world (damaged settings) give the centre of the default view.
    double cLon = wrapLon((ViewRight + ViewLeft) / 2);
    // The midpoint is taken before the edges are overwritten, since the rebuilt ones start out
    // centred on 0, 0.
    double cLat = (ViewTop + ViewBottom) / 2;
    if (!latInWorld(cLat)) cLat = 0;
    double r = static_cast<double>(w) / h;
    // Level 1 holds the whole world at one scale for both axes, and the longer side gets the spare
    // room. 1000 x 400 gives r = 2.5, so latitude spans ±324000 and longitude ±810000; 800 x 800
    // gives ±648000 for both.
    if (r > 2) {
        ViewTop = 324000;
        ViewBottom = -324000;
        ViewLeft = -324000 * r;
        ViewRight = 324000 * r;
    } else {
        ViewLeft = -648000;
        ViewRight = 648000;
        ViewTop = 648000 / r;
        ViewBottom = -648000 / r;
    }
    CentreLat = cLat;
    CentreLon = cLon;
    // Repeats the halving of zoomIn once per level above 1, without touching ZoomLevel or
    // Magnification: at level 3 a span of 1296000 comes down to 324000.
    for (int i = 1; i < ZoomLevel; ++i) {
        double dx = (ViewRight - ViewLeft) / 4, dy = (ViewTop - ViewBottom) / 4;
        ViewRight -= dx;
        ViewLeft += dx;
        ViewTop -= dy;
        ViewBottom += dy;
    }
    double mx = (ViewRight + ViewLeft) / 2, my = (ViewTop + ViewBottom) / 2;
    ViewLeft += cLon - mx;
    ViewRight += cLon - mx;
    ViewTop += cLat - my;
    ViewBottom += cLat - my;
}

void MapView::CenterAt(double lat, double lon) {
    if (!latInWorld(lat) || !std::isfinite(lon)) return;
    lon = wrapLon(lon);
    CentreLat = lat;
    CentreLon = lon;
    double dLon = (ViewRight + ViewLeft) / 2 - lon;
    double dLat = (ViewTop + ViewBottom) / 2 - lat;
    ViewLeft -= dLon;
    ViewRight -= dLon;
    ViewTop -= dLat;
    ViewBottom -= dLat;
}

bool MapView::zoomIn() {
    if (ZoomLevel >= MaxZoom) return false;
    // A quarter off each side halves the span; zoomOut adds half of the smaller span to each side,
    // which undoes it: 1296000 to 648000 and back.
    double dx = (ViewRight - ViewLeft) / 4, dy = (ViewTop - ViewBottom) / 4;
    ViewRight -= dx;
    ViewLeft += dx;
    ViewTop -= dy;
    ViewBottom += dy;
    ZoomLevel += 1;
    // A stored value near the int bound would overflow: it stays at the bound instead.
    Magnification = static_cast<int>(
        std::clamp(2LL * Magnification, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    return true;
}

bool MapView::zoomOut() {
    if (ZoomLevel <= 1) return false;
    double dx = (ViewRight - ViewLeft) / 2, dy = (ViewTop - ViewBottom) / 2;
    ViewRight += dx;
    ViewLeft -= dx;
    ViewTop += dy;
    ViewBottom -= dy;
    ZoomLevel -= 1;
    Magnification /= 2;
    return true;
}

bool MapView::zoomAt(int x, int y, int steps) {
    if (steps == 0 || CarteWidth <= 0 || CarteHeight <= 0) return false;
    double lon = 0, lat = 0;
    ScreenToLatLon(x, y, lon, lat);
    if (!(steps > 0 ? zoomIn() : zoomOut())) return false;
    double lon2 = 0, lat2 = 0;
    ScreenToLatLon(x, y, lon2, lat2);
    // Shifts the edges by what the zoom moved under the pixel. With edges ±648000 and x = 750 of
    // 1000, the longitude is 324000 before zooming in and 162000 after, so the edges move by
    // 162000 to -162000 and 486000, and pixel 750 reads 324000 again.
    ViewLeft += lon - lon2;
    ViewRight += lon - lon2;
    ViewTop += lat - lat2;
    ViewBottom += lat - lat2;
    keepInWorld();
    return true;
}

void MapView::panBy(int dx, int dy) {
    if (CarteWidth <= 0 || CarteHeight <= 0) return;
    const double sx = static_cast<double>(dx) / CarteWidth * (ViewRight - ViewLeft);
    const double sy = static_cast<double>(dy) / CarteHeight * (ViewTop - ViewBottom);
    // Dragging right uncovers what lies west, so the longitudes fall; dragging down uncovers the
    // north, so the latitudes rise.
    ViewLeft -= sx;
    ViewRight -= sx;
    ViewTop += sy;
    ViewBottom += sy;
    keepInWorld();
}

void MapView::keepInWorld() {
    double cLon = (ViewLeft + ViewRight) / 2, cLat = (ViewTop + ViewBottom) / 2;
    // A whole turn moves nothing on the Earth: the same places, now in the data's frame.
    const double turn = wrapLon(cLon) - cLon;
    ViewLeft += turn;
    ViewRight += turn;
    const double lat = std::clamp(cLat, -324000.0, 324000.0);
    ViewTop += lat - cLat;
    ViewBottom += lat - cLat;
    CentreLon = cLon + turn;
    CentreLat = lat;
}

bool MapView::fitPlan(const PlanList& plan) {
    if (plan.size() < 2) return false;
    double minLat = plan[0].Lat, maxLat = plan[0].Lat;
    double minLon = drawingLon(plan[0].Lon), maxLon = minLon;
    for (const TPlnPoint& p : plan) {
        double lon = drawingLon(p.Lon);
        minLat = std::min(minLat, p.Lat);
        maxLat = std::max(maxLat, p.Lat);
        minLon = std::min(minLon, lon);
        maxLon = std::max(maxLon, lon);
    }
    CenterAt((minLat + maxLat) / 2, (minLon + maxLon) / 2);
    // A box without height or width stays inside at every level: the bound ends the climb.
    while (maxLat < ViewTop || minLat > ViewBottom || maxLon < ViewRight || minLon > ViewLeft)
        if (!zoomIn()) break;
    // The climb above stops only when no side has room left, which can be too close. A box 400000
    // wide and 100000 high in a 1296000 x 648000 view climbs to level 4, then steps back to level
    // 2, where 648000 x 324000 holds it.
    while (ZoomLevel > 1 && (maxLat > ViewTop || minLat < ViewBottom || maxLon > ViewRight || minLon < ViewLeft))
        zoomOut();
    return true;
}

}  // namespace zephal
