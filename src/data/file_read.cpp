#include "data/file_read.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zephal {

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    // A folder opens as a stream but fails on the first read: only a file is read.
    if (!fileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace zephal
