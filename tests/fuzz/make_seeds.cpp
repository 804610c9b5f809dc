// Writes the seeds of the fuzz harnesses with the project's own writers:
//   zephal_fuzz_seeds <tests/fuzz/seeds>
// Each harness <name> gets small valid inputs in <seeds>/<name>/. The output is committed; run
// this again when a format or a writer changes.
#include "data/ini_file.h"
#include "data/settings.h"
#include "situation_harness.h"
#include "support/autosave_writer.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/taxi_writer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zephal;
namespace fs = std::filesystem;

namespace {

// Set once by main before the first seed function runs, and read by put. While it is empty, put
// would build paths relative to the working directory.
fs::path root;

// The harness name becomes a folder under root and is created when absent, so callers need no
// setup. Two seeds of one harness need different names, since both would otherwise go to the same
// path. Files from earlier runs are not removed here.
void put(const std::string& harness, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(root / harness);
    writeFileBytes((root / harness / name).string(), bytes);
}
// Copies the characters one for one, with no line-end translation and no terminator, so the mixed
// CR and LF endings in the seeds reach the files exactly as spelled.
void putText(const std::string& harness, const std::string& name, const std::string& text) {
    put(harness, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Positions around N45 E5 (arc-seconds; longitudes stored east from 0), where the harnesses paint.
constexpr double Lat = 45 * 3600.0, Lon = 5 * 3600.0;

// An archive of base's database in both layouts, and with stored records shorter and longer
// than the program's.
template <class Fields>
void navSeeds(const std::string& harness, const std::string& base, const std::vector<Fields>& rows) {
    // Records are packed back to back at the size of the first one. rows must not be empty,
    // because front() is read, and all the records must have that same size for the offsets below
    // to hold.
    std::vector<std::uint8_t> records;
    for (const Fields& f : rows) appendRecord(records, f);
    const std::size_t size = recordSize(rows.front());
    const auto count = static_cast<std::int32_t>(rows.size());
    put(harness, "plain.pod", PodWriter().addDatabase(base, count, static_cast<std::int32_t>(size), records).bytes());
    put(harness, "pod3.pod",
        PodWriter(PodLayout::Pod3).addText("README.TXT", "x\r\n").addDatabase(base, count, static_cast<std::int32_t>(size), records).bytes());
    // With two records of 100 bytes, the stored sizes would be 92 and 108, giving 184 and 216
    // bytes of data. The short form loses the last 8 bytes of each record, and the long one gains
    // 8 zeros. The size must exceed 8, or the unsigned subtraction wraps.
    for (std::size_t stored : {size - 8, size + 8}) {
        std::vector<std::uint8_t> cut;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::uint8_t* r = records.data() + i * size;
            // The smaller of the two sizes keeps the copy inside its own record. Copying the
            // longer stored size would take in the start of the next record, and for the last one
            // would read past the end of the buffer.
            std::vector<std::uint8_t> one(r, r + std::min(size, stored));
            // Only the longer form grows here; the shorter one already has its stored size.
            one.resize(stored, 0);
            cut.insert(cut.end(), one.begin(), one.end());
        }
        // The stored size is part of the file name, so a changed record layout produces new names
        // and leaves the old files in the folder.
        put(harness, "stored" + std::to_string(stored) + ".pod",
            PodWriter().addDatabase(base, count, static_cast<std::int32_t>(stored), cut).bytes());
    }
}

// The members cover CRLF, LF and lone CR endings, a blank line, a last line without an ending and
// a member of no bytes. The database seed declares one record of 105 bytes and supplies exactly
// 105.
void archiveSeeds() {
    put("pod", "plain.pod",
        PodWriter().addText("README.TXT", "line one\r\nline two\n\nlast").add("DATA\\EMPTY.BIN", {}).bytes());
    put("pod", "pod3.pod", PodWriter(PodLayout::Pod3).addText("A.TXT", "a\rb\r\n").addText("B.TXT", "b").bytes());
    put("pod", "database.pod",
        PodWriter().addDatabase("FUZZ", 1, 105, std::vector<std::uint8_t>(105, 7)).bytes());
}

void tableSeeds() {
    navSeeds<WaypointFields>("nav_waypoint", "WAYPOINT",
                             {{.key = databaseKey("FR", 'W', 1), .ident = "ABBEY", .country = "FR", .kind = 4, .lat = Lat, .lon = Lon},
                              {.key = databaseKey("FR", 'W', 2), .ident = "BALOU", .country = "FR", .kind = 1, .usage = 1, .lat = Lat + 600, .lon = Lon - 900}});
    navSeeds<AirportFields>("nav_airport", "AIRPORT",
                            {{.key = databaseKey("FR", 'A', 1), .ident = "LFLS", .name = "GRENOBLE ISERE", .country = "FR",
                              .lat = Lat, .lon = Lon, .elevation = 1302},
                             {.key = databaseKey("FR", 'A', 2), .ident = "LFLY", .name = "LYON BRON", .country = "FR",
                              .lat = Lat + 1800, .lon = Lon + 1200, .elevation = 659}});
    navSeeds<CommFields>("nav_comm", "COMM", {{.airportKey = databaseKey("FR", 'A', 1), .name = "TWR", .freqs = {118.8, 121.9}}});
    navSeeds<IlsFields>("nav_ils", "ILS",
                        {{.key = databaseKey("FR", 'I', 1), .airportKey = databaseKey("FR", 'A', 1), .runwayIdent = "09",
                          .ident = "GSV", .name = "GRENOBLE ILS", .kind = 64, .lat = Lat, .lon = Lon, .freq = 109.7},
                         {.key = databaseKey("FR", 'I', 2), .airportKey = databaseKey("FR", 'A', 1), .runwayIdent = "09",
                          .ident = "GSV", .name = "GRENOBLE DME", .kind = 16, .lat = Lat, .lon = Lon, .freq = 109.7}});
    navSeeds<NavaidFields>("nav_navaid", "NAVAID",
                           {{.key = databaseKey("FR", 'N', 1), .ident = "LSE", .name = "LYON ST EXUPERY", .freq = 114.75,
                             .country = "FR", .kind = 1, .lat = Lat + 300, .lon = Lon + 300},
                            {.key = databaseKey("FR", 'N', 2), .ident = "GU", .name = "GUERET", .freq = 0.353, .country = "FR",
                             .kind = 4, .lat = Lat - 300, .lon = Lon}});
    navSeeds<RunwayFields>("nav_runway", "RUNWAY",
                           {{.airportKey = databaseKey("FR", 'A', 1), .length = 3050, .identA = "09", .latA = Lat,
                             .lonA = Lon - 60, .hdgA = 90, .identB = "27", .latB = Lat, .lonB = Lon + 60, .hdgB = 270}});
    navSeeds<AirwayFields>("nav_airway", "ATSROUTE",
                           {{.name = "UN852", .level = 'H', .lat1 = Lat, .lon1 = Lon, .lat2 = Lat + 3600, .lon2 = Lon + 3600},
                            {.name = "A4", .level = 'L', .lat1 = Lat, .lon1 = Lon, .lat2 = Lat - 3600, .lon2 = Lon}});
    // The three shapes fill different fields: G has two end points, R has end points with a centre
    // and radius, and C has only the centre and radius. The R piece starts where the G piece ends,
    // at Lat + 1800.
    navSeeds<BoundaryFields>("nav_boundary", "BDRY",
                             {{.kind = 1, .shape = 'G', .lat1 = Lat, .lon1 = Lon, .lat2 = Lat + 1800, .lon2 = Lon},
                              {.kind = 1, .shape = 'R', .lat1 = Lat + 1800, .lon1 = Lon, .lat2 = Lat, .lon2 = Lon + 1800,
                               .centreLat = Lat, .centreLon = Lon, .radius = 10},
                              {.kind = 1, .shape = 'C', .centreLat = Lat, .centreLon = Lon, .radius = 5}});
}

void aircraftSeeds() {
    put("aircraft", "c172.pod",
        PodWriter()
            .addText("c172.NFO", "<name>\r\nc172\r\n<make>\r\n  Cessna 172 Skyhawk \r\n<model>\r\n172\r\n")
            .addText("c172.SVH", "<acid>\r\nN172SP\r\n<CEIL>\r\n14000\r\n<043a>\r\n124\r\n<044a>\r\n70\r\n<045a>\r\n730\r\n")
            .bytes());
    // The tags are spread over two SVH members, with a signed number and one followed by a letter.
    // The make literal is split after \xC9 because the c that follows is a hex digit and would be
    // taken into the escape.
    put("aircraft", "two_svh.pod",
        PodWriter()
            .addText("ECLIPSE\\EA500.NFO", "<make>\n\xC9" "clipse 500\n")
            .addText("EA500.SVH", "<acid>\nN500EA\n<CEIL>\n-41000x\n")
            .addText("EA500B.SVH", "<043a>\n+370\n")
            .bytes());
}

void textSeeds() {
    IniFile ini;
    ZelSettings settings;
    writeSettings(ini, settings, '.');
    // Goes into the same IniFile as the settings, so it must come before bytes() for zel.ini to
    // hold both.
    writeFlyDir(ini, "/home/pilot/Fly!II");
    putText("ini", "zel.ini", ini.bytes());
    putText("ini", "fly.ini", "; Fly! II\r\n[UI]\r\nStartupOptions=1\r\n\r\n[Graphics]\r\nfog = \"on\"\n");

    // The doubled backslashes put a backslash and a letter into the file as text, while the single
    // ones make real line ends. The file starts with a UTF-8 byte order mark.
    putText("language", "zephal.ENG",
            "\xEF\xBB\xBF# module\r\n[Messages]\r\n65075=Error while loading %s.  \\r\\nThe program is stopped\r\n"
            "65085=%s loaded into METAR\\metar.txt\r\n[Window]\r\nFormZelView=Flight plan editor\r\n"
            "findGrid.col0=Ident\r\nbtnVOR.hint=VOR  \\t  \\\\\r\n; end\r\n[Other]\r\nx=y\r\n");

    putText("metar", "METAR.TXT",
            "2026/12/21 23:00\r\nLFLS 212300Z 00000KT CAVOK M02/M05 Q1031\r\nLFLY 212300Z 36004KT 9999 FEW040 01/M03 Q1030\r\n");
    putText("metar", "mixed.txt", "caf\xE9\rLFPG 212330Z\n\nlast");

    // Inside a quoted field a doubled quote stands for one, so the third field reads 09 "A". The
    // last lines are blank or hold only separators.
    putText("delimited", "sidstar.txt", "LFLS;SID;\"09 \"\"A\"\"\";ABBEY;1\r\nLFLS;STAR;27;BALOU;2\r\n\r\n;;;\r\n");
    putText("delimited", "comma.txt", "Ident,Lat,Lon\n\"ABBEY\",45.0,\"5,0\"\nBALOU,\"1,234.5\",-5\n");
    putText("delimited", "tab.txt", "a\tb\tc\ra\tb\tc\r");

    putText("coords", "lat.txt", "48 51 23.76 N");
    putText("coords", "lon.txt", "002 21 07,5 W");
    putText("coords", "south.txt", "  45 00 00.0000 S\r\n");
    // Four doubles of 8 bytes fill the 32 bytes exactly; a value added to v needs a larger buffer,
    // or the memcpy overruns it.
    std::vector<std::uint8_t> raw(32);
    const double v[4] = {162000.5, 18000.25, -324000, 1295999.9};
    std::memcpy(raw.data(), v, sizeof v);
    put("coords", "doubles.bin", raw);
}

void mapSeeds() {
    // A coastline piece around the painted centre, a pen lift, and one across 180 degrees.
    const float pts[] = {18000, 162000, 19000, 163000, 20000, 162500, 0, 0, 647000, 237600, -647000, 237700, 0, 0};
    // The 14 floats make 7 pairs, longitude first, in 56 bytes. The step from 647000 to -647000
    // exceeds 648000 arc-seconds, so DrawMap lifts the pen there.
    std::vector<std::uint8_t> bytes(sizeof pts);
    std::memcpy(bytes.data(), pts, sizeof pts);
    put("map", "coast.Map", bytes);
    bytes.push_back(1);  // a partial pair at the end
    put("map", "partial.Map", bytes);
}

// The simulator's own saves, a patched one, start-position files and a taxi network with its
// airport's latitude byte in front.
void situationSeeds() {
    putText("autosave_position", "simulator_crcrlf.sit", joinWith(simulatorAutosave(), "\r\r\n"));
    putText("autosave_patch", "simulator_lf.sit", joinWith(simulatorAutosave(), "\n"));
    putText("autosave_patch", "simulator_plan_crcrlf.sit",
            joinWith(simulatorAutosave({.plan = true, .skyvane = true}), "\r\r\n"));

    // Both keys occur in situationTables. For FR00042 the row FAR lies 12000.877 arc-seconds of
    // latitude from this point, just outside the 12000 window, and PGS 11999.123, just inside, so
    // small changes to this latitude can change which rows qualify.
    PlanList plan = {fuzz::planPoint("PARIS CDG", "sarw", "FR00613", "LFPG", 176389.9596, 9292.9644),
                     fuzz::planPoint("PONTOISE", "snav", "FR00042", "PGS", 177285.123, 7563.25)};
    plan[0].Speed = 112;
    plan[1].Alt = 3500;
    const SituationLines patched = patchSituation(simulatorAutosave(), plan, fuzz::situationSource(""), "autosave.sit");
    putText("situation_reader", "patched_simulator.sit", joinWith(patched.lines, "\r\n"));

    // The five doubles take 40 of the 48 bytes, leaving 8 zeros at the end. The later resize to 40
    // drops just those zeros and keeps all five values.
    std::vector<std::uint8_t> fix(48, 0);
    const double v[] = {176400, 9300, 392, 0, -1.5};
    std::memcpy(fix.data(), v, sizeof v);
    put("pinpost", "lfpg.fs", fix);
    fix.resize(40);
    put("pinpost", "forty.fs", fix);

    const double ft = 6076.115485564304;
    // fuzz_taxi_start turns this byte into (198 - 127.5) / 127.5 * 324000, about 179153
    // arc-seconds. It must come first, as the harness hands everything after it to the archive as
    // the member.
    std::vector<std::uint8_t> net = {198};  // about 49.8 degrees north
    const std::vector<std::uint8_t> member = bgrMember(0, 0, {{0, 0, 0, 2}, {ft, 0, ft, 1}, {-ft, 0, 2 * ft, 1}}, {{0, 1, 0}});
    net.insert(net.end(), member.begin(), member.end());
    put("taxi_start", "lfpg.bgr", net);
    // 255 gives exactly 324000 arc-seconds, so the same network is tried where any offset further
    // north would leave the Earth.
    net[0] = 255;  // at the pole
    put("taxi_start", "pole.bgr", net);
}

}  // namespace

// The seed functions write to separate harness folders and share only root, so their order is free
// once root is set. A wrong argument count returns 2 before anything is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seeds folder>\n", argv[0]);
        return 2;
    }
    root = argv[1];
    archiveSeeds();
    tableSeeds();
    aircraftSeeds();
    textSeeds();
    mapSeeds();
    situationSeeds();
    return 0;
}
