// Reading a SidStar folder into the procedure table against reading the same files' bytes.
#include "baseline.h"
#include "bench_main.h"

#include "support/sim_writer.h"
#include "tools/sidstar.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zephal;

// Together these give 80000 rows, the count the load benchmark checks.
constexpr int kFiles = 2000, kRows = 40;

// The folder must hold nothing but these files, because the reading benchmark counts every entry
// and expects exactly kFiles.
struct Folder {
    ScratchDir dir{"bench-sidstar"};
    std::vector<std::string> files;

    Folder() {
        for (int f = 0; f < kFiles; ++f) {
            std::string text = std::string(kSidStarHeading1) + "17/10/2013\r\n" + kSidStarHeading2 + "\r\n";
            char line[256];
            for (int r = 0; r < kRows; ++r) {
                // The order runs from 10 to 100 and starts again every ten rows, as the letter
                // moves on from A to D, so each file holds four procedures.
                const int order = (r % 10 + 1) * 10;
                // File 7, row 23 gives
                // ;;PROC0007C040;FRA0007;PROC0007C;40;2;WP023;4096;3300.00;150863.75;8264.50 and a
                // line end.
                std::snprintf(line, sizeof line, ";;PROC%04d%c%03d;FRA%04d;PROC%04d%c;%d;%d;WP%03d;%d;%d.00;%.2f;%.2f\r\n",
                              f, 'A' + r / 10, order, f, f, 'A' + r / 10, order, r / 20 + 1, r,
                              r % 10 == 0 ? 0 : 4096, 1000 + 100 * r, 150000 + 37.25 * r + f, 8000 + 11.5 * r);
                text += line;
            }
            files.push_back(dir.file("proc" + std::to_string(f) + ".csv"));
            // Binary mode keeps the CR LF ends as written. The temporary stream closes at the end
            // of the statement, so the file is complete before the next one starts.
            std::ofstream(files.back(), std::ios::binary) << text;
        }
    }
};

const Folder& folder() {
    static const Folder f;
    return f;
}

void BM_LoadSidStar(benchmark::State& state) {
    // Fetched before the loop, so writing the files on first use is not timed.
    const Folder& f = folder();
    for (auto _ : state) {
        SidStarTable tab;
        readSidStarFolder(f.dir.path(), tab);
        if (tab.count() != static_cast<std::size_t>(kFiles) * kRows) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(tab.rows.data());
    }
}
BENCHMARK(BM_LoadSidStar)->Unit(benchmark::kMillisecond);

// Times the parsing alone: the texts are read into memory before the loop. The result is printed
// with the others but enters no figure.
void BM_ParseOnly(benchmark::State& state) {
    const Folder& f = folder();
    std::vector<std::string> texts;
    for (const auto& p : f.files) {
        std::ifstream in(p, std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        // A new table each pass keeps rows from piling up across passes. The reserve covers far
        // fewer than the 80000 rows, so growing the table is part of the time.
        SidStarTable tab;
        tab.rows.reserve(1000);
        for (const auto& t : texts) appendSidStarText(tab, t);
        benchmark::DoNotOptimize(tab.rows.data());
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// The same files found in the folder and read with open/read into one buffer kept from pass to pass:
// the least any reading of the folder costs.
void BM_ReadSidStar(benchmark::State& state) {
    const Folder& f = folder();
    std::vector<char> buf;
    for (auto _ : state) {
        std::size_t files = 0, bytes = 0;
        // Walking the folder is timed too, since the load it is compared with is also given only
        // the folder's path.
        for (const auto& e : std::filesystem::directory_iterator(f.dir.path())) {
            bytes += bench::readInto(e.path().string(), buf);
            ++files;
        }
        if (files != static_cast<std::size_t>(kFiles) || bytes == 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(buf.data());
    }
}
BENCHMARK(BM_ReadSidStar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::Times& t) {
        // Both names must have run: under a filter that drops either, at() throws and run prints a
        // message instead of the figure.
        bench::figure("sidstar_load_vs_read", t.at("BM_LoadSidStar") / t.at("BM_ReadSidStar"));
    });
}
