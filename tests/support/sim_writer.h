#pragma once
// Writes a simulator folder: the "fly2.exe" marker, the navigation archives of SYSTEM, SYSTEM/FLY.INI
// and METAR/METAR.TXT.
#include "support/pod_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zephal {

// A fresh folder under the system's temporary folder, removed with its contents on destruction.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag = "zephal");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const;  // path() + "/" + relative

private:
    std::string path_;
};

// Each table's records one after another, in the record layouts of data/records.h.
struct SimTables {
    std::vector<std::uint8_t> waypoints, airports, comms, ils, navaids, runways, airways, boundaries;
};

struct SimFolder {
    SimTables tables;
    bool withBoundaries = true;  // write SYSTEM/BDRY.POD
    int startupOptions = 0;      // FLY.INI [UI] StartupOptions
    std::vector<std::string> metar;
};

void writeSimMarker(const std::string& dir);
// SYSTEM/<podName>, holding the database member of its base name with records of recordSize bytes.
void writeSimArchive(const std::string& dir, const std::string& podName, std::size_t recordSize,
                     const std::vector<std::uint8_t>& records, PodLayout layout = PodLayout::Plain);
void writeFlyIni(const std::string& dir, int startupOptions);
void writeMetar(const std::string& dir, const std::vector<std::string>& lines);
// Writes a text file with CR LF line ends, creating its folder.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);

// The whole folder: marker, the eight archives (BDRY.POD only withBoundaries), FLY.INI and METAR.TXT.
void writeSimFolder(const std::string& dir, const SimFolder& sim);

}  // namespace zephal
