// A full repaint of the map over world-sized tables, every layer on, into an image the size of the
// map area; and the same scan onto a canvas that draws nothing.
#include "bench_main.h"

#include "qt_canvas.h"

#include "map/paint.h"
#include "support/record_writer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace zephal;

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

template <class Rec, class Fields, class Make>
void fill(RecordTable<Rec>& t, std::size_t n, Make make) {
    std::uint8_t* p = t.resize(n);
    for (std::size_t i = 0; i < n; ++i) fillRecord(p + i * Rec::Size, static_cast<Fields>(make(i)));
}

// Half of everything over a dense region around the map centre, half over the whole world.
World& world() {
    static World w = [] {
        World v;
        std::mt19937 rng(1234);
        std::uniform_real_distribution<double> u(0, 1);
        auto pos = [&](std::size_t i, double& lat, double& lon) {
            if (i % 2 == 0) {
                lat = (40 + 20 * u(rng)) * D;
                lon = (-10 + 30 * u(rng)) * D;
            } else {
                lat = (-80 + 160 * u(rng)) * D;
                lon = (-180 + 360 * u(rng)) * D;
            }
            if (lon < 0) lon += 1296000;  // stored east
        };
        auto key = [](const char* prefix, std::size_t i) {
            char buf[24];
            std::snprintf(buf, sizeof buf, "%s%07zu", prefix, i);
            return std::string(buf);
        };
        auto name = [](const char* prefix, std::size_t i) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%s%zu", prefix, i);
            return std::string(buf);
        };
        std::vector<double> aptLat(30000), aptLon(30000);
        fill<TAirportRec, AirportFields>(v.nav.Airports, 30000, [&](std::size_t i) {
            pos(i, aptLat[i], aptLon[i]);
            return AirportFields{key("A", i), key("", i).substr(3), name("AIRPORT ", i), "FR", aptLat[i], aptLon[i]};
        });
        fill<TRunwayRec, RunwayFields>(v.nav.Runways, 35000, [&](std::size_t i) {
            std::size_t a = i % 30000;
            return RunwayFields{key("A", a), 2000,           "09", aptLat[a], aptLon[a] - 30, 90, 90, "27",
                                aptLat[a],   aptLon[a] + 30, 270,  270};
        });
        fill<TNavaidRec, NavaidFields>(v.nav.Navaids, 27000, [&](std::size_t i) {
            double lat, lon;
            pos(i, lat, lon);
            const int kinds[] = {1, 5, 8, 17, 32, 4};
            return NavaidFields{
                key("N", i), name("NV", i % 1000), name("NAVAID ", i), 112.3, 0, "FR", kinds[i % 6], lat, lon};
        });
        fill<TWaypointRec, WaypointFields>(v.nav.Waypoints, 120000, [&](std::size_t i) {
            double lat, lon;
            pos(i, lat, lon);
            const std::int32_t kinds[] = {4, 1, 2}, usages[] = {3, 3, 4};
            return WaypointFields{key("W", i),  name("WPT", i % 100000), "FR", false,
                                  kinds[i % 3], usages[i % 3],           lat,  lon};
        });
        fill<TAirwaySegRec, AirwayFields>(v.nav.AirwaySegs, 70000, [&](std::size_t i) {
            double lat, lon;
            pos(i, lat, lon);
            const char levels[] = {'H', 'L', 'B'};
            return AirwayFields{name("UN", i % 1000), levels[i % 3], lat, lon, lat + 0.5 * D, lon + 0.5 * D};
        });
        for (int i = 0; i < 10; ++i) {
            TPlnPoint p;
            p.Lat = CentreLat + (i - 5) * 0.05 * D;
            p.Lon = CentreLon + (i % 3) * 0.05 * D;
            p.Name = key("P", static_cast<std::size_t>(i));
            v.plan.push_back(p);
        }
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
        QPainter p(&img);
        QtCanvas canvas(p, img.size(), saved, world().colours[Pen_Back], world().colours[Pen_Text]);
        paintOnce(canvas, view, saved);
    }
    if (const char* dir = std::getenv("ZEPHAL_PAINT_SAVE"))
        img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/paint_level_%1.png").arg(state.range(0)));
}

void BM_Scan(benchmark::State& state) {
    const MapView view = viewAt(static_cast<int>(state.range(0)));
    Pen saved;
    for (auto _ : state) {
        NullCanvas canvas;
        paintOnce(canvas, view, saved);
    }
}

BENCHMARK(BM_Paint)->Arg(1)->Arg(6)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan)->Arg(1)->Arg(6)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    world();
    return bench::run(argc, argv, [](const bench::Times& t) {
        for (int level : {1, 6, 10, 12}) {
            const std::string n = std::to_string(level);
            const double paint = t.at("BM_Paint/" + n), scan = t.at("BM_Scan/" + n);
            bench::figure("paint_ms_level_" + n, paint / 1e6);
            bench::figure("paint_vs_scan_level_" + n, paint / scan);
        }
    });
}
