#include "demo_situation.h"

#include "support/autosave_writer.h"
#include "support/pod_writer.h"
#include "support/taxi_writer.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace zephal {

namespace {

namespace fs = std::filesystem;

// Feet in one arc-second of latitude; 60 of them make 6076 feet, a nautical mile. Along a parallel
// the value must also be multiplied by the cosine of the latitude.
constexpr double FeetPerArcSec = 101.267;
constexpr double Pi = 3.14159265358979323846;

// The fields of the first line of a CSV file whose first field is key.
std::vector<double> csvLine(const std::string& dataDir, const std::string& file, const std::string& key) {
    std::ifstream in(fs::path(dataDir) / file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The comma belongs to the comparison, so that a key does not match a line whose first
        // field is merely longer.
        if (line.rfind(key + ",", 0) != 0) continue;
        std::vector<double> v;
        std::size_t start = key.size() + 1;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            const std::string f = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            char* end = nullptr;
            const double x = std::strtod(f.c_str(), &end);
            // Text and empty fields become NAN instead of being dropped, so the indexes used in
            // layout keep matching the columns. A field that starts with digits yields those:
            // "09L" gives 9.
            v.push_back(end != f.c_str() ? x : NAN);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return v;
    }
    throw std::runtime_error(file + ": no line for " + key);
}

struct Feet {
    double e = 0, n = 0;
    Feet operator+(Feet o) const { return {e + o.e, n + o.n}; }
    Feet operator-(Feet o) const { return {e - o.e, n - o.n}; }
    Feet operator*(double k) const { return {e * k, n * k}; }
};

// One airport's ground layout around its longest runway listed first in runways.csv.
struct Ground {
    double lat0 = 0, lon0 = 0;  // arc-seconds, the origin of the feet grid
    std::vector<BgrNode> nodes;
    std::vector<BgrEdge> edges;
    std::vector<TmsVertex> vertices;
    std::vector<std::vector<int>> polygons;
    Feet apron;

    // Flat-earth conversion with the cosine taken at the origin, good enough over the size of an
    // airport. A point 0.01 degree north of the origin is 36 arc-seconds away, so n is about 3646
    // feet.
    Feet feet(double latDeg, double lonDeg) const {
        return {(lonDeg * 3600 - lon0) * FeetPerArcSec * std::cos(lat0 / 3600 * Pi / 180), (latDeg * 3600 - lat0) * FeetPerArcSec};
    }
    // Returns the index of the new node, which is what the edges refer to; nodes must therefore
    // not be reordered or removed afterwards.
    int node(Feet p, int flow) {
        nodes.push_back({p.e, 0, p.n, flow});
        return static_cast<int>(nodes.size()) - 1;
    }
    // A strip of pavement from a to b, width wide.
    void strip(Feet a, Feet b, double width) {
        const Feet d = b - a;
        const double len = std::hypot(d.e, d.n);
        // The direction turned a quarter to the left and scaled to half the width. From (0,0) to
        // (0,1000) with width 150 it is (-75,0). The two ends must differ, as the length is a
        // divisor.
        const Feet side = Feet{-d.n, d.e} * (width / 2 / len);
        const int first = static_cast<int>(vertices.size());
        // The corners go round the outline, up one side and back down the other, so the polygon
        // does not cross itself.
        for (Feet c : {a + side, b + side, b - side, a - side}) vertices.push_back({c.e, c.n});
        polygons.push_back({first, first + 1, first + 2, first + 3});
    }
};

Ground layout(const std::string& dataDir, const std::string& ident) {
    const std::vector<double> apt = csvLine(dataDir, "airports.csv", ident);  // name, lat, lon, elevation
    const std::vector<double> rwy = csvLine(dataDir, "runways.csv", ident);  // length, A, latA, lonA, hdg, B, ...
    Ground g;
    g.lat0 = apt.at(1) * 3600;
    g.lon0 = apt.at(2) * 3600;
    const Feet a = g.feet(rwy.at(2), rwy.at(3)), b = g.feet(rwy.at(6), rwy.at(7));
    const Feet d = b - a;
    const double len = std::hypot(d.e, d.n);
    // Unit vectors, so the factors below are plain feet along the runway from a to b and to its
    // left.
    const Feet along = d * (1 / len), left{-along.n, along.e};

    // A parallel taxiway 600 feet off the runway, joined at both ends, and an apron with the start point.
    const int ra = g.node(a, 2), rb = g.node(b, 2);
    int prev = -1, middle = -1;
    for (int k = 0; k <= 4; ++k) {
        // Five nodes at the quarters of the length: for 8000 feet at 0, 2000, 4000, 6000 and 8000.
        // Each is joined to the one before it.
        const int t = g.node(a + left * 600 + along * (len * k / 4), 0);
        if (prev >= 0) g.edges.push_back({prev, t, 0});
        if (k == 2) middle = t;
        prev = t;
    }
    // Depends on the order of creation: the runway ends are nodes 0 and 1 and the taxiway nodes 2
    // to 6, so ra + 2 is the taxiway node beside a, and prev is by now the one beside b.
    g.edges.push_back({ra, ra + 2, 1});
    g.edges.push_back({rb, prev, 1});
    g.apron = a + left * 1000 + along * (len / 2);
    const int start = g.node(g.apron, 1);
    g.edges.push_back({middle, start, 0});

    g.strip(a, b, 150);
    g.strip(a + left * 600, b + left * 600, 75);
    g.strip(a, a + left * 600, 75);
    g.strip(b, b + left * 600, 75);
    // 600 feet long and 400 wide around the start point, so it spans 800 to 1200 feet from the
    // runway centre line.
    g.strip(g.apron - along * 300, g.apron + along * 300, 400);
    return g;
}

std::vector<std::uint8_t> tms(const Ground& g) {
    TaggedWriter w;
    w.tag("<orgn>").f64(g.lat0).f64(g.lon0).f64(0).i32(0);
    w.tag("<feet>").f32(1.0f);
    tmsPave(w, g.vertices, g.polygons);
    return w.take();
}

std::vector<std::uint8_t> bgr(const Ground& g) { return bgrMember(g.lat0, g.lon0, g.nodes, g.edges); }

}  // namespace

void writeDemoSituation(const std::string& dataDir, const std::string& simDir) {
    const fs::path sim(simDir);
    const Ground lfpg = layout(dataDir, "LFPG"), lfpo = layout(dataDir, "LFPO"), lfrg = layout(dataDir, "LFRG");
    PodWriter()
        .add("DATA\\LFPG.BGR", bgr(lfpg))
        .add("DATA\\LFPG.TMS", tms(lfpg))
        .add("DATA\\LFPO.BGR", bgr(lfpo))
        .add("DATA\\LFPO.TMS", tms(lfpo))
        .write((sim / "taxiways" / "ZEPHAL.POD").string());
    writeFileBytes((sim / "DATA" / "LFRG.BGR").string(), bgr(lfrg));
    writeFileBytes((sim / "DATA" / "LFRG.TMS").string(), tms(lfrg));

    // A start position on the apron of Charles de Gaulle, facing 265 degrees.
    const double fix[5] = {lfpg.lat0 + lfpg.apron.n / FeetPerArcSec,
                           lfpg.lon0 + lfpg.apron.e / (FeetPerArcSec * std::cos(lfpg.lat0 / 3600 * Pi / 180)), 392, 0,
                           265.0 / 180 * Pi - 2 * Pi};
    std::vector<std::uint8_t> bytes(sizeof fix);
    std::memcpy(bytes.data(), fix, sizeof fix);
    writeFileBytes((sim / "Pinpost" / "-LFPG.fs").string(), bytes);

    fs::create_directories(sim / "Saved SimuLations");

    // The simulator's own save after a flight that ended at Deauville, as the simulator writes it:
    // no plan and no departure time in it, and CR CR LF line ends.
    writeTextFile((sim / "SYSTEM" / "autosave.sit").string(), simulatorAutosave(), "\r\r\n");
}

}  // namespace zephal
