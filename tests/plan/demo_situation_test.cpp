// The demo folder as a pilot tries the plan in the simulator with it.
#include "plan/persistent_world.h"
#include "plan/situation_reader.h"
#include "plan/situation_writer.h"

#include "data/file_read.h"
#include "data/nav_loader.h"
#include "data/scripted_prompts.h"
#include "data/taxiway.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace zephal {
namespace {

// The tests append paths that begin with a slash, so this folder name must come without one at its
// end.
const std::string kDemo = ZEPHAL_DEMO_DIR;

// Loads the demo tables once, on the first call, and hands the same object to each later caller.
// The reference is const because the tests share it, and a change made by one would reach the
// others.
const NavTables& demoTables() {
    static const NavTables nav = [] {
        NavTables t;
        ScriptedPrompts prompts;
        loadNavigationTables(kDemo, false, t, prompts, {});
        return t;
    }();
    return nav;
}

// A template because the three tables have record types of their own; the check needs only that a
// table can be iterated and that its records have a Key().
template <class Table>
void expectShortUniqueKeys(const Table& table, const char* what) {
    SCOPED_TRACE(what);
    // The set holds views and not copies, so the key text has to stay in place while the loop
    // runs.
    std::set<std::string_view> keys;
    for (auto rec : table) {
        EXPECT_LE(rec.Key().size(), TPlnPoint::DbKeyMax);
        // insert() reports false in its second member when the key is already there, so a
        // duplicate fails here and is printed.
        EXPECT_TRUE(keys.insert(rec.Key()).second) << rec.Key();
    }
    // An empty table would pass the loop with nothing checked. Asking for more than 100 distinct
    // keys rules that out.
    EXPECT_GT(keys.size(), 100u);
}

TEST(DemoFolder, KeysFitAPlanPointAndAreUniquePerTable) {
    const NavTables& nav = demoTables();
    expectShortUniqueKeys(nav.Airports, "airports");
    expectShortUniqueKeys(nav.Navaids, "navaids");
    expectShortUniqueKeys(nav.Waypoints, "waypoints");
}

TEST(DemoFolder, ASavedPlanReadsBackWithItsRecords) {
    const NavTables& nav = demoTables();
    // Stops the test before count() / 2 is used as an index, because an empty table has no record
    // 0.
    ASSERT_GT(nav.Navaids.count(), 0u);
    PlanList plan;
    // Builds a plan point from any record type. The caller passes the tag that goes with the
    // table: sarw for airports, snav for navaids, wywy for waypoints.
    auto add = [&](auto rec, const char* tag) {
        TPlnPoint p;
        p.setTypeTag(tag);
        p.setDbKey(std::string(rec.Key()));
        p.setName(std::string(rec.Ident()));
        p.Ident = std::string(rec.Ident());
        p.Lat = rec.Lat();
        p.Lon = rec.Lon();
        plan.push_back(p);
    };
    // The picks come from the start, middle and end of the tables, so the lookup on reading has to
    // find records at different places, not just the first one.
    add(nav.Airports[0], "sarw");
    add(nav.Navaids[nav.Navaids.count() / 2], "snav");
    add(nav.Waypoints[nav.Waypoints.count() / 2], "wywy");
    add(nav.Airports[nav.Airports.count() - 1], "sarw");
    SituationSource src;
    src.templateLines = loadTemplate(std::string(ZEPHAL_SOURCE_DIR) + "/resources/Liste.txt");
    src.hourText = "12";
    src.minuteText = "0";
    src.flyDir = kDemo;
    // The round trip runs in memory: the writer's lines go straight into the reader, with no file
    // between them.
    const SituationPlan back = readSituation(buildNewSituation(plan, src).lines, nav, '.', "demo.sit");
    ASSERT_EQ(back.plan.size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.plan[i].TypeTag, plan[i].TypeTag);
        EXPECT_EQ(back.plan[i].Ident, plan[i].Ident);
    }
}

TEST(DemoFolder, TheSavedFlightOpensWithItsAirportsAndNavaids) {
    const std::optional<std::string> bytes = readWholeFile(kDemo + "/Saved SimuLations/LFPG_LFML.sit");
    ASSERT_TRUE(bytes);
    const SituationPlan back = readSituation(splitLines(*bytes), demoTables(), '.', "LFPG_LFML.sit");
    ASSERT_EQ(back.plan.size(), 11u);
    EXPECT_EQ(back.plan.front().Ident, "LFPG");
    EXPECT_EQ(back.plan.back().Ident, "LFML");
    // usrw is the tag calculatorPoint gives a point that has no database key. None of the eleven
    // may come back with it, or a record was not found.
    for (const TPlnPoint& p : back.plan) EXPECT_NE(p.TypeTag, "usrw") << p.Ident;
    EXPECT_EQ(back.nfoName, "C172.NFO");
}

TEST(DemoFolder, TaxiwaysStartPositionAndPersistentWorldSave) {
    TaxiTables t;
    for (const char* ident : {"LFPG", "LFPO", "LFRG"}) {
        SCOPED_TRACE(ident);
        int polygons = 0;
        EXPECT_TRUE(TaxiwayFind(kDemo, ident, t, [&](const std::vector<TaxiPos>&) { ++polygons; }));
        EXPECT_GT(polygons, 0);
        EXPECT_GT(t.gTaxiNodes.size(), 5u);
        EXPECT_GT(t.gTaxiEdges.size(), 5u);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(kDemo + "/DATA/LFRG.TMS"));  // the loose pair

    // The start node stands on the apron, within a mile of the airport's point.
    double lat = 176300, lon = 9293;
    // lat and lon go in as the place to search from and come out as the node found, so the two
    // checks below look at the changed value.
    EXPECT_TRUE(TaxiFind(kDemo, lat, lon, "LFPG"));
    EXPECT_NE(lat, 176300);
    // Sixty arc seconds of latitude are one nautical mile. Longitude is not compared.
    EXPECT_LT(std::abs(lat - 176300), 60);

    const std::optional<PinpostFix> fix = readPinpost(kDemo, "LFPG");
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->alt, 392);
    EXPECT_TRUE(std::filesystem::is_directory(kDemo + "/Saved SimuLations"));

    // The Persistent World save in the simulator's own form: no plan, no departure time, CR CR LF.
    const std::optional<std::string> save = readWholeFile(kDemo + "/SYSTEM/autosave.sit");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->find("<plan>"), std::string::npos);
    EXPECT_EQ(save->find("<time>"), std::string::npos);
    // The first LF must have two CRs right before it: with the LF at index 10, the three
    // characters start at 8. A first line ending in plain CR LF would make the two positions
    // differ.
    EXPECT_EQ(save->find("\r\r\n"), save->find('\n') - 2);
    PwPosition pos;
    ASSERT_EQ(readAutosavePosition(splitLines(*save), pos), PwStatus::Ok);
    const std::optional<std::size_t> near = airportNear(demoTables(), pos.lat, pos.lon);
    ASSERT_TRUE(near);
    EXPECT_EQ(demoTables().Airports[*near].Ident(), "LFRG");
}

TEST(DemoFolder, ThePersistentWorldSaveTakesThePlanAndOpensAsIt) {
    const SituationPlan flight = readSituation(splitLines(readWholeFile(kDemo + "/Saved SimuLations/LFPG_LFML.sit").value_or("")),
                                               demoTables(), '.', "LFPG_LFML.sit");
    ScratchDir dir("demopw");
    const std::string path = dir.file("autosave.sit");
    // ecrisPln changes the file it is given, so it gets a copy and the demo folder stays as the
    // other tests expect it.
    std::filesystem::copy_file(kDemo + "/SYSTEM/autosave.sit", path);
    SituationSource src;
    src.templateLines = loadTemplate(std::string(ZEPHAL_SOURCE_DIR) + "/resources/Liste.txt");
    src.flyDir = kDemo;
    src.optPinpost = true;  // the demo has a start position at LFPG
    ecrisPln(path, true, flight.plan, src);
    const std::vector<std::string> patched = splitLines(readWholeFile(path).value_or(""));
    PwPosition pos;
    ASSERT_EQ(readAutosavePosition(patched, pos), PwStatus::Ok);
    // The tolerance is two minutes of latitude, about two nautical miles. The untouched save lies
    // near LFRG, as the previous test shows, so a value this close to LFPG means the position was
    // replaced as well as the plan.
    EXPECT_LT(std::abs(pos.lat - 176390), 120);  // on the apron of Charles de Gaulle
    const SituationPlan back = readSituation(patched, demoTables(), '.', path);
    ASSERT_EQ(back.plan.size(), flight.plan.size());
    EXPECT_EQ(back.plan.front().Ident, "LFPG");
    EXPECT_EQ(back.plan.back().Ident, "LFML");
    EXPECT_EQ(back.nfoName, "C172.NFO");
}

}  // namespace
}  // namespace zephal
