/*
 * Converts the bytes of a situation file to owned lines and back, and adds or strips the TAB
 * indentation around its tags and values.
 */
#include "plan/situation.h"

#include "data/file_read.h"

namespace zephal {

std::string Tabs(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), '\t') : std::string(); }

std::vector<std::string> splitLines(std::string_view bytes) {
    const std::vector<std::string_view> views = lineViews(bytes);
    return {views.begin(), views.end()};
}

std::string joinLines(const std::vector<std::string>& lines, std::string_view eol) {
    // The total is summed first so that the text is built in one allocation.
    std::size_t n = 0;
    for (const std::string& l : lines) n += l.size() + eol.size();
    std::string out;
    out.reserve(n);
    for (const std::string& l : lines) {
        out += l;
        out += eol;
    }
    return out;
}

std::string withoutTabs(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (c != '\t') out += c;
    return out;
}

}  // namespace zephal
