// The situation reader on any bytes: it reads a whole plan or fails with its own error, never
// anything else; a plan read has at least one point and no more than the file's waypoint tags.
#include "plan/situation_reader.h"

#include "data/nav_tables.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zephal::NavTables nav;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = zephal::splitLines(bytes);
    try {
        const zephal::SituationPlan r = zephal::readSituation(lines, nav, ',', "fuzz.sit");
        std::size_t wpnt = 0;
        for (const std::string& l : lines) wpnt += l.find("<wpnt>") != std::string::npos;
        if (r.plan.empty() || r.plan.size() > wpnt) std::abort();
        for (const zephal::TPlnPoint& p : r.plan)
            if (p.Name.size() > zephal::TPlnPoint::NameMax || p.DbKey.size() > zephal::TPlnPoint::DbKeyMax ||
                p.TypeTag.size() > zephal::TPlnPoint::TypeTagMax)
                std::abort();
        if (r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59) std::abort();
    } catch (const zephal::SituationError&) {
    }
    return 0;
}
