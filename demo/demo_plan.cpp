/*
 * Builds a flight plan from a fixed list of points and saves it as a situation file. The
 * navigation tables are loaded from the simulator folder, each ident is searched in them, and the
 * matching result row becomes a plan point; the route is calculated once the list is complete,
 * just before the file is written. The tables must already be in that folder: a fatal load or a
 * point that is not found ends the build with an exception.
 */
#include "demo_plan.h"

#include "data/grid.h"
#include "data/nav_loader.h"
#include "data/scripted_prompts.h"
#include "data/search.h"
#include "plan/placement.h"
#include "plan/route.h"
#include "plan/situation_writer.h"

#include <filesystem>
#include <stdexcept>

namespace zephal {

void writeDemoPlan(const std::string& simDir, const std::string& templatePath) {
    NavTables nav;
    ScriptedPrompts prompts;
    if (loadNavigationTables(simDir, false, nav, prompts, [] {}).fatal)
        throw std::runtime_error("demo plan: the demo tables do not load");

    // Each point as the user would place it: searched by ident, the row of the wanted table taken.
    struct Leg {
        const char* ident;
        std::string_view tag;
    };
    const Leg legs[] = {{"LFPG", TagAirport}, {"MLN", TagNavaid}, {"NEV", TagNavaid}, {"MOU", TagNavaid},
                        {"ROA", TagNavaid},   {"LSE", TagNavaid}, {"VNE", TagNavaid}, {"MTL", TagNavaid},
                        {"AVN", TagNavaid},   {"MRM", TagNavaid}, {"LFML", TagAirport}};
    const std::string cruise = "120";
    PlanList plan;
    for (const Leg& leg : legs) {
        // A fresh grid for each leg, so that rows of the previous search cannot be taken for this
        // one.
        Grid found;
        setupResultGrid(found);
        searchByIdent(nav, leg.ident, found);
        bool placed = false;
        // Stops at the first row that passes both filters and converts to a point; a row that
        // gives no point is passed over and the next one is tried.
        for (int row = 0; row < found.RowCount() && !placed; ++row) {
            if (found.Cells(resultcol::Tag, row) != leg.tag || found.Cells(resultcol::Ident, row) != leg.ident) continue;
            // An NDB may share a VOR's ident: the route flies the VORs.
            if (leg.tag == TagNavaid && found.Cells(resultcol::Desc, row).find("VOR") == std::string::npos) continue;
            if (std::optional<TPlnPoint> p = pointFromResultRow(found, row, cruise, '.')) {
                plan.push_back(*p);
                placed = true;
            }
        }
        if (!placed) throw std::runtime_error(std::string("demo plan: no ") + leg.ident + " in the demo tables");
    }
    // Works on the whole list, so it comes after the last point and before the situation is
    // written.
    CalculRoute(plan, cruise);

    SituationSource src;
    src.templateLines = loadTemplate(templatePath);
    src.hourText = "10";
    src.minuteText = "30";
    src.nfoName = "C172.NFO";
    src.aircraftName = "Cessna 172 Skyhawk";
    src.flyDir = simDir;
    src.now = SaveClock{2026, 6, 21, 10, 30, 0};
    const std::filesystem::path file = std::filesystem::path(simDir) / "Saved SimuLations" / "LFPG_LFML.sit";
    ecrisPln(file.string(), false, plan, src);
}

}  // namespace zephal
