/*
 * Writes a small fleet of demo aircraft archives into the simulator folder's aircraft directory.
 * Each row of a fixed table becomes one archive holding two text members, NFO and SVH, both named
 * after the row's base.
 */
#include "demo_aircraft.h"

#include "data/sim_path.h"
#include "support/pod_writer.h"

#include <filesystem>
#include <string>

namespace zephal {

namespace {

struct DemoAircraft {
    const char* pod;
    const char* base;
    const char* make;
    const char* acid;
    int ceil, maxCruise, approach, climb;
};

std::string nfoText(const DemoAircraft& a) {
    return std::string("<name>\r\n") + a.base + "\r\n<make>\r\n" + a.make + "\r\n<desc>\r\nDemo aircraft\r\n";
}

std::string svhText(const DemoAircraft& a) {
    // A tag and its value each take a line of their own, so the first aircraft's ceil is written
    // as <CEIL> and then 14200.
    auto tag = [](const char* t, const std::string& v) { return std::string(t) + "\r\n" + v + "\r\n"; };
    return tag("<acid>", a.acid) + tag("<CEIL>", std::to_string(a.ceil)) + tag("<043a>", std::to_string(a.maxCruise)) +
           tag("<044a>", std::to_string(a.approach)) + tag("<045a>", std::to_string(a.climb));
}

}  // namespace

void writeDemoAircraft(const std::string& simDir) {
    const DemoAircraft fleet[] = {
        {"C172.POD", "C172", "Cessna 172 Skyhawk", "F-GDMO", 14200, 124, 65, 730},
        {"PA46.POD", "PA46", "Piper Malibu Mirage", "F-HPMM", 25000, 213, 80, 1220},
        {"KINGAIR.POD", "B200", "Beechcraft King Air B200", "F-GKAB", 35000, 289, 103, 2450},
    };
    const std::string dir = simPath(simDir, "aircraft");
    // An existing directory is no error, so the demo can be written again over itself.
    std::filesystem::create_directories(dir);
    for (const DemoAircraft& a : fleet) {
        // A fresh writer per aircraft keeps one archive's members out of the next.
        PodWriter w;
        w.addText(std::string(a.base) + ".NFO", nfoText(a));
        w.addText(std::string(a.base) + ".SVH", svhText(a));
        w.write(joinPath(dir, a.pod));
    }
}

}  // namespace zephal
