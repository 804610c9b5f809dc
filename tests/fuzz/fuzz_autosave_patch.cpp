// The Persistent World patch on any save: it refuses a file of the wrong shape with its own error,
// or gives a file that keeps the save's start position and ends with the plan object at depth 2
// and the save's own two closing lines; that file is patched again to itself.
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
    FUZZ_CHECK(l.back() == file.back() && l[l.size() - 2] == file[file.size() - 2] && l[l.size() - 3] == "\t\t<endo>");
    // Without Pinpost the save's position stays where the Persistent World button finds it.
    PwPosition after;
    const bool hasPosition = readAutosavePosition(l, after) == PwStatus::Ok;
    FUZZ_CHECK(hadPosition == hasPosition);
    if (hadPosition) FUZZ_CHECK(before.lat == after.lat && before.lon == after.lon);
    // One verdict: what the patch gave is patched again, to the same lines (unless the line that
    // takes the script's place names skyvane too, which the next patch would take for the script).
    if (!s.optSkyvane && l.size() > 2 && l[2].find("skyvane") != std::string::npos) return 0;
    SituationLines again;
    try {
        again = patchSituation(l, plan, s, "autosave.sit");
    } catch (const SituationError&) {
        FUZZ_CHECK(false);
    }
    FUZZ_CHECK(again.lines == l);
    return 0;
}
