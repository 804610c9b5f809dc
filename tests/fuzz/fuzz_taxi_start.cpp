// An airport's taxi network of any bytes, looked up as a save looks it up (the archives of the
// taxiways folder), through to the start position a new save writes: the position stays on the
// Earth, the save is written, and the Persistent World button reads the same position back.
// The first byte places the airport between the poles; the rest is the ".BGR" member.
#include "situation_harness.h"

#include "data/taxiway.h"
#include "support/pod_writer.h"

#include <cstdint>

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::string archive = fuzz::scratchPath("taxiways/ZEPHAL.POD");
    const double airportLat = (static_cast<double>(data[0]) - 127.5) / 127.5 * 324000;
    const double airportLon = 9293;
    PodWriter().add("DATA\\LFPG.BGR", std::vector<std::uint8_t>(data + 1, data + size)).write(archive);

    double lat = airportLat, lon = airportLon;
    const bool moved = TaxiFind(fuzz::scratchDir(), lat, lon, "LFPG");
    FUZZ_CHECK(onEarth(lat, lon));
    if (!moved) FUZZ_CHECK(lat == airportLat && lon == airportLon);

    const PlanList plan = {fuzz::planPoint("PARIS CDG", "sarw", "", "LFPG", airportLat, airportLon),
                           fuzz::planPoint("WPT0001", "usrw", "", "", 0, 0)};
    const SituationLines built = buildNewSituation(plan, fuzz::situationSource(fuzz::scratchDir()));
    fuzz::checkWrittenStart(built.lines, lat, lon);
    const SituationPlan back = readSituation(built.lines, fuzz::situationTables(), '.', "new.sit");
    FUZZ_CHECK(back.plan.size() == 2);
    return 0;
}
