/*
 * Turns numbers into text and text into numbers through std::to_chars and std::from_chars, which
 * ignore the locale, so the separator enters as an argument. Format walks its pattern once, hands
 * numbers to intText or fixedText, cuts texts with textPrefix and does its own padding.
 * strictNumber unifies the two separators and leaves the conversion to parseFloat. Readers answer
 * nullopt for text they refuse, while Format throws. No state is kept between calls;
 * localeDecimalSeparator alone looks at the environment.
 */
#include "data/num_text.h"

#include "data/ascii.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <stdexcept>
#include <system_error>

namespace zephal {

namespace {

// Counts bytes, which is enough for the number texts built here; Format pads by characters
// instead, since its texts may hold accents. A text already longer than width is returned whole,
// never cut.
std::string padLeft(std::string s, int width) {
    if (width > 0 && s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t textLength(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "été" is 5 bytes and 3 characters.
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string textPrefix(const std::string& s, std::size_t count) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut falls on the first byte of the character after the last one kept, so no
            // sequence is split: "été" with count 2 ends before byte 3 and gives "ét".
            if (n == count) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

// Works on the digits of the absolute value as a string, with the point taken out and its place
// held in intLen; the sign is added last. For 9.996 with 2 decimals the digits are "999" and the
// next one is 6, so the carry makes "1000", intLen becomes 2 and the result is "10.00".
std::string fixedText(double value, int decimals, char decSep, int width) {
    if (std::isnan(value)) return padLeft("NAN", width);
    if (std::isinf(value)) return padLeft(value < 0 ? "-INF" : "INF", width);
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    // Extra digits make a tie visible, so it can be rounded away from zero rather than to even.
    const int extra = 25;
    // Room for the 309 integer digits of the largest double, the point and at most 30 + 25
    // decimals.
    std::string buf(400, '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                             std::chars_format::fixed, decimals + extra);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    std::size_t dot = buf.find('.');
    std::string digits = buf.substr(0, dot) + buf.substr(dot + 1, static_cast<std::size_t>(decimals));
    std::size_t intLen = dot;
    // The first dropped digit decides: 0.125 with 2 decimals gives "012" followed by 5, hence
    // "0.13". The extra digits guarantee that this position exists.
    if (buf[dot + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            // Reached only when the leading digit was a 9 too, so the number gains an integer
            // digit.
            if (i == 0) {
                digits.insert(0, 1, '1');
                ++intLen;
            }
        }
    }
    // Tested after rounding, so that -0.004 with 2 decimals gives "0.00" and not "-0.00".
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !zero) out += '-';
    out.append(digits, 0, intLen);
    if (decimals > 0) {
        out += decSep;
        out.append(digits, intLen, std::string::npos);
    }
    return padLeft(std::move(out), width);
}

std::string intText(long long value, int width, int digits) {
    // Negated as unsigned, because the lowest long long has no positive counterpart and negating
    // it directly would overflow.
    unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, mag);
    std::string s(buf, res.ptr);
    // The zeros go in before the sign, which does not count as a digit: -5 with digits 2 is "-05".
    if (digits > 0 && s.size() < static_cast<std::size_t>(digits))
        s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    if (value < 0) s.insert(0, 1, '-');
    return padLeft(std::move(s), width);
}

std::string floatText(double value, char decSep) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits; the text is then
    // taken apart into digits and exponent. 1234.5 gives "12345" and exponent 3, so 4 digits stand
    // before the separator.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (isDigit(c)) digits += c;
    int exponent = 0;
    std::string_view ex = sci.substr(e + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            // Trailing zeros were stripped above, so those of the integer part are put back: 1200
            // has digits "12" and intLen 4.
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out.append(digits, 0, intLen);
                out += decSep;
                out.append(digits, intLen, std::string::npos);
            }
        } else {
            out += '0';
            out += decSep;
            // 0.00001 has exponent -5, hence four zeros before its digit.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += decSep;
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += intText(exponent);
    }
    return out;
}

std::optional<int> parseInt(std::string_view text) {
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // A lone sign or "$" ends here. A bare "0x" is too short for the prefix test and fails below,
    // where decimal reading stops at the x.
    if (s.empty()) return std::nullopt;
    std::uint64_t mag = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), mag, base);
    // The whole text must be consumed, so "12x" is refused. As mag is unsigned, a second minus
    // sign is refused too.
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    if (base == 16) {
        if (mag > 0xFFFFFFFFULL) return std::nullopt;
        auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(mag));
        // Unsigned negation wraps, so "-$80000000" does not overflow; "-$FFFFFFFF" gives 1.
        return negative ? static_cast<int>(0U - static_cast<std::uint32_t>(bits)) : bits;
    }
    if (negative) {
        // The negative range reaches one further than the positive one, and the negation is done
        // in long long because 2147483648 does not fit an int.
        if (mag > 2147483648ULL) return std::nullopt;
        return static_cast<int>(-static_cast<long long>(mag));
    }
    if (mag > 2147483647ULL) return std::nullopt;
    return static_cast<int>(mag);
}

std::optional<double> parseFloat(std::string_view text, char decSep) {
    std::string s(trimBlanks(text));
    if (decSep != '.') {
        // Must precede the replacement, after which a typed point could no longer be told from a
        // converted separator.
        if (s.find('.') != std::string::npos) return std::nullopt;
        for (char& c : s)
            if (c == decSep) c = '.';
    }
    std::size_t start = 0;
    // std::from_chars takes a minus but no plus, so the plus is skipped. "+-5" is still refused,
    // since a digit or point must follow.
    if (!s.empty() && s[0] == '+') start = 1;
    std::size_t first = start;
    if (start == 0 && first < s.size() && s[first] == '-') ++first;
    // Refuse "inf", "nan" and the like: a number begins with a digit or the point.
    if (first >= s.size() || !(isDigit(s[first]) || s[first] == '.')) return std::nullopt;
    double v = 0;
    const char* b = s.data() + start;
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (ec != std::errc{} || p != e) return std::nullopt;
    return v;
}

std::optional<double> strictNumber(std::string_view text, char decSep) {
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty() || trimmed == "-") return 0.0;
    std::string s(trimmed);
    // Either separator once: the other one becomes decSep, and a second one is refused below.
    if (const std::size_t i = s.find(decSep == '.' ? ',' : '.'); i != std::string::npos) s[i] = decSep;
    const std::optional<double> v = parseFloat(s, decSep);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

char localeDecimalSeparator() {
    locale_t loc = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = ::nl_langinfo_l(RADIXCHAR, loc);
    char sep = '.';
    // Only a single ASCII byte fits the char result; a multi-byte separator leaves the point. The
    // byte is copied before the locale that owns the string is freed.
    if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0' &&
        static_cast<unsigned char>(radix[0]) < 0x80)
        sep = radix[0];
    ::freelocale(loc);
    return sep;
}

std::string Format(std::string_view fmt, std::initializer_list<FmtArg> args, char decSep) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool left = false;
        if (j < fmt.size() && fmt[j] == '-') {
            left = true;
            ++j;
        }
        // A width or precision from a language module may be of any size: bounded before it is used.
        const auto field = [&] {
            int v = 0;
            for (; j < fmt.size() && isDigit(fmt[j]); ++j) {
                v = v * 10 + (fmt[j] - '0');
                // Checked after every digit, so v never exceeds 1000 before the next
                // multiplication and cannot overflow.
                if (v > FormatMaxField) throw std::invalid_argument("Format: width or precision too large");
            }
            return v;
        };
        const int width = field();
        // -1 means no precision was given, which differs from ".0"; a point without digits counts
        // as 0.
        int precision = -1;
        if (j < fmt.size() && fmt[j] == '.') {
            ++j;
            precision = field();
        }
        if (j >= fmt.size()) throw std::invalid_argument("Format: incomplete specifier");
        char conv = fmt[j];
        // Leaves i on the conversion letter; the loop's increment then steps past it.
        i = j;
        if (next == args.end()) throw std::invalid_argument("Format: missing argument");
        const FormatArg& a = (next++)->v;
        std::string piece;
        switch (conv) {
        case 'd':
        case 'D':
            if (!std::holds_alternative<long long>(a))
                throw std::invalid_argument("Format: %d needs an integer");
            // Width 0, because padding is done once below for all conversions, on either side.
            piece = intText(std::get<long long>(a), 0, precision < 1 ? 1 : precision);
            break;
        case 'f':
        case 'F': {
            double v = std::holds_alternative<double>(a) ? std::get<double>(a)
                     : std::holds_alternative<long long>(a)
                         ? static_cast<double>(std::get<long long>(a))
                         : throw std::invalid_argument("Format: %f needs a number");
            // fixedText caps the decimals at 30, even where the pattern asks for more.
            piece = fixedText(v, precision < 0 ? 2 : precision, decSep);
            break;
        }
        case 's':
        case 'S':
            if (!std::holds_alternative<std::string>(a))
                throw std::invalid_argument("Format: %s needs a text");
            piece = std::get<std::string>(a);
            if (precision >= 0) piece = textPrefix(piece, static_cast<std::size_t>(precision));
            break;
        default:
            throw std::invalid_argument("Format: unknown specifier");
        }
        // Measured in characters so that accented texts line up: "é" in a width of 3 gets two
        // blanks, though it takes two bytes.
        std::size_t len = textLength(piece);
        if (width > 0 && len < static_cast<std::size_t>(width)) {
            std::string pad(static_cast<std::size_t>(width) - len, ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

}  // namespace zephal
