#pragma once
// The plain passes a benchmark sets beside the work it measures: the least any such work must do.
#include "data/nav_tables.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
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

// One byte of each cache line a character field of every record lies on, read in table order: the
// least any pass over that field must bring from memory. A field of up to 65 bytes lies on one or
// two lines, which its first and last bytes reach.
template <class Rec>
unsigned sumFieldLines(const zephal::RecordTable<Rec>& t, zephal::CharField f) {
    unsigned s = 0;
    if (f.width == 0 || f.width > 65) return s;
    const std::uint8_t* p = t.data() + f.off;
    for (std::size_t i = 0; i < t.count(); ++i, p += Rec::Size) s += p[0] + p[f.width - 1];
    return s;
}

// A file's bytes read whole with open/read into memory that is not cleared first: the least reading
// a file into a table of its own costs.
struct RawBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};
inline RawBytes readRaw(const std::string& path) {
    RawBytes b;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return b;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        b.data.reset(new char[static_cast<std::size_t>(st.st_size)]);
        while (b.size < static_cast<std::size_t>(st.st_size)) {
            const ssize_t got = ::read(fd, b.data.get() + b.size, static_cast<std::size_t>(st.st_size) - b.size);
            if (got <= 0) break;
            b.size += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return b;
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
