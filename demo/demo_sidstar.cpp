/*
 * Writes one procedure file per demo airport from a fixed table of departures and arrivals. The
 * table gives identifiers and altitudes only; positions and types are looked up in the airport,
 * navaid and waypoint archives of the simulator folder, which must exist beforehand. For each
 * airport the procedures become rows of one grid, in flying order with the airport at the runway
 * end of each, and the grid is then turned into text and written in one go. An identifier that
 * cannot be found throws, so no procedure is written with a gap.
 */
#include "demo_sidstar.h"

#include "data/atomic_file.h"
#include "data/coords.h"
#include "data/grid.h"
#include "data/nav_loader.h"
#include "data/num_text.h"
#include "data/sim_path.h"
#include "tools/sidstar.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zephal {

namespace {

// A point of a procedure: a navaid ('N') or a waypoint ('W') by identifier, and its altitude.
struct Fix {
    // 'N' looks in the navaid table; any other letter falls through to the waypoints.
    char table;
    const char* ident;
    int altitude;
};

struct Procedure {
    const char* name;
    int kind;  // TSidStarRec::Sid or Star
    // In flying order and without the airport itself, which writeDemoSidStar puts first for a
    // departure and last for an arrival.
    std::vector<Fix> fixes;
};

struct AirportProcedures {
    const char* airport;
    std::vector<Procedure> procedures;
};

constexpr int SID = TSidStarRec::Sid, STAR = TSidStarRec::Star;

// Shaped like the published procedures of 2013, through what the demo's databases hold.
const std::vector<AirportProcedures>& demoProcedures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<AirportProcedures> all = {
        {"LFPG",
         {
             {"OPALE1A", SID, {{'N', "CGN", 3000}, {'W', "KOPOR", 6000}, {'W', "ATREX", 9000}, {'W', "OPALE", 11000}}},
             {"LORNI1B", SID, {{'N', "PGS", 3000}, {'N', "BSN", 7000}, {'W', "LORNI", 11000}}},
             {"BANOX1C", SID, {{'N', "CGN", 3000}, {'N', "PON", 5000}, {'N', "RBT", 8000}, {'W', "BANOX", 10000}}},
             {"MOPAR1W", STAR, {{'W', "MOPAR", 9000}, {'N', "PON", 7000}, {'N', "CGN", 4000}}},
             {"VEBEK1E", STAR, {{'W', "VEBEK", 11000}, {'N', "CTL", 9000}, {'N', "BSN", 6000}, {'N', "PGS", 4000}}},
             {"NURMO1N", STAR, {{'W', "NURMO", 10000}, {'N', "CRL", 6000}, {'N', "CGN", 4000}}},
         }},
        {"LFPO",
         {
             {"ODILO1A", SID, {{'N', "OL", 3000}, {'N', "RBT", 6000}, {'W', "ODILO", 9000}}},
             {"PILUL1B", SID, {{'N', "OL", 3000}, {'N', "MLN", 6000}, {'W', "PILUL", 9000}}},
             {"DEKOD1C", SID, {{'N', "OL", 3000}, {'W', "DEKOD", 6000}, {'N', "PTV", 8000}}},
             {"BALOD1W", STAR, {{'W', "BALOD", 9000}, {'N', "EPR", 7000}, {'N', "TSU", 4000}}},
             {"OKASI1S", STAR, {{'W', "OKASI", 9000}, {'N', "MLN", 6000}, {'N', "OL", 3000}}},
             {"BRY1E", STAR, {{'N', "BRY", 8000}, {'N', "MLN", 5000}, {'N', "OL", 3000}}},
         }},
        {"LFML",
         {
             {"GILON1A", SID, {{'N', "MRM", 3000}, {'W', "BIRGO", 7000}, {'W', "GILON", 9000}}},
             {"MARRI1B", SID, {{'W', "ERLAX", 3000}, {'N', "MTG", 5000}, {'W', "MARRI", 8000}}},
             {"GIROL1C", SID, {{'W', "DOLIV", 4000}, {'W', "GIROL", 9000}}},
             {"MAXIR1W", STAR, {{'W', "MAXIR", 9000}, {'W', "ABLAK", 6000}, {'N', "MRM", 4000}}},
             {"BADET1E", STAR, {{'W', "BADET", 7000}, {'W', "ERLAX", 4000}}},
             {"GIROL1S", STAR, {{'W', "GIROL", 10000}, {'W', "DOLIV", 6000}, {'N', "MJ", 3000}}},
         }},
    };
    return all;
}

// The archives in memory. nearest returns a pointer taken from a record of these tables, so they
// have to outlive its results.
struct Tables {
    RecordTable<TAirportRec> airports;
    RecordTable<TNavaidRec> navaids;
    RecordTable<TWaypointRec> waypoints;
};

template <class Rec>
void load(const std::string& simDir, const char* pod, RecordTable<Rec>& table) {
    // A failed read throws here, so the callers can use the table without a test of their own.
    if (!loadTable(simPath(simDir, std::string("SYSTEM\\") + pod), table))
        throw std::runtime_error(std::string("cannot read ") + pod);
}

double distance(double lat1, double lon1, double lat2, double lon2) { return gcDist(lat1, lon1, lat2, lon2).dist; }

// The record of that identifier nearest to the airport, as the user's database would match it.
template <class Rec>
const std::uint8_t* nearest(const RecordTable<Rec>& table, std::string_view ident, const TAirportRec& apt) {
    const std::uint8_t* best = nullptr;
    // Also the search limit: a record 250 miles away or more is never taken and the result stays
    // null. The comparison is strict, so of two records at the same distance the first in the
    // table wins.
    double bestDist = 250;  // nautical miles
    for (Rec r : table) {
        // Identifiers are not unique across the world, which is why the distance to the airport
        // decides between those that match.
        if (r.Ident() != ident) continue;
        const double d = distance(apt.Lat(), apt.Lon(), r.Lat(), r.Lon());
        if (d < bestDist) {
            bestDist = d;
            best = r.bytes();
        }
    }
    return best;
}

// Fills the last row of the grid and opens a new one below it. The rule is that the last row is
// always the open one, so after the final call one row too many remains and the caller has to drop
// it.
void addRow(Grid& g, const std::string& name, int order, int kind, const std::string& airportKey,
            std::string_view wpt, int type, int altitude, double lat, double lon) {
    writeSidStarRow(g, g.RowCount() - 1, {name, order, kind, airportKey, wpt, intText(type), static_cast<double>(altitude), lat, lon});
    g.AddRow();
}

}  // namespace

void writeDemoSidStar(const std::string& simDir) {
    Tables t;
    load(simDir, "AIRPORT.POD", t.airports);
    load(simDir, "NAVAID.POD", t.navaids);
    load(simDir, "WAYPOINT.POD", t.waypoints);
    const std::string folder = simPath(simDir, "SidStar");
    std::filesystem::create_directories(folder);

    for (const AirportProcedures& ap : demoProcedures()) {
        std::optional<TAirportRec> apt;
        // The first record with that ident is taken.
        for (TAirportRec a : t.airports)
            if (a.Ident() == ap.airport) {
                apt = a;
                break;
            }
        if (!apt) throw std::runtime_error(std::string("no airport ") + ap.airport);
        // The plan holds the first 7 characters of a key, and the tree compares with those.
        const std::string key(apt->Key().substr(0, TPlnPoint::DbKeyMax));

        Grid g;
        setupSidStarGrid(g);
        for (const Procedure& p : ap.procedures) {
            // Rows are numbered in steps of 10 within a procedure. OPALE1A gives the airport 10,
            // CGN 20, KOPOR 30, ATREX 40 and OPALE 50; the arrival MOPAR1W gives MOPAR 10, PON 20,
            // CGN 30 and the airport 40.
            int order = 10;
            // Captures order by reference: the row takes the current number and moves it on, so
            // the same lambda serves at the start of a departure and at the end of an arrival.
            auto airportRow = [&] {
                addRow(g, p.name, order, p.kind, key, apt->Ident(), 0, apt->Elevation(), apt->Lat(), apt->Lon());
                order += 10;
            };
            if (p.kind == SID) airportRow();
            for (const Fix& f : p.fixes) {
                if (f.table == 'N') {
                    const std::uint8_t* b = nearest(t.navaids, f.ident, *apt);
                    if (!b) throw std::runtime_error(std::string("no navaid ") + f.ident);
                    const TNavaidRec n(b);
                    addRow(g, p.name, order, p.kind, key, n.Ident(), n.Kind(), f.altitude, n.Lat(), n.Lon());
                } else {
                    const std::uint8_t* b = nearest(t.waypoints, f.ident, *apt);
                    if (!b) throw std::runtime_error(std::string("no waypoint ") + f.ident);
                    const TWaypointRec w(b);
                    // Waypoint rows carry the constant 4096 as their type, where a navaid row has
                    // its own kind and an airport row has 0.
                    addRow(g, p.name, order, p.kind, key, w.Ident(), 4096, f.altitude, w.Lat(), w.Lon());
                }
                order += 10;
            }
            if (p.kind == STAR) airportRow();
        }
        g.setRowCount(g.RowCount() - 1);  // the row left open after the last
        std::string error;
        // Reached only when each identifier of this airport was found, so an exception above
        // leaves no new file for it; files of the airports before it are already written.
        if (!writeFileAtomic(folder + "/" + ap.airport + ".csv", sidStarFileText(g, "17/10/2013"), &error))
            throw std::runtime_error(error);
    }
}

}  // namespace zephal
