// The METAR list (METAR\METAR.TXT, read whole at start): every byte of every line survives the
// trip to UTF-8 and back, and only the line ends (LF, CR LF, CR CR LF or CR) separate lines.
#include "data/file_read.h"
#include "data/text_codec.h"
#include "fuzz_util.h"

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::scratchPath("METAR/METAR.TXT");
    fuzz::writeInput(path, data, size);
    const std::optional<std::string> file = readWholeFile(path);
    FUZZ_CHECK(file && *file == fuzz::bytes(data, size));

    const std::vector<std::string> lines = textLines(*file);
    FUZZ_CHECK(lines.size() <= size);
    // The lines joined with CR LF give the file with every line end made CR LF and one at the end.
    std::string expected;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r' || c == '\n') {
            expected += "\r\n";
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;                                // CR LF
            else if (c == '\r' && i + 2 < size && data[i + 1] == '\r' && data[i + 2] == '\n') i += 2;  // CR CR LF
        } else {
            expected += c;
        }
    }
    if (size > 0 && data[size - 1] != '\r' && data[size - 1] != '\n') expected += "\r\n";
    std::string joined;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        joined += utf8ToCp1252(line) + "\r\n";
    }
    FUZZ_CHECK(joined == expected);
    return 0;
}
