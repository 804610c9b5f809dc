#pragma once
// Builds the simulator's tagged taxiway members: ".BGR" taxi networks and ".TMS" pavements.
#include <cstdint>
#include <string>
#include <vector>

namespace zephal {

class TaggedWriter {
public:
    TaggedWriter& tag(const std::string& t);  // the text and its NUL
    TaggedWriter& i32(std::int32_t v);
    TaggedWriter& f32(float v);
    TaggedWriter& f64(double v);
    TaggedWriter& raw(const std::vector<std::uint8_t>& b);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

struct BgrNode {
    double east = 0, height = 0, north = 0;  // feet from the origin
    int flow = -1;                            // -1: no "<flow>" item
};
struct BgrEdge {
    int a = 0, b = 0;
    int kind = -1;  // -1: no "<type>" item
};

// "<orgn>", then every node with its flow, then every edge with its type and a "<thck>".
std::vector<std::uint8_t> bgrMember(double originLat, double originLon, const std::vector<BgrNode>& nodes,
                                    const std::vector<BgrEdge>& edges);

struct TmsVertex {
    double east = 0, north = 0;  // feet; stored in 1/256 foot
};
// One "<pave>" payload: the vertices and the polygons as lists of vertex indexes.
void tmsPave(TaggedWriter& w, const std::vector<TmsVertex>& vertices, const std::vector<std::vector<int>>& polygons);
// "<orgn>", "<feet>", one "<lite>" of 3 bytes, then one "<pave>".
std::vector<std::uint8_t> tmsMember(const std::vector<TmsVertex>& vertices, const std::vector<std::vector<int>>& polygons);

}  // namespace zephal
