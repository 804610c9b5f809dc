// INI files (zel.ini, FLY.INI): a file read and saved keeps every byte, its line ends included; a
// key written changes that one line (or adds it), and reads back as written.
#include "data/file_read.h"
#include "data/ini_file.h"
#include "data/settings.h"
#include "fuzz_util.h"

#include <algorithm>
#include <vector>

using namespace zephal;

namespace {

std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    for (std::string_view l : lineViews(bytes)) out.emplace_back(l);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in = fuzz::bytes(data, size);
    IniFile ini;
    ini.parse(in);
    const std::string saved = ini.bytes();
    FUZZ_CHECK(saved == in);

    // The file on disk reads as the text in memory.
    static const std::string path = fuzz::scratchPath("zel.ini");
    fuzz::writeInput(path, data, size);
    IniFile fromFile;
    FUZZ_CHECK(fromFile.load(path) && fromFile.bytes() == saved);

    // The readers take any value, the settings of zel.ini among them.
    (void)ini.readInteger("View", "mag", 1);
    (void)ini.readBool("View", "vor", true);
    for (char decSep : {'.', ','}) {
        (void)ini.readFloat("View", "left", -648000, decSep);
        const ZelSettings s = readSettings(ini, decSep);
        FUZZ_CHECK(s.ZoomLevel >= MinZoomLevel && s.ZoomLevel <= MaxZoomLevel);
    }

    // One key written: every other line stays, in its place.
    const std::vector<std::string> before = lines(saved);
    ini.writeString("View", "left", "123");
    FUZZ_CHECK(ini.readString("View", "left", "") == "123");
    const std::vector<std::string> after = lines(ini.bytes());
    if (after.size() == before.size()) {
        // The key's line, rewritten in place.
        std::size_t differing = 0;
        for (std::size_t k = 0; k < after.size(); ++k) differing += after[k] != before[k];
        FUZZ_CHECK(differing <= 1);
    } else if (after.size() == before.size() + 1) {
        // A new key in the existing section.
        std::size_t k = 0;
        while (k < before.size() && after[k] == before[k]) ++k;
        FUZZ_CHECK(after[k] == "left=123");
        FUZZ_CHECK(std::equal(before.begin() + static_cast<long>(k), before.end(), after.begin() + static_cast<long>(k) + 1));
    } else {
        // A new section at the end.
        FUZZ_CHECK(after.size() == before.size() + 2);
        FUZZ_CHECK(std::equal(before.begin(), before.end(), after.begin()));
        FUZZ_CHECK(after.back() == "left=123");
    }
    return 0;
}
