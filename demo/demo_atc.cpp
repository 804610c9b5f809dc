/*
 * Writes the demo's ground routes and a list of user waypoints into the simulator folder. For each
 * airport the runway ends from runways.csv are matched to the nearest nodes of the taxi network,
 * and a breadth-first search joins them to an apron node. The resulting routes gather in one
 * AtcWays, written as a single file once all the airports are done. An airport without usable
 * nodes or paths is passed over, while a missing runway row or a failed write throws.
 */
#include "demo_atc.h"

#include "data/atomic_file.h"
#include "data/coords.h"
#include "data/num_text.h"
#include "data/taxiway.h"
#include "map/view.h"
#include "tools/atc_routes.h"
#include "tools/user_waypoints.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace zephal {

namespace {

namespace fs = std::filesystem;

struct RunwayEnds {
    std::string identA, identB;
    TaxiPos a, b;  // arc-seconds
};

// The first runway of the airport in runways.csv.
RunwayEnds firstRunway(const std::string& dataDir, const std::string& ident) {
    std::ifstream in(fs::path(dataDir) / "runways.csv", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The comma is part of the match, so an identifier that merely begins with the same
        // letters is not taken.
        if (line.rfind(ident + ",", 0) != 0) continue;
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            f.push_back(line.substr(start, comma - start));
        f.push_back(line.substr(start));
        // The first matching row decides: if it is too short, the search ends in the exception
        // below and later rows are not tried.
        if (f.size() < 10) break;
        // Degrees become arc-seconds, and text that cannot be parsed counts as 0.
        auto deg = [&](std::size_t i) { return parseFloat(f[i], '.').value_or(0) * 3600; };
        // Western longitudes are stored a full turn higher: -1.5 degrees is -5400, which becomes
        // 1290600.
        auto lon = [&](std::size_t i) { return deg(i) < 0 ? deg(i) + 1296000 : deg(i); };
        return {f[2], f[6], {deg(3), lon(4)}, {deg(7), lon(8)}};
    }
    throw std::runtime_error("runways.csv: no runway for " + ident);
}

double distance(const TaxiPos& a, const TaxiPos& b) {
    // A degree of longitude shrinks with the cosine of the latitude, to half at 60 degrees, so the
    // east-west difference is scaled before the two are combined. The result is in arc-seconds.
    return std::hypot(a.Lat - b.Lat, (drawingLon(a.Lon) - drawingLon(b.Lon)) * std::cos(a.Lat / 3600 * DegToRad));
}

// Considers just the nodes with the given Flow and returns -1 when there are none. On equal
// distances the earlier node stays.
int nearestNode(const std::vector<TTaxiNode>& nodes, const TaxiPos& p, int flow) {
    int best = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].Flow != flow) continue;
        if (best < 0 || distance({nodes[i].Lat, nodes[i].Lon}, p) <
                            distance({nodes[static_cast<std::size_t>(best)].Lat, nodes[static_cast<std::size_t>(best)].Lon}, p))
            best = static_cast<int>(i);
    }
    return best;
}

// The fewest-edges path between two nodes; empty when none.
std::vector<int> path(const TaxiTables& t, int from, int to) {
    const std::size_t n = t.gTaxiNodes.size();
    // In prev, -2 marks a node not reached yet and -1 the start; other values are the node it was
    // reached from.
    std::vector<int> prev(n, -2);
    std::deque<int> queue{from};
    prev[static_cast<std::size_t>(from)] = -1;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        if (at == to) break;
        for (const TTaxiEdge& e : t.gTaxiEdges) {
            // An edge can be walked either way: next is its other end, or -1 if the edge does not
            // touch this node.
            const int next = e.NodeA == at ? e.NodeB : e.NodeB == at ? e.NodeA : -1;
            // The queue reaches nodes in order of edge count, so the first visit is by a shortest
            // path and must not be overwritten.
            if (next < 0 || prev[static_cast<std::size_t>(next)] != -2) continue;
            prev[static_cast<std::size_t>(next)] = at;
            queue.push_back(next);
        }
    }
    std::vector<int> out;
    if (prev[static_cast<std::size_t>(to)] == -2) return out;
    // Follows prev back from the goal until the start's -1, inserting at the front to restore
    // walking order. With prev[5] = 3, prev[3] = 0 and prev[0] = -1, the path is 0, 3, 5.
    for (int at = to; at >= 0; at = prev[static_cast<std::size_t>(at)]) out.insert(out.begin(), at);
    return out;
}

// True course from a to b, whole degrees.
std::string heading(const TaxiPos& a, const TaxiPos& b) {
    const double dn = b.Lat - a.Lat, de = (drawingLon(b.Lon) - drawingLon(a.Lon)) * std::cos(a.Lat / 3600 * DegToRad);
    // With east as the first argument and north as the second, the angle is 0 to the north and
    // grows clockwise. Due west comes out as -90 and is turned into 270 below.
    double h = std::atan2(de, dn) / DegToRad;
    if (h < 0) h += 360;
    return fixedText(h, 0);
}

void addRoute(AtcWays& ways, const std::string& airport, const std::string& runway, int kind,
              const std::vector<TaxiPos>& points) {
    Grid g;
    setupAtcGrid(g, '.');
    for (const TaxiPos& p : points) dropRoutePoint(g, g.RowCount() - 1, {}, p.Lat, p.Lon);
    // The heading at the parking end: along the route's last leg into it, or its first leg out.
    const bool arrival = kind == 0 || kind == 2;
    // Fewer than two points give no leg to measure, so the heading falls back to 0.
    const std::string h = points.size() < 2 ? "0"
                          : arrival        ? heading(points[points.size() - 2], points.back())
                                           : heading(points[0], points[1]);
    std::string error;
    // A negative result means the route was refused; throwing stops the demo from being written
    // without it.
    if (addEditedRoute(ways, RouteEditor{airport, runway, "P1", h, kind, 0}, g, '.', &error) < 0)
        throw std::runtime_error("demo route: " + error);
}

std::vector<TaxiPos> positions(const TaxiTables& t, const std::vector<int>& nodes) {
    std::vector<TaxiPos> out;
    for (int i : nodes) out.push_back({t.gTaxiNodes[static_cast<std::size_t>(i)].Lat, t.gTaxiNodes[static_cast<std::size_t>(i)].Lon});
    return out;
}

void airportRoutes(AtcWays& ways, const std::string& dataDir, const std::string& simDir, const std::string& ident) {
    TaxiTables t;
    // The callback is empty because the routes need just the nodes and edges left in t.
    TaxiwayFind(simDir, ident, t, [](const std::vector<TaxiPos>&) {});
    const RunwayEnds rwy = firstRunway(dataDir, ident);
    // One apron node, the nearest to end A, serves both as the start of the departures and as the
    // goal of the arrival from end B.
    const int apron = nearestNode(t.gTaxiNodes, rwy.a, 1);
    const int endA = nearestNode(t.gTaxiNodes, rwy.a, 2), endB = nearestNode(t.gTaxiNodes, rwy.b, 2);
    if (apron < 0 || endA < 0 || endB < 0) return;  // no network: no route
    const std::vector<int> out = path(t, apron, endA), in = path(t, endB, apron);
    // A path of a single node has no leg, and if either direction fails the airport gets neither.
    if (out.size() < 2 || in.size() < 2) return;
    addRoute(ways, ident, rwy.identA, 1, positions(t, out));  // departure of a light aircraft
    addRoute(ways, ident, rwy.identB, 0, positions(t, in));   // arrival
    addRoute(ways, ident, rwy.identA, 3, positions(t, out));  // heavy departure, the same way
}

struct UserPoint {
    const char* name;
    double lat, lon;  // degrees
};

void writeWaypointList(const fs::path& sim) {
    // Made-up VFR reporting points around Orly, not real aeronautical data.
    const UserPoint points[] = {{"NOVEMBER", 48.805, 2.321}, {"ECHO", 48.735, 2.502}, {"SIERRA", 48.621, 2.301},
                                {"WHISKEY", 48.722, 2.151}, {"OSCAR", 48.698, 2.418}};
    Grid g;
    setupDexGrid(g);
    for (const UserPoint& u : points) {
        TPlnPoint p;
        p.setName(u.name);
        // Degrees become arc-seconds: 48.805 gives 175698. The longitudes are all east, so none
        // needs the full turn added.
        p.Lat = u.lat * 3600;
        p.Lon = u.lon * 3600;
        addDexRow(g, p, '.');
    }
    std::string error;
    const std::optional<std::string> text = dexFileText(g, '.', &error);
    // The SidStar folder's own .csv files are procedures: the list sits in a folder below it.
    const fs::path dir = sim / "SidStar" / "DEX";
    fs::create_directories(dir);
    // An empty text is tested first, so nothing is written when the conversion fails; either
    // failure ends in the same exception.
    if (!text || !writeFileAtomic((dir / "Orly VFR.csv").string(), *text, &error))
        throw std::runtime_error("demo waypoint list: " + error);
}

}  // namespace

void writeDemoGroundRoutes(const std::string& dataDir, const std::string& simDir) {
    const fs::path sim(simDir);
    AtcWays ways;
    for (const char* ident : {"LFPG", "LFPO", "LFRG"}) airportRoutes(ways, dataDir, simDir, ident);
    fs::create_directories(sim / "taxiways");
    std::string error;
    // With no routes at all, no file is written and an existing one stays as it was.
    if (!ways.empty() && !writeFileAtomic((sim / "taxiways" / "ATCways.txt").string(), ways.fileText(), &error))
        throw std::runtime_error("ATCways.txt: " + error);
    writeWaypointList(sim);
}

}  // namespace zephal
