#pragma once
// The map view: a rectangle of the longitude/latitude plane (arc-seconds, plate carrée)
// stretched over the map's pixels, with its zoom level.
namespace zephal {

struct ScreenPoint {
    int X = 0, Y = 0;
    bool inside = false;
};

class MapView {
public:
    static constexpr int MaxZoom = 18;  // the grid's spacing reaches 0 beyond it

    double ViewLeft = -648000, ViewRight = 648000, ViewTop = 324000, ViewBottom = -324000;
    double CentreLat = 0, CentreLon = 0;
    int ZoomLevel = 1;
    int Magnification = 1;
    int LabelZoom = 6;
    int CarteWidth = 0, CarteHeight = 0;

    ScreenPoint LatLonToScreen(double lon, double lat) const;  // drawing-frame longitude
    void ScreenToLatLon(int x, int y, double& lon, double& lat) const;
    void Size(int w, int h);
    void CenterAt(double lat, double lon);
    bool zoomIn();   // false at the bound
    bool zoomOut();  // false at level 1
};

// A stored longitude (0..1296000 east) in the drawing frame (-648000..648000).
inline double drawingLon(double lon) { return lon > 648000 ? lon - 1296000 : lon; }

}  // namespace zephal
