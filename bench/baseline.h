#pragma once
// The plain passes a benchmark sets beside the work it measures: the least any such work must do.
#include "data/nav_tables.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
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

// A file's bytes read with open/read into buf, which keeps its memory from call to call: the least any
// reading of those bytes costs. Returns the bytes read.
inline std::size_t readInto(const std::string& path, std::vector<char>& buf) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    std::size_t n = 0;
    for (;;) {
        if (buf.size() < n + 65536) buf.resize(n + 65536 > 2 * buf.size() ? n + 65536 : 2 * buf.size());
        const ssize_t got = ::read(fd, buf.data() + n, buf.size() - n);
        if (got <= 0) break;
        n += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return n;
}

// Byte ranges of a file, each read with pread into buf, which keeps its memory from range to range
// and call to call: the least reading just those bytes costs. Returns the bytes read.
struct ByteRange {
    std::int64_t offset = 0, size = 0;
};
inline std::size_t readRangesInto(const std::string& path, const std::vector<ByteRange>& ranges, std::vector<char>& buf) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    std::size_t total = 0;
    for (const ByteRange& r : ranges) {
        if (buf.size() < static_cast<std::size_t>(r.size)) buf.resize(static_cast<std::size_t>(r.size));
        std::size_t n = 0;
        while (n < static_cast<std::size_t>(r.size)) {
            const ssize_t got = ::pread(fd, buf.data() + n, static_cast<std::size_t>(r.size) - n,
                                        static_cast<off_t>(r.offset + static_cast<std::int64_t>(n)));
            if (got <= 0) break;
            n += static_cast<std::size_t>(got);
        }
        total += n;
    }
    ::close(fd);
    return total;
}

}  // namespace bench
