/*
 * Tests how record tables are read from POD archives and how the start-up sequence loads them all.
 * The first tests write one archive with a chosen record count and size and call loadTable
 * directly. The fixture tests build a small simulator folder, damage or remove one archive, and
 * run loadNavigationTables, which fills the tables in a fixed order, runs a callback between
 * runways and airways, and reports through scripted prompts. The last test loads the full demo
 * data and checks that its records agree with each other.
 */
#include "data/nav_loader.h"

#include "data/bytes.h"
#include "data/messages.h"
#include "data/scripted_prompts.h"
#include "support/demo_sim.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace zephal {
namespace {

namespace fs = std::filesystem;

// Test bytes run from 1 to 253 and are never 0, so zero padding cannot be mistaken for data. The i
// / 251 term shifts the sequence as it goes on: byte 0 is 1, byte 1 is 32, and byte 251 is (7781 +
// 1) % 253 + 1 = 193.
std::vector<std::uint8_t> pattern(std::size_t count, std::size_t size) {
    std::vector<std::uint8_t> r(count * size);
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>((i * 31 + i / 251) % 253 + 1);
    return r;
}

// An archive whose database member announces count records of size bytes but holds only `held` bytes.
void writeDatabase(const std::string& path, std::int32_t count, std::int32_t size, const std::vector<std::uint8_t>& held) {
    // The member takes its name from the file name up to the first dot, so AIRPORT.POD gets a
    // database called AIRPORT. An archive whose member has another name would load as empty.
    std::string base = fs::path(path).filename().string();
    PodWriter().addDatabase(base.substr(0, base.find('.')), count, size, held).write(path);
}

TEST(LoadTableTest, RecordSizeOfTheMember) {
    // 5000 records cross the reader's blocks when the sizes differ.
    struct Case {
        std::int32_t size;
        std::size_t count;
    };
    // The stored sizes lie on both sides of the record's own size. Sizes 1 and 4000 are the
    // extremes, where nearly all of a record is padding or nearly all of it is dropped.
    const Case cases[] = {{260, 3}, {260, 5000}, {200, 3}, {200, 5000}, {300, 3}, {300, 5000}, {1, 7}, {4000, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " count " << c.count);
        ScratchDir dir("load");
        const std::string path = dir.file("AIRPORT.POD");
        const auto stored = pattern(c.count, static_cast<std::size_t>(c.size));
        writeDatabase(path, static_cast<std::int32_t>(c.count), c.size, stored);

        RecordTable<TAirportRec> table;
        ASSERT_TRUE(loadTable(path, table));
        ASSERT_EQ(table.count(), c.count);
        // A shorter stored record is filled up with zeros and a longer one is cut. With size 1,
        // one byte is kept and the rest of the record must be 0.
        const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(c.size), TAirportRec::Size);
        std::vector<std::uint8_t> expected(TAirportRec::Size);
        for (std::size_t i = 0; i < c.count; ++i) {
            std::fill(expected.begin(), expected.end(), 0);
            // The source advances by the stored size while the table advances by the record's own
            // size. Using one step for both would shift every record after the first.
            std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(i * static_cast<std::size_t>(c.size)), keep, expected.begin());
            ASSERT_EQ(std::memcmp(table[i].bytes(), expected.data(), expected.size()), 0) << "record " << i;
        }
    }
}

TEST(LoadTableTest, EmptyOrFailing) {
    // Four records of 105 bytes, 420 in all, which the cases below announce wrongly in different
    // ways.
    auto records = pattern(4, 105);
    struct Case {
        const char* what;
        std::int32_t count, size;
        std::vector<std::uint8_t> held;
        bool ok;
    };
    // A count of 0 succeeds whatever the size says, since there is nothing to read. Five records
    // need 525 bytes where 420 are held, and 0x7FFFFFFF * 105 does not fit in 32 bits, so the
    // length must be worked out in a wider type before it is compared.
    const Case cases[] = {
        {"count 0", 0, 105, {}, true},
        {"count 0, nonsense size", 0, -1, {}, true},
        {"one record short", 5, 105, records, false},
        {"one byte short", 4, 105, std::vector<std::uint8_t>(records.begin(), records.end() - 1), false},
        {"count beyond any file", 0x7FFFFFFF, 105, records, false},
        {"negative count", -3, 105, records, false},
        {"record size 0", 4, 0, records, false},
        {"negative size", 4, -105, records, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("load");
        const std::string path = dir.file("WAYPOINT.POD");
        writeDatabase(path, c.count, c.size, c.held);
        RecordTable<TWaypointRec> table;
        EXPECT_EQ(loadTable(path, table), c.ok);
        // The table is empty after a failure too, so a caller never sees part of the records.
        EXPECT_EQ(table.count(), 0u);
    }
}

// A header damaged to a tiny record size lets the count match the file while the table, sized with
// its own records, would be hundreds of times the archive: refused, as a read failure.
TEST(LoadTableTest, TableFarLargerThanItsArchiveIsRefused) {
    ScratchDir dir("load");
    const std::string path = dir.file("RUNWAY.POD");
    // 200000 records of 1 byte fill the member exactly, so comparing count * size with the file
    // would not refuse it.
    writeDatabase(path, 200000, 1, std::vector<std::uint8_t>(200000, 7));
    RecordTable<TRunwayRec> table;
    EXPECT_FALSE(loadTable(path, table));
    EXPECT_TRUE(table.empty());

    // Through the start-up sequence: the table's own message, and the loading stops.
    ScratchDir sim("sim");
    writeDatabase(sim.file("SYSTEM/RUNWAY.POD"), 200000, 1, std::vector<std::uint8_t>(200000, 7));
    NavTables tables;
    ScriptedPrompts prompts;
    // The other archives are absent from this folder. Those that come before the runways load as
    // empty without a message, which is why exactly one message is expected.
    EXPECT_TRUE(loadNavigationTables(sim.path(), false, tables, prompts, {}).fatal);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::ArchiveLoadFailed, "RUNWAY.POD"));
}

TEST(LoadTableTest, CountBeyondTheMemberReadsOnIntoTheNextBytes) {
    ScratchDir dir("load");
    const auto first = pattern(1, 104);
    const auto next = pattern(2, 104);
    // The member announces 2 * 104 = 208 bytes but holds 104, and the following member supplies
    // the rest. The announced length is therefore held against the archive, not against the
    // member; the short archives above fail because nothing follows their member.
    PodWriter().addDatabase("COMM", 2, 104, first).add("DATA\\NEXT", next).write(dir.file("COMM.POD"));
    RecordTable<TCommRec> table;
    ASSERT_TRUE(loadTable(dir.file("COMM.POD"), table));
    ASSERT_EQ(table.count(), 2u);
    EXPECT_EQ(std::memcmp(table[0].bytes(), first.data(), 104), 0);
    EXPECT_EQ(std::memcmp(table[1].bytes(), next.data(), 104), 0);
}

TEST(LoadTableTest, MissingArchiveOrMemberIsEmptyWithoutFailure) {
    ScratchDir dir("load");
    RecordTable<TNavaidRec> table;
    // A file that does not exist is a success with no records. A false result is kept for data
    // that is there but cannot be read in full.
    EXPECT_TRUE(loadTable(dir.file("NAVAID.POD"), table));
    EXPECT_TRUE(table.empty());

    // The archive is valid but holds only OTHER.DBD, so the search for the NAVAID member finds
    // nothing, which counts like a missing file.
    PodWriter().add("DATABASE\\OTHER.DBD", dbdMember(2, 129, pattern(2, 129))).write(dir.file("NAVAID.POD"));
    EXPECT_TRUE(loadTable(dir.file("NAVAID.POD"), table));
    EXPECT_TRUE(table.empty());
}

TEST(LoadTableTest, Pod3Layout) {
    ScratchDir dir("load");
    std::vector<std::uint8_t> recs;
    appendRecord(recs, RunwayFields{.airportKey = "FRA0000001", .length = 8000, .identA = "09L", .latA = 1, .lonA = 2});
    appendRecord(recs, RunwayFields{.airportKey = "FRA0000002", .identA = "27", .identB = "09"});
    // The same kind of records in the Pod3 layout; the table must come out alike whichever layout
    // the archive has.
    writeSimArchive(dir.path(), "RUNWAY.POD", TRunwayRec::Size, recs, PodLayout::Pod3);
    RecordTable<TRunwayRec> table;
    ASSERT_TRUE(loadTable(dir.file("SYSTEM/RUNWAY.POD"), table));
    ASSERT_EQ(table.count(), 2u);
    EXPECT_EQ(table[0].AirportKey(), "FRA0000001");
    EXPECT_EQ(table[0].Length(), 8000);
    EXPECT_EQ(table[0].IdentA(), "09L");
    EXPECT_EQ(table[1].IdentB(), "09");
}

// A small simulator folder with one record in each table.
class NavLoadTest : public ::testing::Test {
protected:
    // Every table gets one record with a value that the tests can recognise, so a record loaded
    // into the wrong table would show. One test calls this again to restore damaged archives.
    void SetUp() override {
        SimFolder sim;
        appendRecord(sim.tables.waypoints, WaypointFields{.key = "FRW0000001", .ident = "ABADO"});
        appendRecord(sim.tables.airports, AirportFields{.key = "FRA0000001", .ident = "LFPG"});
        appendRecord(sim.tables.comms, CommFields{.airportKey = "FRA0000001", .name = "DE GAULLE TWR"});
        appendRecord(sim.tables.ils, IlsFields{.airportKey = "FRA0000001", .runwayIdent = "08L"});
        appendRecord(sim.tables.navaids, NavaidFields{.ident = "CGN"});
        appendRecord(sim.tables.runways, RunwayFields{.airportKey = "FRA0000001"});
        appendRecord(sim.tables.airways, AirwayFields{.name = "UN857"});
        appendRecord(sim.tables.boundaries, BoundaryFields{.shape = 'C', .radius = 8});
        writeSimFolder(dir.path(), sim);
    }

    NavLoadResult load(bool airways) {
        // The callback counts its calls and checks the moment it runs: runways are already loaded
        // and airways are not. A test that expects the sequence to stop earlier checks that the
        // count is still 0.
        return loadNavigationTables(dir.path(), airways, tables, prompts, [this] {
            sidStarCalls++;
            // Between the runways and the airways.
            EXPECT_EQ(tables.Runways.count(), 1u);
            EXPECT_TRUE(tables.AirwaySegs.empty());
        });
    }

    // The archive's member announces one more record than it holds.
    void truncate(const std::string& pod, std::size_t recSize) {
        // Replaces the archive with one whose header says 2 records while a single one is held, so
        // the load needs 2 * recSize bytes and runs out.
        writeDatabase(dir.file("SYSTEM/" + pod), 2, static_cast<std::int32_t>(recSize), pattern(1, recSize));
    }

    // Checks the single message shown. An ASSERT in here leaves only this helper, so the test that
    // called it goes on with its own checks.
    void expectOneMessage(MsgKind kind, const std::string& text, const std::string& word) {
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, kind);
        EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(prompts.messages[0].text, text);
        // The archive's name has to appear in the text even if the message is a fixed one, as with
        // AirwaysWrongVersion, where no name is filled in.
        if (!text.empty() && !word.empty()) {
            EXPECT_NE(prompts.messages[0].text.find(word), std::string::npos);
        }
    }

    ScratchDir dir{"sim"};
    NavTables tables;
    ScriptedPrompts prompts;
    int sidStarCalls = 0;
};

TEST_F(NavLoadTest, LoadsEveryTableInOrder) {
    NavLoadResult r = load(true);
    EXPECT_FALSE(r.fatal);
    EXPECT_FALSE(r.boundaryMissing);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(sidStarCalls, 1);
    EXPECT_EQ(tables.Waypoints[0].Ident(), "ABADO");
    EXPECT_EQ(tables.Airports[0].Ident(), "LFPG");
    EXPECT_EQ(tables.Comms[0].Name(), "DE GAULLE TWR");
    EXPECT_EQ(tables.IlsComponents[0].RunwayIdent(), "08L");
    EXPECT_EQ(tables.Navaids[0].Ident(), "CGN");
    EXPECT_EQ(tables.Runways[0].AirportKey(), "FRA0000001");
    EXPECT_EQ(tables.AirwaySegs[0].Name(), "UN857");
    EXPECT_EQ(tables.Boundaries[0].Radius(), 8);
}

TEST_F(NavLoadTest, LetterCaseOfTheFolderDoesNotMatter) {
    fs::rename(dir.file("SYSTEM"), dir.file("system"));
    fs::rename(dir.file("system/NAVAID.POD"), dir.file("system/Navaid.pod"));
    // The rewritten archive holds PGS where SetUp stored CGN, so the check below shows that this
    // file was read. Its member is named Navaid, which puts mixed case inside the archive as well.
    writeDatabase(dir.file("system/Navaid.pod"), 1, 129, record(NavaidFields{.ident = "PGS"}));
    NavLoadResult r = load(true);
    EXPECT_FALSE(r.fatal);
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(tables.Navaids.count(), 1u);
    EXPECT_EQ(tables.Navaids[0].Ident(), "PGS");
    EXPECT_EQ(tables.Boundaries.count(), 1u);
}

TEST_F(NavLoadTest, TruncatedMandatoryTableIsFatal) {
    struct Case {
        const char* pod;
        std::size_t size;
    };
    // The archives that must load in full, each with the record size its damaged header announces.
    const Case cases[] = {{"WAYPOINT.POD", 105}, {"AIRPORT.POD", 260}, {"COMM.POD", 104},
                          {"ILS.POD", 130},      {"NAVAID.POD", 129},  {"RUNWAY.POD", 271}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pod);
        // Writes the whole folder again, so that only this round's archive is damaged. Otherwise
        // WAYPOINT.POD, cut in the first round, would stop every later one.
        SetUp();
        truncate(c.pod, c.size);
        // All rounds run in one fixture object, so tables, messages and the call count from the
        // round before have to be cleared by hand.
        tables = NavTables{};
        prompts.messages.clear();
        sidStarCalls = 0;
        NavLoadResult r = load(true);
        EXPECT_TRUE(r.fatal);
        expectOneMessage(MsgKind::Error, MsgFormat(msg::ArchiveLoadFailed, c.pod), c.pod);
        EXPECT_EQ(sidStarCalls, 0);
        // Airways and boundaries come after the mandatory tables, so both stay empty whichever of
        // those fails.
        EXPECT_TRUE(tables.AirwaySegs.empty());
        EXPECT_TRUE(tables.Boundaries.empty());
    }
}

TEST_F(NavLoadTest, FirstFailureStopsTheLoading) {
    truncate("WAYPOINT.POD", 105);
    EXPECT_TRUE(load(true).fatal);
    // The airport archive is intact, yet its table stays empty, because nothing after the first
    // failure is loaded.
    EXPECT_TRUE(tables.Airports.empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(NavLoadTest, AirwaysOffNeverOpensAtsroute) {
    // The damaged archive would be fatal if it were read, so a silent success shows that it was
    // left alone. The boundaries behind it still load.
    truncate("ATSROUTE.POD", 143);
    NavLoadResult r = load(false);
    EXPECT_FALSE(r.fatal);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(tables.AirwaySegs.empty());
    EXPECT_EQ(tables.Boundaries.count(), 1u);
}

TEST_F(NavLoadTest, TruncatedAtsrouteWithAirwaysOn) {
    truncate("ATSROUTE.POD", 143);
    NavLoadResult r = load(true);
    EXPECT_TRUE(r.fatal);
    expectOneMessage(MsgKind::Error, Msg(msg::AirwaysWrongVersion), "ATSROUTE.POD");
    // The callback comes before the airways and has already run, while the boundaries come after
    // them and are not reached.
    EXPECT_EQ(sidStarCalls, 1);
    EXPECT_TRUE(tables.Boundaries.empty());
}

TEST_F(NavLoadTest, TruncatedBoundariesAreFatal) {
    // A boundary archive that is there but cut short stops the loading, unlike one that is absent,
    // which only gives a warning.
    truncate("BDRY.POD", 145);
    NavLoadResult r = load(true);
    EXPECT_TRUE(r.fatal);
    EXPECT_FALSE(r.boundaryMissing);
    expectOneMessage(MsgKind::Error, MsgFormat(msg::ArchiveLoadFailed, "BDRY.POD"), "BDRY.POD");
}

TEST_F(NavLoadTest, MissingBoundariesWarn) {
    fs::remove(dir.file("SYSTEM/BDRY.POD"));
    NavLoadResult r = load(true);
    EXPECT_FALSE(r.fatal);
    // The caller learns of the missing file from this flag; loading counts as successful and the
    // airways stay in place.
    EXPECT_TRUE(r.boundaryMissing);
    expectOneMessage(MsgKind::Warning, MsgFormat(msg::BoundariesMissing, "BDRY.POD"), "BDRY.POD");
    EXPECT_EQ(tables.AirwaySegs.count(), 1u);
}

TEST_F(NavLoadTest, UnreadableBoundariesAreEmptyWithoutMessage) {
    // Three bytes are too few for an archive. The file exists, so it is not reported as missing,
    // and since no member can be found in it the table is simply empty.
    writeFileBytes(dir.file("SYSTEM/BDRY.POD"), {'P', 'O', 'D'});
    NavLoadResult r = load(true);
    EXPECT_FALSE(r.fatal);
    EXPECT_FALSE(r.boundaryMissing);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(tables.Boundaries.empty());
}

TEST(NavLoadFolderTest, WrongSimulatorFolderGivesEmptyTablesAndTheWarning) {
    ScratchDir dir("sim");
    // The first folder does not exist and the second exists but is empty; both must behave alike.
    // Only the boundaries warn when absent, so one message is expected although all the archives
    // are missing.
    for (const std::string& flyDir : {dir.file("nowhere"), dir.path()}) {
        SCOPED_TRACE(flyDir);
        NavTables tables;
        ScriptedPrompts prompts;
        int sidStar = 0;
        NavLoadResult r = loadNavigationTables(flyDir, true, tables, prompts, [&] { ++sidStar; });
        EXPECT_FALSE(r.fatal);
        EXPECT_TRUE(r.boundaryMissing);
        // The callback runs even when there were no runways to load.
        EXPECT_EQ(sidStar, 1);
        EXPECT_TRUE(tables.Waypoints.empty() && tables.Airports.empty() && tables.Comms.empty() &&
                    tables.IlsComponents.empty() && tables.Navaids.empty() && tables.Runways.empty() &&
                    tables.AirwaySegs.empty() && tables.Boundaries.empty());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(prompts.messages[0].text, MsgFormat(msg::BoundariesMissing, "BDRY.POD"));
    }
}

TEST(DemoSimTest, EveryTableLoads) {
    ScratchDir dir("demo");
    buildDemoSim(std::string(ZEPHAL_SOURCE_DIR) + "/demo/data", dir.path());
    for (const char* f : {"fly2.exe", "SYSTEM/FLY.INI", "METAR/METAR.TXT", "Wetterbox/Wetterbox.exe"})
        EXPECT_TRUE(fs::is_regular_file(dir.file(f))) << f;

    NavTables t;
    ScriptedPrompts prompts;
    // An empty callback is accepted, also when the sequence runs through to its end.
    NavLoadResult r = loadNavigationTables(dir.path(), true, t, prompts, {});
    EXPECT_FALSE(r.fatal);
    EXPECT_FALSE(r.boundaryMissing);
    EXPECT_TRUE(prompts.messages.empty());
    // These are lower bounds, not exact counts, so the demo data can grow without a change here.
    EXPECT_GT(t.Waypoints.count(), 1000u);
    EXPECT_GT(t.Airports.count(), 500u);
    EXPECT_GT(t.Comms.count(), 20u);
    EXPECT_GT(t.IlsComponents.count(), 500u);
    EXPECT_GT(t.Navaids.count(), 500u);
    EXPECT_GT(t.Runways.count(), 1000u);
    EXPECT_GT(t.AirwaySegs.count(), 1000u);
    EXPECT_GT(t.Boundaries.count(), 5u);

    // Spot checks of the conversion: positions in arc-seconds, west longitudes from 360 degrees down.
    auto findAirport = [&](std::string_view ident) -> const std::uint8_t* {
        // Returns a pointer to the record's bytes in the table, or null for an unknown ident. The
        // bytes belong to t.Airports, so the table must not be reloaded while such a pointer is in
        // use.
        for (TAirportRec a : t.Airports)
            if (a.Ident() == ident) return a.bytes();
        return nullptr;
    };
    const std::uint8_t* pg = findAirport("LFPG");
    ASSERT_TRUE(pg);
    TAirportRec lfpg(pg);
    EXPECT_NEAR(lfpg.Lat(), 48.997211 * 3600, 0.01);
    EXPECT_NEAR(lfpg.Lon(), 2.581379 * 3600, 0.01);
    EXPECT_EQ(lfpg.Country(), "FR");
    EXPECT_EQ(lfpg.Key().size(), 7u);  // all that a plan point keeps of a key
    const std::uint8_t* bd = findAirport("LFBD");
    ASSERT_TRUE(bd);
    // West of Greenwich, so 0.714958 degrees, about 2573.85 arc-seconds, is taken from 1296000 and
    // gives about 1293426.15.
    EXPECT_NEAR(TAirportRec(bd).Lon(), 1296000 - 0.714958 * 3600, 0.01);
    EXPECT_EQ(TAirportRec(findAirport("EBBR")).Country(), "BE");

    // Every ILS component names a runway end of its airport.
    int lfpgLocalizers = 0;
    for (TIlsRec ils : t.IlsComponents) {
        // A component matches when the airport key is the same and its runway ident equals either
        // end of the runway. The key is needed because many airports share idents such as 09.
        bool found = false;
        for (TRunwayRec rw : t.Runways)
            if (rw.AirportKey() == ils.AirportKey() && (rw.IdentA() == ils.RunwayIdent() || rw.IdentB() == ils.RunwayIdent()))
                found = true;
        // Adds a failure and goes on, so one run lists every component without a runway.
        if (!found) ADD_FAILURE() << "ILS " << ils.Ident() << " at " << ils.AirportKey() << " " << ils.RunwayIdent();
        if (ils.AirportKey() == lfpg.Key() && ils.Kind() == 64) {
            ++lfpgLocalizers;
            EXPECT_GT(ils.Freq(), 108.0);
            EXPECT_LT(ils.Freq(), 112.0);
        }
    }
    EXPECT_EQ(lfpgLocalizers, 8);

    // Localizers are kind 64, which the map draws; the DME paired with one is a kind-16 component
    // of its own at the same runway end.
    std::set<std::string> localizers, dmes;
    for (TIlsRec ils : t.IlsComponents) {
        EXPECT_NE(ils.Kind(), 80) << ils.Ident();
        // Airport key and runway ident together name one runway end. The sets drop repeats, so
        // their sizes count ends and not components.
        const std::string end = std::string(ils.AirportKey()) + "/" + std::string(ils.RunwayIdent());
        if (ils.Kind() == 64) localizers.insert(end);
        if (ils.Kind() == 16) dmes.insert(end);
    }
    // Without enough entries the loop below would pass with little or nothing checked.
    EXPECT_GT(dmes.size(), 100u);
    for (const std::string& end : dmes) EXPECT_TRUE(localizers.count(end)) << end;

    // Names are Windows-1252 in the records, as the program reads them.
    const std::uint8_t* rz = findAirport("EDRZ");
    ASSERT_TRUE(rz);
    // The literal is split after \xDC because C is a hexadecimal digit too, and the escape would
    // otherwise swallow it.
    EXPECT_EQ(TAirportRec(rz).Name(), "ZWEIBR\xDC" "CKEN");

    // One counter for each of three pairs of Kind and Usage; waypoints with another pair are not
    // counted.
    int kinds[3] = {};
    for (TWaypointRec w : t.Waypoints) {
        if (w.Kind() == 4 && w.Usage() == 3) ++kinds[0];
        if (w.Kind() == 1 && w.Usage() == 3) ++kinds[1];
        if (w.Kind() == 2 && w.Usage() == 4) ++kinds[2];
    }
    EXPECT_GT(kinds[0], 1000);
    EXPECT_GT(kinds[1], 10);
    EXPECT_GT(kinds[2], 10);
}

}  // namespace
}  // namespace zephal
