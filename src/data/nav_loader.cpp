#include "data/file_read.h"
#include "data/nav_loader.h"

#include "data/messages.h"
#include "data/pod.h"
#include "data/prompts.h"
#include "data/sim_path.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace zephal {

namespace {

constexpr std::int64_t BlockBytes = 1 << 20;

// A stored record shorter than the table's fills the start of its record, so a table may take more
// memory than its archive, but not far more: a table of over four times its archive's bytes has
// stored records under a quarter of the table's, too short for the fields the program reads, and
// comes from a damaged header (a record size of 1 would make a 7 MB archive a 2 GB table). Small
// tables are never refused.
constexpr std::int64_t MaxTableToArchive = 4;
constexpr std::int64_t SmallTableBytes = 1 << 20;

// Reads count records of srcSize bytes from in into dst, whose records are dstSize bytes and zeroed:
// a longer stored record is cut to dstSize, a shorter one fills the start of its record.
bool readRecords(std::ifstream& in, std::uint8_t* dst, std::size_t dstSize, std::size_t count, std::size_t srcSize) {
    if (srcSize == dstSize) {
        std::int64_t total = static_cast<std::int64_t>(count * srcSize);
        return static_cast<bool>(in.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(total)));
    }
    const std::size_t perBlock = std::max<std::size_t>(1, static_cast<std::size_t>(BlockBytes) / srcSize);
    std::vector<std::uint8_t> block(std::min(perBlock, count) * srcSize);
    const std::size_t keep = std::min(srcSize, dstSize);
    for (std::size_t done = 0; done < count;) {
        std::size_t n = std::min(perBlock, count - done);
        if (!in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(n * srcSize))) return false;
        for (std::size_t i = 0; i < n; ++i) std::memcpy(dst + (done + i) * dstSize, block.data() + i * srcSize, keep);
        done += n;
    }
    return true;
}

}  // namespace

template <class Rec>
bool loadTable(const std::string& archivePath, RecordTable<Rec>& table) {
    table.clear();
    TPOD pod(archivePath);
    const std::int64_t count = pod.RecordCount;
    const std::int64_t size = pod.RecordSize;
    if (count == 0) return true;
    if (count < 0 || size <= 0 || !pod.Stream) return false;

    // The records must lie in the file before the table is sized from their count.
    const std::int64_t start = static_cast<std::int64_t>(pod.Stream->tellg());
    if (start < 0 || start > pod.FileSize() || count > (pod.FileSize() - start) / size) return false;
    const std::int64_t tableBytes = count * static_cast<std::int64_t>(Rec::Size);  // count < 2^31
    if (tableBytes > std::max(SmallTableBytes, MaxTableToArchive * pod.FileSize())) return false;
    try {
        std::uint8_t* dst = table.resize(static_cast<std::size_t>(count));
        if (readRecords(*pod.Stream, dst, Rec::Size, static_cast<std::size_t>(count), static_cast<std::size_t>(size)))
            return true;
    } catch (const std::bad_alloc&) {
    }
    table.clear();
    return false;
}

template bool loadTable(const std::string&, RecordTable<TWaypointRec>&);
template bool loadTable(const std::string&, RecordTable<TAirportRec>&);
template bool loadTable(const std::string&, RecordTable<TCommRec>&);
template bool loadTable(const std::string&, RecordTable<TIlsRec>&);
template bool loadTable(const std::string&, RecordTable<TNavaidRec>&);
template bool loadTable(const std::string&, RecordTable<TRunwayRec>&);
template bool loadTable(const std::string&, RecordTable<TAirwaySegRec>&);
template bool loadTable(const std::string&, RecordTable<TBoundaryRec>&);

NavLoadResult loadNavigationTables(const std::string& flyDir, bool optAirways, NavTables& tables,
                                   Prompts& prompts, const std::function<void()>& lireSidStar) {
    NavLoadResult result;
    auto archive = [&](const std::string& name) { return simPath(flyDir, "SYSTEM\\" + name); };
    // A table that fails shows its message and ends the loading: the caller ends the program.
    auto load = [&](const std::string& name, auto& table, const std::string& failure) {
        if (loadTable(archive(name), table)) return true;
        prompts.message(MsgKind::Error, failure, MsgButtons::Ok);
        result.fatal = true;
        return false;
    };
    // msg::ArchiveLoadFailed names the archive that failed.
    auto loadNamed = [&](const std::string& name, auto& table) {
        return load(name, table, MsgFormat(msg::ArchiveLoadFailed, name));
    };

    if (!loadNamed("WAYPOINT.POD", tables.Waypoints) || !loadNamed("AIRPORT.POD", tables.Airports) ||
        !loadNamed("COMM.POD", tables.Comms) || !loadNamed("ILS.POD", tables.IlsComponents) ||
        !loadNamed("NAVAID.POD", tables.Navaids) || !loadNamed("RUNWAY.POD", tables.Runways))
        return result;

    if (lireSidStar) lireSidStar();

    if (optAirways && !load("ATSROUTE.POD", tables.AirwaySegs, Msg(msg::AirwaysWrongVersion))) return result;

    if (fileExists(archive("BDRY.POD"))) {
        loadNamed("BDRY.POD", tables.Boundaries);
    } else {
        prompts.message(MsgKind::Warning, MsgFormat(msg::BoundariesMissing, "BDRY.POD"), MsgButtons::Ok);
        result.boundaryMissing = true;
    }
    return result;
}

}  // namespace zephal
