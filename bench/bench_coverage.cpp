// The coverage analysis of a scenery archive against reading the bytes of the members it analyses.
#include "baseline.h"
#include "bench_main.h"

#include "data/pod.h"
#include "support/pod_writer.h"
#include "support/scenery_writer.h"
#include "support/sim_writer.h"
#include "tools/scenery.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zephal;

// About 50 MB: four object members (S00, S01, S10, S11) for each of 16 tiles, some 40 MB of object
// blocks with their positions, and 10 MB of textures that the analysis passes over.
struct Archive {
    // Members initialise in declaration order, and path is built from dir, so dir must stay first.
    ScratchDir dir{"bench-coverage"};
    std::string path = dir.file("SCENERY.POD");
    std::size_t positions = 0;

    Archive() {
        PodWriter pod;
        std::uint32_t seed = 12345;
        // The 32-bit state wraps by unsigned arithmetic, and its top 24 bits divided by 2^24 give
        // a value from 0 up to but not including 1. The fixed seed makes every run build the same
        // positions and textures.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<double>(seed >> 8) / 16777216.0;
        };
        for (int tile = 0; tile < 16; ++tile) {
            for (const char* part : {"S00", "S01", "S10", "S11"}) {
                std::vector<ObjectPosition> objects(4200);
                // Latitudes fall from 44 to just under 50 and longitudes from -4 to just under 8;
                // a draw of 0.5 gives 47 and 2 respectively.
                for (ObjectPosition& o : objects) o = {44 + 6 * next(), -4 + 12 * next()};
                positions += objects.size();
                pod.addText("SCENERY\\T" + std::to_string(tile) + "_" + part + ".SMF", sceneryObjects(objects));
            }
        }
        for (int t = 0; t < 20; ++t) {
            std::vector<std::uint8_t> texture(512 * 1024);
            // A draw below 1 times 256 stays below 256, so the cast to a byte cannot overflow.
            for (std::uint8_t& b : texture) b = static_cast<std::uint8_t>(next() * 256);
            pod.add("TEXTURES\\TEX" + std::to_string(t) + ".PBM", std::move(texture));
        }
        pod.write(path);
    }
};

const Archive& archive() {
    // Built on the first call and shared, so both benchmarks read the same file. That call comes
    // before the timed loop.
    static const Archive a;
    return a;
}

void BM_Coverage(benchmark::State& state) {
    const Archive& a = archive();
    for (auto _ : state) {
        // Opening the archive is part of the timed work, and each pass fills a fresh result.
        TPOD pod(a.path);
        CoverageResult r;
        analyseCoverage(pod, r);
        // 16 tiles times 4 parts make 64 members; the 20 textures must not be among them.
        if (!r.found || r.members.size() != 64) state.SkipWithError("analysis failed");
        benchmark::DoNotOptimize(r.latMax);
    }
}
BENCHMARK(BM_Coverage)->Unit(benchmark::kMillisecond);

// The members the analysis reads, each into one buffer that every member and pass reuses: the
// least any reading of them costs.
void BM_ReadMembers(benchmark::State& state) {
    const Archive& a = archive();
    std::vector<bench::ByteRange> members;
    const TPOD pod(a.path);
    for (std::size_t i = 0; i < pod.Names.size(); ++i)
        if (coverageMember(pod.Names[i])) members.push_back({pod.Entries[i].Offset, pod.Entries[i].Size});
    if (members.size() != 64) state.SkipWithError("members not found");
    std::vector<char> buf;
    for (auto _ : state) {
        const std::size_t n = bench::readRangesInto(a.path, members, buf);
        if (n == 0) state.SkipWithError("members not read");
        benchmark::DoNotOptimize(buf.data());
    }
}
BENCHMARK(BM_ReadMembers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::Times& t) {
        bench::figure("coverage_vs_read", t.at("BM_Coverage") / t.at("BM_ReadMembers"));
    });
}
