/*
 * Generates a pseudo-random navigation world of the requested size. One Generator holds the only
 * random source, so every draw shifts all later ones: adding, removing or reordering a draw
 * changes the rest of the tables for a given seed. Airports are made first because runways are
 * placed around them; navaids, waypoints and airways use only random positions and names.
 * Positions stay in arc-seconds with signed longitudes while they are computed and are wrapped by
 * storedLon as they go into a record.
 */
#include "support/world_tables.h"

#include "support/record_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zephal {

namespace {

constexpr double D = 3600;  // arc-seconds per degree
constexpr double RadPerDeg = 3.14159265358979323846 / 180;
constexpr double SecPerMetre = 1 / 30.87;  // arc-seconds of latitude per metre

// Only the engine's raw output is used: the standard fixes it, the distributions it leaves open.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : gen_(seed) {}
    // The engine yields 32 bits, and dividing by 2^32 keeps the largest result just under 1.
    double unit() { return static_cast<double>(gen_()) / 4294967296.0; }  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Scales one draw to an index: 0.5 with n = 26 gives 13. The min keeps the result below n
    // whatever the rounding; n must be at least 1 for the index to be usable.
    std::size_t below(std::size_t n) {
        return std::min(n - 1, static_cast<std::size_t>(unit() * static_cast<double>(n)));
    }
    // A probability of 0 never succeeds and 1 always does, yet both still use up a draw.
    bool chance(double p) { return unit() < p; }
    template <class T, std::size_t N>
    const T& pick(const T (&from)[N]) {
        return from[below(N)];
    }
    char letter() { return static_cast<char>('A' + below(26)); }
    std::string letters(std::size_t n) {
        std::string s(n, ' ');
        for (char& c : s) c = letter();
        return s;
    }

private:
    std::mt19937 gen_;
};

struct Pos {
    double lat = 0, lon = 0;  // arc-seconds, longitude east positive or negative
};

// fmod keeps the sign of its argument, so negative longitudes need a full turn added: -3600 (1°
// west) becomes 1292400.
double storedLon(double lon) {
    lon = std::fmod(lon, 360 * D);
    return lon < 0 ? lon + 360 * D : lon;
}

// dist arc-seconds of latitude away along the heading (degrees true).
Pos moved(Pos p, double headingDeg, double dist) {
    const double h = headingDeg * RadPerDeg;
    // Meridians close up towards the poles, so the eastward part is divided by the cosine of the
    // latitude: at 60° the same distance spans twice the arc-seconds of longitude. This flat
    // approximation suits short steps and fails at the poles, where the cosine reaches zero.
    return {p.lat + dist * std::cos(h), p.lon + dist * std::sin(h) / std::cos(p.lat / D * RadPerDeg)};
}

std::string withNumber(std::string_view prefix, std::size_t n) {
    char buf[24];
    return std::string(prefix) + std::string(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

// Runway end identifier of a heading: "01" to "36".
std::string runwayIdent(double headingDeg) {
    // North is written 36, not 00: a heading of 4 rounds to 0 and 355 rounds to 36, which the
    // remainder turns into 0, and both end as "36". A heading of 184 gives "18".
    int n = static_cast<int>(std::lround(headingDeg / 10)) % 36;
    n = n == 0 ? 36 : n;
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

const char* const Countries[] = {"FR", "DE", "GB", "ES", "IT", "US", "CA", "BR", "AU", "RU",
                                 "CN", "IN", "ZA", "AR", "MX", "JP", "SE", "NO", "PL", "TR"};
const char* const Syllables[] = {"BA",  "BER", "CA",  "DOR", "EL",  "FON", "GAR", "HA",  "IS",  "KAR",
                                 "LA",  "MON", "NOR", "OS",  "PER", "RA",  "SAN", "TER", "VAL", "WEL",
                                 "ZA",  "BRI", "CHA", "DU",  "EN",  "FRI", "GO",  "LIN", "MAR", "NE",
                                 "RO",  "SO",  "TI",  "VI",  "AS",  "LEY", "TON", "VILLE", "BURG", "MO"};
// The three empty entries leave about a quarter of the airports with a bare place name.
const char* const AirportKinds[] = {"",         "",          "", "INTL", "REGIONAL", "MUNICIPAL",
                                    "FIELD",    "AIRPARK",   "COUNTY", "AIRPORT", "AIRFIELD", "AB"};
// Weighted by repeats: NDBs and VOR-DMEs most common.
const std::int32_t NavaidKinds[] = {8, 8, 8, 8, 17, 17, 17, 1, 1, 5, 5, 32, 32, 4};
const char* const AirwayLetters[] = {"A", "B", "G", "R", "J", "V", "T", "L", "M", "N",
                                     "P", "Y", "Z", "UL", "UN", "UM", "UA", "UG", "UT", "UR"};
// Repeats set the weights: H and L three in eight each, B two in eight.
const char AirwayLevels[] = {'H', 'H', 'H', 'L', 'L', 'L', 'B', 'B'};

// Makes all tables from one spec and one random sequence. It keeps a reference to the spec, which
// must therefore outlive it, and remembers the airports so that runways can refer to their keys
// and positions.
class Generator {
public:
    explicit Generator(const WorldSpec& s) : s_(s), d_(s.seed) {
        // Distinct places, about one for each airport.
        std::unordered_set<std::string> seen;
        // The extra place keeps the list non-empty even with no airports, since navaids draw names
        // from it too. The loop ends only once enough different names turn up; two to four of 40
        // syllables allow at most about 2.6 million.
        while (places_.size() < s.airports + 1) {
            std::string p;
            for (std::size_t i = 2 + d_.below(3); i > 0; --i) p += d_.pick(Syllables);
            // The set takes a copy first, so moving the string into the list afterwards is fine.
            if (seen.insert(p).second) places_.push_back(std::move(p));
        }
    }

    NavTables tables() {
        NavTables t;
        // Has to come before runways, which reads the airports_ list filled here.
        airports(t);
        runways(t);
        navaids(t);
        waypoints(t);
        airways(t);
        return t;
    }

private:
    struct Airport {
        std::string key;
        Pos pos;
        const char* country;
    };

    const WorldSpec& s_;
    Draw d_;
    std::vector<std::string> places_;
    std::vector<Airport> airports_;

    Pos position() {
        // Braces evaluate from left to right, so latitude is drawn before longitude. The bounds of
        // the dense box go straight into a Pos and so have to be in arc-seconds as well.
        if (d_.chance(s_.denseShare))
            return {d_.between(s_.dense.south, s_.dense.north), d_.between(s_.dense.west, s_.dense.east)};
        // Stopping at 80° keeps the cosine in moved well away from zero.
        return {d_.between(-80 * D, 80 * D), d_.between(-180 * D, 180 * D)};
    }
    const std::string& place() { return places_[d_.below(places_.size())]; }

    void airports(NavTables& t) {
        t.Airports.resize(s_.airports);
        airports_.resize(s_.airports);
        for (std::size_t i = 0; i < s_.airports; ++i) {
            Airport& a = airports_[i];
            a.pos = position();
            a.country = d_.pick(Countries);
            // Numbering from 1, so the first airport ends in 0000001; up to ten million rows the
            // numbers alone keep the keys distinct.
            a.key = databaseKey(a.country, 'A', i + 1);
            // Four letters, a different one for each of the first 26^4 airports (7919 is prime to 26^4).
            std::size_t code = (i * 7919 + 4321) % (26 * 26 * 26 * 26);
            std::string ident(4, 'A');
            // Writes the code in base 26 from the last letter back: the first airport has 4321,
            // which gives "AGKF".
            for (std::size_t k = 4; k-- > 0; code /= 26) ident[k] = static_cast<char>('A' + code % 26);
            std::string name = place();
            if (const std::string_view kind = d_.pick(AirportKinds); !kind.empty()) name += ' ' + std::string(kind);
            // The product of two draws leans towards low values: the range reaches 6000 but the
            // average is about 1500.
            const double elevation = 6000 * d_.unit() * d_.unit();
            fillRecord(t.Airports.recordBytes(i),
                       AirportFields{.key = a.key, .ident = ident, .name = name, .country = a.country,
                                     .lat = a.pos.lat, .lon = storedLon(a.pos.lon),
                                     .elevation = static_cast<std::int32_t>(elevation), .magVar = d_.between(-20, 20),
                                     .altitude = static_cast<std::int32_t>(elevation) + 1500});
        }
    }

    void runways(NavTables& t) {
        // Runways need an airport to belong to, so without airports the table is left unsized
        // whatever number was asked for.
        if (airports_.empty()) return;
        std::vector<std::size_t> perAirport(airports_.size(), 0);
        // Each airport gets one runway before any gets a second, and the surplus is spread at
        // random: with 3 airports and 5 runways, two are drawn. With fewer runways than airports,
        // the last airports have none.
        for (std::size_t r = 0; r < s_.runways; ++r)
            ++perAirport[r < airports_.size() ? r : d_.below(airports_.size())];
        t.Runways.resize(s_.runways);
        std::size_t at = 0;
        // Counting beforehand lets the records of one airport lie next to each other, in airport
        // order.
        for (std::size_t a = 0; a < airports_.size(); ++a) {
            for (std::size_t k = 0; k < perAirport[a]; ++k) {
                const Airport& apt = airports_[a];
                // Headings below 180 give end A the lower direction; end B is its reverse. Lengths
                // run from 2000 to 12000 feet, short ones being more common.
                const double hdg = d_.between(0, 180), lengthFt = 2000 + 10000 * d_.unit() * d_.unit();
                // Half the length in arc-seconds, as moved expects: 10000 feet are 3048 m, half is
                // 1524 m, or about 49.4.
                const double half = lengthFt * 0.3048 / 2 * SecPerMetre;
                // The first runway is centred on the airport and each further one lies 300 m more
                // to the side, so that their centres do not coincide.
                const Pos centre = moved(apt.pos, hdg + 90, static_cast<double>(k) * 300 * SecPerMetre);
                // End A lies behind the centre, so travelling along hdg leads from A to B.
                const Pos endA = moved(centre, hdg + 180, half), endB = moved(centre, hdg, half);
                fillRecord(t.Runways.recordBytes(at++),
                           RunwayFields{.airportKey = apt.key, .length = static_cast<std::int32_t>(lengthFt),
                                        .identA = runwayIdent(hdg), .latA = endA.lat, .lonA = storedLon(endA.lon),
                                        .locHdgA = hdg, .hdgA = hdg, .identB = runwayIdent(hdg + 180),
                                        .latB = endB.lat, .lonB = storedLon(endB.lon), .locHdgB = hdg + 180,
                                        .hdgB = hdg + 180});
            }
        }
    }

    void navaids(NavTables& t) {
        t.Navaids.resize(s_.navaids);
        for (std::size_t i = 0; i < s_.navaids; ++i) {
            const std::int32_t kind = d_.pick(NavaidKinds);
            // Decides both the frequency band and whether a two-letter identifier is possible.
            const bool ndb = kind == 8 || kind == 32;
            // NDBs on 190 to 1750 kHz, the others on the 50 kHz channels of 108 to 118 MHz.
            const double freq =
                ndb ? std::round(d_.between(190, 1750)) : 108 + 0.05 * static_cast<double>(d_.below(200));
            const Pos p = position();
            const char* country = d_.pick(Countries);
            // The initialisers run in written order, so the identifier is drawn before the name,
            // then the variation and the elevation. The draw for a two-letter identifier happens
            // only for the ndb kinds, as && skips it for the others.
            fillRecord(t.Navaids.recordBytes(i),
                       NavaidFields{.key = databaseKey(country, 'N', i + 1),
                                    .ident = d_.letters(ndb && d_.chance(0.3) ? 2 : 3), .name = place(),
                                    .freq = freq, .magVar = d_.between(-20, 20), .country = country, .kind = kind,
                                    .lat = p.lat, .lon = storedLon(p.lon),
                                    .elevation = static_cast<std::int32_t>(3000 * d_.unit() * d_.unit())});
        }
    }

    void waypoints(NavTables& t) {
        t.Waypoints.resize(s_.waypoints);
        for (std::size_t i = 0; i < s_.waypoints; ++i) {
            // En route (high and low) six in ten, terminal three, VFR one.
            const double u = d_.unit();
            // One draw decides both values, so they always agree: 0.5 gives kind 4, 0.7 kind 1 and
            // 0.95 kind 2, the only one with usage 4.
            const std::int32_t kind = u < 0.6 ? 4 : u < 0.9 ? 1 : 2, usage = kind == 2 ? 4 : 3;
            const Pos p = position();
            const char* country = d_.pick(Countries);
            // The five random letters may repeat between waypoints; the key is what tells them
            // apart.
            fillRecord(t.Waypoints.recordBytes(i),
                       WaypointFields{.key = databaseKey(country, 'W', i + 1), .ident = d_.letters(5),
                                      .country = country, .kind = kind, .usage = usage, .lat = p.lat,
                                      .lon = storedLon(p.lon), .magVar = d_.between(-20, 20)});
        }
    }

    // Chains of 4 to 20 segments of 0.15 to 0.8°, each turning a little from the last.
    void airways(NavTables& t) {
        t.AirwaySegs.resize(s_.airwaySegs);
        // The inner loop advances i, once per segment. It also stops at the table's end, so the
        // last chain may be shorter than drawn.
        for (std::size_t i = 0; i < s_.airwaySegs;) {
            const std::string name = withNumber(d_.pick(AirwayLetters), 1 + d_.below(999));
            const char level = d_.pick(AirwayLevels);
            std::size_t left = 4 + d_.below(17);
            double hdg = d_.between(0, 360);
            Pos from = position();
            for (; left > 0 && i < s_.airwaySegs; --left, ++i) {
                // The heading may drift outside 0 to 360, which does no harm because only its sine
                // and cosine are used.
                hdg += d_.between(-30, 30);
                const double dist = d_.between(0.15, 0.8) * D;
                Pos to = moved(from, hdg, dist);
                // The start lies within the limit, so reversing the heading flips the latitude
                // step and brings the end back towards the equator. The new heading also carries
                // on to the following segments.
                if (std::fabs(to.lat) > 85 * D) {  // turn back before the pole
                    hdg += 180;
                    to = moved(from, hdg, dist);
                }
                fillRecord(t.AirwaySegs.recordBytes(i),
                           AirwayFields{.name = name, .level = level, .lat1 = from.lat, .lon1 = storedLon(from.lon),
                                        .lat2 = to.lat, .lon2 = storedLon(to.lon)});
                // The unwrapped position is carried on, so a chain crossing 180° continues without
                // a jump; only the stored copies are wrapped.
                from = to;
            }
        }
    }
};

}  // namespace

// Each call starts a new generator from the seed, so nothing carries over from an earlier call.
// The temporary lives until tables returns, well within the life of spec.
NavTables makeWorldTables(const WorldSpec& spec) { return Generator(spec).tables(); }

}  // namespace zephal
