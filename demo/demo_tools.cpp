/*
 * Writes scenery description files, one archive with scenery objects, and a flight trace as text.
 * Each entry of the scenery table yields a file that names an archive after itself, and only the
 * Paris archive is created here. Object positions and trace points are computed from simple
 * formulas, so each run gives the same content.
 */
#include "demo_tools.h"

#include "data/num_text.h"
#include "support/pod_writer.h"
#include "support/scenery_writer.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace zephal {

namespace {

namespace fs = std::filesystem;

// Creates the folders on the way. Binary mode keeps the "\r\n" of the texts as it is, and the test
// after the write also catches a file that could not be opened, since the stream stays failed.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

struct DemoScenery {
    const char* file;
    const char* name;
    SceneryBox box;
};

// Around the demo's airports; London's box reaches across Greenwich.
const DemoScenery kSceneries[] = {
    {"PARIS.SCF", "Paris - Roissy et Orly", {48.5, 2.0, 49.2, 2.9}},
    {"france/LYON.SCF", "Lyon Saint-Exupery", {45.5, 4.8, 46.0, 5.4}},
    {"france/NICE.SCF", "Nice Cote d'Azur", {43.5, 7.0, 43.8, 7.4}},
    {"france/TOULOUSE.SCF", "Toulouse Blagnac", {43.5, 1.2, 43.8, 1.6}},
    {"LONDON.SCF", "London Heathrow", {51.3, -0.8, 51.7, 0.2}},
};

}  // namespace

void writeDemoTools(const std::string& simDir) {
    const fs::path scenery = fs::path(simDir) / "scenery";
    for (const DemoScenery& s : kSceneries) {
        // Only the file name counts, not its subfolder: "france/LYON.SCF" gives "LYON.POD".
        const std::string archive = fs::path(s.file).stem().string() + ".POD";
        writeText(scenery / s.file, scfFile(s.name, s.box, 0.2, archive));
    }

    // The archive of the Paris scenery: its objects spread over the coverage box, for "Analyser".
    std::vector<ObjectPosition> north, south;
    for (int i = 0; i < 40; ++i) {
        // Dividing by 39 makes the 40 points run from 0 to 1 inclusive. The north row goes from
        // 48.9, 2.1 to 49.2, 2.8 and the south row from 48.55, 2.85 to 48.85, 2.05, both within
        // the Paris box.
        const double f = i / 39.0;
        north.push_back({48.9 + 0.3 * f, 2.1 + 0.7 * f});
        south.push_back({48.55 + 0.3 * f, 2.05 + 0.8 * (1 - f)});
    }
    PodWriter()
        .addText("SCENERY\\PARIS_S00.SMF", sceneryObjects(north))
        .addText("SCENERY\\PARIS_S01.SMF", sceneryObjects(south))
        .addText("TEXTURES\\README.TXT", "Textures of the demo scenery\r\n")
        .write((scenery / "PARIS.POD").string());

    // A flight from Paris Charles de Gaulle to Lyon Saint-Exupery, one point every few minutes.
    const double fromLat = 48.997211, fromLon = 2.581379, toLat = 45.728641, toLon = 5.088147;
    std::string trace;
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
        const double f = static_cast<double>(i) / n;
        // One full sine wave of 0.05 degree bends the track to either side of the straight line;
        // it is zero at both ends, so the trace starts and ends at the two airports.
        const double lat = fromLat + (toLat - fromLat) * f + 0.05 * std::sin(f * 6.283185307179586);
        const double lon = fromLon + (toLon - fromLon) * f;
        // Half a wave: 0 at the start, 4500 at point 30 and 0 again at point 60.
        const double alt = 4500 * std::sin(f * 3.141592653589793);
        trace += fixedText(lat * 3600, 2) + ";" + fixedText(lon * 3600, 2) + ";" + fixedText(alt, 0) + "\r\n";
    }
    writeText(fs::path(simDir) / "modules" / "trace_LFPG_LFLL.csv", trace);
}

}  // namespace zephal
