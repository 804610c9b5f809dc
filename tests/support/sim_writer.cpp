/*
 * Lays out a simulator folder on disk from tables already held as bytes, and provides a temporary
 * folder to put it in. writeSimFolder calls the single-file writers in turn, pairing each table
 * with the record size of its type. Text files are assembled as bytes with explicit CR LF ends
 * before being written. A ScratchDir must outlive every use of the files in it, since its
 * destructor deletes the whole tree.
 */
#include "support/sim_writer.h"

#include "data/records.h"

#include <charconv>
#include <filesystem>
#include <random>
#include <system_error>

namespace zephal {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& tag) {
    static std::random_device seed;
    std::mt19937_64 rng(seed());
    fs::path base = fs::temp_directory_path();
    for (;;) {
        fs::path p = base / (tag + "-" + std::to_string(rng() % 1000000000ULL));
        // The call returns true only when it made the folder, so a name already in use leads to
        // another draw instead of sharing it. A real failure, such as a missing permission, throws
        // and so ends the loop.
        if (fs::create_directories(p)) {
            path_ = p.string();
            return;
        }
    }
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing; if a file cannot be removed, the
    // remains stay behind silently.
    fs::remove_all(path_, ec);
}

// Only joins the names and creates nothing. An absolute argument replaces the scratch path.
std::string ScratchDir::file(const std::string& relative) const { return (fs::path(path_) / relative).string(); }

void writeSimMarker(const std::string& dir) { writeFileBytes((fs::path(dir) / "fly2.exe").string(), {'M', 'Z'}); }

void writeSimArchive(const std::string& dir, const std::string& podName, std::size_t recordSize,
                     const std::vector<std::uint8_t>& records, PodLayout layout) {
    writeDatabasePod((fs::path(dir) / "SYSTEM" / podName).string(), recordSize, records, layout);
}

// The last line gets its CR LF too, and an empty list gives an empty file.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    writeFileBytes(path, bytes);
}

void writeFlyIni(const std::string& dir, int startupOptions) {
    char num[16];
    // to_chars writes no terminating NUL, so the string is built from the start and the returned
    // end.
    std::string value(num, std::to_chars(num, num + sizeof num, startupOptions).ptr);
    writeTextLines((fs::path(dir) / "SYSTEM" / "FLY.INI").string(),
                   {"[UI]", "StartupOptions=" + value});
}

void writeMetar(const std::string& dir, const std::vector<std::string>& lines) {
    writeTextLines((fs::path(dir) / "METAR" / "METAR.TXT").string(), lines);
}

void writeSimFolder(const std::string& dir, const SimFolder& sim) {
    const SimTables& t = sim.tables;
    writeSimMarker(dir);
    writeSimArchive(dir, "WAYPOINT.POD", TWaypointRec::Size, t.waypoints);
    writeSimArchive(dir, "AIRPORT.POD", TAirportRec::Size, t.airports);
    writeSimArchive(dir, "COMM.POD", TCommRec::Size, t.comms);
    writeSimArchive(dir, "ILS.POD", TIlsRec::Size, t.ils);
    writeSimArchive(dir, "NAVAID.POD", TNavaidRec::Size, t.navaids);
    writeSimArchive(dir, "RUNWAY.POD", TRunwayRec::Size, t.runways);
    writeSimArchive(dir, "ATSROUTE.POD", TAirwaySegRec::Size, t.airways);
    // Without boundaries the archive is merely not written; one left in dir by an earlier call
    // stays.
    if (sim.withBoundaries) writeSimArchive(dir, "BDRY.POD", TBoundaryRec::Size, t.boundaries);
    writeFlyIni(dir, sim.startupOptions);
    writeMetar(dir, sim.metar);
}

}  // namespace zephal
