// zephal_make_demo <data folder> <simulator folder> <Liste.txt>: builds the demo simulator folder.
#include "demo_aircraft.h"
#include "demo_atc.h"
#include "demo_plan.h"
#include "demo_situation.h"
#include "demo_sidstar.h"
#include "demo_tools.h"
#include "support/demo_sim.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zephal_make_demo <data folder> <simulator folder> <Liste.txt>\n");
        return 2;
    }
    try {
        // The base folder comes first, because the procedures and the plan below look their points
        // up in its navigation archives.
        zephal::buildDemoSim(argv[1], argv[2]);
        zephal::writeDemoAircraft(argv[2]);
        zephal::writeDemoSituation(argv[1], argv[2]);
        zephal::writeDemoGroundRoutes(argv[1], argv[2]);  // along the taxi networks written above
        zephal::writeDemoSidStar(argv[2]);
        zephal::writeDemoPlan(argv[2], argv[3]);
        zephal::writeDemoTools(argv[2]);
    } catch (const std::exception& e) {
        // The first exception ends the build with code 1, against 2 for wrong arguments. Steps
        // already done are not undone, so the folder may be left half filled.
        std::fprintf(stderr, "zephal_make_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
