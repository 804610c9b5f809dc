/*
 * Builds tagged binary members in memory and checks what the taxiway readers make of them, then
 * does the same through loose files and archives in a scratch folder. TaxiReadBGR fills a
 * TaxiTables with nodes, edges and an origin; TaxiReadTMS takes the origin from those same tables
 * and hands each pavement polygon to a sink, so the network has to be read before its pavement.
 * TaxiwayFind and TaxiFind are tested on top of that, for which file or archive they choose. Node
 * offsets are written in feet, east and north of the origin, while results are latitudes and
 * longitudes in arc-seconds.
 */
#include "data/taxiway.h"

#include "support/pod_writer.h"
#include "support/sim_writer.h"
#include "support/taxi_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zephal {
namespace {

constexpr double OLat = 176400, OLon = 9000;  // 49N, 2.5E

// Collects a copy of each polygon the reader delivers. The sink captures this object's address, so
// the object must stay in place and outlive the sink.
struct Drawn {
    std::vector<std::vector<TaxiPos>> polygons;
    PaveSink sink() {
        return [this](const std::vector<TaxiPos>& c) { polygons.push_back(c); };
    }
};

TEST(TaxiReadBGR, ReadsNodesEdgesFlowAndTypeWithTheOrigin) {
    TaxiTables t;
    const auto m = bgrMember(OLat, OLon, {{1012.67, 300, 2025.34, 1}, {0, 310, 0}, {-50, 0, 50, 2}},
                             {{0, 1, 3}, {1, 2}});
    EXPECT_TRUE(TaxiReadBGR(m, t));
    EXPECT_EQ(t.gTaxiOriginLat, OLat);
    EXPECT_EQ(t.gTaxiOriginLon, OLon);
    ASSERT_EQ(t.gTaxiNodes.size(), 3u);
    EXPECT_DOUBLE_EQ(t.gTaxiNodes[0].Lat, OLat + 20.0);  // 101.267 feet to the arc-second
    // East offsets are divided by the cosine of the origin's latitude: 1012.67 feet is 10
    // arc-seconds of latitude, but about 15.24 of longitude at 49N.
    EXPECT_DOUBLE_EQ(t.gTaxiNodes[0].Lon, OLon + 10.0 / std::cos(49.0 * 3.14159265358979323846 / 180.0));
    EXPECT_EQ(t.gTaxiNodes[0].Y, 300);
    EXPECT_EQ(t.gTaxiNodes[0].Flow, 1);
    EXPECT_EQ(t.gTaxiNodes[1].Flow, 0);
    EXPECT_EQ(t.gTaxiNodes[2].Flow, 2);
    ASSERT_EQ(t.gTaxiEdges.size(), 2u);
    EXPECT_EQ(t.gTaxiEdges[0].NodeA, 0);
    EXPECT_EQ(t.gTaxiEdges[0].NodeB, 1);
    EXPECT_EQ(t.gTaxiEdges[0].Kind, 3);
    EXPECT_EQ(t.gTaxiEdges[1].Kind, 0);
}

TEST(TaxiReadBGR, SkipsUnknownTagsAndItemsWithNothingToMark) {
    TaggedWriter w;
    w.tag("<flow>").i32(1);  // before any node
    w.tag("<type>").i32(7);  // before any edge
    w.tag("<orgn>").f64(OLat).f64(OLon).f64(0).i32(0);
    w.tag("<xxxx>");  // unknown: no payload
    w.tag("<vloc>").f64(0).f64(0).f64(0);
    w.tag("<junk>");
    w.tag("<flow>").i32(2);
    w.tag("<edge>").i32(0).i32(0);
    TaxiTables t;
    EXPECT_TRUE(TaxiReadBGR(w.bytes(), t));
    ASSERT_EQ(t.gTaxiNodes.size(), 1u);
    EXPECT_EQ(t.gTaxiNodes[0].Flow, 2);
    ASSERT_EQ(t.gTaxiEdges.size(), 1u);
    // The type 7 that came before the edge is dropped, not held over for it.
    EXPECT_EQ(t.gTaxiEdges[0].Kind, 0);
}

// Edge ends can only be checked once the whole member is read, because an edge may name a node
// that follows it. With two nodes the valid ends are 0 and 1.
TEST(TaxiReadBGR, DropsEdgesOutsideTheNodesAndKeepsForwardOnes) {
    TaggedWriter w;
    w.tag("<vloc>").f64(0).f64(0).f64(0);
    w.tag("<edge>").i32(0).i32(1);  // node 1 comes later: kept
    w.tag("<edge>").i32(0).i32(2);  // never there
    w.tag("<edge>").i32(-1).i32(0);
    w.tag("<vloc>").f64(1).f64(0).f64(1);
    TaxiTables t;
    EXPECT_TRUE(TaxiReadBGR(w.bytes(), t));
    ASSERT_EQ(t.gTaxiEdges.size(), 1u);
    EXPECT_EQ(t.gTaxiEdges[0].NodeB, 1);
}

TEST(TaxiReadBGR, AMemberCutInsideAnItemKeepsWhatCameBefore) {
    auto m = bgrMember(OLat, OLon, {{0, 0, 0}, {10, 0, 10}}, {});
    m.resize(m.size() - 4);
    TaxiTables t;
    // Five stale nodes show that a read replaces the list: one node remains afterwards, not six,
    // even though the read fails.
    t.gTaxiNodes.resize(5);
    EXPECT_FALSE(TaxiReadBGR(m, t));
    EXPECT_EQ(t.gTaxiNodes.size(), 1u);
    m.resize(m.size() - 26);  // inside the second tag: no NUL left
    EXPECT_FALSE(TaxiReadBGR(std::span(m.data(), 60), t));
}

// The second member has no origin tag, so its node is placed from the origin the first one left in
// the tables: 101.267 feet north gives one arc-second.
TEST(TaxiReadBGR, TheOriginStaysForTheNextMember) {
    TaxiTables t;
    TaxiReadBGR(bgrMember(OLat, OLon, {}, {}), t);
    TaggedWriter w;
    w.tag("<vloc>").f64(0).f64(0).f64(101.267);
    TaxiReadBGR(w.bytes(), t);
    ASSERT_EQ(t.gTaxiNodes.size(), 1u);
    EXPECT_DOUBLE_EQ(t.gTaxiNodes[0].Lat, OLat + 1);
}

TEST(TaxiReadTMS, DrawsPolygonsWithTheNetworksOriginAndLeavesTheNetwork) {
    TaxiTables t;
    TaxiReadBGR(bgrMember(OLat, OLon, {{0, 0, 0}}, {}), t);
    Drawn d;
    EXPECT_TRUE(TaxiReadTMS(tmsMember({{0, 0}, {0, 1012.67}, {10, 10}}, {{0, 1, 2}, {2, 0}}), t, d.sink()));
    EXPECT_EQ(t.gTaxiNodes.size(), 1u);
    ASSERT_EQ(d.polygons.size(), 2u);
    ASSERT_EQ(d.polygons[0].size(), 3u);
    // 1012.67 feet is 259243.52 steps of 1/256 foot, so it cannot be stored exactly; the error
    // stays below 0.00004 arc-second, well within the tolerance.
    EXPECT_NEAR(d.polygons[0][1].Lat, OLat + 10, 1e-3);  // stored in 1/256 foot
    EXPECT_DOUBLE_EQ(d.polygons[0][1].Lon, OLon);
    EXPECT_EQ(d.polygons[1].size(), 2u);
}

// The size of an empty pave matters because the next tag is looked for right behind it; the second
// pave is drawn only if the reader gets past the first one correctly.
TEST(TaxiReadTMS, PaveWithoutVerticesTakesTwentyEightBytes) {
    TaggedWriter w;
    tmsPave(w, {}, {});
    EXPECT_EQ(w.bytes().size(), 7u + 28u);
    tmsPave(w, {{0, 0}, {1, 1}}, {{0, 1}});
    TaxiTables t;
    Drawn d;
    EXPECT_TRUE(TaxiReadTMS(w.bytes(), t, d.sink()));
    EXPECT_EQ(d.polygons.size(), 1u);
}

TEST(TaxiReadTMS, DamagedPayloadsAreSkippedOrEndTheReading) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> member;
        bool ok;
        std::size_t polygons;
    };
    // A sound pave follows the bad length, so zero polygons shows that reading stops there instead
    // of picking up again further on.
    auto lite = [](std::int32_t n) {
        TaggedWriter w;
        w.tag("<lite>").i32(n);
        tmsPave(w, {{0, 0}}, {{0}});
        return w.take();
    };
    auto cut = [](std::vector<std::uint8_t> m, std::size_t less) {
        m.resize(m.size() - less);
        return m;
    };
    // Each skipped tag has its own payload size, and the pave at the end is reached only if those
    // payloads are passed over.
    TaggedWriter unknown;
    unknown.tag("<zzzz>").tag("<indx>").i32(1).i32(2).tag("<tlxz>").i32(1).i32(2).tag("<lowl>").f64(0).f64(0).f64(0);
    tmsPave(unknown, {{0, 0}}, {{0, 0}});
    // A bad corner index costs only its own polygon, and the read still succeeds: of three
    // polygons, {1, 0} survives. A bad length or a cut list makes the read fail.
    const Case cases[] = {
        {"corner outside the vertices", tmsMember({{0, 0}, {1, 1}}, {{0, 5}, {1, 0}, {-1, 0}}), true, 1},
        {"negative light length", lite(-8), false, 0},
        {"light length past the end", lite(1 << 30), false, 0},
        {"vertex count past the end", cut(tmsMember({{0, 0}, {1, 1}}, {{0, 1}}), 40), false, 0},
        {"corner list cut", cut(tmsMember({{0, 0}, {1, 1}}, {{0, 1}}), 6), false, 0},
        {"unknown and skipped tags", unknown.take(), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaxiTables t;
        Drawn d;
        EXPECT_EQ(TaxiReadTMS(c.member, t, d.sink()), c.ok);
        EXPECT_EQ(d.polygons.size(), c.polygons);
    }
}

// Each network has a single start node whose distance east tells which copy was loaded, and each
// pavement has one polygon, so the polygon count tells how many pavements were drawn.
class TaxiFolder : public ::testing::Test {
protected:
    ScratchDir dir{"taxi"};
    static std::vector<std::uint8_t> net(double east) { return bgrMember(OLat, OLon, {{east, 0, 0, 1}}, {}); }
    static std::vector<std::uint8_t> pave() { return tmsMember({{0, 0}, {1, 1}, {2, 0}}, {{0, 1, 2}}); }
    Drawn d;
    TaxiTables t;
};

TEST_F(TaxiFolder, LooseFilesComeFirst) {
    writeFileBytes(dir.file("data/LFPG.bgr"), net(5));
    writeFileBytes(dir.file("data/LFPG.tms"), pave());
    PodWriter().add("DATA\\LFPG.BGR", net(9)).add("DATA\\LFPG.TMS", pave()).write(dir.file("taxiways/a.pod"));
    EXPECT_TRUE(TaxiwayFind(dir.path(), "LFPG", t, d.sink()));
    ASSERT_EQ(t.gTaxiNodes.size(), 1u);
    EXPECT_GT(t.gTaxiNodes[0].Lon, OLon);
    // The archive's node, 9 feet east, would lie about 0.135 arc-second away and fail this bound;
    // 5 feet gives about 0.075.
    EXPECT_LT(t.gTaxiNodes[0].Lon, OLon + 0.1);  // the loose network, 5 feet east
    EXPECT_EQ(d.polygons.size(), 1u);
}

TEST_F(TaxiFolder, ArchivesInNameOrderTheLaterNetworkWinsAndEveryPavementIsDrawn) {
    writeFileBytes(dir.file("DATA/LFPG.BGR"), net(1));  // no loose pavement: replaced below
    PodWriter().add("DATA\\LFPG.BGR", net(1000)).add("DATA\\LFPG.TMS", pave()).write(dir.file("TAXIWAYS/b.POD"));
    PodWriter().add("DATA\\LFPG.BGR", net(2000)).add("DATA\\LFPG.TMS", pave()).write(dir.file("TAXIWAYS/c.pod"));
    PodWriter().add("DATA\\LFPG.TMS", pave()).write(dir.file("SYSTEM/TAXIWAYS.POD"));
    EXPECT_TRUE(TaxiwayFind(dir.path(), "LFPG", t, d.sink()));
    ASSERT_EQ(t.gTaxiNodes.size(), 1u);
    // Networks replace one another while pavements add up: the node comes from c.pod, 2000 feet
    // east, yet the polygons of both archives are kept.
    EXPECT_NEAR(t.gTaxiNodes[0].Lon - OLon, 2000 / (101.267 * std::cos(49 * 3.14159265358979323846 / 180)), 1e-9);
    EXPECT_EQ(d.polygons.size(), 2u);  // the system archive is not read
}

TEST_F(TaxiFolder, ThreeLetterMembersAndTheSystemArchive) {
    PodWriter().add("DATA\\LAX.BGR", net(0)).add("DATA\\LAX.TMS", pave()).write(dir.file("SYSTEM/TAXIWAYS.POD"));
    writeFileBytes(dir.file("DATA/LAX.BGR"), net(0));  // loose files have no short form
    EXPECT_TRUE(TaxiwayFind(dir.path(), "KLAX", t, d.sink()));
    EXPECT_EQ(d.polygons.size(), 1u);
    double lat = 0, lon = 0;
    // The LAX member does hold a start node, but TaxiFind does not fall back to the three-letter
    // name as TaxiwayFind does.
    EXPECT_FALSE(TaxiFind(dir.path(), lat, lon, "KLAX"));
    EXPECT_FALSE(TaxiwayFind(dir.path(), "EGLL", t, d.sink()));
    EXPECT_FALSE(TaxiwayFind(dir.file("nowhere"), "KLAX", t, d.sink()));
}

// The first node has flow 2 and is passed over; the second, with flow 1, is taken, and neither the
// third node nor b.pod changes the result.
TEST_F(TaxiFolder, TaxiFindTakesTheFirstStartNodeOfTheFirstArchive) {
    const double ft = 6076.115485564304;
    PodWriter()
        .add("DATA\\LFPG.BGR", bgrMember(0, 0, {{0, 0, 0, 2}, {ft, 0, ft, 1}, {3 * ft, 0, 3 * ft, 1}}, {}))
        .write(dir.file("taxiways/a.pod"));
    PodWriter().add("DATA\\LFPG.BGR", net(ft * 10)).write(dir.file("taxiways/b.pod"));
    double lat = 0, lon = 0;
    EXPECT_TRUE(TaxiFind(dir.path(), lat, lon, "LFPG"));
    EXPECT_DOUBLE_EQ(lat, 60);
    // The cosine is that of the node's own latitude, 60 arc-seconds, not of the starting latitude
    // 0.
    EXPECT_DOUBLE_EQ(lon, 60 / std::cos(60.0 / 3600 * 3.14159265358979323846 / 180));

    // The system archive comes first; a member without start node leaves the position.
    PodWriter().add("DATA\\LFPG.BGR", bgrMember(0, 0, {{ft, 0, ft, 0}}, {})).write(dir.file("system/taxiways.pod"));
    // The search ends at the first archive that has the member, although a.pod still offers a
    // start node. The value 100 shows that neither variable is written.
    lat = lon = 100;
    EXPECT_FALSE(TaxiFind(dir.path(), lat, lon, "LFPG"));
    EXPECT_EQ(lat, 100);
    EXPECT_EQ(lon, 100);
}

// The position passed in is both the base for the offset and the result, so a rejected node must
// leave no trace in it before the next one is tried.
TEST(TaxiStartOffset, ADamagedOffsetIsNoStartNode) {
    const double ft = 6076.115485564304;  // one minute of latitude
    struct Case {
        const char* what;
        double east, north, lat;
    };
    // At 324000 arc-seconds, the pole, the cosine is almost zero, so even a mile east becomes an
    // enormous longitude.
    const Case cases[] = {
        {"east not a number", NAN, ft, 0},
        {"north infinite", 0, INFINITY, 0},
        {"north of the pole", 0, 1e300, 0},
        {"a mile east at the pole", ft, 0, 324000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The damaged node is passed over for the next start node, a minute south.
        const std::vector<std::uint8_t> m = bgrMember(0, 0, {{c.east, 0, c.north, 1}, {0, 0, -ft, 1}}, {});
        double lat = c.lat, lon = 100;
        EXPECT_TRUE(taxiStartOffset(m, lat, lon));
        EXPECT_DOUBLE_EQ(lat, c.lat - 60);
        EXPECT_DOUBLE_EQ(lon, 100);
        // Alone, it leaves the position.
        lat = c.lat;
        // The successful call above moved the position, so both values are set again before the
        // failing one.
        lon = 100;
        EXPECT_FALSE(taxiStartOffset(bgrMember(0, 0, {{c.east, 0, c.north, 1}}, {}), lat, lon));
        EXPECT_EQ(lat, c.lat);
        EXPECT_EQ(lon, 100);
    }
}

TEST(TaxiStartOffset, AFlowNotRightAfterANodeIsNoStartPoint) {
    TaggedWriter w;
    w.tag("<flow>").i32(1);
    w.tag("<vloc>").f64(1000).f64(0).f64(1000);
    // This edge separates the node from the flow that follows, so that flow no longer marks the
    // node as a start.
    w.tag("<edge>").i32(0).i32(0);
    w.tag("<flow>").i32(1);
    double lat = 0, lon = 0;
    EXPECT_FALSE(taxiStartOffset(w.bytes(), lat, lon));
    EXPECT_EQ(lat, 0);
}

}  // namespace
}  // namespace zephal
