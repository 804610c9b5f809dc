#include "data/aircraft.h"

#include "data/ascii.h"
#include "data/collate.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/pod.h"
#include "data/sim_path.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

namespace zephal {

namespace fs = std::filesystem;

namespace {


void findFiles(std::vector<std::string>& list, std::string dir, const std::string& mask, std::set<fs::path>& seen) {
    if (dir.empty()) return;
    if (dir.back() != '/') dir += '/';
    std::error_code ec;
    // A folder reached a second time (through a link) is not searched again.
    const fs::path here(dir);
    fs::path canon = fs::canonical(here, ec);
    if (ec) return;
    if (!seen.insert(std::move(canon)).second) return;

    std::vector<std::string> folders;
    fs::directory_iterator it(here, fs::directory_options::skip_permission_denied, ec);
    if (ec) return;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        std::error_code tec;
        const bool isDir = e.is_directory(tec);
        if (isDir) {
            if (!name.empty() && name[0] != '.') folders.push_back(dir + name);
        } else if (maskMatches(name, mask)) {
            list.push_back(dir + name);
        }
    }
    for (const std::string& f : folders) findFiles(list, f, mask, seen);
}

bool hasExtension(const std::string& name, std::string_view ext) {
    const auto dot = name.rfind('.');
    return dot != std::string::npos && std::string_view(name).substr(dot) == ext;
}

// The bytes one archive may still have read: its size. A directory whose entries point at the same
// bytes again and again (a damaged one) ends there instead of reading them for every entry.
class ReadBudget {
public:
    explicit ReadBudget(std::int64_t bytes) : left_(std::max<std::int64_t>(bytes, 0)) {}
    bool take(std::int64_t n) {
        if (n > left_) return false;
        left_ -= n;
        return true;
    }

private:
    std::int64_t left_;
};

constexpr std::int64_t NfoChunk = 4096;

// The trimmed line after the first line that contains "<make>" ("" when that line is the last), read
// from the ".NFO" member only as far as that line ends; nullopt without "<make>". False when the
// budget ran out first.
bool readMake(TPOD& pod, int index, ReadBudget& budget, std::optional<std::string>& make) {
    make.reset();
    std::string text;
    std::vector<std::uint8_t> chunk;
    std::size_t lineStart = 0;  // the first line not yet looked at
    bool makeFound = false;
    for (bool atEnd = false;;) {
        // Whole lines of what was read; the last one only when the member has no more bytes.
        const std::size_t upTo =
            atEnd ? text.size() : lineStart + settledLinesEnd(std::string_view(text).substr(lineStart));
        if (upTo > lineStart) {
            for (std::string_view line : lineViews(std::string_view(text).substr(lineStart, upTo - lineStart))) {
                if (makeFound) {
                    make = trimLine(line);
                    return true;
                }
                makeFound = line.find("<make>") != std::string_view::npos;
            }
            lineStart = upTo;
        }
        if (atEnd) {
            if (makeFound) make = std::string();  // "<make>" on the last line: no value line
            return true;
        }
        if (!pod.ReadMemberPart(index, static_cast<std::int64_t>(text.size()), NfoChunk, chunk))
            throw std::runtime_error("Stream read error");
        if (!budget.take(static_cast<std::int64_t>(chunk.size()))) return false;
        text.append(chunk.begin(), chunk.end());
        atEnd = static_cast<std::int64_t>(chunk.size()) < NfoChunk;
    }
}

// The whole ".SVH" member's lines; false (nothing read) when it would pass the budget.
bool readSvhLines(TPOD& pod, int index, ReadBudget& budget, std::vector<std::string>& lines) {
    const std::int64_t size = pod.Entries[static_cast<std::size_t>(index)].Size;
    if (size > 0 && !budget.take(size)) return false;
    std::vector<std::uint8_t> bytes;
    if (!pod.ReadMember(index, bytes)) throw std::runtime_error("Stream read error");
    lines = memberLines(bytes);
    return true;
}

// One archive: the make from its ".NFO" member, the figures from each ".SVH" member, one list item
// per ".SVH" member. Reading ends early when the archive's bytes have all been read once.
void readArchive(AircraftList& list, const std::string& path, const std::string& fileName, TAircraft& a, bool& hasNfo) {
    TPOD pod(path);
    ReadBudget budget(pod.FileSize());
    const int n = std::min<int>(pod.EntryCount, static_cast<int>(pod.Names.size()));
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        const std::string& member = pod.Names[static_cast<std::size_t>(i)];
        if (hasExtension(member, ".NFO")) {
            a.PodFile = fileName;
            a.NfoName = member;
            hasNfo = true;
            std::optional<std::string> make;
            if (!readMake(pod, i, budget, make)) return;
            if (make) a.Make = *make;
        } else if (hasExtension(member, ".SVH")) {
            if (!readSvhLines(pod, i, budget, lines)) return;
            a.CEIL = a.MaxCruise = a.ApproachSpeed = a.ClimbRate = 0;
            for (std::size_t l = 0; l < lines.size(); ++l) {
                const std::string& line = lines[l];
                const bool more = l + 1 < lines.size();
                const std::string_view value = more ? std::string_view(lines[l + 1]) : std::string_view();
                if (line.find("<acid>") != std::string::npos) a.Acid = trimLine(value);
                else if (line.find("<CEIL>") != std::string::npos) a.CEIL = svhNumber(value);
                else if (line.find("<043a>") != std::string::npos) a.MaxCruise = svhNumber(value);
                else if (line.find("<044a>") != std::string::npos) a.ApproachSpeed = svhNumber(value);
                else if (line.find("<045a>") != std::string::npos) a.ClimbRate = svhNumber(value);
                else continue;
                ++l;  // the value line is not tested itself
            }
            list.items.push_back(AircraftItem{a.Make, &a});
        }
    }
}

}  // namespace

bool maskMatches(std::string_view name, std::string_view mask) {
    // Iterative wildcard match with one backtrack point for the last "*".
    std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || asciiLower(mask[m]) == asciiLower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

void FindFilesRecursive(std::vector<std::string>& list, const std::string& dir, const std::string& mask) {
    std::set<fs::path> seen;
    findFiles(list, dir, mask, seen);
}

std::vector<std::string> memberLines(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    forEachLine(text, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

std::string trimLine(std::string_view line) {
    std::size_t b = 0, e = line.size();
    while (b < e && static_cast<unsigned char>(line[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= ' ') --e;
    return std::string(line.substr(b, e - b));
}

std::int32_t svhNumber(std::string_view raw) {
    const std::string line = trimLine(raw);
    std::size_t i = 0;
    const bool sign = !line.empty() && (line[0] == '-' || line[0] == '+');
    if (sign) i = 1;
    std::size_t j = i;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
    if (j == i) return 0;
    long long v = 0;
    const auto r = std::from_chars(line.data() + i, line.data() + j, v);
    if (r.ec != std::errc() || v > 0x7FFFFFFF) return 0;
    // Only a line that is a whole number keeps its sign.
    if (j == line.size() && line[0] == '-') v = -v;
    return static_cast<std::int32_t>(v);
}

int cruiseFromMaxCruise(std::int32_t maxCruise) {
    const int c = (maxCruise / 10) * 8;
    return c > 0 ? c : 100;
}

std::string notInstalledText(const std::string& name) { return MsgFormat(msg::AircraftNotInstalled, name); }

AircraftList buildAircraftList(const std::string& flyDir) {
    AircraftList list;
    if (flyDir.empty()) return list;
    const std::string aircraftDir = simPath(flyDir, "aircraft");
    FindFilesRecursive(list.fileList, aircraftDir, "*.POD");
    const std::size_t base = aircraftDir.size() + 1;
    for (const std::string& entry : list.fileList) {
        const std::size_t slash = entry.rfind('/');
        const std::string fileName = asciiLower(entry.substr(slash + 1));
        // Only the folders below the aircraft folder count here, not where the simulator is installed.
        const std::string below = slash + 1 > base ? asciiLower(entry.substr(base, slash + 1 - base)) : std::string();
        if (below.find("stuff") != std::string::npos) break;
        if (fileName == "acgenric.pod") continue;
        list.records.push_back(std::make_unique<TAircraft>());
        TAircraft& a = *list.records.back();
        bool hasNfo = false;
        try {
            readArchive(list, entry, fileName, a, hasNfo);
        } catch (const std::runtime_error& e) {  // a failed read; anything else is no archive's fault
            list.error = e.what();
            break;
        }
        if (hasNfo) ++list.gAircraftCount;
    }
    std::erase_if(list.items, [](const AircraftItem& i) { return i.text.empty(); });
    // Sorted as the user reads the names; equal names keep the order they were found in.
    std::stable_sort(list.items.begin(), list.items.end(),
                     [](const AircraftItem& x, const AircraftItem& y) { return collateLess(x.text, y.text); });
    return list;
}

std::optional<std::size_t> rememberedItem(const AircraftList& list, const std::string& lastAircraft) {
    if (list.items.empty()) return std::nullopt;
    if (lastAircraft.empty()) return 0;
    const std::size_t limit =
        std::min(list.items.size(), static_cast<std::size_t>(std::max(list.gAircraftCount, 0)));
    for (std::size_t i = 0; i < limit; ++i)
        if (list.items[i].text == lastAircraft) return i;
    return std::nullopt;
}

}  // namespace zephal
