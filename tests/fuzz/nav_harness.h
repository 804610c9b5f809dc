#pragma once
// One navigation table read through its archive, as the start-up loads it: a failed table is
// empty, a loaded one holds the stored records (cut or zero-filled to the table's record size),
// takes no more memory than its archive allows, and the map draws it without fault.
#include "data/nav_loader.h"
#include "data/pod.h"
#include "fuzz_util.h"

#include <algorithm>
#include <cstring>

namespace zephal::fuzz {

// A table far larger in memory than its archive is refused (stored records much shorter than the
// program's mean a damaged header); small tables are always taken.
inline constexpr std::size_t TableBytesPerArchiveByte = 8;
inline constexpr std::size_t SmallTableBytes = 1 << 20;

// The records' centre in the seeds (N45 E5, arc-seconds): the map is painted around it.
inline constexpr double SeedLat = 45 * 3600.0, SeedLon = 5 * 3600.0;

template <class Rec>
int fuzzNavTable(const char* archive, RecordTable<Rec> NavTables::*member, const std::uint8_t* data, std::size_t size) {
    static const std::string path = scratchPath(std::string("SYSTEM/") + archive);
    writeInput(path, data, size);

    NavTables nav;
    RecordTable<Rec>& table = nav.*member;
    const bool ok = loadTable(path, table);
    if (!ok) {
        FUZZ_CHECK(table.empty());
        return 0;
    }
    if (table.empty()) return 0;

    FUZZ_CHECK(table.count() * Rec::Size <= std::max(SmallTableBytes, TableBytesPerArchiveByte * size));
    // Where the loader found the records: right after the database member's header.
    TPOD pod(path);
    std::string base(archive);
    base = base.substr(0, base.find('.'));
    const int db = pod.IndexOf("DATABASE\\" + base + ".DBD");
    FUZZ_CHECK(db >= 0 && pod.RecordSize > 0 && static_cast<std::size_t>(pod.RecordCount) == table.count());
    const std::size_t stored = static_cast<std::size_t>(pod.RecordSize);
    const std::size_t start = static_cast<std::size_t>(pod.Entries[static_cast<std::size_t>(db)].Offset) + 56;
    FUZZ_CHECK(start + table.count() * stored <= size);
    const std::size_t keep = std::min(stored, Rec::Size);
    for (std::size_t i = 0; i < table.count(); ++i) {
        const std::uint8_t* rec = table[i].bytes();
        FUZZ_CHECK(std::memcmp(rec, data + start + i * stored, keep) == 0);
        FUZZ_CHECK(std::all_of(rec + keep, rec + Rec::Size, [](std::uint8_t b) { return b == 0; }));
    }

    paintAround(nav, {}, SeedLat, SeedLon, navLayers());
    return 0;
}

}  // namespace zephal::fuzz
