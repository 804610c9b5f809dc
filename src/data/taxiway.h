#pragma once
// The simulator's ground layout of an airport: its taxi network (".BGR" member: nodes, edges, the
// nodes' flow marks) and its pavement (".TMS" member: polygons), loose in DATA or inside the
// taxiway archives.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zephal {

struct TTaxiNode {
    double Lon = 0;  // arc-seconds
    double Y = 0;    // height, feet, as stored
    double Lat = 0;  // arc-seconds
    std::int32_t Flow = 0;  // 1 marks a start point
};

struct TTaxiEdge {
    std::int32_t NodeA = 0, NodeB = 0;  // indexes in gTaxiNodes, always inside it
    std::int32_t Kind = 0;
};

// The network of the last ".BGR" member read, and the origin in force; the origin is kept from one
// read to the next, as the pavement is placed with the last network's origin.
struct TaxiTables {
    std::vector<TTaxiNode> gTaxiNodes;
    std::vector<TTaxiEdge> gTaxiEdges;
    double gTaxiOriginLat = 0, gTaxiOriginLon = 0;  // arc-seconds
};

struct TaxiPos {
    double Lat = 0, Lon = 0;  // arc-seconds; longitude in the databases' convention (0..1296000 east)
};

// Receives each pavement polygon, its corners in order (the map draws it).
using PaveSink = std::function<void(const std::vector<TaxiPos>& corners)>;

// Feet east and north of an origin (arc-seconds) to a position.
TaxiPos taxiFeetToPos(double originLat, double originLon, double east, double north);

// Reads the items of a ".BGR" member into the network (emptied first). Edges whose nodes are not in
// the member are dropped; "<flow>" and "<type>" items with no node or edge before them are skipped.
// False when the member ends inside an item: what was read before it is kept.
bool TaxiReadBGR(std::span<const std::uint8_t> member, TaxiTables& tables);

// Hands every "<pave>" polygon of a ".TMS" member to sink, placed with the tables' origin; the
// network is not touched. Polygons with a corner outside their vertex list are skipped. False when
// the member ends inside an item or holds a negative length (reading stops there).
bool TaxiReadTMS(std::span<const std::uint8_t> member, const TaxiTables& tables, const PaveSink& sink);

// Reads member "DATA\" + ident + ext of one archive (or the three-letter form, characters 2 to 4
// of ident); ext is ".BGR" or ".TMS". True when the archive holds it.
bool TaxiPODExist(const std::string& podFile, const std::string& ident, const std::string& ext, TaxiTables& tables,
                  const PaveSink& sink);

// The airport's network into the tables and its pavement to sink: loose files in DATA first, then
// the archives of the taxiways folder (in name order), then SYSTEM\TAXIWAYS.POD. True when a
// pavement was found. Nothing found changes nothing and says nothing.
bool TaxiwayFind(const std::string& flyDir, const std::string& ident, TaxiTables& tables, const PaveSink& sink);

// Moves lat/lon (arc-seconds) by the offset of the first start node (flow 1) of the airport's
// network: SYSTEM\TAXIWAYS.POD first, else the first archive of the taxiways folder that holds
// "DATA\" + ident + ".BGR". True when a start node moved the position.
bool TaxiFind(const std::string& flyDir, double& lat, double& lon, const std::string& ident);

// The start-node offset of one ".BGR" member added to lat/lon; false (nothing changed) without one.
bool taxiStartOffset(std::span<const std::uint8_t> member, double& lat, double& lon);

// The ".POD" archives of the taxiways folder, full paths in name order.
std::vector<std::string> taxiwayArchives(const std::string& flyDir);

}  // namespace zephal
