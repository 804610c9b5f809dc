#pragma once
// Little-endian fields at any offset: the simulator's records are unaligned, so every value is
// copied out with memcpy rather than read through a cast.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zephal {

static_assert(std::endian::native == std::endian::little, "records are decoded as stored (little-endian)");

inline std::int32_t readI32(const std::uint8_t* base, std::size_t off) {
    std::int32_t v;
    std::memcpy(&v, base + off, sizeof v);
    return v;
}

inline double readF64(const std::uint8_t* base, std::size_t off) {
    double v;
    std::memcpy(&v, base + off, sizeof v);
    return v;
}

inline void writeI32(std::uint8_t* base, std::size_t off, std::int32_t v) { std::memcpy(base + off, &v, sizeof v); }
inline void writeF64(std::uint8_t* base, std::size_t off, double v) { std::memcpy(base + off, &v, sizeof v); }

// A fixed-width character field: the bytes before the first NUL, at most the field's width.
inline std::string_view readChars(const std::uint8_t* base, std::size_t off, std::size_t width) {
    const char* p = reinterpret_cast<const char*>(base + off);
    const void* nul = std::memchr(p, 0, width);
    return {p, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - p) : width};
}

// Writes text into a fixed-width field, cut to the width and padded with NUL bytes.
inline void writeChars(std::uint8_t* base, std::size_t off, std::size_t width, std::string_view text) {
    std::size_t n = text.size() < width ? text.size() : width;
    std::memcpy(base + off, text.data(), n);
    std::memset(base + off + n, 0, width - n);
}

}  // namespace zephal
