/*
 * Converts a position between arc-seconds and the texts of hemisphere, degree, minute and second
 * fields. Filling splits one rounded magnitude into the fields. The check made while typing and
 * the final conversion share one set of range rules per field, so both accept the same texts and
 * give the same message numbers. The final conversion then adds the parts, tests the totals and
 * applies the hemispheres last.
 */
#include "data/latlon_entry.h"

#include "data/messages.h"
#include "data/num_text.h"

#include <algorithm>
#include <cmath>

namespace zephal {

namespace {

// Ten-thousandths of an arc-second: the seconds keep four decimals, so whole units round once and
// no "60.0000" can appear.
void fillDms(double deg, char decSep, std::string& d, std::string& m, std::string& s) {
    if (!std::isfinite(deg)) deg = 0;
    const double units = std::round(std::fabs(deg) * 3600.0 * 10000.0);
    // The cap keeps a huge input within the range of long long, where the cast is defined.
    const long long u = static_cast<long long>(std::min(units, 1e15));
    // A degree is 36000000 units and a minute 600000: 12.5125° is 450450000 units, which gives 12,
    // 30 and 45.0000.
    d = std::to_string(u / 36000000);
    m = std::to_string(u / 600000 % 60);
    s = fixedText(static_cast<double>(u % 600000) / 10000.0, 4, decSep);
}

bool allDigits(std::string_view t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// A non-negative integer of at most a few digits; nullopt for anything else (a sign included).
std::optional<int> wholeNumber(std::string_view t) {
    // At most four digits keep std::stoi from throwing; the empty test is needed because allDigits
    // accepts an empty text.
    if (t.empty() || t.size() > 4 || !allDigits(t)) return std::nullopt;
    return std::stoi(std::string(t));
}

// A non-negative decimal with decSep or "." as its point; no sign, no exponent.
std::optional<double> decimalNumber(std::string_view t, char decSep) {
    if (t.empty() || t.size() > 20) return std::nullopt;
    std::string s;
    bool point = false, digit = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            s += c;
            digit = true;
        } else if ((c == '.' || c == decSep) && !point) {
            // Either separator is stored as "." for parseFloat, and a second one is refused: with
            // "," as decSep, "1.234,5" fails.
            s += '.';
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return parseFloat(s, '.');
}

int messageOf(LatLonEdit w) {
    switch (w) {
        case LatLonEdit::DegLat: return msg::RangeDegLat;
        case LatLonEdit::DegLon: return msg::RangeDegLon;
        case LatLonEdit::MinLat:
        case LatLonEdit::MinLon: return msg::RangeMin;
        default: return msg::RangeSec;
    }
}

std::optional<double> valueOf(LatLonEdit w, std::string_view text, char decSep) {
    switch (w) {
        case LatLonEdit::DegLat: {
            auto v = wholeNumber(text);
            // 90 passes here even with minutes beside it; latLonResult tests the total.
            return v && *v <= 90 ? std::optional<double>(*v) : std::nullopt;
        }
        case LatLonEdit::DegLon: {
            auto v = wholeNumber(text);
            return v && *v <= 180 ? std::optional<double>(*v) : std::nullopt;
        }
        case LatLonEdit::MinLat:
        case LatLonEdit::MinLon: {
            auto v = wholeNumber(text);
            return v && *v <= 59 ? std::optional<double>(*v) : std::nullopt;
        }
        default: {
            auto v = decimalNumber(text, decSep);
            return v && *v < 60 ? v : std::nullopt;
        }
    }
}

}  // namespace

LatLonFields latLonFill(double lat, double lon, char decSep) {
    LatLonFields f;
    double d = lat / 3600;
    f.latHemi = d < 0 ? "S" : "N";
    fillDms(d, decSep, f.degLat, f.minLat, f.secLat);
    if (lon < 0) lon += 1296000;
    double e = lon / 3600;
    // A stored 1292400 is 359° and shows as 1° W; exactly 180° stays E.
    if (e > 180) {
        f.lonHemi = "W";
        e = std::fabs(e - 360);
    } else {
        f.lonHemi = "E";
    }
    fillDms(e, decSep, f.degLon, f.minLon, f.secLon);
    return f;
}

int latLonCheck(LatLonEdit which, std::string_view text, char decSep) {
    if (text.empty()) return 0;
    return valueOf(which, text, decSep) ? 0 : messageOf(which);
}

LatLonOk latLonResult(const LatLonFields& f, char decSep) {
    struct Part {
        LatLonEdit which;
        const std::string* text;
    };
    // The order matches the indices of v below and decides which message is returned when several
    // fields are out of range.
    const Part parts[6] = {{LatLonEdit::DegLat, &f.degLat}, {LatLonEdit::MinLat, &f.minLat}, {LatLonEdit::SecLat, &f.secLat},
                           {LatLonEdit::DegLon, &f.degLon}, {LatLonEdit::MinLon, &f.minLon}, {LatLonEdit::SecLon, &f.secLon}};
    double v[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (parts[i].text->empty()) continue;
        auto x = valueOf(parts[i].which, *parts[i].text, decSep);
        if (!x) return {std::nullopt, messageOf(parts[i].which)};
        v[i] = *x;
    }
    LatLonResult r;
    r.lat = v[0] * 3600 + v[1] * 60 + v[2];
    r.lon = v[3] * 3600 + v[4] * 60 + v[5];
    // Both totals are still magnitudes here, so one upper limit is enough: 90° 0' 0.5" gives
    // 324000.5 and is refused although each field passes alone.
    if (r.lat > 324000) return {std::nullopt, msg::RangeDegLat};
    if (r.lon > 648000) return {std::nullopt, msg::RangeDegLon};
    if (f.latHemi == "S") r.lat = -r.lat;
    // 10° W is 36000 and becomes 1260000.
    if (f.lonHemi == "W") r.lon = 1296000 - r.lon;
    // 0° W is the stored longitude 0.
    if (r.lon >= 1296000) r.lon -= 1296000;
    return {r, 0};
}

}  // namespace zephal
