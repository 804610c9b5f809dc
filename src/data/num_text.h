#pragma once
// Number text that never depends on the C locale: the decimal separator is always passed in.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zephal {

// value with `decimals` digits after the separator, rounded half away from zero ("%.Nf").
// A result that rounds to zero has no minus sign. width > 0 pads with blanks on the left ("%3.0f").
std::string fixedText(double value, int decimals, char decSep = '.', int width = 0);

// Integer text: at least `digits` digits with leading zeros ("%.2d", "%4.4d"), then padded with
// blanks on the left up to width ("%3d").
std::string intText(long long value, int width = 0, int digits = 1);

// Shortest general text with up to 15 significant digits, no trailing zeros; plain from 0.00001 up
// to 15 integer digits, exponent form ("1E20", "1.5E-7") beyond.
std::string floatText(double value, char decSep = '.');

// Integer in decimal, or hexadecimal after "$" or "0x" (an optional sign first; blanks around are
// allowed). Hexadecimal takes 32 bits as they stand ("$FFFFFFFF" is -1). nullopt when it is not an
// integer or does not fit 32 bits.
std::optional<int> parseInt(std::string_view text);

// Decimal number with decSep as its only accepted separator (blanks around, a sign, an exponent
// allowed). nullopt when the text does not convert.
std::optional<double> parseFloat(std::string_view text, char decSep);

// A number cell as the user types it, read strictly: blanks around, a sign, digits, one decimal
// separator of either kind ("." or ","), an exponent. An empty text or "-" is 0. nullopt for any
// other text ("FL65", "12x", "abc") and for a value that is not finite.
std::optional<double> strictNumber(std::string_view text, char decSep);

// Powers of ten up to 10^15, each an exact double: up to 15 digits the digits are an exact double
// too, so one division by one of these rounds the quotient correctly, as a full conversion does.
inline constexpr double kExactPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The user's decimal separator (LC_ALL / LC_NUMERIC / LANG), read without touching the program's
// global locale; '.' when unknown.
char localeDecimalSeparator();

// Characters of UTF-8 text (code points), and its first `count` characters.
std::size_t textLength(const std::string& s);
std::string textPrefix(const std::string& s, std::size_t count);

// Format-style text: "%s", "%d", "%f" with optional "-" (left-justify), width and ".precision".
// "%d" with a precision gets leading zeros; "%f" without one has 2 decimals; "%s" with one is cut
// to that many characters; "%%" is a percent sign. Throws std::invalid_argument on a missing
// argument or one of the wrong kind (an integer is accepted for "%f"), and on a width or precision
// above FormatMaxField.
inline constexpr int FormatMaxField = 1000;
using FormatArg = std::variant<long long, double, std::string>;
struct FmtArg {
    FormatArg v;
    FmtArg(int x) : v(static_cast<long long>(x)) {}
    FmtArg(long x) : v(static_cast<long long>(x)) {}
    FmtArg(long long x) : v(x) {}
    FmtArg(unsigned x) : v(static_cast<long long>(x)) {}
    FmtArg(unsigned long x) : v(static_cast<long long>(x)) {}
    FmtArg(unsigned long long x) : v(static_cast<long long>(x)) {}
    FmtArg(double x) : v(x) {}
    FmtArg(const char* x) : v(std::string(x)) {}
    FmtArg(std::string x) : v(std::move(x)) {}
    FmtArg(std::string_view x) : v(std::string(x)) {}
};
std::string Format(std::string_view fmt, std::initializer_list<FmtArg> args, char decSep = '.');

}  // namespace zephal
