// Converts the coastline arcs (CSV: arc, lon, lat in degrees) into a background map file:
// little-endian 32-bit floats, longitude then latitude in arc-seconds, a (0, 0) pair lifting the
// pen between two arcs.
#include <bit>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the map file is little-endian");

namespace {

bool number(const std::string& s, std::size_t& at, double& v) {
    std::size_t end = s.find(',', at);
    if (end == std::string::npos) end = s.size();
    auto r = std::from_chars(s.data() + at, s.data() + end, v);
    at = end + 1;
    return r.ec == std::errc();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zephal_make_world_map <arcs.csv> <out.Map>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    std::vector<float> out;
    std::string line;
    std::getline(in, line);  // column names
    double lastArc = -1;
    std::size_t points = 0, arcs = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::size_t at = 0;
        double arc, lon, lat;
        if (!number(line, at, arc) || !number(line, at, lon) || !number(line, at, lat)) {
            std::cerr << "bad line: " << line << "\n";
            return 1;
        }
        if (arc != lastArc) {
            if (lastArc >= 0) out.insert(out.end(), {0.0f, 0.0f});
            lastArc = arc;
            ++arcs;
        }
        float x = static_cast<float>(lon * 3600), y = static_cast<float>(lat * 3600);
        if (x == 0 && y == 0) x = 1;  // (0, 0) would lift the pen: one arc-second aside
        out.insert(out.end(), {x, y});
        ++points;
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(out.data(), sizeof(float), out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << arcs << " polylines, " << points << " points\n";
    return 0;
}
