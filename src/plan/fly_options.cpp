#include "plan/fly_options.h"

#include "data/file_read.h"
#include "data/ini_file.h"
#include "data/num_text.h"
#include "data/sim_path.h"

namespace zephal {

bool writeStartupOption(const std::string& flyDir, int index, std::string* errorText) {
    const std::string path = simPath(flyDir, "SYSTEM\\fly.ini");
    IniFile ini;
    // An existing file that cannot be read is not replaced by one holding the key alone.
    if (!ini.load(path) && fileExists(path)) {
        if (errorText) *errorText = "Cannot read " + path;
        return false;
    }
    ini.writeInteger("UI", "StartupOptions", index);
    return ini.save(errorText);
}

double headingFromText(std::string_view text, char decSep) {
    constexpr double Pi = 3.14159265358979323846;
    const double deg = parseFloat(text, decSep).value_or(0);
    double r = deg / 360 * 2 * Pi;
    if (r > Pi) r -= 2 * Pi;
    return r;
}

}  // namespace zephal
