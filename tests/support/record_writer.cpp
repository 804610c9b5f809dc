/*
 * Builds fixed-layout binary records by copying each field of a plain struct to its offset in a
 * caller's buffer. The fillRecord overloads share one pattern: text goes through chars, which
 * needs an offset and a width, while numbers go to writeI32 or writeF64 with an offset alone. None
 * of them checks the buffer's length, so p has to point at the start of a whole record. Bytes
 * between the fields keep their value, which is why appendRecord zeroes its new record first.
 */
#include "support/record_writer.h"

#include <algorithm>
#include <charconv>

namespace zephal {

namespace {

void chars(std::uint8_t* p, CharField f, const std::string& text) { writeChars(p, f.off, f.width, text); }

}  // namespace

// The number is cut to its last seven digits, so numbers ten million apart give the same key. For
// "FR", 'A' and 42 the result is "FRA0000042"; the length of 10 holds only for a two-letter
// country.
std::string databaseKey(std::string_view country, char table, std::size_t n) {
    char digits[8] = "0000000";
    char tmp[24];
    char* end = std::to_chars(tmp, tmp + sizeof tmp, n % 10000000).ptr;
    // Right-aligns the digits over the zeros: 42 has two, so they land at digits + 5. The modulo
    // above keeps the count at seven or less, so the start never falls before digits.
    std::copy(tmp, end, digits + 7 - (end - tmp));
    return std::string(country) + table + std::string(digits, 7);
}

// The layout namespace is opened inside each overload because names such as Key, Lat and Kind
// recur from record to record with their own offsets.
void fillRecord(std::uint8_t* p, const WaypointFields& f) {
    using namespace layout::wpt;
    chars(p, Key, f.key);
    chars(p, Ident, f.ident);
    chars(p, Country, f.country);
    // A single byte, not a four-byte integer like Kind and Usage.
    p[Hidden] = f.hidden ? 1 : 0;
    writeI32(p, Kind, f.kind);
    writeI32(p, Usage, f.usage);
    writeF64(p, Lat, f.lat);
    writeF64(p, Lon, f.lon);
    writeF64(p, MagVar, f.magVar);
}

void fillRecord(std::uint8_t* p, const AirportFields& f) {
    using namespace layout::apt;
    chars(p, Key, f.key);
    chars(p, Ident, f.ident);
    chars(p, Name, f.name);
    chars(p, Country, f.country);
    writeF64(p, Lat, f.lat);
    writeF64(p, Lon, f.lon);
    writeI32(p, Elevation, f.elevation);
    writeF64(p, MagVar, f.magVar);
    writeI32(p, Altitude, f.altitude);
}

void fillRecord(std::uint8_t* p, const CommFields& f) {
    using namespace layout::comm;
    chars(p, AirportKey, f.airportKey);
    chars(p, Name, f.name);
    // The frequencies lie side by side as 8-byte doubles, so the fifth starts at Freqs + 32.
    for (std::size_t i = 0; i < 5; ++i) writeF64(p, Freqs + 8 * i, f.freqs[i]);
}

void fillRecord(std::uint8_t* p, const IlsFields& f) {
    using namespace layout::ils;
    chars(p, Key, f.key);
    chars(p, AirportKey, f.airportKey);
    chars(p, RunwayIdent, f.runwayIdent);
    chars(p, Ident, f.ident);
    chars(p, Name, f.name);
    writeI32(p, Kind, f.kind);
    writeF64(p, Lat, f.lat);
    writeF64(p, Lon, f.lon);
    writeF64(p, Freq, f.freq);
}

void fillRecord(std::uint8_t* p, const NavaidFields& f) {
    using namespace layout::nav;
    chars(p, Key, f.key);
    chars(p, Ident, f.ident);
    chars(p, Name, f.name);
    writeF64(p, Freq, f.freq);
    writeF64(p, MagVar, f.magVar);
    chars(p, Country, f.country);
    writeI32(p, Kind, f.kind);
    writeF64(p, Lat, f.lat);
    writeF64(p, Lon, f.lon);
    writeI32(p, Elevation, f.elevation);
}

void fillRecord(std::uint8_t* p, const RunwayFields& f) {
    using namespace layout::rwy;
    chars(p, AirportKey, f.airportKey);
    writeI32(p, Length, f.length);
    chars(p, IdentA, f.identA);
    writeF64(p, LatA, f.latA);
    writeF64(p, LonA, f.lonA);
    writeF64(p, LocHdgA, f.locHdgA);
    writeF64(p, HdgA, f.hdgA);
    chars(p, IdentB, f.identB);
    writeF64(p, LatB, f.latB);
    writeF64(p, LonB, f.lonB);
    writeF64(p, LocHdgB, f.locHdgB);
    writeF64(p, HdgB, f.hdgB);
}

void fillRecord(std::uint8_t* p, const AirwayFields& f) {
    using namespace layout::awy;
    chars(p, Name, f.name);
    // The level letter is stored as one raw byte, without a width or terminator.
    p[Level] = static_cast<std::uint8_t>(f.level);
    writeF64(p, Lat1, f.lat1);
    writeF64(p, Lon1, f.lon1);
    writeF64(p, Lat2, f.lat2);
    writeF64(p, Lon2, f.lon2);
}

void fillRecord(std::uint8_t* p, const BoundaryFields& f) {
    using namespace layout::bdry;
    writeI32(p, Kind, f.kind);
    p[Shape] = static_cast<std::uint8_t>(f.shape);
    writeF64(p, Lat1, f.lat1);
    writeF64(p, Lon1, f.lon1);
    writeF64(p, Lat2, f.lat2);
    writeF64(p, Lon2, f.lon2);
    writeF64(p, CentreLat, f.centreLat);
    writeF64(p, CentreLon, f.centreLon);
    writeI32(p, Radius, f.radius);
}

}  // namespace zephal
