#pragma once
// What the situation writer and reader share: the file's lines, the template's line numbers, the
// indentation, and the error they report.
#include "data/user_error.h"

#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// A failure that stops a save or a read before anything is changed; what() is the user's message.
struct SituationError : UserError {
    using UserError::UserError;
};

inline constexpr const char* gTemplateName = "Liste.txt";

// Template lines by their role (0-based line numbers of Liste.txt).
namespace tpl {
constexpr int Nfo = 5, Altd = 12, Vector2 = 15, Open = 16, Vector1 = 18, Sub20 = 20, Sub21 = 21, Sub28 = 28,
              Dbky = 29, Header30 = 30, Endo = 39, Header48 = 48, Geop = 56, Iang = 64, Indx = 73, Llps = 77,
              AircraftName = 88, Name = 89, Sub101 = 101, Plan = 102, SubObject = 111, Sped = 114, Sub130 = 130,
              Sub132 = 132, Sub134 = 134, Time = 136, Sub137 = 137, Header141 = 141, Type = 142, Header144 = 144,
              Version = 146, Cockpit = 148, Warp = 150, World = 156, Wpnt = 157, Empty158 = 158, Script = 162;
constexpr int MinLines = 163;
}  // namespace tpl

// N TAB characters; none for N of 0 or less.
std::string Tabs(int n);

// The lines of 8-bit text as a string list loads them: CR LF, LF or CR ends a line; a last line
// without its end counts.
std::vector<std::string> splitLines(std::string_view bytes);
// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// The line without TAB characters (the value of a tag line).
std::string withoutTabs(std::string_view line);

}  // namespace zephal
