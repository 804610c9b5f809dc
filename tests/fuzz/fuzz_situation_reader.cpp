// The situation reader on any bytes, against tables holding the seeds' keys: it reads a whole plan
// or fails with its own error, never anything else; a plan read has at least one point and no more
// than the file's waypoint tags. What it read is written again, unless the writer refuses it with
// its own error, and reads back with the same points and its start position; a second round changes
// nothing.
#include "situation_harness.h"

#include "data/coords.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace zephal;

namespace {

void checkSame(const SituationPlan& a, const SituationPlan& b, bool whole) {
    FUZZ_CHECK(a.plan.size() == b.plan.size());
    FUZZ_CHECK(a.nfoName == b.nfoName);
    for (std::size_t i = 0; i < a.plan.size(); ++i) {
        const TPlnPoint &p = a.plan[i], &q = b.plan[i];
        FUZZ_CHECK(p.Name == q.Name && p.DbKey == q.DbKey);
        FUZZ_CHECK(Float_To_Str(p.Lat) == Float_To_Str(q.Lat) && Float_To_Str(p.Lon) == Float_To_Str(q.Lon));
        if (!whole) continue;
        FUZZ_CHECK(p.TypeTag == q.TypeTag && p.Ident == q.Ident && p.Kind == q.Kind && p.Freq == q.Freq);
        FUZZ_CHECK(p.Lat == q.Lat && p.Lon == q.Lon && p.Elevation == q.Elevation);
        // An altitude that rounds to no whole foot is written "0." and then as none.
        FUZZ_CHECK(p.Alt == q.Alt || (p.Alt <= 0 && q.Alt <= 0));
        FUZZ_CHECK(p.Speed == q.Speed || p.Speed > 1e12);  // whole knots through feet per second
    }
}

// The plan written as a new file and read back; nullopt when the writer refuses it.
std::optional<SituationPlan> writeAndRead(const SituationPlan& r) {
    SituationSource src = fuzz::situationSource("");
    src.nfoName = r.nfoName;
    std::vector<std::string> lines;
    try {
        lines = buildNewSituation(r.plan, src).lines;
    } catch (const SituationError&) {
        return std::nullopt;
    }
    SituationPlan back = readSituation(lines, fuzz::situationTables(), '.', "again.sit");
    FUZZ_CHECK(back.timeRead && back.hour == 9 && back.minute == 5);
    // The start position, where no taxi network moved it, is the first point's.
    FUZZ_CHECK(back.start);
    if (r.plan.front().TypeTag != "sarw") {
        FUZZ_CHECK(std::fabs(back.start->lat - r.plan.front().Lat) < 1e-3);
        double dLon = std::fmod(back.start->lon - r.plan.front().Lon, 1296000.0);
        if (dLon > 648000) dLon -= 1296000;
        if (dLon < -648000) dLon += 1296000;
        FUZZ_CHECK(std::fabs(dLon) < 1e-3);
    }
    return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = splitLines(fuzz::bytes(data, size));
    SituationPlan r;
    try {
        r = readSituation(lines, fuzz::situationTables(), ',', "fuzz.sit");
    } catch (const SituationError&) {
        return 0;
    }
    std::size_t wpnt = 0;
    for (const std::string& l : lines) wpnt += l.find("<wpnt>") != std::string::npos;
    FUZZ_CHECK(!r.plan.empty() && r.plan.size() <= wpnt);
    for (const TPlnPoint& p : r.plan)
        FUZZ_CHECK(p.Name.size() <= TPlnPoint::NameMax && p.DbKey.size() <= TPlnPoint::DbKeyMax &&
                   p.TypeTag.size() <= TPlnPoint::TypeTagMax);
    FUZZ_CHECK(r.hour >= 0 && r.hour <= 23 && r.minute >= 0 && r.minute <= 59);

    const std::optional<SituationPlan> back = writeAndRead(r);
    if (!back) return 0;
    checkSame(r, *back, false);
    const std::optional<SituationPlan> again = writeAndRead(*back);
    FUZZ_CHECK(again);
    checkSame(*back, *again, true);
    return 0;
}
