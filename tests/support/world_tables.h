#pragma once
// World-sized navigation tables for the benchmarks, made up but shaped like the simulator's own:
// the same tables on every run for the same spec.
#include "data/nav_tables.h"

#include <cstddef>
#include <cstdint>

namespace zephal {

// An area in arc-seconds: latitudes north positive, longitudes east positive (west negative).
struct GeoBox {
    double south = 0, north = 0, west = 0, east = 0;
};

struct WorldSpec {
    std::uint32_t seed = 1234;
    std::size_t airports = 30000, runways = 35000, navaids = 27000, waypoints = 120000, airwaySegs = 70000;
    // The share (0 to 1) of each table's objects placed inside `dense`; the others lie anywhere
    // between 80° S and 80° N. For airways this places where each one starts.
    double denseShare = 0;
    GeoBox dense{};
};

// Airports, their runways (listed airport by airport, one at least for each while runways last),
// navaids, waypoints and airways (chains of segments sharing a name and a level). Longitudes are
// stored east (0 to 360°). Airport identifiers are unique; navaid identifiers repeat, as they do
// over the world; airport and navaid names are drawn from one list of places, so that a place
// name hits a few of each.
NavTables makeWorldTables(const WorldSpec& spec = {});

}  // namespace zephal
