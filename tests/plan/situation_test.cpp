/*
 * Checks that a flight plan is written to a situation file, patched into a simulator save and read
 * back with the same content. buildNewSituation makes a whole file from the template,
 * patchSituation replaces the plan part of existing lines, and ecrisPln does one or the other on
 * disk according to its flag. readSituation then rebuilds the points, looking their keys up in
 * navigation tables. Most expectations hang on one sample plan and source, whose values also fix
 * the golden file. Refused input must throw SituationError, and on disk the target must keep its
 * former bytes.
 */
#include "plan/situation_reader.h"
#include "plan/situation_writer.h"

#include "plan/persistent_world.h"

#include "data/file_read.h"
#include "data/messages.h"
#include "support/autosave_writer.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"
#include "support/taxi_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <locale>

namespace zephal {
namespace {

// The build has to define ZEPHAL_SOURCE_DIR; the template and the golden file are read from below
// it.
const std::string kSource = ZEPHAL_SOURCE_DIR;

// Uses the real template instead of a copy, so an edit of Liste.txt that changes the output shows
// up in the golden comparison.
std::vector<std::string> shippedTemplate() { return loadTemplate(kSource + "/resources/Liste.txt"); }

// Latitude and longitude are in arc-seconds: 176389.9596 is 48 degrees 59' 49.9596". Speeds are in
// knots, altitudes and elevations in feet.
TPlnPoint point(const char* tag, const char* name, const char* key, const char* ident, double lat, double lon,
                double alt = TPlnPoint::NoAlt, double speed = 0) {
    TPlnPoint p;
    p.TypeTag = tag;
    p.Name = name;
    p.DbKey = key;
    p.Ident = ident;
    p.Lat = lat;
    p.Lon = lon;
    p.Alt = alt;
    p.Speed = speed;
    return p;
}

// An airport, a navaid, a runway end, a waypoint and a user point without key.
PlanList samplePlan() {
    // Tests address these points by index and the golden file holds them in this order, so a point
    // added, moved or changed here needs a new golden file and new expectations.
    PlanList plan;
    plan.push_back(point("sarw", "PARIS CH DE GAULLE", "FR00613", "LFPG", 176389.9596, 9292.9644, 0, 112));
    plan.back().Elevation = 392;
    // The latitude has more digits than the writer keeps, which makes its limit of 15 significant
    // digits visible.
    plan.push_back(point("snav", "PONTOISE", "FR00042", "PGS", 177285.123456789012, 7563.25, 3500, 200));
    plan.push_back(point("wywy", "ROUEN", "FR01234", "ROU", 178800.5, 3900.25, 4500));
    plan.push_back(point("srnw", "RW31", "FR00243", "LFRG", 177718.6, 558.2, 0, 90));
    // The name holds one byte above 127, which has to pass through unchanged and not become two
    // bytes of UTF-8. The longitude lies just under 1296000, a full circle, so values past 180
    // degrees east must survive too.
    plan.push_back(point("usrw", "Ch\xe2teau", "", "", 178000, 1295000, -99999, 0));
    plan.back().LlpsFourth = 1.5;
    return plan;
}

// The clock is fixed to make the output repeatable. The date and the seconds come from it, the
// hour and minute from the two texts, which are padded: "9" and "5" with 33 seconds give 09:05:33.
SituationSource sampleSource() {
    SituationSource s;
    s.templateLines = shippedTemplate();
    s.hourText = "9";
    s.minuteText = "5";
    s.nfoName = "C172.NFO";
    s.aircraftName = "Cessna 172 Skyhawk";
    s.optSkyvane = true;
    s.now = {2006, 7, 14, 10, 22, 33};
    return s;
}

// A start-position file: latitude, longitude, altitude, the unused value and heading, then zeros.
void writePinpost(const std::string& path, const std::vector<double>& values, std::size_t size = 40) {
    // The buffer starts large enough for all the values, so the copy fits even when the wanted
    // size is smaller. The resize below then cuts it: with five values, a size of 39 loses the
    // last byte of the heading.
    std::vector<std::uint8_t> b(std::max(size, values.size() * 8), 0);
    std::memcpy(b.data(), values.data(), values.size() * 8);
    b.resize(size);
    writeFileBytes(path, b);
}

// Decimal comma in every C++ stream of the process while it lives.
struct CommaLocale {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // Setting the global locale returns the former one, which is kept for the destructor. The new
    // locale owns the facet and deletes it, so there is no delete here.
    std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
    ~CommaLocale() { std::locale::global(saved); }
};

TEST(SituationWriter, GoldenFile) {
    const std::string golden = readWholeFile(kSource + "/tests/plan/data/golden.sit").value_or("");
    // A golden file that cannot be read gives an empty string; stopping here keeps that apart from
    // a difference in content.
    ASSERT_FALSE(golden.empty());
    const SituationLines built = buildNewSituation(samplePlan(), sampleSource());
    EXPECT_EQ(joinLines(built.lines), golden);
    {
        // Numbers in the file need a decimal point whatever the process locale, so the same bytes
        // must come out while streams would write a comma.
        CommaLocale comma;
        EXPECT_EQ(joinLines(buildNewSituation(samplePlan(), sampleSource()).lines), golden);
    }
    // What the golden file fixes, spelled out.
    EXPECT_EQ(built.lines.front(), "<bgno>");
    EXPECT_EQ(built.lines.back(), "<endo>");
    // The space after the seconds belongs to the line.
    EXPECT_NE(golden.find("\t<time>\r\n\t07/14/2006 09:05:33 \r\n"), std::string::npos);
    EXPECT_NE(golden.find("\t\t<iang>\r\n\t\t 0.000,0,0.000\r\n"), std::string::npos);
    EXPECT_NE(golden.find("\t\t\t\t<name>\r\n\t\t\t\tCh\xe2teau\r\n"), std::string::npos);
    EXPECT_EQ(golden.find("\n\n"), std::string::npos);
    // The first line feed must be the one that belongs to the first CR LF, so the file does not
    // open with a bare LF.
    EXPECT_EQ(golden.find('\n'), golden.find("\r\n") + 1);
}

TEST(SituationWriter, PointLines) {
    PlanList plan = samplePlan();
    const std::vector<std::string> l = buildNewSituation(plan, sampleSource()).lines;
    // Gives the index of the k-th <wpnt> line, counted from 0, or the size of the list when there
    // are fewer. The counter moves on matching lines alone, because && stops before it on the
    // others.
    auto wpnt = [&](int k) {
        int seen = -1;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i] == "\t\t\t<wpnt>" && ++seen == k) return i;
        return l.size();
    };
    // The fifth point exists and the sixth does not. This has to hold before the lookup below is
    // used, since that one indexes without a check.
    ASSERT_LT(wpnt(4), l.size());
    EXPECT_EQ(wpnt(5), l.size());
    EXPECT_EQ(wpnt(1) - wpnt(0), 37u);  // 37 lines a point
    auto at = [&](int k, std::size_t off) { return l[wpnt(k) + off]; };
    struct Case {
        int point;
        std::size_t offset;
        const char* line;
    };
    // Offsets count from the <wpnt> line, which is 0, so 36 is the last of a point's 37 lines.
    // Speeds go out in whole feet per second: 112 x 6076 / 3600 = 189.03 gives 189, and 200 knots
    // make 337.56, written 338.
    const Case cases[] = {
        {0, 1, "\t\t\tsarw"},
        {0, 6, "\t\t\t\t176389.9596,9292.9644,392,0"},
        {0, 12, "\t\t\t\t-99999."},          // altitude 0
        {0, 14, "\t\t\t\t189"},              // 112 kt at 6076 ft a mile
        {1, 6, "\t\t\t\t177285.123456789,7563.25,0,0"},  // 15 significant digits
        {1, 12, "\t\t\t\t3500."},
        {1, 14, "\t\t\t\t338"},  // 200 kt
        {2, 14, "\t\t\t\t-1."},  // no speed of its own
        {3, 1, "\t\t\tusrw"},    // a runway end goes as a user point...
        {3, 8, "\t\t\t\tFR00243"},  // ...keeping its key
        {3, 10, "\t\t\t\tusrw"},
        {4, 1, "\t\t\tusrw"},
        {4, 6, "\t\t\t\t178000,1295000,0,1.5"},
        {4, 10, "\t\t\t\tusrw"},
        {4, 36, "\t\t\t<endo>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(at(c.point, c.offset), c.line);
    }
    // No key and a tag other than "usrw": the type line says usrw, the line after <wpnt> its own.
    plan[2].DbKey.clear();
    const std::vector<std::string> l2 = buildNewSituation(plan, sampleSource()).lines;
    EXPECT_EQ(l2[wpnt(2) + 1], "\t\t\twywy");
    EXPECT_EQ(l2[wpnt(2) + 10], "\t\t\t\tusrw");
}

TEST(SituationWriter, RefusesWhatCannotBeWritten) {
    SituationSource s = sampleSource();
    struct Case {
        const char* what;
        std::string hour, minute;
        bool emptyPlan, shortTemplate;
    };
    // Each case spoils one input and leaves the others valid, so the throw can be put down to the
    // one it names.
    const Case cases[] = {
        {"hour 24", "24", "0", false, false},  {"minute 60", "12", "60", false, false},
        {"not a number", "x", "0", false, false}, {"no point", "12", "0", true, false},
        {"template of 162 lines", "12", "0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that the template cut for one does not reach the next.
        SituationSource t = s;
        t.hourText = c.hour;
        t.minuteText = c.minute;
        if (c.shortTemplate) t.templateLines.resize(162);
        EXPECT_THROW(buildNewSituation(c.emptyPlan ? PlanList{} : samplePlan(), t), SituationError);
    }
    ScratchDir dir("tpl");
    // The file does not exist yet at this point; the next lines write one that exists but is too
    // short. Both must be refused on loading.
    EXPECT_THROW(loadTemplate(dir.file("Liste.txt")), SituationError);
    writeTextLines(dir.file("Liste.txt"), std::vector<std::string>(100, "<name>"));
    EXPECT_THROW(loadTemplate(dir.file("Liste.txt")), SituationError);
}

// What would not read back, or is no number, stops the save before anything is written, whichever
// way the plan goes out.
TEST(SituationWriter, DamagedPointsNeverReachTheFile) {
    ScratchDir dir("damaged");
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*damage)(PlanList&, SituationSource&);
        int message;
        std::size_t point;  // the one the message names
        bool patchToo;      // the patch keeps the save's heading
    };
    const Case cases[] = {
        {"latitude not a number", [](PlanList& p, SituationSource&) { p[1].Lat = NAN; }, msg::PointOffEarth, 1, true},
        {"longitude infinite", [](PlanList& p, SituationSource&) { p[1].Lon = -INFINITY; }, msg::PointOffEarth, 1, true},
        {"latitude of 1e300", [](PlanList& p, SituationSource&) { p[1].Lat = 1e300; }, msg::PointOffEarth, 1, true},
        {"first point off the Earth", [](PlanList& p, SituationSource&) { p[0].Lat = 400000; }, msg::PointOffEarth, 0, true},
        {"altitude of 1e300", [](PlanList& p, SituationSource&) { p[1].Alt = 1e300; }, msg::PointOffEarth, 1, true},
        {"speed not a number", [](PlanList& p, SituationSource&) { p[1].Speed = NAN; }, msg::PointOffEarth, 1, true},
        {"elevation infinite", [](PlanList& p, SituationSource&) { p[0].Elevation = INFINITY; }, msg::PointOffEarth, 0, true},
        {"heading not a number", [](PlanList&, SituationSource& s) { s.startHeading = NAN; }, msg::StartNotValid, 1, false},
        {"name holding <wpnt>", [](PlanList& p, SituationSource&) { p[1].Name = "A<wpnt>B"; }, msg::PointNameBad, 1, true},
        {"name holding <indx>", [](PlanList& p, SituationSource&) { p[1].Name = "<indx>"; }, msg::PointNameBad, 1, true},
        {"name holding a TAB", [](PlanList& p, SituationSource&) { p[1].Name = "A\tB"; }, msg::PointNameBad, 1, true},
        {"name holding a line end", [](PlanList& p, SituationSource&) { p[1].Name = "A\rB"; }, msg::PointNameBad, 1, true},
    };
    const std::string path = dir.file("SYSTEM/autosave.sit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanList plan = samplePlan();
        SituationSource src = sampleSource();
        c.damage(plan, src);
        // The name is taken after the damage, so the message must quote the bad name itself, TAB
        // or line end included. The message about the heading names no point, and its case does
        // not use the index.
        const std::string expected =
            c.message == msg::StartNotValid ? Msg(msg::StartNotValid) : MsgFormat(c.message, plan[c.point].Name);
        for (bool persistentWorld : {false, true}) {
            if (persistentWorld && !c.patchToo) continue;
            // The save is written anew for every run, so each comparison starts from a known file
            // and not from what an earlier run left.
            writeTextFile(path, simulatorAutosave(), "\n");
            const std::optional<std::string> before = readWholeFile(path);
            try {
                // The flag chooses the way out: false builds a whole new file, true patches the
                // one on disk. A call that returns is recorded as a failure, and the byte
                // comparison after the block still runs.
                ecrisPln(path, persistentWorld, plan, src);
                ADD_FAILURE() << "saved";
            } catch (const SituationError& e) {
                // Both the text shown and the message number are checked, since a caller can use
                // either.
                EXPECT_EQ(std::string(e.what()), expected);
                EXPECT_EQ(e.message, c.message);
            }
            EXPECT_EQ(readWholeFile(path), before);
        }
    }
    // The patch writes no heading of its own: a damaged one does not stop it.
    SituationSource src = sampleSource();
    src.startHeading = NAN;
    EXPECT_NO_THROW(ecrisPln(path, true, samplePlan(), src));
}

TEST(SituationWriter, DefaultName) {
    PlanList plan = samplePlan();
    // The name joins the first and last idents. The last sample point has none, so nothing follows
    // the underscore; without it the runway end's LFRG comes last.
    EXPECT_EQ(defaultSituationName(plan), "LFPG_");
    plan.erase(plan.end() - 1);
    EXPECT_EQ(defaultSituationName(plan), "LFPG_LFRG");
}

// The start position: a Pinpost file, the taxi network of an airport, or the point itself.
class StartPosition : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the folder already exists when the source is
    // pointed at it. Each test gets its own, and no start file is left over from another.
    ScratchDir dir{"start"};
    SituationSource src = sampleSource();
    void SetUp() override { src.flyDir = dir.path(); }
    // Longitude, altitude and the unused value are fixed, so tests vary the latitude and heading
    // alone. The default size leaves eight zero bytes after the five values.
    void pinpost(const std::string& name, double lat, double heading, std::size_t size = 48) {
        writePinpost(dir.file("Pinpost/" + name), {lat, 7200, 250, 0, heading}, size);
    }
    // Gives the latitude, longitude and altitude lines of the first <geop> block. Without such a
    // block the result is empty, and callers that take element 0 rely on there being one.
    std::vector<std::string> geop(const PlanList& plan) {
        const std::vector<std::string> l = buildNewSituation(plan, src).lines;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i] == "\t\t<geop>") return {l[i + 1], l[i + 2], l[i + 3]};
        return {};
    }
};

TEST_F(StartPosition, PinpostFilesAndTheirOrder) {
    src.optPinpost = true;
    // 3600 and 7200 arc-seconds are one and two degrees, which gives the round figures expected
    // below: two digits for the degrees of latitude, three for those of longitude.
    pinpost("FPG-LFPG.fs", 3600, 1.0);
    SituationLines r = buildNewSituation(samplePlan(), src);
    EXPECT_EQ(r.startHeading, 1.0);
    EXPECT_EQ(geop(samplePlan()), (std::vector<std::string>{"\t\t01 00' 0.0000\" N", "\t\t002 00' 0.0000\" E", "\t\t250"}));
    // Both files now exist, so the heading tells which one was read: 1 from the first, 2 from this
    // one.
    pinpost("-LFPG.fs", 7200, 2.0);  // the preferred name wins
    r = buildNewSituation(samplePlan(), src);
    EXPECT_EQ(r.startHeading, 2.0);
    // The heading is also written to the file, as the middle number of the line after <iang>.
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "\t\t 0.000,2,0.000"), r.lines.end());
    // Five values take 40 bytes. With 39 the save must stop, although the other file is still
    // there and whole: an unreadable preferred file is not passed over.
    pinpost("-LFPG.fs", 7200, 2.0, 39);  // too short to hold a heading
    EXPECT_THROW(buildNewSituation(samplePlan(), src), SituationError);
    // With the option off the short file is not an obstacle any more, and the heading is the
    // source's own.
    src.optPinpost = false;
    EXPECT_EQ(buildNewSituation(samplePlan(), src).startHeading, src.startHeading);
}

TEST_F(StartPosition, ADamagedPinpostFileStopsTheSave) {
    src.optPinpost = true;
    struct Case {
        const char* what;
        double lat, lon, alt, heading;
    };
    // The pole is at 90 x 3600 = 324000 arc-seconds, so 324001 is the smallest whole value beyond
    // it. Each case spoils one number of the five.
    const Case cases[] = {
        {"latitude not a number", NAN, 7200, 250, 1}, {"longitude infinite", 3600, INFINITY, 250, 1},
        {"altitude of 1e300", 3600, 7200, 1e300, 1},  {"heading not a number", 3600, 7200, 250, NAN},
        {"north of the pole", 324001, 7200, 250, 1},  {"longitude of 1e300", 3600, 1e300, 250, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size is left at its default of 40, exactly the five values, so it is their content
        // and not the length that is refused.
        writePinpost(dir.file("Pinpost/-LFPG.fs"), {c.lat, c.lon, c.alt, 0, c.heading});
        try {
            buildNewSituation(samplePlan(), src);
            ADD_FAILURE() << "no error";
        } catch (const SituationError& e) {
            // The message gives the bare file name, without its folder.
            EXPECT_EQ(std::string(e.what()), MsgFormat(msg::StartFileUnreadable, "-LFPG.fs"));
        }
        // The patch reads the same file when the option is on, so it must refuse it too.
        EXPECT_THROW(patchSituation(simulatorAutosave(), samplePlan(), src, "autosave.sit"), SituationError);
    }
}

TEST_F(StartPosition, OnlyAnAirportMovesOntoItsTaxiNetwork) {
    // Feet in a nautical mile, which is one minute of latitude. A start node this far north
    // therefore moves the aircraft by 60 arc-seconds.
    const double ft = 6076.115485564304;
    // The first airport has two start nodes, at one and five miles, so the result shows which was
    // taken. LFRG has a network as well, so when the runway end goes first it is not for want of
    // one that its position stays.
    PodWriter()
        .add("DATA\\LFPG.BGR", bgrMember(0, 0, {{0, 0, ft, 1}, {0, 0, 5 * ft, 1}}, {}))
        .add("DATA\\LFRG.BGR", bgrMember(0, 0, {{0, 0, ft, 1}}, {}))
        .write(dir.file("taxiways/t.pod"));
    src.optPinpost = true;  // no Pinpost file: the network still places the aircraft
    PlanList plan = samplePlan();
    // One start node (the first) moves the position 60 arc-seconds north.
    EXPECT_EQ(geop(plan)[0], "\t\t49 00' 49.9596\" N");
    // The runway end's 177718.6 arc-seconds are 49 degrees 21' 58.6", its own position unmoved.
    std::swap(plan[0], plan[3]);  // a runway end first keeps its threshold
    EXPECT_EQ(geop(plan)[0], "\t\t49 21' 58.6000\" N");
}

// Persistent World: the simulator's own save, its plan part replaced.
std::vector<std::string> autosave(bool script = false) {
    // A cut-down save with two position blocks. The second is filled with the word "second", four
    // times in all, so a test can count whether the patch touched it. The script lines, when asked
    // for, come straight after the opening line.
    std::vector<std::string> l = {"<bgno>"};
    if (script) l.insert(l.end(), {"\t<wxsc>", "\tskyvane.py"});
    l.insert(l.end(), {"\t<vers>", "\t100", "\t<wobj>", "\tplan", "\t<bgno>", "\t\t<geop>", "\t\t49 21' 42.40\"N",
                       "\t\t0 09' 48.45\"E", "\t\t150.25", "\t\t<iang>", "\t\t 0.000,0.5,0.000", "\t\t<geop>",
                       "\t\tsecond", "\t\tsecond", "\t\tsecond", "\t\t<iang>", "\t\tsecond", "\t\t<plan>", "\t\t<bgno>",
                       "\t\t\t<indx>", "\t\t\t0", "\t\t<endo>", "\t<endo>", "<endo>"});
    return l;
}

// Gives the size of the list when the line is absent, so a caller that adds an offset or indexes
// with the result needs to know that the line is there.
std::size_t indexOf(const std::vector<std::string>& l, const std::string& s) {
    return static_cast<std::size_t>(std::find(l.begin(), l.end(), s) - l.begin());
}

TEST(PersistentWorld, PatchTable) {
    ScratchDir dir("pw");
    // The file is there for every case below; the option alone decides whether it is used.
    writePinpost(dir.file("Pinpost/-LFPG.fs"), {3600, 7200, 99, 0, -1.25});
    struct Case {
        const char* what;
        bool scriptInFile, skyvane, pinpost;
        bool scriptAfter;
        const char* geopLat;
        const char* heading;
    };
    // The save writes its latitude with two decimals and no space before the N, the patch with
    // four and a space. Comparing the exact text therefore shows whether the line was kept as it
    // stood or written anew.
    const Case cases[] = {
        {"skyvane on adds the script", false, true, false, true, "\t\t49 21' 42.40\"N", "\t\t 0.000,0.5,0.000"},
        {"skyvane on keeps the script", true, true, false, true, "\t\t49 21' 42.40\"N", "\t\t 0.000,0.5,0.000"},
        {"skyvane off removes it", true, false, false, false, "\t\t49 21' 42.40\"N", "\t\t 0.000,0.5,0.000"},
        {"Pinpost rewrites the first block", false, false, true, false, "\t\t01 00' 0.0000\" N", "\t\t 0.000,-1.25,0.000"},
    };
    const PlanList plan = samplePlan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SituationSource s = sampleSource();
        s.flyDir = dir.path();
        s.optSkyvane = c.skyvane;
        s.optPinpost = c.pinpost;
        const SituationLines r = patchSituation(autosave(c.scriptInFile), plan, s, "autosave.sit");
        const auto& l = r.lines;
        // The script's name belongs at index 2, after the opening line and its tag. The count that
        // follows makes sure that a script already there is not added a second time.
        EXPECT_EQ(l[2] == "\tskyvane.py", c.scriptAfter);
        EXPECT_EQ(std::count(l.begin(), l.end(), "\tskyvane.py"), c.scriptAfter ? 1 : 0);
        const std::size_t g = indexOf(l, "\t\t<geop>");
        ASSERT_LT(g + 3, l.size());
        EXPECT_EQ(l[g + 1], c.geopLat);
        EXPECT_EQ(l[g + 3], c.pinpost ? "\t\t99" : "\t\t150.25");
        EXPECT_EQ(l[indexOf(l, "\t\t<iang>") + 1], c.heading);
        EXPECT_EQ(std::count(l.begin(), l.end(), "\t\tsecond"), 4);  // the second block stays
        // Without a Pinpost file the heading handed back is the source's, not the 0.5 that stays
        // in the file's own line.
        EXPECT_EQ(r.startHeading, c.pinpost ? -1.25 : s.startHeading);
        // The old plan went; the new one ends the user object and the file.
        EXPECT_EQ(std::count(l.begin(), l.end(), "\t\t<plan>"), 1);
        // The old plan held no waypoint, so these five are the sample plan's.
        EXPECT_EQ(std::count(l.begin(), l.end(), "\t\t\t<wpnt>"), 5);
        EXPECT_EQ(std::vector<std::string>(l.end() - 5, l.end()),
                  (std::vector<std::string>{"\t\t\t<indx>", "\t\t\t0", "\t\t<endo>", "\t<endo>", "<endo>"}));
    }
}

// The tables the sample plan's points come back from.
NavTables fixtureTables();

// The simulator's own saves, patched, then read back by the Persistent World button and the reader.
TEST(PersistentWorld, TheSimulatorsSavesPatchAndReadBack) {
    ScratchDir dir("pwsaves");
    writePinpost(dir.file("Pinpost/-LFPG.fs"), {3600, 7200, 99, 0, -1.25});
    struct Case {
        const char* what;
        const char* eol;
        bool plan, scriptInFile, skyvane, pinpost;
    };
    const Case cases[] = {
        {"LF", "\n", false, false, false, false},
        {"CR LF", "\r\n", false, false, false, false},
        {"CR CR LF", "\r\r\n", false, false, false, false},
        {"LF with a plan", "\n", true, false, false, false},
        {"CR CR LF with a plan", "\r\r\n", true, false, false, false},
        {"Skyvane on adds the script", "\r\r\n", false, false, true, false},
        {"Skyvane on keeps the script", "\n", true, true, true, false},
        {"Skyvane off removes it", "\r\r\n", true, true, false, false},
        {"Pinpost", "\n", false, false, false, true},
        {"Pinpost, a plan and Skyvane", "\r\r\n", true, false, true, true},
    };
    const PlanList plan = samplePlan();
    // 49 degrees 21' 42.4" and 0 degrees 09' 48.45" in arc-seconds: 177702.4 and 588.45.
    const double deauvilleLat = 49 * 3600 + 21 * 60 + 42.4, deauvilleLon = 9 * 60 + 48.45;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("SYSTEM/autosave.sit");
        // The endings differ from case to case but the checks do not, so splitLines has to give
        // the same lines for all three of them, the doubled CR included.
        writeTextFile(path, simulatorAutosave({.plan = c.plan, .skyvane = c.scriptInFile}), c.eol);
        const std::vector<std::string> original = splitLines(readWholeFile(path).value_or(""));
        PwPosition pos;
        // The position is read before the patch too, to show that the save is usable as it comes
        // and that a later difference is the patch's work.
        ASSERT_EQ(readAutosavePosition(original, '.', pos), PwStatus::Ok);
        EXPECT_NEAR(pos.lat, deauvilleLat, 1e-9);
        EXPECT_NEAR(pos.lon, deauvilleLon, 1e-9);
        // A fresh save holds no waypoint, and says so.
        if (!c.plan) {
            try {
                // The error must come from the missing waypoints and name the file, not from some
                // other tag this save lacks.
                readSituation(original, fixtureTables(), '.', path);
                ADD_FAILURE() << "read without waypoints";
            } catch (const SituationError& e) {
                EXPECT_EQ(std::string(e.what()), MsgFormat(msg::PlanNoWaypoints, path));
            }
        }

        SituationSource s = sampleSource();
        s.flyDir = dir.path();
        s.optSkyvane = c.skyvane;
        s.optPinpost = c.pinpost;
        const double heading = ecrisPln(path, true, plan, s);
        EXPECT_EQ(heading, c.pinpost ? -1.25 : s.startHeading);
        const std::vector<std::string> l = splitLines(readWholeFile(path).value_or(""));

        // Every line of the simulator ahead of the plan stays, but what the options rewrite.
        std::vector<std::string> kept = simulatorAutosave({.skyvane = c.skyvane});
        kept.resize(kept.size() - 2);
        if (c.pinpost) {
            const std::size_t g = indexOf(kept, "\t\t<geop>");
            kept[g + 1] = "\t\t01 00' 0.0000\" N";
            kept[g + 2] = "\t\t002 00' 0.0000\" E";
            kept[g + 3] = "\t\t99";
            kept[indexOf(kept, "\t\t<iang>") + 1] = "\t\t 0.000,-1.25,0.000";
        }
        // Guards the range and the index used next, which would run past the end if the patched
        // file were shorter than the expected head.
        ASSERT_GT(l.size(), kept.size());
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(kept.size())), kept);
        // The plan object at depth 2 inside the user object; the closing lines at depths 2, 1 and 0.
        EXPECT_EQ(l[kept.size()], "\t\t<plan>");
        EXPECT_EQ(std::count(l.begin(), l.end(), "\t\t<plan>"), 1);
        EXPECT_EQ(std::vector<std::string>(l.end() - 5, l.end()),
                  (std::vector<std::string>{"\t\t\t<indx>", "\t\t\t0", "\t\t<endo>", "\t<endo>", "<endo>"}));

        // The patched file must still serve as an autosave: one degree north and two east after
        // Pinpost, the old position otherwise.
        ASSERT_EQ(readAutosavePosition(l, '.', pos), PwStatus::Ok);
        EXPECT_NEAR(pos.lat, c.pinpost ? 3600 : deauvilleLat, 1e-9);
        EXPECT_NEAR(pos.lon, c.pinpost ? 7200 : deauvilleLon, 1e-9);
        // No departure time in it: the plan opens, the departure is left as it is.
        const SituationPlan back = readSituation(l, fixtureTables(), '.', path);
        EXPECT_FALSE(back.timeRead);
        EXPECT_EQ(back.nfoName, "C172.NFO");
        ASSERT_EQ(back.plan.size(), plan.size());
        // Names are compared for every point because each comes back, also from those read as user
        // points. The ident is checked for the navaid, whose record is in the tables.
        for (std::size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(back.plan[i].Name, plan[i].Name);
        EXPECT_EQ(back.plan[1].Ident, "PGS");
    }
}

TEST(PersistentWorld, AFileWithoutTheShapeIsLeftAsItWas) {
    ScratchDir dir("pwshape");
    // Drops every line equal to the given one, so no second block is left that could stand in for
    // the first.
    auto without = [](const std::string& line) {
        std::vector<std::string> l = simulatorAutosave();
        l.erase(std::remove(l.begin(), l.end(), line), l.end());
        return l;
    };
    // Changes the first match alone. The line must be in the save, because the index is used
    // without a check.
    auto replaced = [](const std::string& line, const std::string& by) {
        std::vector<std::string> l = simulatorAutosave();
        l[indexOf(l, line)] = by;
        return l;
    };
    std::vector<std::string> unclosed = simulatorAutosave();
    // Takes off the last line, the <endo> that closes the file.
    unclosed.resize(unclosed.size() - 1);
    // The <geop> block runs into <plan>: its lines are not there to rewrite.
    const std::vector<std::string> geopCut = {"<bgno>", "a", "b", "c", "\t\t<iang>", "x", "\t\t<geop>", "1", "\t\t<plan>",
                                              "\t<endo>", "<endo>"};
    // Tags in a valid order, but with neither position block ahead of the plan.
    const std::vector<std::string> planOnly = {"<bgno>", "<plan>", "<endo>", "<endo>"};
    struct Case {
        const char* what;
        std::vector<std::string> file;
    };
    const Case cases[] = {
        {"no closing lines", unclosed},
        {"<geop> block cut by <plan>", geopCut},
        {"no <iang>", without("\t\t<iang>")},
        {"no <geop>", without("\t\t<geop>")},
        {"a tag in the <geop> block", replaced("\t\t467.0", "\t\t<_NFO>")},
        {"a tag after <iang>", replaced("\t\t-0.0,-1.04,0.0", "\t\t<bvel>")},
        {"short", planOnly},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("autosave.sit");
        // Written as bytes and compared as bytes, so that even a changed line ending would count
        // as a change to the file.
        const std::string bytes = joinLines(c.file);
        writeFileBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        EXPECT_THROW(ecrisPln(path, true, samplePlan(), sampleSource()), SituationError);
        EXPECT_EQ(readWholeFile(path), bytes);
    }
}

TEST(SituationFile, WrittenInOneStepOrNotAtAll) {
    ScratchDir dir("write");
    const std::string path = dir.file("LFPG_.sit");
    ecrisPln(path, false, samplePlan(), sampleSource());
    const std::optional<std::string> first = readWholeFile(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, joinLines(buildNewSituation(samplePlan(), sampleSource()).lines));
    // A failed build leaves the file whole.
    SituationSource bad = sampleSource();
    // The hour is refused while the lines are being built, so the file from the first save must
    // still hold all its bytes.
    bad.hourText = "25";
    EXPECT_THROW(ecrisPln(path, false, samplePlan(), bad), SituationError);
    EXPECT_EQ(readWholeFile(path), first);
    // A target that cannot be replaced says so.
    std::filesystem::create_directories(dir.file("folder.sit"));
    // A folder stands where the file should go, so the replacement cannot succeed. The error has
    // to name the target.
    try {
        ecrisPln(dir.file("folder.sit"), false, samplePlan(), sampleSource());
        ADD_FAILURE() << "no error";
    } catch (const SituationError& e) {
        EXPECT_NE(std::string(e.what()).find("folder.sit"), std::string::npos);
    }
}

// The tables the golden file's points come back from.
NavTables fixtureTables() {
    NavTables nav;
    // The wanted airport comes second, so a lookup that took the first record whatever its key
    // would return LFPB.
    fillTable(nav.Airports, std::vector<AirportFields>{{.key = "FR00612", .ident = "LFPB"},
                                                       {.key = "FR00613", .ident = "LFPG", .magVar = -1.5}});
    // Against the file's latitude of 177285.12, the first record lies 12000.88 arc-seconds off and
    // is passed over, and the second lies 11999.12 off and is taken. The third is nearest but
    // comes later, so order decides and not distance.
    fillTable(nav.Navaids,
              std::vector<NavaidFields>{
                  // Same key: the first one inside the window is taken.
                  {.key = "FR00042", .ident = "FAR", .freq = 1, .lat = 177285 + 12001, .lon = 7563},
                  {.key = "FR00042", .ident = "PGS", .freq = 117.3, .magVar = 0.5, .kind = 17, .lat = 177285 - 11999, .lon = 7563},
                  {.key = "FR00042", .ident = "PG2", .freq = 2, .lat = 177285, .lon = 7563},
              });
    // Exactly 12000 arc-seconds away in longitude, which is already outside: the key matches, but
    // the record is not used.
    fillTable(nav.Waypoints, std::vector<WaypointFields>{{.key = "FR01234", .ident = "ROU", .lat = 178800, .lon = 3900.25 + 12000}});
    return nav;
}

TEST(SituationReader, ReadsBackTheGoldenFile) {
    const std::string golden = readWholeFile(kSource + "/tests/plan/data/golden.sit").value_or("");
    // The file is written with points, so the separator given by the user's settings must not
    // change what is read.
    for (char decSep : {'.', ','}) {
        SCOPED_TRACE(decSep);
        const SituationPlan r = readSituation(splitLines(golden), fixtureTables(), decSep, "golden.sit");
        EXPECT_EQ(r.hour, 9);
        EXPECT_EQ(r.minute, 5);
        EXPECT_EQ(r.nfoName, "C172.NFO");
        ASSERT_EQ(r.plan.size(), 5u);
        const TPlnPoint &apt = r.plan[0], &nav = r.plan[1], &wpt = r.plan[2], &rwy = r.plan[3], &usr = r.plan[4];
        EXPECT_EQ(apt.Ident, "LFPG");
        EXPECT_EQ(apt.MagVar, -1.5);
        EXPECT_EQ(apt.Lat, 176389.9596);
        EXPECT_EQ(apt.Elevation, 392);
        // 189 x 3600 / 6076 = 111.98, back to 112. The navaid's 338 makes 200.26 and also returns
        // to its 200, so rounding to whole feet per second loses no knot here.
        EXPECT_EQ(apt.Speed, 112);  // 189 ft/s, to the nearest knot
        // The sample's altitude was 0, which goes out as -99999. It does not come back as 0.
        EXPECT_EQ(apt.Alt, -99999);
        EXPECT_EQ(nav.Ident, "PGS");
        EXPECT_EQ(nav.Freq, 117.3);
        EXPECT_EQ(nav.Kind, 17);
        EXPECT_EQ(nav.Lat, 177285.123456789);  // 15 significant digits
        EXPECT_EQ(nav.Alt, 3500);
        EXPECT_EQ(nav.Speed, 200);
        // The waypoint's record lies 12000 arc-seconds away: a user point with the file's name.
        EXPECT_EQ(wpt.TypeTag, "usrw");
        EXPECT_EQ(wpt.Name, "ROUEN");
        EXPECT_EQ(wpt.Ident, "");
        EXPECT_EQ(wpt.Kind, 4096);
        EXPECT_EQ(wpt.Alt, 4500);
        EXPECT_EQ(wpt.Speed, 0);  // "-1."
        // The runway end returns as a user point, because it was written as one; its key is what
        // remains of its origin.
        EXPECT_EQ(rwy.TypeTag, "usrw");
        EXPECT_EQ(rwy.DbKey, "FR00243");
        EXPECT_EQ(rwy.Speed, 90);
        EXPECT_EQ(usr.Name, "Ch\xe2teau");
        EXPECT_EQ(usr.Lon, 1295000);
        EXPECT_EQ(usr.LlpsFourth, 1.5);
        EXPECT_EQ(usr.DbKey, "");
    }
}

TEST(SituationReader, EveryPrefixOfTheGoldenFileFailsCleanlyOrReadsWhole) {
    const std::string golden = readWholeFile(kSource + "/tests/plan/data/golden.sit").value_or("");
    ASSERT_FALSE(golden.empty());
    const NavTables nav = fixtureTables();
    const std::size_t indx = golden.find("<indx>");
    // Tries every cut from an empty file to one byte short of the whole. Any exception other than
    // SituationError escapes the handler and fails the test.
    for (std::size_t n = 0; n < golden.size(); ++n) {
        try {
            const SituationPlan r = readSituation(splitLines(golden.substr(0, n)), nav, '.', "x.sit");
            // A cut may read successfully once it reaches past the start of <indx>, which follows
            // the last waypoint. Before that a plan would be incomplete, and it must be refused
            // and not returned with fewer points.
            EXPECT_GT(n, indx) << n;
            EXPECT_EQ(r.plan.size(), 5u) << n;
        } catch (const SituationError&) {
        }
    }
}

std::vector<std::string> waypointFile(const std::vector<std::vector<std::string>>& points) {
    // The smallest file the reader takes: time, aircraft file, waypoints, then <indx>. Other tests
    // remove or replace lines by position, with the time at index 2, the aircraft at 3 and 4 and
    // three lines at the end, so keep this order.
    std::vector<std::string> l = {"<bgno>", "\t<time>", "\t07/14/2006 9:05:33 ", "\t<_NFO>", "\tC172.NFO"};
    for (const auto& p : points) {
        l.push_back("\t\t\t<wpnt>");
        l.push_back("\t\t\tusrw");
        l.insert(l.end(), p.begin(), p.end());
    }
    l.insert(l.end(), {"\t\t\t<indx>", "\t\t\t0", "<endo>"});
    return l;
}

std::vector<std::string> userPoint(const char* name, const char* alt, const char* speed) {
    // Each tag is followed by its value on the next line, so the missing key still needs its empty
    // line. A null speed leaves out both the tag and the value.
    std::vector<std::string> p = {"<bgno>", "<name>", name, "<llps>", "10.5,20,0,0", "<dbky>", "", "<type>", "usrw",
                                  "<altd>", alt};
    if (speed) p.insert(p.end(), {"<sped>", speed});
    p.insert(p.end(), {"<warp>", "0", "<endo>"});
    return p;
}

TEST(SituationReader, EachWaypointKeepsToItsOwnTags) {
    // Empty tables are enough, since these points have no key to look up.
    const NavTables nav;
    const SituationPlan r = readSituation(waypointFile({userPoint("A", "3500", "189"), userPoint("B", "1200.", "-1.")}),
                                          nav, '.', "f.sit");
    ASSERT_EQ(r.plan.size(), 2u);
    EXPECT_EQ(r.plan[0].Alt, 3500);  // no final point: nothing dropped
    EXPECT_EQ(r.plan[1].Alt, 1200);
    EXPECT_EQ(r.plan[0].Speed, 112);
    EXPECT_EQ(r.plan[0].Lat, 10.5);
    // A waypoint without speed does not take the next one's.
    EXPECT_THROW(readSituation(waypointFile({userPoint("A", "1.", nullptr), userPoint("B", "2.", "189")}), nav, '.', "f"),
                 SituationError);
}

TEST(SituationReader, FilesThatChangeNothing) {
    const NavTables nav;
    std::vector<std::string> noWaypoint = waypointFile({});
    // Removes <indx>, its value and the closing line, leaving a header and no waypoint.
    noWaypoint.erase(noWaypoint.end() - 3, noWaypoint.end());
    std::vector<std::string> badTime = waypointFile({userPoint("A", "1.", "1")});
    badTime[2] = "\t13/14/2006 09:05:33";
    std::vector<std::string> noIndx = waypointFile({userPoint("A", "1.", "1")});
    // Here the closing <endo> stays, so what is missing is <indx> and its value alone.
    noIndx.erase(noIndx.end() - 3, noIndx.end() - 1);
    std::vector<std::string> noNfo = waypointFile({userPoint("A", "1.", "1")});
    // Removes the aircraft tag together with its value; the time and the waypoint stay.
    noNfo.erase(noNfo.begin() + 3, noNfo.begin() + 5);
    // The last file is empty, without a single line.
    for (const auto& f : {noWaypoint, badTime, noIndx, noNfo, std::vector<std::string>{}})
        EXPECT_THROW(readSituation(f, nav, '.', "f.sit"), SituationError);
}

TEST(SituationReader, DateAndTimeInTheUnitedStatesForm) {
    struct Case {
        const char* text;
        bool ok;
        int hour, minute;
    };
    // One-digit months and days and a time without seconds are accepted. 29 February passes in
    // 2004, a leap year, and not in 2006. A day in the month's place gives month 14, and dots are
    // no substitute for slashes.
    const Case cases[] = {{"07/14/2006 09:05:33 ", true, 9, 5}, {"7/4/2006 23:59", true, 23, 59},
                          {"02/29/2004 00:00:00", true, 0, 0},  {"02/29/2006 00:00:00", false, 0, 0},
                          {"14/07/2006 09:05:33", false, 0, 0}, {"07.14.2006 09:05:33", false, 0, 0},
                          {"07/14/2006 24:00:00", false, 0, 0}, {"07/14/2006", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both start at -1, which is no valid time, so a successful call that left one unset would
        // show. After a refusal their values are not checked.
        int h = -1, m = -1;
        EXPECT_EQ(parseUsDateTime(c.text, h, m), c.ok);
        if (c.ok) {
            EXPECT_EQ(h, c.hour);
            EXPECT_EQ(m, c.minute);
        }
    }
}

}  // namespace
}  // namespace zephal
