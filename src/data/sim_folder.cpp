#include "data/sim_folder.h"

#include "data/file_read.h"
#include "data/messages.h"
#include "data/sim_path.h"

namespace zephal {

bool holdsSimulator(const std::string& folder) {
    // An empty folder names no file ("\fly2.exe" would be the root's).
    return !folder.empty() && fileExists(simPath(folder, "fly2.exe"));
}

std::optional<std::string> askSimulatorFolder(Prompts& prompts, std::string start,
                                              const std::function<std::string(std::string)>& tidy) {
    for (;;) {
        std::optional<std::string> chosen = prompts.chooseFolder(Msg(msg::AskFlyFolder), start);
        if (!chosen) return std::nullopt;
        std::string folder = tidy ? tidy(*chosen) : *chosen;
        if (holdsSimulator(folder)) return folder;
        prompts.message(MsgKind::Warning, Msg(msg::FlyFolderRefused));
        start = folder;  // the next look starts where the last one ended
    }
}

std::optional<std::string> noNavigationDataWarning(const NavTables& nav, const std::string& folder) {
    if (!nav.Airports.empty() || !nav.Navaids.empty() || !nav.Waypoints.empty()) return std::nullopt;
    return MsgFormat(msg::NoNavigationData, folder);
}

}  // namespace zephal
