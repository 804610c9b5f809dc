// The Persistent World patch on any save: it refuses a file of the wrong shape with its own error,
// or gives a file that ends with the plan and the three closing lines.
#include "plan/situation_writer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zephal::SituationSource src = [] {
        zephal::SituationSource s;
        for (int i = 0; i < zephal::tpl::MinLines; ++i) s.templateLines.push_back("<t" + std::to_string(i) + ">");
        s.templateLines[zephal::tpl::Endo] = "<endo>";
        return s;
    }();
    zephal::PlanList plan(1);
    plan[0].TypeTag = "usrw";
    std::vector<std::string> file = zephal::splitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    zephal::SituationSource s = src;
    s.optSkyvane = size % 2 == 0;
    try {
        const zephal::SituationLines r = zephal::patchSituation(std::move(file), plan, s, "autosave.sit");
        if (r.lines.size() < 3 || r.lines.back() != "<endo>" || r.lines[r.lines.size() - 2] != "\t<endo>") std::abort();
        if (r.lines.size() > size + 64) std::abort();
    } catch (const zephal::SituationError&) {
    }
    return 0;
}
