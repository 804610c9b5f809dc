/*
 * Reads a translated text file into two lookup tables, one by message number and one by window
 * key, and keeps one module as the current one for the whole process. Loading tries paths derived
 * from the executable's path, parses into a separate module and moves it into the current slot
 * only on success, so a failed attempt leaves the texts in use alone. Lookups return pointers into
 * the tables of that slot, so replacing or resetting the module ends the life of pointers handed
 * out before.
 */
#include "data/file_read.h"
#include "data/language.h"

#include <charconv>

#include <unistd.h>

namespace zephal {

namespace {

LanguageModule& current() {
    static LanguageModule module;
    return module;
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Pairs are consumed from left to right, so an escaped backslash followed by n gives a backslash
// and the letter n, not a line feed.
std::string unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[i + 1];
            if (c == 'r') { out += '\r'; ++i; continue; }
            if (c == 'n') { out += '\n'; ++i; continue; }
            if (c == 't') { out += '\t'; ++i; continue; }
            if (c == '\\') { out += '\\'; ++i; continue; }
        }
        out += s[i];
    }
    return out;
}

}  // namespace

bool LanguageModule::load(const std::string& path) {
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) {
        *this = LanguageModule{};
        return false;
    }
    parse(*bytes);
    path_ = path;
    return true;
}

void LanguageModule::parse(const std::string& text) {
    messages_.clear();
    window_.clear();
    enum class Section { None, Messages, Window } section = Section::None;
    std::string_view body = text;
    // The mark would otherwise stick to the first line and keep a "[Messages]" there from being
    // recognised as a header.
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    forEachLine(body, [&](std::string_view lineView) {
        const std::string line(lineView);
        std::string t = trim(line);
        if (t.empty() || t[0] == '#' || t[0] == ';') return;
        // A lone "[" fails the second test, so t has at least two characters below and size() - 2
        // cannot wrap. Names match exactly, case included; after an unknown one, lines are skipped
        // until a known header.
        if (t.front() == '[' && t.back() == ']') {
            std::string name = t.substr(1, t.size() - 2);
            section = name == "Messages" ? Section::Messages
                    : name == "Window"   ? Section::Window
                                         : Section::None;
            return;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) return;
        std::string key = trim(line.substr(0, eq));
        // Cut from the untrimmed line, so blanks around the text survive.
        std::string value = unescape(line.substr(eq + 1));
        if (section == Section::Messages) {
            int no = 0;
            auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), no);
            // The whole key must be a number: "65321x" is ignored. A repeated number keeps its
            // last text.
            if (ec == std::errc{} && p == key.data() + key.size()) messages_[no] = std::move(value);
        } else if (section == Section::Window && !key.empty()) {
            window_[key] = std::move(value);
        }
    });
}

const std::string* LanguageModule::message(int no) const {
    auto it = messages_.find(no);
    return it == messages_.end() ? nullptr : &it->second;
}

const std::string* LanguageModule::windowText(const std::string& key) const {
    auto it = window_.find(key);
    return it == window_.end() ? nullptr : &it->second;
}

std::string languageAbbrev(int langIndex) {
    switch (langIndex) {
    case 0: return "FRA";
    case 1: return "ENG";
    case 2: return "ITA";
    default: return {};
    }
}

std::string platformLanguage(int langIndex, bool moduleLoaded) {
    if (moduleLoaded && langIndex == 1) return "en";
    if (moduleLoaded && langIndex == 2) return "it";
    return "fr";
}

std::vector<std::string> moduleCandidates(const std::string& exePath, int langIndex) {
    std::string abbrev = languageAbbrev(langIndex);
    if (abbrev.empty()) return {};
    std::size_t slash = exePath.find_last_of('/');
    std::size_t dot = exePath.find_last_of('.');
    // A dot counts only after the last slash: "/opt/app.d/zel" stays whole and gives
    // "/opt/app.d/zel.ENG", then "/opt/app.d/zel.EN".
    std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                           ? exePath.substr(0, dot)
                           : exePath;
    return {stem + "." + abbrev, stem + "." + abbrev.substr(0, 2)};
}

std::string executablePath() {
    std::string buf(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    // readlink cuts a long path without an error, so a completely filled buffer may hold a
    // truncated path and is refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

std::string loadLanguageModule(const std::string& exePath, int langIndex) {
    for (const std::string& candidate : moduleCandidates(exePath, langIndex)) {
        if (!fileExists(candidate)) continue;
        LanguageModule module;
        if (module.load(candidate)) {
            current() = std::move(module);
            return candidate;
        }
    }
    return {};
}

const LanguageModule& currentLanguage() { return current(); }

void setCurrentLanguage(LanguageModule module) { current() = std::move(module); }

void resetLanguage() { current() = LanguageModule{}; }

const std::string* windowText(const std::string& key) { return current().windowText(key); }

}  // namespace zephal
