/*
 * Decodes an airport's taxi network and pavement from tagged binary members and finds those
 * members on disk. A reader whose failure flag sticks walks a member tag by tag, so a cut one ends
 * the loop without a read past its end. The network has to come first: its origin stays in
 * TaxiTables, and the pavement reader uses it to place polygons before handing them to the sink.
 * TaxiwayFind searches loose files and archives and feeds both readers. TaxiFind searches archives
 * alone, leaves the tables out of it and only shifts a given position by a start node's offset.
 */
#include "data/taxiway.h"

#include "data/ascii.h"
#include "data/bytes.h"
#include "data/coords.h"
#include "data/file_read.h"
#include "data/pod.h"
#include "data/sim_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zephal {

namespace {

// Scale of the network and the pavement. taxiStartOffset reckons with FeetPerNm instead, which
// comes to 101.2686 feet per arc-second, so the two results differ slightly.
constexpr double FeetPerArcSec = 101.267;
constexpr double FeetPerNm = 6076.115485564304;
constexpr double Pi = 3.14159265358979323846;

// Reads the tagged items of a member; every read fails (and stays failed) past the member's end.
class Items {
public:
    // Keeps a pointer to the caller's bytes and no copy: they must outlive the reader and the tags
    // it returns.
    explicit Items(std::span<const std::uint8_t> m) : p_(m.data()), n_(m.size()) {}

    bool more() const { return ok_ && pos_ < n_; }
    bool ok() const { return ok_; }

    // The bytes up to the next NUL, which is consumed.
    std::string_view tag() {
        if (!ok_) return {};
        const void* nul = std::memchr(p_ + pos_, 0, n_ - pos_);
        // Without a NUL the tag is cut off. The empty result matches none of the names the callers
        // compare with.
        if (!nul) return fail(), std::string_view{};
        const std::size_t len = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - (p_ + pos_));
        std::string_view t(reinterpret_cast<const char*>(p_ + pos_), len);
        pos_ += len + 1;
        return t;
    }
    std::int32_t i32() {
        // A failed read gives 0, so callers test ok() wherever a 0 could pass for data. After
        // take, pos_ is already past the value, hence the step back below.
        if (!take(4)) return 0;
        return readI32(p_, pos_ - 4);
    }
    double f64() {
        if (!take(8)) return 0;
        return readF64(p_, pos_ - 8);
    }
    bool skip(std::int64_t bytes) {
        if (bytes < 0) return fail(), false;
        return take(static_cast<std::uint64_t>(bytes));
    }
    // Whether count items of size bytes still fit, checked before anything is sized from count.
    bool fits(std::int64_t count, std::size_t size) const {
        // Dividing the bytes left avoids a product that could overflow: with 40 bytes left and
        // size 12, 3 items fit and 4 do not. size must not be 0.
        return ok_ && count >= 0 && static_cast<std::uint64_t>(count) <= (n_ - pos_) / size;
    }
    void fail() { ok_ = false; }

private:
    bool take(std::uint64_t bytes) {
        // pos_ never exceeds n_, so the subtraction cannot wrap. Once ok_ is false, even a request
        // for no bytes fails.
        if (!ok_ || bytes > n_ - pos_) return fail(), false;
        pos_ += static_cast<std::size_t>(bytes);
        return true;
    }
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

bool inside(std::int32_t index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// The member of one archive, read whole; false when it is absent or unreadable.
bool readPodMember(TPOD& pod, const std::string& name, std::vector<std::uint8_t>& bytes) {
    const int i = pod.IndexOf(name);
    return i >= 0 && pod.ReadMember(i, bytes);
}

bool readLoose(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const std::optional<std::string> file = readWholeFile(path);
    if (!file) return false;
    bytes.assign(file->begin(), file->end());
    return true;
}

}  // namespace

TaxiPos taxiFeetToPos(double originLat, double originLon, double east, double north) {
    const double phi0 = originLat / 3600.0 / 180.0 * Pi;
    // Meridians draw together towards the poles, so feet east are divided by the cosine of the
    // origin's latitude. At latitude 216000 (60 degrees, cosine 0.5), 10126.7 feet make 100
    // arc-seconds north but 200 east.
    return {originLat + north / FeetPerArcSec, originLon + east / (FeetPerArcSec * std::cos(phi0))};
}

// Items take effect in the order they are stored, so an "<orgn>" places only the nodes after it.
// The origin is not reset at the start: a member without one uses the origin left by the last
// read.
bool TaxiReadBGR(std::span<const std::uint8_t> member, TaxiTables& t) {
    t.gTaxiNodes.clear();
    t.gTaxiEdges.clear();
    t.gTaxiNodes.reserve(1000);
    t.gTaxiEdges.reserve(1000);
    Items in(member);
    while (in.more()) {
        const std::string_view tag = in.tag();
        if (tag == "<vloc>") {
            // Initialisers in one declaration run left to right, which keeps the reads in stored
            // order. As arguments of a single call they would have no fixed order.
            const double east = in.f64(), height = in.f64(), north = in.f64();
            if (!in.ok()) break;
            const TaxiPos p = taxiFeetToPos(t.gTaxiOriginLat, t.gTaxiOriginLon, east, north);
            // TTaxiNode begins with longitude and has latitude third, while TaxiPos begins with
            // latitude.
            t.gTaxiNodes.push_back({p.Lon, height, p.Lat, 0});
        } else if (tag == "<edge>") {
            const std::int32_t a = in.i32(), b = in.i32();
            if (!in.ok()) break;
            t.gTaxiEdges.push_back({a, b, 0});
        } else if (tag == "<flow>") {
            const std::int32_t v = in.i32();
            // The mark goes to the latest node, whatever items lie between. Testing ok() keeps the
            // 0 of a failed read out of it.
            if (in.ok() && !t.gTaxiNodes.empty()) t.gTaxiNodes.back().Flow = v;
        } else if (tag == "<type>") {
            const std::int32_t v = in.i32();
            if (in.ok() && !t.gTaxiEdges.empty()) t.gTaxiEdges.back().Kind = v;
        } else if (tag == "<orgn>") {
            const double lat = in.f64(), lon = in.f64();
            in.f64();
            in.i32();
            if (!in.ok()) break;
            t.gTaxiOriginLat = lat;
            t.gTaxiOriginLon = lon;
        } else if (tag == "<thck>") {
            in.skip(4);
        }
        // Any other tag has no payload.
    }
    // Edges may name nodes that come later in the member: check once it is read.
    const std::size_t nodes = t.gTaxiNodes.size();
    // After this, both ends of an edge can index the nodes without a test: with 5 nodes, an edge
    // to 4 stays and one to 5 or -1 goes. It also runs for a cut member, whose last nodes may be
    // missing.
    std::erase_if(t.gTaxiEdges, [nodes](const TTaxiEdge& e) { return !inside(e.NodeA, nodes) || !inside(e.NodeB, nodes); });
    t.gTaxiNodes.shrink_to_fit();
    t.gTaxiEdges.shrink_to_fit();
    return in.ok();
}

bool TaxiReadTMS(std::span<const std::uint8_t> member, const TaxiTables& t, const PaveSink& sink) {
    Items in(member);
    std::vector<TaxiPos> vertices, corners;
    while (in.more()) {
        const std::string_view tag = in.tag();
        if (tag == "<orgn>") {
            // The member's own origin is stepped over, as the one in the tables places the
            // polygons.
            in.skip(3 * 8 + 4);
        } else if (tag == "<indx>" || tag == "<tlxz>") {
            in.skip(8);
        } else if (tag == "<lowl>") {
            in.skip(24);
        } else if (tag == "<feet>") {
            in.skip(4);
        } else if (tag == "<lite>" || tag == "<edmk>" || tag == "<cntr>") {
            // A negative length would step backwards: the member is damaged, reading ends.
            in.skip(in.i32());
        } else if (tag == "<pave>") {
            in.skip(5 * 4);
            const std::int32_t n = in.i32();
            if (n <= 0) {
                in.skip(4);
                continue;
            }
            // A vertex is three 4-byte integers. Testing before resize keeps a damaged count from
            // asking for memory out of proportion to the member.
            if (!in.fits(n, 12)) {
                in.fail();
                break;
            }
            vertices.resize(static_cast<std::size_t>(n));
            for (TaxiPos& v : vertices) {
                // Coordinates are in 1/256 foot: 25600 is 100 feet east and -128 half a foot west.
                const double east = in.i32() / 256.0;
                in.i32();
                const double north = in.i32() / 256.0;
                v = taxiFeetToPos(t.gTaxiOriginLat, t.gTaxiOriginLon, east, north);
            }
            while (in.ok()) {
                // A positive number announces another polygon. Zero or less ends the list, and so
                // does a failed read, which gives 0.
                if (in.i32() <= 0) break;
                const std::int32_t k = in.i32();
                in.skip(4 * 4);
                if (!in.fits(k, 4)) {
                    in.fail();
                    break;
                }
                corners.clear();
                bool whole = true;
                for (std::int32_t c = 0; c < k; ++c) {
                    // Every index is read even after a bad one, so the reader ends up at the next
                    // polygon's mark and not in the middle of this list.
                    const std::int32_t idx = in.i32();
                    if (inside(idx, vertices.size()))
                        corners.push_back(vertices[static_cast<std::size_t>(idx)]);
                    else
                        whole = false;
                }
                // corners is reused for the next polygon, so a sink that keeps the points must
                // copy them. An empty sink is allowed and skips the call.
                if (in.ok() && whole && !corners.empty() && sink) sink(corners);
            }
        }
    }
    return in.ok();
}

bool TaxiPODExist(const std::string& podFile, const std::string& ident, const std::string& ext, TaxiTables& tables,
                  const PaveSink& sink) {
    TPOD pod(podFile);
    std::vector<std::uint8_t> bytes;
    // The short form drops the first letter: "LFPG" is tried as "FPG" once the full name is not
    // found.
    if (!readPodMember(pod, "DATA\\" + ident + ext, bytes) &&
        !(ident.size() > 1 && readPodMember(pod, "DATA\\" + ident.substr(1, 3) + ext, bytes)))
        return false;
    if (ext == ".BGR")
        TaxiReadBGR(bytes, tables);
    else
        TaxiReadTMS(bytes, tables, sink);
    // True says that the member was there, even if its reading stopped early.
    return true;
}

std::vector<std::string> taxiwayArchives(const std::string& flyDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const std::string dir = simPath(flyDir, "taxiways");
    std::error_code ec;
    // A missing folder sets ec instead of throwing, and the list stays empty.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() > 4 && equalsNoCase(std::string_view(n).substr(n.size() - 4), ".POD") &&
            fileExists(it->path().string()))
            names.push_back(n);
    }
    // The comparison is by byte, so "B.POD" comes before "a.pod". Callers depend on the order:
    // TaxiwayFind ends with the last network found, TaxiFind uses the first.
    std::sort(names.begin(), names.end());
    for (std::string& n : names) n = joinPath(dir, n);
    return names;
}

bool TaxiwayFind(const std::string& flyDir, const std::string& ident, TaxiTables& tables, const PaveSink& sink) {
    if (flyDir.empty() || ident.empty()) return false;
    bool found = false;
    std::vector<std::uint8_t> bytes;
    // Loose files count only as a pair. If the pavement is missing, the search goes on with the
    // loose network still in the tables until another replaces it.
    if (readLoose(simPath(flyDir, "DATA\\" + ident + ".BGR"), bytes) && TaxiReadBGR(bytes, tables) &&
        readLoose(simPath(flyDir, "DATA\\" + ident + ".TMS"), bytes)) {
        TaxiReadTMS(bytes, tables, sink);
        found = true;
    }
    if (!found) {
        const std::vector<std::string> archives = taxiwayArchives(flyDir);
        // All networks are read before any pavement, as the polygons need the final origin.
        for (const std::string& a : archives) TaxiPODExist(a, ident, ".BGR", tables, sink);
        // The call stands left of the "or" so that it runs for later archives too: pavement may be
        // spread over several.
        for (const std::string& a : archives) found = TaxiPODExist(a, ident, ".TMS", tables, sink) || found;
    }
    if (!found) {
        const std::string system = simPath(flyDir, "SYSTEM\\TAXIWAYS.POD");
        if (fileExists(system)) {
            TaxiPODExist(system, ident, ".BGR", tables, sink);
            found = TaxiPODExist(system, ident, ".TMS", tables, sink);
        }
    }
    return found;
}

bool taxiStartOffset(std::span<const std::uint8_t> member, double& lat, double& lon) {
    Items in(member);
    bool afterNode = false;  // the item just read was a node, whose flow a "<flow>" item gives
    double east = 0, north = 0;
    while (in.more()) {
        const std::string_view tag = in.tag();
        // Only a "<flow>" directly after a "<vloc>" counts here, since any item between them
        // clears the flag. TaxiReadBGR is less strict.
        const bool wasNode = afterNode;
        afterNode = false;
        if (tag == "<vloc>") {
            east = in.f64();
            in.f64();
            north = in.f64();
            afterNode = in.ok();
        } else if (tag == "<flow>") {
            if (in.i32() == 1 && in.ok() && wasNode) {
                // One start node places the aircraft; the first is taken. A damaged offset (not a
                // number, or one that moves the aircraft off the Earth) is no start node.
                const double movedLat = lat + north / FeetPerNm * 60.0;
                // 6076.115 feet are 60 arc-seconds of latitude. The eastward part uses the
                // latitude already moved, so movedLat must be worked out first.
                const double movedLon = lon + (east / FeetPerNm * 60.0) / std::cos(movedLat / 3600.0 / 360.0 * 2.0 * Pi);
                if (onEarth(movedLat, movedLon)) {
                    lat = movedLat;
                    lon = movedLon;
                    return true;
                }
            }
        } else if (tag == "<edge>") {
            in.skip(8);
        } else if (tag == "<type>") {
            in.skip(4);
        } else if (tag == "<orgn>") {
            in.skip(3 * 8 + 4);
        } else if (tag == "<thck>") {
            in.skip(4);
        }
    }
    return false;
}

bool TaxiFind(const std::string& flyDir, double& lat, double& lon, const std::string& ident) {
    if (flyDir.empty() || ident.empty()) return false;
    const std::string member = "DATA\\" + ident + ".BGR";
    std::vector<std::uint8_t> bytes;
    const std::string system = simPath(flyDir, "system\\taxiways.pod");
    std::vector<std::string> archives;
    if (fileExists(system)) archives.push_back(system);
    for (std::string& a : taxiwayArchives(flyDir)) archives.push_back(std::move(a));
    for (const std::string& a : archives) {
        TPOD pod(a);
        // The first archive holding the member decides: without a start node in it the answer is
        // false, and later archives are not tried.
        if (readPodMember(pod, member, bytes)) return taxiStartOffset(bytes, lat, lon);
    }
    return false;
}

}  // namespace zephal
