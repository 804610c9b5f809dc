#pragma once
// The aircraft installed in the simulator, read from the ".NFO" and ".SVH" members of its aircraft
// archives, and the recursive file search they are found with.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

struct TAircraft {
    std::string Make;
    std::string Acid;
    std::int32_t CEIL = 0;
    std::int32_t MaxCruise = 0;
    std::int32_t ApproachSpeed = 0;
    std::int32_t ClimbRate = 0;
    std::string PodFile;  // archive file name, lower case, without folder
    std::string NfoName;  // as the archive's directory lists it
};

// Appends the full path of every file below dir whose name matches mask ("*" and "?", letter case
// ignored): a folder's own files first, then its sub-folders depth first, in file-system order.
// Folders whose name begins with "." are not searched; a folder reached again through a link is
// not searched twice.
void FindFilesRecursive(std::vector<std::string>& list, const std::string& dir, const std::string& mask);

// Wildcard match of a file name, letter case ignored.
bool maskMatches(std::string_view name, std::string_view mask);

// The member's lines: split at LF (a CR before it dropped), every line counted, the last one also
// without a line end.
std::vector<std::string> memberLines(const std::vector<std::uint8_t>& bytes);
// The line without leading and trailing blanks and control characters.
std::string trimLine(std::string_view line);
// A ".SVH" value: a whole number with its sign, else the leading digits after an optional sign
// without it, else 0.
std::int32_t svhNumber(std::string_view line);

struct AircraftItem {
    std::string text;        // TAircraft.Make when the item was added
    const TAircraft* aircraft;
};

struct AircraftList {
    std::vector<std::unique_ptr<TAircraft>> records;  // one per archive opened, alive for the run
    std::vector<AircraftItem> items;                  // as the sorted list shows them
    std::vector<std::string> fileList;                // the archives found (gFileList)
    int gAircraftCount = 0;
    std::string error;  // set when a member could not be read: the build stopped there
};

// The whole build of the list from the simulator folder.
AircraftList buildAircraftList(const std::string& flyDir);

// The item to select for the remembered aircraft: the first of the first gAircraftCount items with
// exactly that text; with no remembered name, the first item. nullopt when none.
std::optional<std::size_t> rememberedItem(const AircraftList& list, const std::string& lastAircraft);

// Cruise speed from the maximum cruise speed: (MaxCruise div 10) * 8, FallbackCruise speed (100)
// when that is 0 or less.
int cruiseFromMaxCruise(std::int32_t maxCruise);

// The warning for a remembered aircraft that is not installed (name and result UTF-8).
std::string notInstalledText(const std::string& name);

}  // namespace zephal
