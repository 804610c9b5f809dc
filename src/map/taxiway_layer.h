#pragma once
// An airport's taxiways at high zoom: after its pavement (drawn by the taxiway reader), with the ATC
// switch, the taxi network, the ground route being edited and the parkings of its airport.
#include "data/taxiway.h"
#include "map/paint.h"

#include <optional>
#include <vector>

namespace zephal {

// What the ground-route editor shows on the map. Route points whose cells do not read are empty:
// the segments that touch them are left out, the rest of the route is drawn.
struct TaxiwayOverlay {
    const std::vector<TTaxiNode>* nodes = nullptr;
    const std::vector<TTaxiEdge>* edges = nullptr;
    std::vector<std::optional<TaxiPos>> route;  // points in route order
    int routeKind = -1;                         // cbArrDep: 0 and 2 arrivals, 1 and 3 departures, 4 vehicle
    std::optional<double> heading;              // degrees, at the parking end; none draws no tick
    std::vector<TaxiPos> parkings;
};

// The overlay with ATC on (showAtc); the brush ends in the background colour either way. Edges
// whose nodes lie outside the network are left out.
void DrawAirportTaxiways(PaintContext& ctx, bool showAtc, const TaxiwayOverlay& overlay);

}  // namespace zephal
