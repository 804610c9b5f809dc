#include "plan/situation_writer.h"

#include "data/atomic_file.h"
#include "data/bytes.h"
#include "data/coords.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/sim_path.h"
#include "data/taxiway.h"
#include "data/text_codec.h"

#include <cmath>

namespace zephal {

namespace {

constexpr const char* TagRunway = "srnw";
constexpr const char* TagUser = "usrw";

// Strips blanks, TABs and other control characters at both ends; a line of nothing else becomes
// empty. Comparing as unsigned char keeps accented 8-bit letters, which could be negative as plain
// char.
std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// The output list: each line is its depth's TABs and a template line or a text.
class Out {
public:
    // Both lists are held by reference and must outlive this object. tag indexes the template
    // without a check, relying on needTemplate.
    Out(const std::vector<std::string>& t, std::vector<std::string>& lines) : t_(t), lines_(lines) {}
    void tag(int depth, int line) { lines_.push_back(Tabs(depth) + t_[static_cast<std::size_t>(line)]); }
    void text(int depth, const std::string& s) { lines_.push_back(Tabs(depth) + s); }

private:
    const std::vector<std::string>& t_;
    std::vector<std::string>& lines_;
};

void needTemplate(const std::vector<std::string>& t) {
    if (t.size() < static_cast<std::size_t>(tpl::MinLines)) throw SituationError(msg::TemplateTooShort, gTemplateName);
}

// Brings its own TABs, so it is stored directly as a line and not through Out::text.
std::string headingLine(double heading) { return Tabs(2) + " 0.000," + Float_To_Str(heading) + ",0.000"; }

struct StartPos {
    double lat, lon, alt;
};

// Beyond 15 integer digits a number has no plain text: the writer writes none (NaN fails too).
bool writable(double x) { return std::fabs(x) < 1e15; }

// A name the reader gives back: "<wpnt>" or "<indx>" would end the waypoint there, a TAB is
// dropped and a line end splits the line.
bool readsBack(const std::string& name) {
    return name.find("<wpnt>") == std::string::npos && name.find("<indx>") == std::string::npos &&
           name.find_first_of("\t\r\n") == std::string::npos;
}

// Every point is checked before anything is built, so a refused save writes nothing.
void checkPoints(const PlanList& plan) {
    for (const TPlnPoint& p : plan) {
        if (!readsBack(p.Name)) throw SituationError(msg::PointNameBad, cp1252ToUtf8(p.Name));
        if (!onEarth(p.Lat, p.Lon) || !writable(p.Elevation) || !writable(p.LlpsFourth) || !writable(p.Alt) ||
            !writable(p.Speed))
            throw SituationError(msg::PointOffEarth, cp1252ToUtf8(p.Name));
    }
}

void checkStart(const StartPos& start, double heading) {
    if (!onEarth(start.lat, start.lon) || !writable(start.alt) || !writable(heading)) throw SituationError(msg::StartNotValid);
}

// A line that holds a tag rather than a value.
bool tagLine(const std::string& line) {
    const std::size_t i = line.find_first_not_of(" \t");
    return i != std::string::npos && line[i] == '<';
}

// The start position and heading of a new file or a Pinpost patch.
std::optional<PinpostFix> pinpostFor(const PlanList& plan, const SituationSource& src) {
    // With the option off no file is looked at; otherwise the plan must hold a point, as front()
    // is read.
    if (!src.optPinpost) return std::nullopt;
    return readPinpost(src.flyDir, plan.front().Ident);
}

// A runway end goes out as a user point in both places, so it is read back as "usrw". A point
// without a key keeps its tag below "<wpnt>" but gets "usrw" as its type, and the type is what
// readSituation takes.
void writePoint(Out& o, const TPlnPoint& p) {
    const bool runway = p.TypeTag == TagRunway;
    o.tag(3, tpl::Wpnt);
    o.text(3, runway ? TagUser : p.TypeTag);
    o.tag(3, tpl::Open);
    o.tag(4, tpl::Name);
    o.text(4, p.Name);
    o.tag(4, tpl::Llps);
    o.text(4, Float_To_Str(p.Lat) + "," + Float_To_Str(p.Lon) + "," + Float_To_Str(p.Elevation) + "," +
                  Float_To_Str(p.LlpsFourth));
    o.tag(4, tpl::Dbky);
    o.text(4, p.DbKey);
    o.tag(4, tpl::Type);
    o.text(4, p.DbKey.empty() || runway ? TagUser : p.TypeTag);
    o.tag(4, tpl::Altd);
    // An altitude of 0 is written as none, just like NoAlt; 3500 becomes "3500.".
    o.text(4, p.Alt > 0 ? fixedText(p.Alt, 0, '.') + "." : "-99999.");
    // The speed goes out in whole feet per second: 150 knots are 253.17 and become 253, which the
    // reader rounds back to 150.
    o.tag(4, tpl::Sped);
    // 6076 feet to the nautical mile, as the simulator reads it back.
    o.text(4, p.Speed > 0 ? fixedText(p.Speed * 6076 / 3600, 0, '.') : "-1.");
    o.tag(4, tpl::SubObject);
    o.tag(4, tpl::Open);
    // The order of this list is the order in the file, each tag followed by its fixed value.
    const std::pair<int, const char*> sub[] = {{tpl::Sub101, "Unknown"}, {tpl::Sub134, "None"}, {tpl::Sub21, "0."},
                                               {tpl::Sub28, "0."},       {tpl::Sub20, "0."},    {tpl::Sub130, "0."},
                                               {tpl::Sub137, "0."},      {tpl::Sub132, "0."}};
    for (const auto& [line, value] : sub) {
        o.tag(5, line);
        o.text(5, value);
    }
    o.tag(4, tpl::Endo);
    o.tag(4, tpl::Warp);
    o.text(4, "0");
    o.tag(3, tpl::Endo);
}

// Expects the blocks at depths 0 and 1 to be open already and closes them. readSituation needs the
// Indx line to find the end of the last waypoint, and patchSituation checks for the two closing
// lines at the end.
void writePlanAndClose(Out& o, const PlanList& plan) {
    o.tag(2, tpl::Plan);
    o.tag(2, tpl::Open);
    for (const TPlnPoint& p : plan) writePoint(o, p);
    o.tag(3, tpl::Indx);
    o.text(3, "0");
    o.tag(2, tpl::Endo);
    o.tag(1, tpl::Endo);
    o.tag(0, tpl::Endo);
}

bool contains(const std::string& line, const char* tag) { return line.find(tag) != std::string::npos; }

}  // namespace

std::vector<std::string> loadTemplate(const std::string& path) {
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) throw SituationError(msg::FileNotFound, gTemplateName);
    std::vector<std::string> lines = splitLines(*bytes);
    for (std::string& l : lines) l = trimmed(l);
    needTemplate(lines);
    return lines;
}

std::optional<PinpostFix> readPinpost(const std::string& flyDir, const std::string& ident) {
    if (flyDir.empty()) return std::nullopt;
    for (const std::string& name : {"-" + ident + ".fs", ident.substr(ident.empty() ? 0 : 1, 3) + "-" + ident + ".fs"}) {
        const std::string path = simPath(flyDir, "Pinpost\\" + name);
        if (!fileExists(path)) continue;
        const std::optional<std::string> bytes = readWholeFile(path);
        if (!bytes || bytes->size() < 40) throw SituationError(msg::StartFileUnreadable, name);
        const auto* b = reinterpret_cast<const std::uint8_t*>(bytes->data());
        const PinpostFix fix{readF64(b, 0), readF64(b, 8), readF64(b, 16), readF64(b, 32)};
        // A damaged file's values never reach a save.
        if (!onEarth(fix.lat, fix.lon) || !writable(fix.alt) || !writable(fix.heading))
            throw SituationError(msg::StartFileUnreadable, name);
        return fix;
    }
    return std::nullopt;
}

std::string departureText(const SaveClock& now, const std::string& hourText, const std::string& minuteText) {
    const std::optional<int> h = parseInt(hourText), m = parseInt(minuteText);
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) throw SituationError(msg::BadDepartureTime);
    // "/" and ":" whatever the locale: the reader reads the United States form.
    return intText(now.month, 0, 2) + "/" + intText(now.day, 0, 2) + "/" + intText(now.year, 0, 4) + " " +
           intText(*h, 0, 2) + ":" + intText(*m, 0, 2) + ":" + intText(now.second, 0, 2) + " ";
}

SituationLines buildNewSituation(const PlanList& plan, const SituationSource& src) {
    if (plan.empty()) throw SituationError(msg::PlanEmpty);
    needTemplate(src.templateLines);
    checkPoints(plan);
    const std::string departure = departureText(src.now, src.hourText, src.minuteText);
    const TPlnPoint& first = plan.front();

    SituationLines r;
    r.startHeading = src.startHeading;
    StartPos start{first.Lat, first.Lon, first.Elevation};
    if (const std::optional<PinpostFix> fix = pinpostFor(plan, src)) {
        start = {fix->lat, fix->lon, fix->alt};
        r.startHeading = fix->heading;
    } else if (first.TypeTag == "sarw") {
        // Only an airport stands on a taxi network; a runway end keeps its threshold.
        TaxiFind(src.flyDir, start.lat, start.lon, first.Ident);
    }
    checkStart(start, r.startHeading);

    Out o(src.templateLines, r.lines);
    o.tag(0, tpl::Open);
    if (src.optSkyvane) {
        o.tag(1, tpl::Script);
        o.text(1, "skyvane.py");
    }
    o.tag(1, tpl::Version);
    o.text(1, "100");
    o.tag(1, tpl::Time);
    o.text(1, departure);
    o.tag(1, tpl::Empty158);
    o.tag(1, tpl::Open);
    o.tag(1, tpl::Endo);
    o.tag(1, tpl::World);
    o.text(1, "plan");
    o.tag(1, tpl::Open);
    o.tag(2, tpl::Nfo);
    o.text(2, src.nfoName);
    o.tag(2, tpl::Geop);
    o.text(2, Lat_FloatToStr(false, start.lat));
    o.text(2, Lon_FloatToSTr(false, start.lon));
    o.text(2, Float_To_Str(start.alt));
    o.tag(2, tpl::Header141);
    o.text(2, "plan");
    o.tag(2, tpl::Header48);
    o.text(2, "562427");
    o.tag(2, tpl::Header30);
    o.text(2, "0");
    o.tag(2, tpl::AircraftName);
    o.text(2, src.aircraftName);
    o.tag(2, tpl::Header144);
    o.tag(2, tpl::Iang);
    r.lines.push_back(headingLine(r.startHeading));
    o.tag(2, tpl::Cockpit);
    o.text(2, "cock");
    o.tag(2, tpl::Vector1);
    o.text(2, "0.000000,0.000000,0.000000");
    o.tag(2, tpl::Vector2);
    o.text(2, "0.000000,0.000000,0.000000");
    writePlanAndClose(o, plan);
    return r;
}

SituationLines patchSituation(std::vector<std::string> file, const PlanList& plan, const SituationSource& src,
                              const std::string& fileName) {
    if (plan.empty()) throw SituationError(msg::PlanEmpty);
    needTemplate(src.templateLines);
    checkPoints(plan);
    const SituationError badShape(msg::SitBadShape, fileName);

    // The shape the patch relies on, checked before anything changes. What is kept: everything
    // ahead of the two closing lines, or ahead of the last "<plan>" line when there is one (a
    // fresh save of the simulator has none).
    const std::size_t n = file.size();
    if (n < 2 || !contains(file[n - 1], "<endo>") || !contains(file[n - 2], "<endo>")) throw badShape;
    std::size_t keep = n - 2;
    for (std::size_t i = keep; i-- > 0;)
        if (contains(file[i], "<plan>")) {
            keep = i;
            break;
        }
    std::size_t geop = keep, iang = keep;
    for (std::size_t i = 0; i < keep; ++i) {
        if (geop == keep && contains(file[i], "<geop>")) geop = i;
        if (iang == keep && contains(file[i], "<iang>")) iang = i;
    }
    // The script lines (1 and 2) may be removed: what the patch rewrites lies after them.
    if (geop < 3 || iang < 3 || geop + 3 >= keep || iang + 1 >= keep) throw badShape;
    for (std::size_t k : {geop + 1, geop + 2, geop + 3, iang + 1})
        if (tagLine(file[k])) throw badShape;

    SituationLines r;
    r.startHeading = src.startHeading;
    const std::optional<PinpostFix> fix = pinpostFor(plan, src);

    // Every index used below lies before what is dropped.
    file.resize(keep);
    if (fix) {
        file[geop + 1] = Tabs(2) + Lat_FloatToStr(false, fix->lat);
        file[geop + 2] = Tabs(2) + Lon_FloatToSTr(false, fix->lon);
        file[geop + 3] = Tabs(2) + Float_To_Str(fix->alt);
        file[iang + 1] = headingLine(fix->heading);
        r.startHeading = fix->heading;
    }
    // The weather script's two lines stand at lines 1 and 2 when present.
    const bool hasScript = file.size() > 2 && contains(file[2], "skyvane");
    if (src.optSkyvane && !hasScript) {
        file.insert(file.begin() + 1, {Tabs(1) + src.templateLines[tpl::Script], Tabs(1) + "skyvane.py"});
    } else if (!src.optSkyvane && hasScript) {
        file.erase(file.begin() + 1, file.begin() + 3);
    }

    r.lines = std::move(file);
    Out o(src.templateLines, r.lines);
    writePlanAndClose(o, plan);
    return r;
}

double ecrisPln(const std::string& fileName, bool persistentWorld, const PlanList& plan, const SituationSource& src) {
    SituationLines built;
    if (persistentWorld) {
        const std::optional<std::string> bytes = readWholeFile(fileName);
        if (!bytes) throw SituationError(msg::OpenFailed, fileName);
        built = patchSituation(splitLines(*bytes), plan, src, fileName);
    } else {
        built = buildNewSituation(plan, src);
    }
    std::string error;
    if (!writeFileAtomic(fileName, joinLines(built.lines), &error))
        throw SituationError(msg::WriteFailed, fileName, error);
    return built.startHeading;
}

// From "ABC" to "XYZ" gives "ABC_XYZ"; an end without an identifier, such as an unmatched point,
// leaves its side empty.
std::string defaultSituationName(const PlanList& plan) {
    if (plan.empty()) return "_";
    return plan.front().Ident + "_" + plan.back().Ident;
}

}  // namespace zephal
