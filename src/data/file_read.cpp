#include "data/file_read.h"

#include "data/text_codec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace zephal {

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    return readFileUpTo(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> readFileUpTo(const std::string& path, std::size_t maxBytes) {
    // A folder opens as a stream but fails on the first read: only a file is read.
    if (!fileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)));
    char buf[64 * 1024];
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buf, maxBytes - bytes.size());
        in.read(buf, static_cast<std::streamsize>(want));
        bytes.append(buf, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::vector<std::string_view> lineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view l) { lines.push_back(l); });
    return lines;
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
