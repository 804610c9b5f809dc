#pragma once
// What the situation harnesses share: a template holding the tags at their lines, tables whose keys
// the seeds' waypoints hold (near and far from their positions, so that the key match and the
// 12000 arc-second window are both reached), and the way a written file is read back.
#include "data/coords.h"
#include "fuzz_util.h"
#include "plan/persistent_world.h"
#include "plan/situation_reader.h"
#include "plan/situation_writer.h"
#include "support/record_writer.h"

#include <cmath>
#include <string>
#include <vector>

namespace zephal::fuzz {

inline const std::vector<std::string>& situationTemplate() {
    static const std::vector<std::string> t = [] {
        std::vector<std::string> l;
        for (int i = 0; i < tpl::MinLines; ++i) l.push_back("<t" + std::to_string(i) + ">");
        const std::pair<int, const char*> tags[] = {
            {tpl::Nfo, "<_NFO>"},  {tpl::Altd, "<altd>"}, {tpl::Open, "<bgno>"}, {tpl::Dbky, "<dbky>"},
            {tpl::Endo, "<endo>"}, {tpl::Geop, "<geop>"}, {tpl::Iang, "<iang>"}, {tpl::Indx, "<indx>"},
            {tpl::Llps, "<llps>"}, {tpl::Name, "<name>"}, {tpl::Plan, "<plan>"}, {tpl::Sped, "<sped>"},
            {tpl::Time, "<time>"}, {tpl::Type, "<type>"}, {tpl::Warp, "<warp>"}, {tpl::World, "<wobj>"},
            {tpl::Wpnt, "<wpnt>"}, {tpl::Script, "<wxsc>"}};
        for (const auto& [line, tag] : tags) l[static_cast<std::size_t>(line)] = tag;
        return l;
    }();
    return t;
}

inline SituationSource situationSource(const std::string& flyDir) {
    SituationSource s;
    s.templateLines = situationTemplate();
    s.hourText = "9";
    s.minuteText = "5";
    s.nfoName = "C172.NFO";
    s.aircraftName = "Cessna 172";
    s.flyDir = flyDir;
    s.now = {2006, 7, 14, 10, 22, 33};
    return s;
}

// A plan point as the search places it.
inline TPlnPoint planPoint(const char* name, const char* tag, const char* key, const char* ident, double lat, double lon) {
    TPlnPoint p;
    p.setName(name);
    p.setTypeTag(tag);
    p.setDbKey(key);
    p.Ident = ident;
    p.Lat = lat;
    p.Lon = lon;
    return p;
}

// The keys of the seeds' points (the golden file's and the simulator's save after a patch).
inline const NavTables& situationTables() {
    static const NavTables nav = [] {
        NavTables t;
        fillTable(t.Airports, std::vector<AirportFields>{{.key = "FR00612", .ident = "LFPB", .lat = 176000, .lon = 8800},
                                                         {.key = "FR00613", .ident = "LFPG", .lat = 176390, .lon = 9293,
                                                          .magVar = -1.5}});
        fillTable(t.Navaids, std::vector<NavaidFields>{
                                 {.key = "FR00042", .ident = "FAR", .freq = 1, .lat = 177285 + 12001, .lon = 7563},
                                 {.key = "FR00042", .ident = "PGS", .freq = 117.3, .kind = 17, .lat = 177285 - 11999, .lon = 7563},
                                 {.key = "FR00042", .ident = "PG2", .freq = 2, .lat = 177285, .lon = 7563}});
        fillTable(t.Waypoints, std::vector<WaypointFields>{{.key = "FR01234", .ident = "FAR", .lat = 178800, .lon = 3900.25 + 12000},
                                                           {.key = "FR01234", .ident = "ROU", .lat = 178800, .lon = 3900.25}});
        return t;
    }();
    return nav;
}

// The start position a file was written with: its first "<geop>" block, read as the Persistent
// World button reads it, must be there and hold pos (the longitude taken round the Earth).
inline void checkWrittenStart(const std::vector<std::string>& lines, double lat, double lon) {
    PwPosition back;
    FUZZ_CHECK(readAutosavePosition(lines, back) == PwStatus::Ok);
    FUZZ_CHECK(std::fabs(back.lat - lat) < 1e-3);
    double dLon = std::fmod(back.lon - lon, 1296000.0);
    if (dLon > 648000) dLon -= 1296000;
    if (dLon < -648000) dLon += 1296000;
    FUZZ_CHECK(std::fabs(dLon) < 1e-3);
    for (const std::string& l : lines)
        FUZZ_CHECK(l.find("NAN") == std::string::npos && l.find("INF") == std::string::npos && l.size() < 200);
}

}  // namespace zephal::fuzz
