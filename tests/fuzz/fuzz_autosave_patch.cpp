// The Persistent World patch on any save: it refuses a file of the wrong shape with its own error,
// or gives a file that keeps the save's start position and ends with the plan object at depth 2
// and the three closing lines.
#include "situation_harness.h"

#include <cstdint>

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlanList plan(1);
    plan[0].TypeTag = "usrw";
    const std::vector<std::string> file = splitLines(fuzz::bytes(data, size));
    PwPosition before;
    const bool hadPosition = readAutosavePosition(file, before) == PwStatus::Ok;
    SituationSource s = fuzz::situationSource("");
    s.optSkyvane = size % 2 == 0;
    SituationLines r;
    try {
        r = patchSituation(file, plan, s, "autosave.sit");
    } catch (const SituationError&) {
        return 0;
    }
    const std::vector<std::string>& l = r.lines;
    FUZZ_CHECK(l.size() >= 44 && l.size() <= file.size() + 46);
    FUZZ_CHECK(l[l.size() - 44] == "\t\t<plan>");
    FUZZ_CHECK(l.back() == "<endo>" && l[l.size() - 2] == "\t<endo>" && l[l.size() - 3] == "\t\t<endo>");
    // Without Pinpost the save's position stays where the Persistent World button finds it.
    PwPosition after;
    const bool hasPosition = readAutosavePosition(l, after) == PwStatus::Ok;
    FUZZ_CHECK(hadPosition == hasPosition);
    if (hadPosition) FUZZ_CHECK(before.lat == after.lat && before.lon == after.lon);
    return 0;
}
