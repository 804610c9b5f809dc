// Loading world-scale navigation archives against reading the same files raw.
#include "baseline.h"
#include "bench_main.h"

#include "data/nav_loader.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"
#include "support/world_tables.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zephal;
using bench::readWhole;

struct World {
    ScratchDir dir{"bench-load"};
    // The loader and the raw read both take their paths from here, so they open the same files.
    std::string path(const char* pod) const { return dir.file(std::string("SYSTEM/") + pod); }

    // The tables are needed just long enough to write the five archives; they are freed when the
    // constructor ends, before anything is timed.
    World() {
        const NavTables t = makeWorldTables();
        writeSimArchive(dir.path(), "AIRPORT.POD", TAirportRec::Size, tableBytes(t.Airports));
        writeSimArchive(dir.path(), "RUNWAY.POD", TRunwayRec::Size, tableBytes(t.Runways));
        writeSimArchive(dir.path(), "NAVAID.POD", TNavaidRec::Size, tableBytes(t.Navaids));
        writeSimArchive(dir.path(), "WAYPOINT.POD", TWaypointRec::Size, tableBytes(t.Waypoints));
        writeSimArchive(dir.path(), "ATSROUTE.POD", TAirwaySegRec::Size, tableBytes(t.AirwaySegs));
    }
};

const World& world() {
    // The first caller pays for generating and writing the archives, outside its timed loop; later
    // calls reuse them.
    static const World w;
    return w;
}

void BM_Load(benchmark::State& state) {
    const World& w = world();
    for (auto _ : state) {
        // New tables on each pass make every load start from empty, and put their release at the
        // end of the pass inside the measured time.
        NavTables t;
        // The chain stops at the first archive that fails, leaving the later ones unread; ok then
        // turns the pass into a reported error.
        bool ok = loadTable(w.path("AIRPORT.POD"), t.Airports) && loadTable(w.path("RUNWAY.POD"), t.Runways) &&
                  loadTable(w.path("NAVAID.POD"), t.Navaids) && loadTable(w.path("WAYPOINT.POD"), t.Waypoints) &&
                  loadTable(w.path("ATSROUTE.POD"), t.AirwaySegs);
        // The expected count comes from a default WorldSpec, so World must go on generating its
        // tables with the default sizes for this check to hold.
        if (!ok || t.Waypoints.count() != WorldSpec{}.waypoints) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(t.Waypoints.data());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// The files' bytes are held as the tables hold theirs: read in the same order, declared (and so
// released) in the order of the tables' members, which keeps the allocator's work the same.
void BM_Read(benchmark::State& state) {
    const World& w = world();
    for (auto _ : state) {
        // Locals are destroyed in reverse order of declaration: airways goes first and waypoints
        // last, whatever order the reads below take.
        std::vector<char> waypoints, airports, navaids, runways, airways;
        airports = readWhole(w.path("AIRPORT.POD"));
        runways = readWhole(w.path("RUNWAY.POD"));
        navaids = readWhole(w.path("NAVAID.POD"));
        waypoints = readWhole(w.path("WAYPOINT.POD"));
        airways = readWhole(w.path("ATSROUTE.POD"));
        // Each buffer is handed over separately, so that no read can be optimised away as unused.
        benchmark::DoNotOptimize(waypoints.data());
        benchmark::DoNotOptimize(airports.data());
        benchmark::DoNotOptimize(navaids.data());
        benchmark::DoNotOptimize(runways.data());
        benchmark::DoNotOptimize(airways.data());
    }
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv,
                      [](const bench::Times& t) { bench::figure("load_vs_read", t.at("BM_Load") / t.at("BM_Read")); });
}
