/*
 * Reads CSV files and a METAR text from one folder, converts each row into a field struct for
 * appendRecord, and hands the finished tables to writeSimFolder. One Demo object does the work in
 * a single build call. The airports table has to be built before the others, because runways,
 * navaids, waypoints and comms look up keys or countries in the index it fills. CSV text becomes
 * Windows-1252 as it is read, and coordinates go from degrees to arc seconds as the structs are
 * filled. An unreadable file or malformed row throws, while a runway, ILS or comm row whose
 * airport is unknown is skipped.
 */
#include "support/demo_sim.h"

#include "data/ascii.h"
#include "data/text_codec.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace zephal {

namespace {

namespace fs = std::filesystem;

using Row = std::vector<std::string>;

struct Csv {
    std::string file;
    std::vector<Row> rows;  // header dropped
};

// Splits at plain commas, with no quoting, so a field cannot contain a comma itself. Empty fields
// are kept: "LFPG,,12" gives three fields, the middle one empty.
Csv readCsv(const std::string& dir, const std::string& name, std::size_t columns) {
    Csv csv{name, {}};
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + name);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // Binary mode leaves the carriage return of a CRLF file on the line. Left there, it would
        // end up in the last field, and num would reject that field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // The first line that is not empty counts as the header, and its column count is not
        // checked.
        if (header) {
            header = false;
            continue;
        }
        Row row;
        std::size_t start = 0;
        for (;;) {
            std::size_t comma = line.find(',', start);
            // The data is UTF-8; the simulator's records, and the program reading them, Windows-1252.
            row.push_back(utf8ToCp1252(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // The exact count is what lets the table builders index r[0] to r[columns - 1] without
        // checks of their own.
        if (row.size() != columns) throw std::runtime_error(name + ": bad line: " + line);
        csv.rows.push_back(std::move(row));
    }
    return csv;
}

// Upper case of Windows-1252 text: ASCII and the accented small letters (not "ß" and "ÿ").
std::string upper1252(std::string_view text) {
    std::string out = asciiUpper(text);
    for (char& c : out) {
        // Plain char may be signed, in which case bytes from 0xE0 up would compare as negative
        // numbers.
        const auto b = static_cast<unsigned char>(c);
        // Capital and small letters lie 0x20 apart here: "é" 0xE9 becomes "É" 0xC9. 0xF7 is the
        // division sign, which the shift would turn into the multiplication sign 0xD7.
        if (b >= 0xE0 && b <= 0xFE && b != 0xF7) c = static_cast<char>(b - 0x20);
    }
    return out;
}

double num(const std::string& text) {
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars does not accept a leading plus sign, so it is stepped over: "+48.5" gives 48.5.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text has to be a number. Empty text fails on ec, and "12ft" fails because p stops
    // before e.
    if (ec != std::errc() || p != e) throw std::runtime_error("not a number: " + text);
    return v;
}

// Rounds to the nearest integer, halves away from zero: "392.5" gives 393 and "-0.5" gives -1.
std::int32_t inum(const std::string& text) { return static_cast<std::int32_t>(std::lround(num(text))); }

// The records take arc seconds: 48.5 degrees is 174600. Longitudes west of Greenwich also move up
// by a full circle of 1296000, so -1.5 degrees becomes 1290600.
double latSec(double deg) { return deg * 3600.0; }
// The databases hold longitudes from 0 to 360 degrees east.
double lonSec(double deg) { return deg < 0 ? 1296000.0 + deg * 3600.0 : deg * 3600.0; }

// A rough variation for the region (east positive): enough for the calculator to show something.
double magVarAt(double lonDeg) { return std::round((0.35 * lonDeg - 0.5) * 10.0) / 10.0; }

std::string countryOf(const std::string& ident) {
    static const std::map<std::string, std::string> prefixes = {
        {"LF", "FR"}, {"EB", "BE"}, {"ED", "DE"}, {"ET", "DE"}, {"LE", "ES"}, {"LS", "CH"}, {"LI", "IT"},
        {"EG", "GB"}, {"EH", "NL"}, {"EL", "LU"}, {"LO", "AT"}};
    auto it = prefixes.find(ident.substr(0, 2));
    if (it != prefixes.end()) return it->second;
    // Idents with an unlisted prefix still need a country, since demoKey builds the key from it: a
    // leading "X" gives GB, anything else, even an empty ident, gives FR.
    return !ident.empty() && ident[0] == 'X' ? "GB" : "FR";
}

// A plan point keeps 7 characters of a key: country and 5 digits, unique within each table.
std::string demoKey(const std::string& country, int n) {
    // The remainder keeps the counter to five digits at most, so the padding length below cannot
    // go negative. Country "FR" with n = 42 gives "FR00042".
    std::string digits = std::to_string(n % 100000);
    return country.substr(0, 2) + std::string(5 - digits.size(), '0') + digits;
}

// What the later tables need to know of an airport once its record has been written. The key is
// the one in that record, so it can be used as a link.
struct Airport {
    std::string key, country;
    double lat, lon;  // degrees
};

class Demo {
public:
    explicit Demo(std::string dataDir) : dir_(std::move(dataDir)) {}

    void build(const std::string& simDir) {
        SimFolder sim;
        // This must run first, as it fills airports_. Run later, it would leave runways, ILS
        // components and comms without a match, and navaids and waypoints would all fall back to
        // country FR.
        airports(sim.tables.airports);
        runways(sim.tables.runways);
        navaids(sim.tables.navaids, sim.tables.ils);
        waypoints(sim.tables.waypoints);
        airways(sim.tables.airways);
        comms(sim.tables.comms);
        boundaries(sim.tables.boundaries);
        sim.metar = metar();
        writeSimFolder(simDir, sim);
        // The braces select the byte vector overload, so the file holds just the two letters that
        // open a Windows executable. writeFileBytes creates the Wetterbox folder if needed.
        writeFileBytes((fs::path(simDir) / "Wetterbox" / "Wetterbox.exe").string(), {'M', 'Z'});
    }

private:
    void airports(std::vector<std::uint8_t>& out) {
        // One counter runs across all countries, so the digits alone already tell the keys of this
        // table apart.
        int n = 0;
        for (const Row& r : readCsv(dir_, "airports.csv", 5).rows) {
            AirportFields f;
            f.country = countryOf(r[0]);
            f.key = demoKey(f.country, ++n);
            f.ident = r[0];
            // The simulator's airport names are upper case; the name search relies on it.
            f.name = upper1252(r[1]);
            // The degrees are kept in variables because magVarAt and the airports_ index work in
            // degrees, while the record takes arc seconds.
            double lat = num(r[2]), lon = num(r[3]);
            f.lat = latSec(lat);
            f.lon = lonSec(lon);
            f.elevation = inum(r[4]);
            f.altitude = f.elevation;
            f.magVar = magVarAt(lon);
            appendRecord(out, f);
            // A repeated ident replaces the earlier entry, so later tables link to the last
            // airport with that ident.
            airports_[r[0]] = {f.key, f.country, lat, lon};
        }
    }

    // Returns null for an unknown ident, which callers take as the signal to skip the row. The
    // pointer refers into airports_ and stays valid because the map no longer changes after
    // airports().
    const Airport* airport(const std::string& ident) const {
        auto it = airports_.find(ident);
        return it == airports_.end() ? nullptr : &it->second;
    }

    // Navaids and fixes carry no country: take the nearest airport's.
    std::string nearestCountry(double lat, double lon) const {
        // Larger than any squared distance in degrees, so the first airport always replaces it. FR
        // remains only when there are no airports.
        double best = 1e30;
        std::string country = "FR";
        // A degree of longitude shrinks with the cosine of the latitude; the factor turns degrees
        // into radians. At 60 degrees north, one degree of longitude counts as 0.5, giving a
        // squared distance of 0.25 against 1 for a degree of latitude.
        const double c = std::cos(lat * 0.017453292519943295);
        for (const auto& [ident, a] : airports_) {
            double dy = a.lat - lat, dx = (a.lon - lon) * c;
            double d = dx * dx + dy * dy;
            // Squared distances are enough for comparing. On a tie, the airport whose ident sorts
            // first is kept.
            if (d < best) {
                best = d;
                country = a.country;
            }
        }
        return country;
    }

    void runways(std::vector<std::uint8_t>& out) const {
        for (const Row& r : readCsv(dir_, "runways.csv", 10).rows) {
            const Airport* a = airport(r[0]);
            if (!a) continue;
            RunwayFields f;
            f.airportKey = a->key;
            f.length = inum(r[1]);
            f.identA = r[2];
            f.latA = latSec(num(r[3]));
            f.lonA = lonSec(num(r[4]));
            // The data has one heading per runway end, so the localizer heading is set equal to
            // it.
            f.hdgA = f.locHdgA = num(r[5]);
            f.identB = r[6];
            f.latB = latSec(num(r[7]));
            f.lonB = lonSec(num(r[8]));
            f.hdgB = f.locHdgB = num(r[9]);
            appendRecord(out, f);
        }
    }


    // Sorts one CSV file into two tables by the type in its first column. Types 2, 3 and 13 become
    // navaids placed by position alone; the remaining rows must name a known airport and have a
    // type listed in the switch to become ILS components.
    void navaids(std::vector<std::uint8_t>& navOut, std::vector<std::uint8_t>& ilsOut) const {
        const Csv csv = readCsv(dir_, "navaids.csv", 11);
        // The tables are numbered separately, since keys have to be unique only within their own
        // table.
        int navN = 0, ilsN = 0;
        for (const Row& r : csv.rows) {
            const int type = inum(r[0]);
            const double lat = num(r[1]), lon = num(r[2]);
            if (type == 2 || type == 3 || type == 13) {
                NavaidFields f;
                f.country = nearestCountry(lat, lon);
                f.key = demoKey(f.country, ++navN);
                f.ident = r[7];
                f.name = r[10];
                f.lat = latSec(lat);
                f.lon = lonSec(lon);
                f.elevation = inum(r[3]);
                f.magVar = magVarAt(lon);
                // An upper case copy makes the word search below ignore case, while the record
                // keeps the name as it was read.
                const std::string name = asciiUpper(r[10]);
                if (type == 2) {
                    f.kind = 8;
                    f.freq = num(r[4]);
                } else {
                    // These types hold the frequency in hundredths, so 11630 becomes 116.3; type 2
                    // above is taken unscaled. The kind of a type 3 row then comes from the first
                    // matching word in its name: "VOR-DME" gives 17, and a name with none of the
                    // words gives 1.
                    f.freq = num(r[4]) / 100.0;
                    if (type == 13)
                        f.kind = 16;
                    else if (name.find("VORTAC") != std::string::npos)
                        f.kind = 5;
                    else if (name.find("VOR-DME") != std::string::npos || name.find("VOR/DME") != std::string::npos)
                        f.kind = 17;
                    else if (name.find("TACAN") != std::string::npos)
                        f.kind = 4;
                    else
                        f.kind = 1;
                    // Type 3 rows bring their own variation in column 6, which replaces the rough
                    // estimate set above.
                    if (type == 3) f.magVar = num(r[6]);
                }
                appendRecord(navOut, f);
                continue;
            }

            const Airport* a = airport(r[8]);
            if (!a) continue;  // a DME paired with a VOR, or an ILS of an airport not in the data
            IlsFields f;
            // The continue in the default branch acts on the row loop, so a row of another type is
            // dropped before ilsN is raised and uses up no number.
            switch (type) {
            // As the simulator's data holds them: the localizer alone, its paired DME (type 12) a
            // component of its own.
            case 4:
            case 5: f.kind = 64; break;
            case 6: f.kind = 128; break;
            case 7: f.kind = 2048; break;
            case 8: f.kind = 1024; break;
            case 9: f.kind = 512; break;
            case 12: f.kind = 16; break;
            default: continue;
            }
            f.key = demoKey(a->country, ++ilsN);
            f.airportKey = a->key;
            f.runwayIdent = r[9];
            // Four dashes in the column mean that the component has no ident.
            f.ident = r[7] == "----" ? std::string() : r[7];
            f.name = r[8] + " " + r[9] + " " + r[10];
            f.lat = latSec(lat);
            f.lon = lonSec(lon);
            // Types 7 to 9 get a fixed 75.0 and their frequency column is not read. The others are
            // scaled from hundredths: 11030 gives 110.3.
            f.freq = (type >= 7 && type <= 9) ? 75.0 : num(r[4]) / 100.0;
            appendRecord(ilsOut, f);
        }
    }

    void waypoints(std::vector<std::uint8_t>& out) const {
        int n = 0;
        // Both source files go through this lambda and share n, so the numbering runs on from the
        // first to the second and keys do not repeat between them.
        auto add = [&](const std::string& ident, double lat, double lon, std::int32_t kind, std::int32_t usage) {
            WaypointFields f;
            f.country = nearestCountry(lat, lon);
            f.key = demoKey(f.country, ++n);
            f.ident = ident;
            f.kind = kind;
            f.usage = usage;
            f.lat = latSec(lat);
            f.lon = lonSec(lon);
            f.magVar = magVarAt(lon);
            appendRecord(out, f);
        };
        // Fixes carry only an ident and a position, so they all get kind 4 and usage 3. Local
        // points bring both values in columns 1 and 2, ahead of their coordinates.
        for (const Row& r : readCsv(dir_, "fixes.csv", 3).rows) add(r[0], num(r[1]), num(r[2]), 4, 3);
        for (const Row& r : readCsv(dir_, "local_points.csv", 5).rows)
            add(r[0], num(r[3]), num(r[4]), inum(r[1]), inum(r[2]));
    }

    void airways(std::vector<std::uint8_t>& out) const {
        for (const Row& r : readCsv(dir_, "airways.csv", 10).rows) {
            AirwayFields f;
            // Only the part before the first dash is kept: "A5-B31" gives "A5". Without a dash,
            // find returns npos and substr takes the whole name.
            f.name = r[9].substr(0, r[9].find('-'));
            f.level = r[6] == "2" ? 'H' : 'L';
            f.lat1 = latSec(num(r[1]));
            f.lon1 = lonSec(num(r[2]));
            f.lat2 = latSec(num(r[4]));
            f.lon2 = lonSec(num(r[5]));
            appendRecord(out, f);
        }
    }

    void comms(std::vector<std::uint8_t>& out) const {
        for (const Row& r : readCsv(dir_, "comms.csv", 7).rows) {
            const Airport* a = airport(r[0]);
            if (!a) continue;
            CommFields f;
            f.airportKey = a->key;
            f.name = r[1];
            // Columns 2 to 6 must all hold a number, because num throws on an empty field.
            for (int i = 0; i < 5; ++i) f.freqs[i] = num(r[2 + static_cast<std::size_t>(i)]);
            appendRecord(out, f);
        }
    }

    void boundaries(std::vector<std::uint8_t>& out) const {
        for (const Row& r : readCsv(dir_, "boundaries.csv", 9).rows) {
            BoundaryFields f;
            f.kind = inum(r[0]);
            // Only the first character counts, and an empty column is taken as 'A'.
            f.shape = r[1].empty() ? 'A' : r[1][0];
            f.lat1 = latSec(num(r[2]));
            f.lon1 = lonSec(num(r[3]));
            f.lat2 = latSec(num(r[4]));
            f.lon2 = lonSec(num(r[5]));
            // Centre and radius are parsed on every row whatever its shape, so these columns have
            // to be filled throughout.
            f.centreLat = latSec(num(r[6]));
            f.centreLon = lonSec(num(r[7]));
            f.radius = inum(r[8]);
            appendRecord(out, f);
        }
    }

    // Unlike readCsv, this treats no line as a header and leaves the bytes unconverted; it drops
    // only empty lines and carriage returns.
    std::vector<std::string> metar() const {
        std::ifstream in(fs::path(dir_) / "metar.txt", std::ios::binary);
        if (!in) throw std::runtime_error("cannot open metar.txt");
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }

    std::string dir_;
    // Keyed by ident. Written only by airports() and read by the methods after it.
    std::map<std::string, Airport> airports_;
};

}  // namespace

void buildDemoSim(const std::string& dataDir, const std::string& simDir) { Demo(dataDir).build(simDir); }

}  // namespace zephal
