/*
 * Builds the save as a flat list of lines without terminators; the line ending is chosen only when
 * joinWith or writeTextFile turns the list into text.
 */
#include "support/autosave_writer.h"

#include "support/pod_writer.h"

namespace zephal {

std::vector<std::string> simulatorAutosave(const AutosaveShape& shape) {
    std::vector<std::string> l = {"<bgno> ========== LFRG-Deauville ====="};
    if (shape.skyvane) l.insert(l.end(), {"\t<wxsc>", "\tskyvane.py"});
    l.insert(l.end(), {"\t<wobj> ---- world object type ----", "\tplan", "\t<bgno> ========== BEGIN OBJECT ==========",
                       "\t\t<geop>", "\t\t" + shape.lat, "\t\t" + shape.lon, "\t\t467.0", "\t\t<_NFO>", "\t\t" + shape.nfo,
                       "\t\t<user>", "\t\t<iang>", "\t\t-0.0,-1.04,0.0", "\t\t<bvel>", "\t\t0.0,0.0,0.0", "\t\t<bang>",
                       "\t\t0.0,0.0,0.0", "\t\t<vmod>", "\t\tspot", "\t\t<0000>"});
    // The plan goes inside the user object, before its closing <endo>. It opens two <bgno> blocks
    // and closes both itself, so the two <endo> lines added last still match the object and the
    // first line.
    if (shape.plan)
        l.insert(l.end(), {"\t\t<plan>", "\t\t<bgno>", "\t\t\t<wpnt>", "\t\t\tusrw", "\t\t\t<bgno>", "\t\t\t\t<name>",
                           "\t\t\t\tOLD", "\t\t\t\t<llps>", "\t\t\t\t1,2,0,0", "\t\t\t<endo>", "\t\t\t<indx>", "\t\t\t0",
                           "\t\t<endo>"});
    l.insert(l.end(), {"\t<endo> ========== END OBJECT ==========", "<endo> ========== END OBJECT =========="});
    return l;
}

// The last line gets eol too: {"a", "b"} with "\n" gives "a\nb\n", and an empty list gives an
// empty string.
std::string joinWith(const std::vector<std::string>& lines, std::string_view eol) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += eol;
    }
    return out;
}

void writeTextFile(const std::string& path, const std::vector<std::string>& lines, std::string_view eol) {
    writeFileBytes(path, std::string_view(joinWith(lines, eol)));
}

}  // namespace zephal
