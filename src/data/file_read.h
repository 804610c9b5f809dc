#pragma once
// Reading files whole, asking whether a path names one, and the one rule that splits text into lines.
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// True when path names a regular file (a folder or an empty path is none).
bool fileExists(const std::string& path);

// The bytes of a regular file; nullopt when it is missing, is no file, or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
// The same, but no more than maxBytes of them: a reader with a size cap asks for cap + 1 and refuses
// what comes longer, without the rest of a huge file ever reaching memory.
std::optional<std::string> readFileUpTo(const std::string& path, std::size_t maxBytes);

// Calls f(std::string_view) for each line of text. LF, CR LF, CR CR LF (the simulator's saves) and a lone
// CR each end one line; a line end never takes a byte of the next line; empty lines count; the last line
// needs no end, and a final line end opens no line.
template <class F>
void forEachLine(std::string_view text, F&& f) {
    const char* const base = text.data();
    const std::size_t n = text.size();
    std::size_t p = 0;
    std::size_t lf = 0;  // the first LF at or after p, or n
    bool lfKnown = false;
    while (p < n) {
        if (!lfKnown || lf < p) {
            const void* hit = std::memchr(base + p, '\n', n - p);
            lf = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : n;
            lfKnown = true;
        }
        const void* crHit = std::memchr(base + p, '\r', lf - p);
        if (!crHit) {
            f(std::string_view(base + p, lf - p));
            p = lf < n ? lf + 1 : n;
            continue;
        }
        const std::size_t cr = static_cast<std::size_t>(static_cast<const char*>(crHit) - base);
        f(std::string_view(base + p, cr - p));
        p = cr + 1;
        if (lf < n && (p == lf || (p + 1 == lf && base[p] == '\r'))) p = lf + 1;  // CR LF, CR CR LF
    }
}

// The lines of a text as views of its bytes, split as forEachLine splits them.
std::vector<std::string_view> lineViews(std::string_view text);

// The end of a text's first line as forEachLine splits it ("\r\n", "\r\r\n", "\n" or "\r"); fallback
// when the text has no line end. A file keeps its own line ends when lines are added to it.
std::string firstLineEnd(std::string_view text, std::string_view fallback = "\r\n");

// How many lines forEachLine finds.
std::size_t countLines(std::string_view text);

// For text that may go on (a file read piece by piece): the length of its start whose lines no
// further byte can change, which ends just after a line end (0 when there is none yet). A CR at the
// end may still become CR LF or CR CR LF; an LF, or a CR with another byte after it, ends a line
// for good.
std::size_t settledLinesEnd(std::string_view text);

// The same lines of Windows-1252 text, in UTF-8, as a string list loads them.
std::vector<std::string> textLines(std::string_view cp1252);
// The same from a file; nullopt when it cannot be read.
std::optional<std::vector<std::string>> readTextFileLines(const std::string& path);

}  // namespace zephal
