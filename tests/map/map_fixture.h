#pragma once
// A paint context over tables the test fills, drawn onto a recording canvas.
#include "data/coords.h"
#include "map/paint.h"
#include "support/record_writer.h"
#include "support/recording_canvas.h"

#include <vector>

namespace zephal::test {

constexpr double D = 3600;  // arc-seconds per degree

// Every pen a different colour, so that a pen line tells which pen it is.
inline PenColours distinctColours() {
    PenColours c{};
    for (int i = 0; i < PenColourCount; ++i) c[i] = 0x010101u * static_cast<unsigned>(i + 1);
    return c;
}

using zephal::fillTable;  // support/record_writer.h

struct MapFixture {
    RecordingCanvas canvas;
    MapView view;
    LayerSwitches sw;
    PenColours colours = distinctColours();
    NavTables nav;
    PlanList plan;
    std::vector<float> mapPoints;
    Pen savedPen;

    MapFixture() {
        sw = LayerSwitches{};
        sw.ShowGrid = sw.ShowMaps = false;
        setView(1000, 700, 1, 0, 0);
    }

    // A w x h map at zoom level, centred on lat/lon (arc-seconds, drawing frame).
    void setView(int w, int h, int zoom, double lat, double lon) {
        view = MapView{};
        view.CarteWidth = w;
        view.CarteHeight = h;
        view.ZoomLevel = zoom;
        view.Size(w, h);
        view.CenterAt(lat, lon);
    }

    PaintContext context() {
        PaintContext ctx{canvas, view, sw, colours, nav, plan, mapPoints, savedPen};
        ctx.windowWidth = 1200;
        ctx.windowHeight = 900;
        return ctx;
    }

    std::string pen(PenIndex i, int width = 1) const { return RecordingCanvas::penText(Pen{colours[i], width}); }
};

}  // namespace zephal::test
