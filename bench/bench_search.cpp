// Search by identifier and by name over world-scale tables, each beside a plain pass over the same
// records: one byte of each for the identifiers (one word compares them), every byte of each name
// for the names.
#include "baseline.h"
#include "bench_main.h"

#include "data/grid.h"
#include "data/search.h"
#include "support/world_tables.h"

#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The names with a given character: every byte of every airport's name compared with it once,
// sixteen at a time, the least a search for a text in the names must do. Eight records are taken
// together so that their loads overlap, and the names four blocks ahead are fetched meanwhile: one
// record at a time this pass runs three times slower out of cache here, and without the fetching
// it is at times twice as slow; either way slower than the search itself.
unsigned namesWith(const RecordTable<TAirportRec>& t, unsigned char c) {
    constexpr CharField name = layout::apt::Name;
    static_assert(name.width > 16 && name.width <= 48, "three loads cover a name");
    constexpr std::size_t Block = 8;
    const std::uint8_t* p = t.data() + name.off;
    unsigned n = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cs = _mm_set1_epi8(static_cast<char>(c));
    const auto equal = [&](const std::uint8_t* q) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), cs);
    };
    constexpr std::size_t Ahead = 4 * Block;
    for (; i + Block <= t.count(); i += Block, p += Block * TAirportRec::Size) {
        if (i + Ahead + Block <= t.count())
            for (std::size_t k = Ahead; k < Ahead + Block; ++k) __builtin_prefetch(p + k * TAirportRec::Size + name.width - 1);
        for (std::size_t k = 0; k < Block; ++k) {
            const std::uint8_t* q = p + k * TAirportRec::Size;
            const __m128i any = _mm_or_si128(_mm_or_si128(equal(q), equal(q + 16)), equal(q + name.width - 16));
            n += _mm_movemask_epi8(any) != 0;
        }
    }
#endif
    for (; i < t.count(); ++i, p += TAirportRec::Size) n += std::memchr(p, c, name.width) != nullptr;
    return n;
}

void BM_ScanName(benchmark::State& state) {
    const NavTables& nav = world().nav;
    const auto c = static_cast<unsigned char>(world().town.front());
    for (auto _ : state) benchmark::DoNotOptimize(namesWith(nav.Airports, c));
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
