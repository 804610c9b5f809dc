// Loading world-scale navigation archives against reading the same files raw.
#include "bench_main.h"

#include "data/nav_loader.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

using namespace zephal;

// prefix followed by n in decimal.
std::string tag(std::string_view prefix, std::size_t n) {
    char buf[32];
    char* p = std::copy(prefix.begin(), prefix.end(), buf);
    return std::string(buf, std::to_chars(p, buf + sizeof buf, n).ptr);
}

struct World {
    ScratchDir dir{"bench-load"};
    std::string path(const char* pod) const { return dir.file(std::string("SYSTEM/") + pod); }

    World() {
        std::vector<std::uint8_t> recs;
        auto make = [&](const char* pod, std::size_t size, std::size_t count, auto fill) {
            recs.assign(count * size, 0);
            for (std::size_t i = 0; i < count; ++i) fill(recs.data() + i * size, i);
            writeSimArchive(dir.path(), pod, size, recs);
        };
        auto lat = [](std::size_t i) { return static_cast<double>(i % 648000) - 324000.0; };
        auto lon = [](std::size_t i) { return static_cast<double>((i * 7919) % 1296000); };
        make("AIRPORT.POD", TAirportRec::Size, 30000, [&](std::uint8_t* p, std::size_t i) {
            fillRecord(p, AirportFields{.key = tag("KEY", i), .ident = tag("A", i % 10000),
                                        .name = "Airport", .lat = lat(i), .lon = lon(i)});
        });
        make("RUNWAY.POD", TRunwayRec::Size, 35000, [&](std::uint8_t* p, std::size_t i) {
            fillRecord(p, RunwayFields{.airportKey = tag("KEY", i % 30000), .identA = "09", .latA = lat(i),
                                       .lonA = lon(i), .identB = "27", .latB = lat(i) + 30, .lonB = lon(i) + 30});
        });
        make("NAVAID.POD", TNavaidRec::Size, 27000, [&](std::uint8_t* p, std::size_t i) {
            fillRecord(p, NavaidFields{.ident = tag("N", i % 1000), .freq = 113.5, .lat = lat(i), .lon = lon(i)});
        });
        make("WAYPOINT.POD", TWaypointRec::Size, 120000, [&](std::uint8_t* p, std::size_t i) {
            fillRecord(p, WaypointFields{.ident = tag("W", i), .lat = lat(i), .lon = lon(i)});
        });
        make("ATSROUTE.POD", TAirwaySegRec::Size, 70000, [&](std::uint8_t* p, std::size_t i) {
            fillRecord(p, AirwayFields{.name = tag("UN", i % 900), .lat1 = lat(i), .lon1 = lon(i),
                                       .lat2 = lat(i + 1), .lon2 = lon(i + 1)});
        });
    }
};

const World& world() {
    static const World w;
    return w;
}

void BM_Load(benchmark::State& state) {
    const World& w = world();
    for (auto _ : state) {
        NavTables t;
        bool ok = loadTable(w.path("AIRPORT.POD"), t.Airports) && loadTable(w.path("RUNWAY.POD"), t.Runways) &&
                  loadTable(w.path("NAVAID.POD"), t.Navaids) && loadTable(w.path("WAYPOINT.POD"), t.Waypoints) &&
                  loadTable(w.path("ATSROUTE.POD"), t.AirwaySegs);
        if (!ok || t.Waypoints.count() != 120000) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(t.Waypoints.data());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

std::vector<char> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0, std::ios::beg);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The files' bytes are held as the tables hold theirs: read in the same order, declared (and so
// released) in the order of the tables' members, which keeps the allocator's work the same.
void BM_Read(benchmark::State& state) {
    const World& w = world();
    for (auto _ : state) {
        std::vector<char> waypoints, airports, navaids, runways, airways;
        airports = readWhole(w.path("AIRPORT.POD"));
        runways = readWhole(w.path("RUNWAY.POD"));
        navaids = readWhole(w.path("NAVAID.POD"));
        waypoints = readWhole(w.path("WAYPOINT.POD"));
        airways = readWhole(w.path("ATSROUTE.POD"));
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
