// A Pinpost start-position file of any bytes, through a new save and a Persistent World patch: it is
// refused with its own error, or its position is on the Earth, the saves carry it and its heading,
// and the Persistent World button and the reader read them back.
#include "situation_harness.h"

#include "support/autosave_writer.h"

#include <cstdint>

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::scratchPath("Pinpost/-LFPG.fs");
    fuzz::writeInput(path, data, size);
    std::optional<PinpostFix> fix;
    try {
        fix = readPinpost(fuzz::scratchDir(), "LFPG");
    } catch (const SituationError&) {
        return 0;
    }
    FUZZ_CHECK(fix);
    FUZZ_CHECK(onEarth(fix->lat, fix->lon) && std::isfinite(fix->alt) && std::isfinite(fix->heading));

    const PlanList plan = {fuzz::planPoint("PARIS CDG", "sarw", "FR00613", "LFPG", 176390, 9293)};
    SituationSource src = fuzz::situationSource(fuzz::scratchDir());
    src.optPinpost = true;

    const SituationLines built = buildNewSituation(plan, src);
    FUZZ_CHECK(built.startHeading == fix->heading);
    fuzz::checkWrittenStart(built.lines, fix->lat, fix->lon);
    const SituationPlan back = readSituation(built.lines, fuzz::situationTables(), '.', "new.sit");
    FUZZ_CHECK(back.plan.size() == 1 && back.plan[0].Ident == "LFPG");

    const SituationLines patched = patchSituation(simulatorAutosave(), plan, src, "autosave.sit");
    FUZZ_CHECK(patched.startHeading == fix->heading);
    fuzz::checkWrittenStart(patched.lines, fix->lat, fix->lon);
    const SituationPlan again = readSituation(patched.lines, fuzz::situationTables(), '.', "autosave.sit");
    FUZZ_CHECK(!again.timeRead && again.plan.size() == 1 && again.plan[0].Ident == "LFPG");
    return 0;
}
