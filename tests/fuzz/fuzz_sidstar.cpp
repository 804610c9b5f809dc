// Procedure files from outside: the table's reader, the line parser and the editor's open, save and
// open again.
#include "data/file_read.h"
#include "data/grid.h"
#include "support/sidstar_reference.h"
#include "tools/sidstar.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkRow(const zephal::TSidStarRec& r) {
    for (const char* f : {r.Key, r.AirportKey, r.Name, r.WptId}) check(std::memchr(f, '\0', 32) != nullptr);
    check(std::isfinite(r.Lat) && std::isfinite(r.Lon));
    if (!r.HasPosition) check(r.Lat == 0 || r.Lon == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    zephal::SidStarTable tab;
    zephal::appendSidStarText(tab, text);
    const std::size_t lines = zephal::countLines(text);  // the one line rule
    check(tab.count() == (lines > 2 ? lines - 2 : 0));
    for (const auto& r : tab.rows) checkRow(r);
    // Every row as a literal reading of its line gives it.
    std::size_t at = 0;
    zephal::forEachLine(text, [&](std::string_view line) {
        if (at >= 2) check(zephal::reference::sameRow(tab.rows[at - 2], zephal::reference::row(line)));
        ++at;
    });
    const zephal::TSidStarRec whole = zephal::parseSidStarLine(text);
    checkRow(whole);
    check(zephal::reference::sameRow(whole, zephal::reference::row(text)));

    zephal::Grid g;
    zephal::setupSidStarGrid(g);
    g.setCells(zephal::sidcol::Name, 1, "KEPT");
    int count = 1;
    try {
        const zephal::OpenResult res = zephal::openSidStarText(g, text, count, ',');
        if (res == zephal::OpenResult::TooShort) {
            // A refused file changes nothing.
            check(lines < 2 && g.RowCount() == 2 && count == 1 && g.Cells(zephal::sidcol::Name, 1) == "KEPT");
            return 0;
        }
        check(g.RowCount() == static_cast<int>(lines) - 1 && count == g.RowCount());
    } catch (const zephal::GridError&) {
        return 0;  // an "Order" cell that is no integer
    }
    // Split at ";" without quote rules, no cell holds what a file cannot.
    check(!zephal::badSidStarCell(g));
    // What the editor saves reads back as as many rows, in the table and in the editor, and the
    // editor saves it again byte for byte.
    const std::string saved = zephal::sidStarFileText(g, "date");
    zephal::SidStarTable back;
    zephal::appendSidStarText(back, saved);
    check(back.count() == static_cast<std::size_t>(g.RowCount() - 1));
    zephal::Grid again;
    zephal::setupSidStarGrid(again);
    int againCount = 1;
    try {
        check(zephal::openSidStarText(again, saved, againCount, ',') == zephal::OpenResult::Opened);
    } catch (const zephal::GridError&) {
        check(false);
    }
    check(again.RowCount() == g.RowCount() && againCount == count);
    check(zephal::sidStarFileText(again, "date") == saved);
    return 0;
}
