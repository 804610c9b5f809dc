// A full repaint of the map over world-sized tables, every layer on, into an image the size of the
// map area; and the same scan onto a canvas that draws nothing.
#include "bench_main.h"

#include "qt_canvas.h"

#include "map/paint.h"
#include "support/world_tables.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace zephal;

// Map coordinates here are arc-seconds, so degrees are multiplied by 3600: the centre latitude
// 48.5 becomes 174600 and the centre longitude 2.5 becomes 9000.
constexpr double D = 3600;
constexpr int W = 1000, H = 700;
constexpr double CentreLat = 48.5 * D, CentreLon = 2.5 * D;

struct World {
    NavTables nav;
    PlanList plan;
    std::vector<float> mapPoints;
    PenColours colours = defaultColours();
    LayerSwitches sw;
};

// Half of everything over a dense region around the map centre, half over the whole world.
World& world() {
    // Built on the first call and kept for the whole run, so every benchmark paints the same
    // tables, plan and switches.
    static World w = [] {
        World v;
        v.nav = makeWorldTables(WorldSpec{.denseShare = 0.5, .dense = {40 * D, 60 * D, -10 * D, 20 * D}});
        // Ten points climb from 0.25 degrees south of the centre to 0.20 north, while the
        // longitude cycles through 0, 0.05 and 0.10 degrees east. The names P0 to P9 take one
        // digit, so more than ten points would need another scheme.
        for (int i = 0; i < 10; ++i) {
            TPlnPoint p;
            p.Lat = CentreLat + (i - 5) * 0.05 * D;
            p.Lon = CentreLon + (i % 3) * 0.05 * D;
            p.Name = {'P', static_cast<char>('0' + i)};
            v.plan.push_back(p);
        }
        // The path starts from this source file's own location, two levels up, so the source tree
        // must still be where it was compiled.
        loadMapPoints(
            (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "world5000s.Map").string(),
            v.mapPoints);
        LayerSwitches& s = v.sw;
        s.ShowGrid = s.ShowMaps = s.ShowPlan = s.ShowVor = s.ShowIls = s.ShowNdb = s.ShowAirport = true;
        s.ShowMarker = s.ShowNameWpt = s.ShowWaypointE = s.ShowWaypointT = s.ShowWaypointV = true;
        s.ShowHiway = s.ShowLoway = s.ShowName = s.ShowId = s.ShowFreq = s.ShowBoundary = s.ShowTaxiway = true;
        return v;
    }();
    return w;
}

MapView viewAt(int level) {
    MapView v;
    v.ZoomLevel = level;
    v.CarteWidth = W, v.CarteHeight = H;
    v.Size(W, H);
    v.CenterAt(CentreLat, CentreLon);
    return v;
}

// Both the drawing and the non-drawing benchmarks come through here, so their times differ only by
// the canvas handed in.
void paintOnce(Canvas& canvas, const MapView& view, Pen& saved) {
    World& w = world();
    PaintContext ctx{canvas, view, w.sw, w.colours, w.nav, w.plan, w.mapPoints, saved};
    ctx.planBuilt = true;
    ctx.optAirways = true;
    ctx.windowWidth = W + 100, ctx.windowHeight = H + 100;
    CartePaint(ctx);
}

void BM_Paint(benchmark::State& state) {
    const MapView view = viewAt(static_cast<int>(state.range(0)));
    QImage img(W, H, QImage::Format_RGB32);
    Pen saved;
    for (auto _ : state) {
        // The image is allocated once outside the timing, but painter and canvas are made anew in
        // each pass. Both end with the pass, canvas first, since an image takes only one active
        // painter at a time.
        QPainter p(&img);
        QtCanvas canvas(p, img.size(), saved, world().colours[Pen_Back], world().colours[Pen_Text]);
        paintOnce(canvas, view, saved);
    }
    // Saving follows the timed loop, so encoding the picture costs the figures nothing. The level
    // replaces %1 in the file name alone, before the folder is joined on.
    if (const char* dir = std::getenv("ZEPHAL_PAINT_SAVE"))
        img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/paint_level_%1.png").arg(state.range(0)));
}

// One wheel step in at the world view, about the pointer over the dense region, and its repaint.
void BM_WheelZoom(benchmark::State& state) {
    const MapView start = viewAt(1);
    const ScreenPoint pointer = start.LatLonToScreen(CentreLon + 3 * D, CentreLat - 2 * D);
    QImage img(W, H, QImage::Format_RGB32);
    Pen saved;
    for (auto _ : state) {
        // Each pass zooms a fresh copy; zooming one view repeatedly would measure ever deeper
        // levels.
        MapView view = start;
        view.zoomAt(pointer.X, pointer.Y, 1);
        QPainter p(&img);
        QtCanvas canvas(p, img.size(), saved, world().colours[Pen_Back], world().colours[Pen_Text]);
        paintOnce(canvas, view, saved);
    }
}

void BM_Scan(benchmark::State& state) {
    const MapView view = viewAt(static_cast<int>(state.range(0)));
    Pen saved;
    for (auto _ : state) {
        NullCanvas canvas;
        paintOnce(canvas, view, saved);
    }
}

// Each argument becomes part of the recorded name, such as BM_Paint/6, which main looks up. The
// levels here and there must agree.
BENCHMARK(BM_Paint)->Arg(1)->Arg(6)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan)->Arg(1)->Arg(6)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The zero keeps a platform the user has already set. This must precede the application
    // object, which reads the variable when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // Builds the tables now, so that no benchmark's time includes it.
    world();
    return bench::run(argc, argv, [](const bench::Times& t) {
        for (int level : {1, 6, 10, 12}) {
            const std::string n = std::to_string(level);
            const double paint = t.at("BM_Paint/" + n), scan = t.at("BM_Scan/" + n);
            bench::figure("paint_ms_level_" + n, paint / 1e6);
            bench::figure("paint_vs_scan_level_" + n, paint / scan);
        }
        bench::figure("wheel_zoom_ms", t.at("BM_WheelZoom") / 1e6);
    });
}
