// Search by identifier and by name over world-scale tables, each beside a plain pass over the same
// records (one byte read per record).
#include "bench_main.h"

#include "data/grid.h"
#include "data/search.h"
#include "support/record_writer.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

using namespace zephal;

std::string tag(std::string_view prefix, std::size_t n) {
    char buf[32];
    char* p = std::copy(prefix.begin(), prefix.end(), buf);
    return std::string(buf, std::to_chars(p, buf + sizeof buf, n).ptr);
}

template <class Rec, class Make>
void build(RecordTable<Rec>& t, std::size_t n, Make make) {
    t.resize(n);
    for (std::size_t i = 0; i < n; ++i) fillRecord(t.recordBytes(i), make(i));
}

const NavTables& world() {
    static const NavTables nav = [] {
        NavTables t;
        const char* names[] = {"INTERNATIONAL", "REGIONAL", "MUNICIPAL", "FIELD", "AIRPARK", "COUNTY"};
        build(t.Airports, 30000, [&](std::size_t i) {
            return AirportFields{.key = tag("APT", i), .ident = tag("A", i), .name = std::string(names[i % 6]) + " " + tag("", i),
                                 .country = "XX", .lat = static_cast<double>(i), .lon = static_cast<double>(i)};
        });
        build(t.Runways, 35000, [&](std::size_t i) {
            return RunwayFields{.airportKey = tag("APT", i % 30000), .length = 6000, .identA = "09", .identB = "27"};
        });
        build(t.Navaids, 27000, [&](std::size_t i) {
            return NavaidFields{.key = tag("NAV", i), .ident = tag("N", i % 9000), .name = "NAVAID", .freq = 113.1, .kind = 1};
        });
        build(t.Waypoints, 120000, [&](std::size_t i) {
            return WaypointFields{.key = tag("WPT", i), .ident = tag("W", i % 40000), .kind = 4};
        });
        return t;
    }();
    return nav;
}

template <class Rec>
unsigned sumOneByte(const RecordTable<Rec>& t, std::size_t off) {
    unsigned s = 0;
    const std::uint8_t* p = t.data();
    for (std::size_t i = 0; i < t.count(); ++i) s += p[i * Rec::Size + off];
    return s;
}

// The identifier search passes over every table when the airport is the last one.
void BM_SearchIdent(benchmark::State& state) {
    const NavTables& nav = world();
    Grid g;
    setupResultGrid(g);
    for (auto _ : state) benchmark::DoNotOptimize(searchByIdent(nav, "A29999", g));
}

void BM_ScanIdent(benchmark::State& state) {
    const NavTables& nav = world();
    for (auto _ : state) {
        unsigned s = sumOneByte(nav.Airports, 18) + sumOneByte(nav.Runways, 14) + sumOneByte(nav.Navaids, 14) +
                     sumOneByte(nav.Waypoints, 14);
        benchmark::DoNotOptimize(s);
    }
}

void BM_SearchName(benchmark::State& state) {
    const NavTables& nav = world();
    Grid g;
    setupResultGrid(g);
    for (auto _ : state) benchmark::DoNotOptimize(searchByName(nav, "FIELD 2999", g));
}

void BM_ScanName(benchmark::State& state) {
    const NavTables& nav = world();
    for (auto _ : state) benchmark::DoNotOptimize(sumOneByte(nav.Airports, 23));
}

BENCHMARK(BM_SearchIdent);
BENCHMARK(BM_ScanIdent);
BENCHMARK(BM_SearchName);
BENCHMARK(BM_ScanName);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::Times& t) {
        bench::figure("search_ident_vs_scan", t.at("BM_SearchIdent") / t.at("BM_ScanIdent"));
        bench::figure("search_name_vs_scan", t.at("BM_SearchName") / t.at("BM_ScanName"));
    });
}
