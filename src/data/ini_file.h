#pragma once
// INI files (zel.ini, the simulator's FLY.INI): section and key names matched without regard to
// case; every line the program does not write keeps its text, its line end and its place. Files are
// Windows-1252 on disk and UTF-8 in memory.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

class IniFile {
public:
    IniFile() = default;
    // Loads path; a missing or unreadable file gives an empty INI that save() creates.
    explicit IniFile(const std::string& path) { load(path); }

    // False when the file could not be read (the INI is then empty); path() is set either way.
    bool load(const std::string& path);
    // Replaces the contents with Windows-1252 text, split into lines by the one line rule.
    void parse(std::string_view cp1252Text);

    const std::string& path() const { return path_; }

    bool hasSection(std::string_view section) const;
    // The value as written after "=", blanks around removed and one pair of enclosing quotes taken
    // off; nullopt when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    std::string readString(std::string_view section, std::string_view key, const std::string& def) const;
    // Decimal, "$" or "0x" hexadecimal; other text gives def.
    int readInteger(std::string_view section, std::string_view key, int def) const;
    // An integer other than 0 is true; text that is not an integer gives def.
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    // With decSep as the decimal separator; text that does not convert gives def.
    double readFloat(std::string_view section, std::string_view key, double def, char decSep) const;

    // An existing key keeps its line, rewritten with the name as given; a new key goes after the
    // last line of its section, a new section at the end of the file. New lines end as the file's
    // first line does (CR LF in a file without one); a file without a final line end gets none.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void writeFloat(std::string_view section, std::string_view key, double value, char decSep);

    // The whole file as it would be saved: Windows-1252, each line with its own line end.
    std::string bytes() const;
    // Writes bytes() atomically to path() (or to the given path). False with errorText on failure.
    bool save(std::string* errorText = nullptr) const;
    bool saveAs(const std::string& path, std::string* errorText = nullptr) const;

private:
    struct Line {
        std::string text;     // UTF-8, without its line end
        int kind = 0;         // 0 other, 1 section header, 2 key=value
        std::string name;     // section or key name, trimmed
        std::string end;      // the line end as read ("" for a last line without one)
    };
    // Index of the header line of section, or -1.
    long findSection(std::string_view section) const;
    // Index of the key's line in the section starting at header, or -1.
    long findKey(long header, std::string_view key) const;
    static Line classify(std::string text);
    void insertLine(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::string lineEnd_ = "\r\n";  // for new lines
    std::string path_;
};

}  // namespace zephal
