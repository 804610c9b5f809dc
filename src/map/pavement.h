#pragma once
// Drawing an airport's pavement polygons as the taxiway reader hands them over.
#include "data/taxiway.h"
#include "map/canvas.h"
#include "map/view.h"

namespace zephal {

// Each polygon filled in silver with a silver pen, through LatLonToScreen whether or not it lies in
// the view; the brush is then back in the background colour.
PaveSink pavementDrawer(Canvas& canvas, const MapView& view, Colour background);

}  // namespace zephal
