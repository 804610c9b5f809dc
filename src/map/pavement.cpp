/*
 * Makes the callback that projects pavement corners to pixels and fills the resulting polygon.
 */
#include "map/pavement.h"

#include <vector>

namespace zephal {

// The callback holds canvas and view by reference, so both must outlive it.
PaveSink pavementDrawer(Canvas& canvas, const MapView& view, Colour background) {
    return [&canvas, &view, background](const std::vector<TaxiPos>& corners) {
        std::vector<CanvasPoint> pts;
        pts.reserve(corners.size());
        for (const TaxiPos& c : corners) {
            const ScreenPoint p = view.LatLonToScreen(drawingLon(c.Lon), c.Lat);
            if (!p.valid) return;  // a non-finite corner: the polygon has no shape
            pts.push_back({p.X, p.Y});
        }
        // Starting from the canvas's current pen keeps its width and style; just the colour
        // changes, and it stays silver afterwards.
        Pen pen = canvas.pen();
        pen.colour = colours::Silver;
        canvas.setPen(pen);
        canvas.setBrushColour(colours::Silver);
        canvas.polygon(pts.data(), static_cast<int>(pts.size()));
        canvas.setBrushColour(background);
    };
}

}  // namespace zephal
