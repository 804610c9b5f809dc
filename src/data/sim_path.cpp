#include "data/sim_path.h"

#include "data/ascii.h"

#include <filesystem>
#include <system_error>

namespace zephal {
namespace fs = std::filesystem;

namespace {

// The entry of dir whose name matches name without regard to case; the exact name wins.
std::string matchEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (fs::exists(dir / name, ec)) return name;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (equalsNoCase(n, name)) return n;
    }
    return name;
}

}  // namespace

std::string simPath(const std::string& base, const std::string& winRelative) {
    // An empty folder stands for the root, as "\SYSTEM" names the root folder of the drive.
    fs::path p = base.empty() ? fs::path("/") : fs::path(base);
    std::size_t i = 0;
    while (i <= winRelative.size()) {
        std::size_t j = winRelative.find_first_of("\\/", i);
        if (j == std::string::npos) j = winRelative.size();
        std::string part = winRelative.substr(i, j - i);
        if (!part.empty() && part != ".") p /= matchEntry(p, part);
        i = j + 1;
    }
    return p.string();
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return (fs::path(dir) / name).string();
}

}  // namespace zephal
