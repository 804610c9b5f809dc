// The demo folder's procedures fly through the demo's own navaids and waypoints.
#include "demo_sidstar.h"

#include "data/nav_loader.h"
#include "data/scripted_prompts.h"
#include "support/demo_sim.h"
#include "support/sim_writer.h"
#include "tools/sidstar.h"

#include <gtest/gtest.h>

#include <set>

using namespace zephal;

// Both writers must run before the load, which reads the folder they fill. The table of procedures
// is filled by the callback passed to the load; if it never ran, the count of three per airport
// would fail.
TEST(DemoSidStar, ProceduresMatchTheDemoDatabases) {
    ScratchDir dir("demo-sidstar");
    buildDemoSim(std::string(ZEPHAL_SOURCE_DIR) + "/demo/data", dir.path());
    writeDemoSidStar(dir.path());
    NavTables nav;
    ScriptedPrompts prompts;
    SidStarTable tab;
    ASSERT_FALSE(loadNavigationTables(dir.path(), false, nav, prompts, [&] {
                     EXPECT_TRUE(readSidStarFolder(dir.file("SidStar"), tab).unreadable.empty());
                 }).fatal);

    for (const char* ident : {"LFPG", "LFPO", "LFML"}) {
        SCOPED_TRACE(ident);
        std::string key;
        // The key is cut to DbKeyMax characters before it is used to find the airport's
        // procedures.
        for (TAirportRec a : nav.Airports)
            if (a.Ident() == ident) key = std::string(a.Key().substr(0, TPlnPoint::DbKeyMax));
        ASSERT_FALSE(key.empty());
        for (int kind : {TSidStarRec::Sid, TSidStarRec::Star}) {
            const auto nodes = buildSidStarTree(tab, key, kind);
            std::set<std::string> own;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (!nodes[i].procedure) continue;
                std::vector<std::size_t> rows;
                // The tree is a flat list: a procedure's rows follow it until the next procedure
                // or the end. With procedures at 0 and 5, the first owns nodes 1 to 4.
                for (std::size_t j = i + 1; j < nodes.size() && !nodes[j].procedure; ++j) rows.push_back(nodes[j].row);
                ASSERT_GE(rows.size(), 3u) << nodes[i].text;
                // Departures start and arrivals end at their own airport.
                const TSidStarRec& airportRow = tab.rows[kind == TSidStarRec::Sid ? rows.front() : rows.back()];
                EXPECT_EQ(airportRow.WptType, 0);
                // Procedures ending at another airport are still checked, but not counted for this
                // one.
                if (airportRow.wptId() == ident) own.insert(nodes[i].text);
                PlanList plan(1);
                const InsertResult res = insertProcedure(tab, rows, nav, plan, 0, kind == TSidStarRec::Sid);
                EXPECT_FALSE(res.warn()) << nodes[i].text;
                // One row fewer is inserted than the procedure has: four rows give three.
                EXPECT_EQ(res.inserted, rows.size() - 1);
            }
            EXPECT_EQ(own.size(), 3u);
        }
    }
}
