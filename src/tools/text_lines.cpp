/*
 * Cuts one line into fields in a single pass, undoing the quoting that dexFileText applies.
 */
#include "tools/text_lines.h"

namespace zephal {

std::vector<std::string> splitDelimited(std::string_view line, char delim, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (fields.size() < maxFields) {
        std::string f;
        // Quotes count only at the start of a field; later ones are plain text. A missing closing
        // quote lets the field run to the end of the line.
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        f += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f += line[i++];
            }
            while (i < line.size() && line[i] != delim) f += line[i++];  // text after the closing quote
        } else {
            const std::size_t end = line.find(delim, i);
            const std::size_t stop = end == std::string_view::npos ? line.size() : end;
            f.assign(line.substr(i, stop - i));
            i = stop;
        }
        fields.push_back(std::move(f));
        // An empty line gives one empty field, and "a;" gives two, "a" and an empty one.
        if (i >= line.size()) break;
        ++i;  // the delimiter
    }
    return fields;
}

}  // namespace zephal
