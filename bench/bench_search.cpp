// Search by identifier and by name over world-scale tables, each beside a plain pass over the same
// records: one byte of each for the identifiers (one word compares them), one byte of each cache line
// of the names for the names.
#include "baseline.h"
#include "bench_main.h"

#include "data/grid.h"
#include "data/search.h"
#include "support/world_tables.h"

#include <string>
#include <string_view>

namespace {

using namespace zephal;
using bench::sumOneByte;

struct World {
    NavTables nav = makeWorldTables();
    // The last airport's identifier: the airport pass runs to the end, then every other table is
    // passed over. Its town, the first word of its name, names a few airports.
    std::string ident = std::string(lastAirport().Ident());
    std::string town = std::string(lastAirport().Name().substr(0, lastAirport().Name().find(' ')));

    TAirportRec lastAirport() const { return nav.Airports[nav.Airports.count() - 1]; }
};

const World& world() {
    static const World w;
    return w;
}

using SearchFn = int (*)(const NavTables&, std::string_view, Grid&);

void runSearch(benchmark::State& state, SearchFn search, const std::string& text) {
    const NavTables& nav = world().nav;
    Grid g;
    setupResultGrid(g);
    // A text that hits nothing may be one the search rejects before reading a record.
    int hits = search(nav, text, g);
    if (hits == 0) {
        state.SkipWithError("the search text hits nothing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(hits = search(nav, text, g));
    state.counters["hits"] = hits;
    state.SetLabel(text);
}

void BM_SearchIdent(benchmark::State& state) { runSearch(state, searchByIdent, world().ident); }

void BM_ScanIdent(benchmark::State& state) {
    const NavTables& nav = world().nav;
    for (auto _ : state) {
        unsigned s = sumOneByte(nav.Airports, layout::apt::Ident.off) +
                     sumOneByte(nav.Runways, layout::rwy::AirportKey.off) +
                     sumOneByte(nav.Navaids, layout::nav::Ident.off) +
                     sumOneByte(nav.Waypoints, layout::wpt::Ident.off);
        benchmark::DoNotOptimize(s);
    }
}

void BM_SearchName(benchmark::State& state) { runSearch(state, searchByName, world().town); }

void BM_ScanName(benchmark::State& state) {
    const NavTables& nav = world().nav;
    for (auto _ : state) benchmark::DoNotOptimize(bench::sumFieldLines(nav.Airports, layout::apt::Name));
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
