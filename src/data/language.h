#pragma once
// Language modules: a text file beside the executable holding the translated message texts and
// window texts of one language. Loaded once at start; a missing module keeps the French texts.
//
// File format (UTF-8, lines split by the one line rule of file_read.h, an optional UTF-8 byte-order
// mark):
//   # comment                 lines starting with '#' or ';' and blank lines are skipped
//   [Messages]                following lines are  <number>=<text>   (replace Msg(number))
//   [Window]                  following lines are  <key>=<text>      (looked up by windowText)
// Only the first '=' splits key from text; the key is trimmed, the text is kept as written except
// for these escapes: "\r" CR, "\n" LF, "\t" TAB, "\\" a backslash; any other backslash stays as is
// (so "METAR\metar.txt" needs no escaping).
//
// Window keys (applied by the Qt side):
//   <objectName>            caption / text of the control
//   <objectName>.hint       its tooltip
//   <objectName>.tab<N>     caption of tab N (from 0) of a tab control
//   <objectName>.col<N>     caption of column N (from 0) of a grid
//   <objectName>.item<N>    text of item N (from 0) of a combo box, list, radio group or menu
//                           (separators not counted)
//   <objectName>.label      the caption beside a control that has no name of its own (a label
//                           named "<objectName>.label" on the Qt side), <objectName>.unit its unit
//   FormZelView             the main window's caption
// A menu item with a name of its own (Centrer1, Supprimerlaligne1, ...) is keyed by that name.
#include <map>
#include <string>
#include <vector>

namespace zephal {

class LanguageModule {
public:
    // Parses the file; false (and the module left empty) when it cannot be read.
    bool load(const std::string& path);
    // Parses module text in the format above.
    void parse(const std::string& text);

    const std::string* message(int no) const;
    const std::string* windowText(const std::string& key) const;
    bool empty() const { return messages_.empty() && window_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::map<int, std::string> messages_;
    std::map<std::string, std::string> window_;
    std::string path_;
};

// Three-letter language abbreviation of a LangIndex: 0 "FRA", 1 "ENG", 2 "ITA"; "" for others.
std::string languageAbbrev(int langIndex);

// The language of the platform's own texts (standard dialogs, message box buttons) as an ISO 639
// code: the loaded module's language ("fr", "en", "it"), else French, the program's own.
std::string platformLanguage(int langIndex, bool moduleLoaded);

// The file names tried for a language, in order: the executable's name with the text after its
// last '.' (or the name itself when it has none after the last '/') followed by the abbreviation,
// then by its first two letters. Empty for an unknown LangIndex.
std::vector<std::string> moduleCandidates(const std::string& exePath, int langIndex);

// Full path of the running executable ("" when unknown).
std::string executablePath();

// Loads the first candidate module that exists and makes it the source of Msg and windowText,
// replacing any module loaded before. Returns the loaded file's path, "" when none was found (the
// texts loaded before, French by default, then stay).
std::string loadLanguageModule(const std::string& exePath, int langIndex);

// The current module (empty when the French texts are in use).
const LanguageModule& currentLanguage();
void setCurrentLanguage(LanguageModule module);
// Back to the built-in French texts.
void resetLanguage();

// The loaded module's window text for key; nullptr when absent (keep the built-in text).
const std::string* windowText(const std::string& key);

}  // namespace zephal
