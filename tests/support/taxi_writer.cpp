/*
 * Serialises taxi networks and pavements as NUL-terminated tags followed by raw numbers.
 * TaggedWriter only appends, and its methods return the writer so that a chain of calls reads in
 * file order. The member builders fill one writer and then take its buffer, which leaves that
 * writer spent.
 */
#include "support/taxi_writer.h"

#include <cmath>
#include <cstring>

namespace zephal {

namespace {
// The argument's type sets how many bytes are written, in the machine's own byte order, so callers
// must pass exactly the stored type.
template <class T>
void put(std::vector<std::uint8_t>& out, T v) {
    std::uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.insert(out.end(), b, b + sizeof v);
}
}  // namespace

TaggedWriter& TaggedWriter::tag(const std::string& t) {
    bytes_.insert(bytes_.end(), t.begin(), t.end());
    bytes_.push_back(0);
    return *this;
}
TaggedWriter& TaggedWriter::i32(std::int32_t v) { return put(bytes_, v), *this; }
TaggedWriter& TaggedWriter::f32(float v) { return put(bytes_, v), *this; }
TaggedWriter& TaggedWriter::f64(double v) { return put(bytes_, v), *this; }
TaggedWriter& TaggedWriter::raw(const std::vector<std::uint8_t>& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
}

std::vector<std::uint8_t> bgrMember(double originLat, double originLon, const std::vector<BgrNode>& nodes,
                                    const std::vector<BgrEdge>& edges) {
    TaggedWriter w;
    w.tag("<orgn>").f64(originLat).f64(originLon).f64(0).i32(0);
    for (const BgrNode& n : nodes) {
        w.tag("<vloc>").f64(n.east).f64(n.height).f64(n.north);
        // Zero is a real flow value and is written; only negative values leave the item out.
        if (n.flow >= 0) w.tag("<flow>").i32(n.flow);
    }
    for (const BgrEdge& e : edges) {
        // The node numbers are written as given, without a check against the node list.
        w.tag("<edge>").i32(e.a).i32(e.b);
        if (e.kind >= 0) w.tag("<type>").i32(e.kind);
        w.tag("<thck>").f32(50.0f);
    }
    return w.take();
}

void tmsPave(TaggedWriter& w, const std::vector<TmsVertex>& vertices, const std::vector<std::vector<int>>& polygons) {
    // The sixth number is the vertex count, which tells a reader how many triples follow.
    w.tag("<pave>").i32(1).i32(0).i32(0).i32(0).i32(0).i32(static_cast<std::int32_t>(vertices.size()));
    // With no vertices the polygons are ignored, as their indexes would refer to nothing; only the
    // closing zero follows.
    if (vertices.empty()) {
        w.i32(0);
        return;
    }
    // Feet become whole 1/256 units by rounding to nearest: 1.5 is stored as 384. The number
    // between east and north is always 0.
    for (const TmsVertex& v : vertices)
        w.i32(static_cast<std::int32_t>(std::lround(v.east * 256))).i32(0).i32(static_cast<std::int32_t>(std::lround(v.north * 256)));
    for (const std::vector<int>& p : polygons) {
        // A leading 1 announces a polygon and the index count comes next; the 0 after the loop
        // takes the place of that 1 and ends the list.
        w.i32(1).i32(static_cast<std::int32_t>(p.size())).i32(0).i32(0).i32(0).i32(0);
        for (int i : p) w.i32(i);
    }
    w.i32(0);
}

std::vector<std::uint8_t> tmsMember(const std::vector<TmsVertex>& vertices, const std::vector<std::vector<int>>& polygons) {
    TaggedWriter w;
    w.tag("<orgn>").f64(1).f64(2).f64(3).i32(4);
    w.tag("<feet>").f32(1.0f);
    w.tag("<lite>").i32(3).raw({9, 9, 9});
    tmsPave(w, vertices, polygons);
    return w.take();
}

}  // namespace zephal
