#include "data/file_read.h"

#include "data/text_codec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

namespace zephal {

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload returns false on a failing lookup instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    return readFileUpTo(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> readFileUpTo(const std::string& path, std::size_t maxBytes) {
    // Not blocking on a pipe: only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The size is a first guess: room for one byte more shows the end of a file that grew.
    const std::size_t size = st.st_size >= 0 ? static_cast<std::size_t>(st.st_size) : 0;
    std::string bytes(size < maxBytes ? size + 1 : maxBytes, '\0');
    std::size_t n = 0;
    bool ok = true;
    for (;;) {
        if (n == bytes.size()) {
            if (n >= maxBytes) break;
            // Never past the cap, however small it is.
            bytes.resize(n > maxBytes / 2 ? maxBytes : std::min(maxBytes, std::max<std::size_t>(2 * n, 4096)));
        }
        const ssize_t got = ::read(fd, bytes.data() + n, bytes.size() - n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        n += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    bytes.resize(n);
    return bytes;
}

std::vector<std::string_view> lineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view l) { lines.push_back(l); });
    return lines;
}

std::string firstLineEnd(std::string_view text, std::string_view fallback) {
    const std::size_t i = text.find_first_of("\r\n");
    if (i == std::string_view::npos) return std::string(fallback);
    if (text[i] == '\n') return "\n";
    if (text.substr(i, 2) == "\r\n") return "\r\n";
    if (text.substr(i, 3) == "\r\r\n") return "\r\r\n";
    return "\r";
}

std::size_t countLines(std::string_view text) {
    std::size_t n = 0;
    forEachLine(text, [&](std::string_view) { ++n; });
    return n;
}

std::size_t settledLinesEnd(std::string_view text) {
    for (std::size_t i = text.size(); i > 0; --i) {
        const char c = text[i - 1];
        if (c == '\n') return i;
        // Scanning back, no LF follows this CR: a byte after it other than CR settles it as a lone CR.
        if (c == '\r' && i < text.size() && text[i] != '\r') return i;
    }
    return 0;
}

std::vector<std::string> textLines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (std::string_view l : lineViews(bytes)) lines.push_back(cp1252ToUtf8(l));
    return lines;
}

std::optional<std::vector<std::string>> readTextFileLines(const std::string& path) {
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) return std::nullopt;
    return textLines(*bytes);
}

}  // namespace zephal
