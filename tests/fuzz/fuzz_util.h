#pragma once
// Helpers shared by the fuzz harnesses: a scratch folder per process, writing the input where a
// reader wants a file, a check that stops the run with its reason, and one paint of the map.
#include "map/paint.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace zephal::fuzz {

// A folder of this process under the system's temporary folder, removed at exit.
inline const std::string& scratchDir() {
    struct Dir {
        std::string path;
        Dir() {
            std::filesystem::path p = std::filesystem::temp_directory_path() / ("zephal-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(p);
            path = p.string();
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

// scratchDir() + "/" + relative, its folders created.
inline std::string scratchPath(const std::string& relative) {
    std::filesystem::path p = std::filesystem::path(scratchDir()) / relative;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Replaces the file at path with the input.
inline void writeInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

// A property that must hold: a failure is a finding, reported with its reason.
#define FUZZ_CHECK(cond)                                                                 \
    do {                                                                                 \
        if (!(cond)) {                                                                   \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

// Every layer switch of the navigation tables on; the grid and the background off (they do not
// depend on the tables).
inline LayerSwitches navLayers() {
    LayerSwitches sw;
    sw.ShowGrid = sw.ShowMaps = false;
    for (bool* f : {&sw.ShowPlan, &sw.ShowVor, &sw.ShowIls, &sw.ShowNdb, &sw.ShowAirport,
                    &sw.ShowTaxiway, &sw.ShowMarker, &sw.ShowObstruct, &sw.ShowNameWpt, &sw.ShowWaypointE,
                    &sw.ShowWaypointT, &sw.ShowWaypointV, &sw.ShowHiway, &sw.ShowLoway, &sw.ShowIdway, &sw.ShowName,
                    &sw.ShowId, &sw.ShowFreq, &sw.ShowBoundary, &sw.ShowAirportZones})
        *f = true;
    return sw;
}

// Paints the map over the tables and background points at a few zoom levels around a centre
// (arc-seconds, drawing frame): the drawers are where the records' values meet integer pixels.
inline void paintAround(const NavTables& nav, const std::vector<float>& mapPoints, double lat, double lon,
                        const LayerSwitches& sw) {
    NullCanvas canvas;
    const PenColours colours = defaultColours();
    const PlanList plan;
    Pen saved;
    for (int zoom : {1, 4, 8, 13}) {
        MapView view;
        view.CarteWidth = 800;
        view.CarteHeight = 600;
        view.ZoomLevel = zoom;
        view.Size(800, 600);
        view.CenterAt(lat, lon);
        PaintContext ctx{canvas, view, sw, colours, nav, plan, mapPoints, saved};
        ctx.optAirways = true;
        ctx.windowWidth = 800;
        ctx.windowHeight = 600;
        CartePaint(ctx);
    }
}

}  // namespace zephal::fuzz
