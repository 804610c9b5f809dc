#pragma once
// Writing the plan for the simulator: a new situation file built from the template Liste.txt, or
// the plan part of the simulator's own SYSTEM\autosave.sit replaced (Persistent World).
#include "plan/plan_point.h"
#include "plan/situation.h"

#include <optional>
#include <string>
#include <vector>

namespace zephal {

// The local date and time of the save; the hour and minute are replaced by the departure fields.
struct SaveClock {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Everything a save takes from the program besides the plan. Texts are Windows-1252.
struct SituationSource {
    std::vector<std::string> templateLines;  // Liste.txt, at least tpl::MinLines lines
    std::string hourText, minuteText;        // edHeure, edMinute
    std::string nfoName, aircraftName;       // edInfo, cbAircraft
    double startHeading = 0;                 // gStartHeading, radians
    bool optSkyvane = false, optPinpost = false;
    std::string flyDir;  // for the start-position files and the taxi networks
    SaveClock now;
};

// A start-position file of Pinpost.
struct PinpostFix {
    double lat = 0, lon = 0, alt = 0, heading = 0;
};

// Liste.txt's lines; SituationError when it is missing or has fewer than tpl::MinLines lines.
std::vector<std::string> loadTemplate(const std::string& path);

// The start-position file of ident ("-" + ident + ".fs", else characters 2 to 4 + "-" + ident +
// ".fs", in Pinpost); nullopt when neither exists. SituationError when one exists but cannot be
// read, is shorter than 40 bytes, or holds a position off the Earth or a value that is no number.
std::optional<PinpostFix> readPinpost(const std::string& flyDir, const std::string& ident);

// "mm/dd/yyyy hh:mm:ss " with the departure hour and minute; SituationError when they are not an
// hour 0..23 and a minute 0..59.
std::string departureText(const SaveClock& now, const std::string& hourText, const std::string& minuteText);

// The result of a build: the file's lines and the heading the save used (a start-position file's
// replaces the source's).
struct SituationLines {
    std::vector<std::string> lines;
    double startHeading = 0;
};

// A new situation file. SituationError, and nothing built, when the plan holds no point, a point's
// name would not read back (it holds "<wpnt>", "<indx>", a TAB or a line end), a point's position
// is off the Earth or one of its numbers is none, the aircraft's name or NFO name would not read back
// (it holds a tag the readers look for, a TAB or a line end), or the start position or heading is not
// valid.
SituationLines buildNewSituation(const PlanList& plan, const SituationSource& src);

// The simulator's own save with its plan part replaced: everything from its last "<plan>" line
// on, or only its two closing lines when it has none, gives way to the plan and the closing lines
// of depths 2, 1 and 0. Its shape is checked first (two closing "<endo>" lines, and ahead of what
// goes, a "<geop>" line with its three value lines and an "<iang>" line with its value); a file
// without it gives SituationError naming fileName and nothing is built. The points are checked as
// for a new file.
SituationLines patchSituation(std::vector<std::string> file, const PlanList& plan, const SituationSource& src,
                              const std::string& fileName);

// Builds (persistentWorld: patches fileName) and replaces fileName in one step. Returns the heading
// the save used. SituationError when anything fails: the file is then as it was.
double ecrisPln(const std::string& fileName, bool persistentWorld, const PlanList& plan, const SituationSource& src);

// The save dialog's proposed name: first point's ident + "_" + last point's ident.
std::string defaultSituationName(const PlanList& plan);

}  // namespace zephal
