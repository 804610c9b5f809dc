// The downloaded METAR file's lines: any bytes split into at most one line a byte, valid UTF-8 out.
#include "data/file_read.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Checks the byte structure only: overlong forms and surrogates pass.
bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length, so 0xE9 (0xE9 >> 4 is 14) asks for 3 bytes. A
        // stray continuation byte gives 0 and is refused.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = zephal::textFileLines(bytes);
    // Empty input must therefore give no lines at all.
    if (lines.size() > size) std::abort();
    for (const std::string& l : lines) {
        if (l.find_first_of("\r\n") != std::string::npos || !validUtf8(l)) std::abort();
    }
    return 0;
}
