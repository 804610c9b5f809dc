#include "data/coords.h"

#include "data/num_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace zephal {

namespace {

struct Dms {
    std::string d;  // whole degrees, as many digits as the value has
    long long m;
    std::string seconds;  // "%.4f" text
    bool negative;
};

// Degrees, minutes and seconds of deg; seconds that round to 60 carry into the minutes, and
// minutes of 60 into the degrees, so no "60.0000" is ever shown. Any double gives defined text: a
// value that is not finite reads as 0, a huge one keeps all its degrees.
Dms splitDegrees(double deg) {
    if (!std::isfinite(deg)) deg = 0;
    Dms r{};
    // The sign is kept apart because whole degrees of 0 could not carry it: -0.5 becomes 0
    // degrees, 30 minutes, negative.
    r.negative = deg < 0;
    double d = std::fabs(std::trunc(deg));
    // Working from the absolute fraction keeps minutes and seconds positive: -12.5125 gives 12
    // degrees and 30.75 minutes, so 30 minutes and 45 seconds.
    const double mins = std::fabs(deg - std::trunc(deg)) * 60;
    double m = std::trunc(mins);
    const double s = (mins - m) * 60;
    r.seconds = fixedText(s, 4, '.');
    // Tests the rounded text, not s, which is still below 60 when it rounds up: 59.99996 becomes
    // "60.0000".
    if (r.seconds == "60.0000") {
        r.seconds = "0.0000";
        if (++m == 60) {
            m = 0;
            ++d;
        }
    }
    r.m = static_cast<long long>(m);  // 0..59
    r.d = fixedText(d, 0, '.');
    return r;
}

std::string coordText(bool prefix, double deg, int degDigits, char pos, char neg) {
    Dms p = splitDegrees(deg);
    // Zeros are only added, never digits cut: with degDigits 3, "7" becomes "007".
    if (p.d.size() < static_cast<std::size_t>(degDigits)) p.d.insert(0, static_cast<std::size_t>(degDigits) - p.d.size(), '0');
    std::string body = p.d + " " + intText(p.m, 0, 2) + "' " + p.seconds + "\"";
    char letter = p.negative ? neg : pos;
    return prefix ? std::string(1, letter) + " " + body : body + " " + letter;
}

double dmsNumber(const std::string& text) {
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = '.';
    // Commas were turned into points above, so either decimal sign is read whatever the local
    // setting; the error quotes the text as given.
    auto v = parseFloat(t, '.');
    if (!v) throw std::invalid_argument("'" + text + "' is not a valid floating point value");
    return *v;
}

// Value of "deg min sec hemisphere" text; hemisphere gets the text after the minutes.
double parseDms(const std::string& text, std::string& hemisphere) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    std::string t = text.substr(b, e - b);

    // Each single space ends a part, so the text needs three of them: after the degrees, the
    // minutes and the seconds.
    std::size_t s1 = t.find(' ');
    if (s1 == std::string::npos) throw std::invalid_argument("bad coordinate text '" + text + "'");
    std::string deg = t.substr(0, s1);
    std::string rest = t.substr(s1 + 1);
    std::size_t s2 = rest.find(' ');
    if (s2 == std::string::npos) throw std::invalid_argument("bad coordinate text '" + text + "'");
    std::string min = rest.substr(0, s2);
    rest = rest.substr(s2 + 1);
    std::size_t s3 = rest.find(' ');
    if (s3 == std::string::npos) throw std::invalid_argument("bad coordinate text '" + text + "'");
    std::string sec = rest.substr(0, s3);
    // Still holds the seconds before the letter, as in "45.0000 W"; the callers only search it for
    // their capital letter.
    hemisphere = rest;
    return dmsNumber(deg) * 3600 + dmsNumber(min) * 60 + dmsNumber(sec);
}

bool space(char c) { return static_cast<unsigned char>(c) <= ' '; }

void skipSpace(std::string_view& s) {
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
}

bool take(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// More digits than a double holds exactly: the full conversion.
[[gnu::noinline]] bool longNumber(std::string_view text, double& v) {
    std::string t(text);
    for (char& c : t)
        if (c == ',') c = '.';
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc{} && end == t.data() + t.size();
}

// Digits with one point at most ("." or ","), taken from the front of s. Up to 15 digits the digits
// are an exact double and one division by an exact power of ten rounds as a full conversion does.
// The value goes out through a reference and the parts are inlined: the coverage analysis reads every
// object of an archive, and an optional<double> returned stalls on its way through memory.
[[gnu::always_inline]] inline bool dmsPart(std::string_view& s, double& v) {
    std::uint64_t m = 0;
    std::size_t i = 0, digits = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            m = m * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            decimals += point ? 1 : 0;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    const std::string_view text = s.substr(0, i);
    s.remove_prefix(i);
    if (digits > 15) return longNumber(text, v);
    const double x = static_cast<double>(static_cast<std::int64_t>(m));  // 15 digits fit
    v = decimals == 0 ? x : x / kExactPow10[decimals];
    return true;
}

// The value of a position line, and whether its letter is the negative one.
[[gnu::always_inline]] inline bool simPosition(std::string_view s, char plus, char minus, double& value, bool& negative) {
    skipSpace(s);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    char letter = 0;
    if (!s.empty() && (s.front() == plus || s.front() == minus)) {
        letter = s.front();
        s.remove_prefix(1);
        skipSpace(s);
    }
    double d = 0, m = 0, sec = 0;
    if (!dmsPart(s, d) || s.empty() || !space(s.front())) return false;
    skipSpace(s);
    if (!dmsPart(s, m)) return false;
    skipSpace(s);
    if (!take(s, '\'')) return false;
    skipSpace(s);
    if (!dmsPart(s, sec)) return false;
    skipSpace(s);
    if (!take(s, '"')) return false;
    skipSpace(s);
    if (!s.empty()) {
        if (letter != 0 || s.size() != 1 || (s.front() != plus && s.front() != minus)) return false;
        letter = s.front();
    }
    if (letter == 0) return false;
    negative = letter == minus;
    value = d * 3600 + m * 60 + sec;
    return std::isfinite(value);
}

}  // namespace

std::optional<double> simLatitude(std::string_view line) {
    double v = 0;
    bool south = false;
    if (!simPosition(line, 'N', 'S', v, south) || v > 324000) return std::nullopt;
    return south ? -v : v;
}

std::optional<double> simLongitude(std::string_view line) {
    double v = 0;
    bool west = false;
    if (!simPosition(line, 'E', 'W', v, west) || v > 1296000) return std::nullopt;
    return west ? 1296000 - v : v;
}

std::string Lat_FloatToStr(bool prefix, double arcsec) {
    double deg = arcsec / 3600;
    if (deg > 90) deg -= 180;
    return coordText(prefix, deg, 2, 'N', 'S');
}

std::string Lon_FloatToSTr(bool prefix, double arcsec) {
    double deg = arcsec / 3600;
    // Longitudes past 180 degrees are shown as west: 1292400 arc seconds is 359 degrees, then -1,
    // written as 1 degree W.
    if (deg > 180) deg -= 360;
    return coordText(prefix, deg, 3, 'E', 'W');
}

double Lat_StrToFloat(const std::string& text) {
    std::string rest;
    double v = parseDms(text, rest);
    return rest.find('S') != std::string::npos ? -v : v;
}

double Lon_StrToFloat(const std::string& text) {
    std::string rest;
    double v = parseDms(text, rest);
    // 1296000 is 360 * 3600, a full circle, so 1 degree W (3600) returns 1292400, the value the
    // writer turns back into west.
    return rest.find('W') != std::string::npos ? 1296000 - v : v;
}

std::string LocalDecSep(const std::string& text, char decSep) {
    char foreign = decSep == '.' ? ',' : '.';
    std::string out = text;
    // Only the first foreign separator is replaced; with ',' as decSep, "1.5" becomes "1,5".
    std::size_t i = out.find(foreign);
    if (i != std::string::npos) out[i] = decSep;
    return out;
}

std::optional<double> localNumber(const std::string& text, char decSep) {
    return parseFloat(LocalDecSep(text, decSep), decSep);
}

std::string Float_To_Str(double value) { return floatText(value, '.'); }

bool onEarth(double lat, double lon) {
    // Written so that NaN fails every comparison.
    return std::fabs(lat) <= 324000 && std::fabs(lon) <= 1296000;
}

GcResult gcDist(double lat1, double lon1, double lat2, double lon2) {
    auto rad = [](double arcsec) { return arcsec / 3600 * DegToRad; };
    double dLon = rad(lon2 - lon1);
    double a = rad(lat1);
    double b = rad(lat2);
    // Initial course from the first point, clockwise from north; atan2 gives -180 to 180 degrees.
    double course = std::atan2(std::sin(dLon), std::cos(a) * std::tan(b) - std::sin(a) * std::cos(dLon)) / DegToRad;
    int c = std::isfinite(course) ? static_cast<int>(std::trunc(course)) : 0;
    // Moves western courses into the positive range: -90 becomes 270.
    if (c < 0) c += 360;
    double cosd = std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(dLon);
    // Rounding can push the cosine just past 1 for identical points, and acos would then return
    // NaN.
    if (cosd > 1) cosd = 1;
    if (cosd < -1) cosd = -1;
    // One degree of arc is 60 nautical miles, so points 3600 arc seconds apart on the equator give
    // about 60.
    return {std::acos(cosd) / DegToRad * 60, c};
}

}  // namespace zephal
