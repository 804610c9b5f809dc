// The hover work of one pointer move over world-scale tables (level 10, every layer on, the pointer
// on an airport of a dense area), beside a plain pass over the same records (one byte per record).
#include "baseline.h"
#include "bench_main.h"

#include "map/hover.h"
#include "support/world_tables.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace zephal;
using bench::sumOneByte;

constexpr double D = 3600;

struct World {
    // Half of everything over Europe, as the map benchmark has it.
    NavTables nav = makeWorldTables(WorldSpec{.denseShare = 0.5, .dense = {40 * D, 60 * D, -10 * D, 20 * D}});
    LayerSwitches sw;
    double lat = 0, lon = 0;

    World() {
        sw.ShowAirport = sw.ShowVor = sw.ShowNdb = sw.ShowIls = true;
        sw.ShowWaypointE = sw.ShowWaypointT = sw.ShowWaypointV = true;
        // The last airport of the dense area in table order: the airport pass runs nearly to the end.
        for (const TAirportRec a : nav.Airports) {
            const double alat = a.Lat(), alon = a.Lon() > 648000 ? a.Lon() - 1296000 : a.Lon();
            if (alat > 40 * D && alat < 60 * D && alon > -10 * D && alon < 20 * D) {
                lat = alat;
                lon = a.Lon();
            }
        }
    }
};

const World& world() {
    static const World w;
    return w;
}

void BM_Hover(benchmark::State& state) {
    const World& w = world();
    HoverQuery q;
    q.lat = w.lat;
    q.lon = w.lon;
    q.zoomLevel = 10;
    q.sw = &w.sw;
    HoverState hover;
    std::vector<PopupLine> lines;
    if (!hoverSearch(w.nav, q, hover, lines)) {
        state.SkipWithError("nothing under the pointer");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(hoverSearch(w.nav, q, hover, lines));
    state.counters["lines"] = static_cast<double>(lines.size());
}

void BM_ScanHover(benchmark::State& state) {
    const NavTables& nav = world().nav;
    for (auto _ : state) {
        unsigned s = sumOneByte(nav.Airports, layout::apt::Lat) + sumOneByte(nav.Runways, layout::rwy::AirportKey.off) +
                     sumOneByte(nav.Navaids, layout::nav::Lat) + sumOneByte(nav.Waypoints, layout::wpt::Lat) +
                     sumOneByte(nav.IlsComponents, layout::ils::Lat) + sumOneByte(nav.Comms, layout::comm::AirportKey.off);
        benchmark::DoNotOptimize(s);
    }
}

BENCHMARK(BM_Hover);
BENCHMARK(BM_ScanHover);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::Times& t) {
        bench::figure("hover_vs_scan", t.at("BM_Hover") / t.at("BM_ScanHover"));
    });
}
