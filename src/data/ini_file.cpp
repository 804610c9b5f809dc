#include "data/file_read.h"
#include "data/ini_file.h"

#include "data/ascii.h"
#include "data/atomic_file.h"
#include "data/num_text.h"
#include "data/text_codec.h"

namespace zephal {

// Tags a line without altering its text. "[ View ]" becomes kind 1 with name "View", "Show = 1"
// becomes kind 2 with name "Show", and blank lines, ";" comments and lines without "=" stay kind
// 0. A line that opens with "[" but has no "]" is also kind 0, even if it contains "=".
IniFile::Line IniFile::classify(std::string text) {
    Line line;
    std::string_view t = trimBlanks(text);
    if (!t.empty() && t.front() == '[') {
        std::size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.kind = 1;
            line.name = std::string(trimBlanks(t.substr(1, close - 1)));
        }
    } else if (!t.empty() && t.front() != ';') {
        std::size_t eq = t.find('=');
        if (eq != std::string_view::npos) {
            line.kind = 2;
            line.name = std::string(trimBlanks(t.substr(0, eq)));
        }
    }
    // The move comes last because t is a view into text; name already holds its own copy by now.
    line.text = std::move(text);
    return line;
}

bool IniFile::load(const std::string& path) {
    path_ = path;
    lines_.clear();
    lineEnd_ = "\r\n";
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) return false;
    parse(*bytes);
    return true;
}

void IniFile::parse(std::string_view cp1252Text) {
    lines_.clear();
    lineEnd_ = firstLineEnd(cp1252Text);
    const std::vector<std::string_view> views = lineViews(cp1252Text);
    const char* const textEnd = cp1252Text.data() + cp1252Text.size();
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The line end is whatever lies between this line and the next.
        const char* endStart = views[i].data() + views[i].size();
        const char* endStop = i + 1 < views.size() ? views[i + 1].data() : textEnd;
        lines_.push_back(classify(cp1252ToUtf8(views[i])));
        lines_.back().end.assign(endStart, endStop);
    }
}

void IniFile::insertLine(std::size_t at, std::string text) {
    Line line = classify(std::move(text));
    line.end = lineEnd_;
    // A file without a final line end keeps it so: the new last line takes over the missing end.
    if (at == lines_.size() && !lines_.empty() && lines_.back().end.empty()) {
        lines_.back().end = lineEnd_;
        line.end.clear();
    }
    lines_.insert(lines_.begin() + static_cast<long>(at), std::move(line));
}

// A linear search in file order: if a section name occurs twice, the first header wins and the
// keys under the second are not found.
long IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == 1 && equalsNoCase(lines_[i].name, section)) return static_cast<long>(i);
    return -1;
}

long IniFile::findKey(long header, std::string_view key) const {
    for (auto i = static_cast<std::size_t>(header) + 1; i < lines_.size(); ++i) {
        // The next header ends the section, so a key of the same name further down is not picked
        // up.
        if (lines_[i].kind == 1) break;
        if (lines_[i].kind == 2 && equalsNoCase(lines_[i].name, key)) return static_cast<long>(i);
    }
    return -1;
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section) >= 0; }

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    long h = findSection(section);
    if (h < 0) return std::nullopt;
    long k = findKey(h, key);
    if (k < 0) return std::nullopt;
    const std::string& text = lines_[static_cast<std::size_t>(k)].text;
    // findKey returns kind 2 lines, which contain an "=", so find cannot fail here. Later "="
    // signs belong to the value.
    std::string_view v = trimBlanks(std::string_view(text).substr(text.find('=') + 1));
    // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes stay,
    // and a value of "" gives an empty string, not nullopt.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string IniFile::readString(std::string_view section, std::string_view key, const std::string& def) const {
    auto v = value(section, key);
    return v ? *v : def;
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const {
    auto v = value(section, key);
    if (!v) return def;
    return parseInt(*v).value_or(def);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    auto v = value(section, key);
    if (!v) return def;
    auto n = parseInt(*v);
    return n ? *n != 0 : def;
}

double IniFile::readFloat(std::string_view section, std::string_view key, double def, char decSep) const {
    auto v = value(section, key);
    if (!v) return def;
    return parseFloat(*v, decSep).value_or(def);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    std::string text = std::string(key) + "=" + std::string(value);
    long h = findSection(section);
    if (h < 0) {
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), std::move(text));
        return;
    }
    long k = findKey(h, key);
    if (k >= 0) {
        Line& line = lines_[static_cast<std::size_t>(k)];
        std::string end = std::move(line.end);
        line = classify(std::move(text));
        line.end = std::move(end);
        return;
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    auto insertAt = static_cast<std::size_t>(h) + 1;
    for (std::size_t i = insertAt; i < lines_.size() && lines_[i].kind != 1; ++i)
        if (!trimBlanks(lines_[i].text).empty()) insertAt = i + 1;
    insertLine(insertAt, std::move(text));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, intText(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

// The value must be read back with the same decSep, as the separator is not recorded in the file.
void IniFile::writeFloat(std::string_view section, std::string_view key, double value, char decSep) {
    writeString(section, key, floatText(value, decSep));
}

std::string IniFile::bytes() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.end;
    }
    return utf8ToCp1252(text);
}

bool IniFile::save(std::string* errorText) const { return saveAs(path_, errorText); }

// Leaves path_ as it was, so a later save() still goes to the loaded path.
bool IniFile::saveAs(const std::string& path, std::string* errorText) const {
    return writeFileAtomic(path, bytes(), errorText);
}

}  // namespace zephal
