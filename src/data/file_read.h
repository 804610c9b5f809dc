#pragma once
// Reading files whole, asking whether a path names one, and the one rule that splits text into lines.
#include <algorithm>
#include <cstddef>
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
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", p), text.size());
        f(text.substr(p, end - p));
        p = end + 1;
        if (end < text.size() && text[end] == '\r') {
            if (text.substr(p, 1) == "\n")
                p += 1;
            else if (text.substr(p, 2) == "\r\n")
                p += 2;
        }
    }
}

// The lines of a text as views of its bytes, split as forEachLine splits them.
std::vector<std::string_view> lineViews(std::string_view text);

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
