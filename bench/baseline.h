#pragma once
// The plain passes a benchmark sets beside the work it measures: the least any such work must do.
#include "data/nav_tables.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bench {

// One byte of every record, read in table order: the cost of touching each record once.
template <class Rec>
unsigned sumOneByte(const zephal::RecordTable<Rec>& t, std::size_t off) {
    unsigned s = 0;
    const std::uint8_t* p = t.data();
    for (std::size_t i = 0; i < t.count(); ++i) s += p[i * Rec::Size + off];
    return s;
}

// A file's bytes read whole into one buffer.
inline std::vector<char> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0, std::ios::beg);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace bench
