#pragma once
// A procedure row read the slowest, most literal way, one character at a time into strings: what
// the table's reader must give for any line, and random lines to hold the two against each other.
#include "tools/sidstar.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zephal::reference {

// Leading blanks, a sign, the leading digits; saturated to 32 bits; no digits read as 0.
inline std::int32_t leadingInteger(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    int sign = 1;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') sign = -1;
        ++i;
    }
    long long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (v <= 1LL << 40) v = v * 10 + (s[i] - '0');
        ++i;
    }
    v *= sign;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<std::int32_t>(v);
}

// A coordinate: blanks around, one sign, then a digit or a separator first; the first "," stands
// for the point (text with a comma runs to 63 characters at most); finite values only.
inline bool coordinateValue(std::string s, double& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (!s.empty() && s.front() == '+') {
        s.erase(0, 1);
        if (!s.empty() && s.front() == '-') return false;
    }
    const std::size_t first = !s.empty() && s.front() == '-' ? 1 : 0;
    if (first >= s.size()) return false;
    const char c = s[first];
    if (!((c >= '0' && c <= '9') || c == '.' || c == ',')) return false;
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) {
        if (s.size() > 63) return false;
        s[comma] = '.';
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

inline TSidStarRec row(std::string_view line) {
    // Up to eleven fields end at a ";"; the rest of the line, ";" and all, is the last text.
    std::vector<std::string> ended;
    std::string current;
    for (char c : line) {
        if (c == ';' && ended.size() < 11) {
            ended.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    const std::string rest = current;
    auto field = [&](std::size_t i) { return i < ended.size() ? ended[i] : std::string(); };
    auto text = [](char (&dst)[32], const std::string& s) {
        for (std::size_t i = 0; i < s.size() && i < 31; ++i) dst[i] = s[i];
    };
    TSidStarRec r;
    text(r.Key, field(2));
    text(r.AirportKey, field(3));
    text(r.Name, field(4));
    r.SeqNo = leadingInteger(field(5));
    r.SidOrStar = leadingInteger(field(6));
    text(r.WptId, field(7));
    r.WptType = leadingInteger(field(8));
    if (ended.size() <= 9) {
        r.Altitude = leadingInteger(rest);
        return r;
    }
    r.Altitude = leadingInteger(field(9));
    // With ten ";" the latitude's is missing: the latitude is empty and the rest is the longitude.
    double lat = 0, lon = 0;
    const bool hasLat = ended.size() == 11 && coordinateValue(field(10), lat);
    const bool hasLon = coordinateValue(rest, lon);
    if (hasLat) r.Lat = lat;
    if (hasLon) r.Lon = lon;
    r.HasPosition = hasLat && hasLon;
    return r;
}

// Every byte of the texts (past the first NUL too), the integers, and the coordinates bit for bit
// (a "-0" keeps its sign).
inline bool sameRow(const TSidStarRec& a, const TSidStarRec& b) {
    return std::memcmp(a.Key, b.Key, 32) == 0 && std::memcmp(a.AirportKey, b.AirportKey, 32) == 0 &&
           std::memcmp(a.Name, b.Name, 32) == 0 && std::memcmp(a.WptId, b.WptId, 32) == 0 && a.SeqNo == b.SeqNo &&
           a.SidOrStar == b.SidOrStar && a.WptType == b.WptType && a.Altitude == b.Altitude &&
           std::memcmp(&a.Lat, &b.Lat, sizeof a.Lat) == 0 && std::memcmp(&a.Lon, &b.Lon, sizeof a.Lon) == 0 &&
           a.HasPosition == b.HasPosition;
}

// A line of the fields files hold and of what damaged ones may: numbers of every shape, blanks,
// signs, both separators, long texts and too many or too few fields.
inline std::string randomLine(std::mt19937& rng) {
    static const char* const pieces[] = {
        "",     "0",    "10",   "-7",    "+3",    " 12 ",  "\t4",   "abc",  "1.5",  "-0",  "-0.0", "176400.25",
        "9000,5", ",5", ".5",   "5.",    "1e5",   "1E-3",  "1e999", "nan",  "inf",  "+-1", "--1",  "1.5,2",
        "1,5,2", "99999999999", "-99999999999", "2147483648", "12x", "x12", " ", "\"K\"", "LFPG", "PROC1A010",
        "0000000000000000001.5", "123456789012345.5", "1234567890123456", "0.1234567890123456789",
        "00000000000000000000000000000000000000000000000000000000000001,5", "\x01"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), fields(0, 14), len(0, 40);
    std::uniform_int_distribution<int> byte(0, 255), coin(0, 9);
    std::string line;
    const std::size_t n = fields(rng);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) line += ';';
        if (coin(rng) == 0) {
            const std::size_t k = len(rng);
            for (std::size_t j = 0; j < k; ++j) {
                const char c = static_cast<char>(byte(rng));
                if (c != '\r' && c != '\n') line += c;
            }
        } else {
            line += pieces[pick(rng)];
            if (coin(rng) == 0) line += pieces[pick(rng)];
        }
    }
    if (coin(rng) == 0) line += std::string("\0tail", 5);
    return line;
}

}  // namespace zephal::reference
