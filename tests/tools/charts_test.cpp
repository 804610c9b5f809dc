#include "tools/charts.h"

#include "data/search.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

constexpr const char* Host = "www.sia.aviation-civile.gouv.fr";

TEST(ChartAddressTest, KindsAndEncodedParts) {
    EXPECT_EQ(chartAddress(Host, 2, "LFPG", "PARIS CHARLES DE GAULLE"),
              "https://www.sia.aviation-civile.gouv.fr/aip/enligne/METROPOLE/AIP/VAC/P/VAC%20AD%202.LFPG.pdf");
    EXPECT_EQ(chartAddress(Host, 0, "LFLL", "LYON"),
              "https://www.sia.aviation-civile.gouv.fr/aip/enligne/METROPOLE/AIP/ARR-DEP/ARR%20DEP%20AD%202.LFLL.pdf");
    EXPECT_EQ(chartAddress(Host, 1, "LFMN", ""),
              "https://www.sia.aviation-civile.gouv.fr/aip/enligne/METROPOLE/AIP/IAC/IAC%20AD%202.LFMN.pdf");
    // A name's first letter outside ASCII is encoded as UTF-8; a name starting with a slash stays one part.
    EXPECT_EQ(chartAddress(Host, 2, "LFKJ", "\xC9TAMPES"),
              "https://www.sia.aviation-civile.gouv.fr/aip/enligne/METROPOLE/AIP/VAC/%C3%89/VAC%20AD%202.LFKJ.pdf");
    EXPECT_EQ(chartAddress(Host, 2, "LFXX", "/ETC"),
              "https://www.sia.aviation-civile.gouv.fr/aip/enligne/METROPOLE/AIP/VAC/%2F/VAC%20AD%202.LFXX.pdf");
    EXPECT_EQ(chartAddress("charts.example", 1, "LFBO", "X"),
              "https://charts.example/aip/enligne/METROPOLE/AIP/IAC/IAC%20AD%202.LFBO.pdf");
}

TEST(ChartAddressTest, NothingOutsideFrenchAerodromes) {
    // Idents that merely hold "LF", or are not four letters, open nothing.
    for (const char* ident : {"KLAX", "ELFA", "LF", "LFP", "LFPGX", "LFP1", "lfpg", "LF/.", "LF%2"})
        EXPECT_FALSE(chartAddress(Host, 0, ident, "X").has_value()) << ident;
    EXPECT_FALSE(chartAddress(Host, 2, "LFPG", "").has_value());  // VAC needs the name's letter
    EXPECT_FALSE(chartAddress(Host, 3, "LFPG", "X").has_value());
    EXPECT_FALSE(chartAddress(Host, -1, "LFPG", "X").has_value());
    EXPECT_FALSE(chartAddress("evil.example/x?", 0, "LFPG", "X").has_value());
    EXPECT_FALSE(chartAddress("user@evil.example", 0, "LFPG", "X").has_value());
}

TEST(ChartAddressTest, ARunwayEndTakesItsAirportsName) {
    // Result rows as the search writes them: an airport, its runway ends, a navaid; then runway ends
    // of another airport listed without it.
    Grid g(resultcol::Count, 7);
    const struct {
        const char *ident, *tag, *name;
    } rows[] = {{"LFPG", "sarw", "PARIS CHARLES DE GAULLE"}, {"LFPG", "srnw", "0"}, {"LFPG", "srnw", "0"},
                {"LFPG", "snav", "CHARLES DE GAULLE VOR"},  {"LFPO", "srnw", "0"}, {"LFPO", "sarw", "ORLY"},
                {"", "", ""}};
    for (int r = 0; r < 7; ++r) {
        g.setCells(resultcol::Ident, r, rows[r].ident);
        g.setCells(resultcol::Tag, r, rows[r].tag);
        g.setCells(resultcol::Name, r, rows[r].name);
    }
    const std::optional<std::string> expected[] = {"PARIS CHARLES DE GAULLE", "PARIS CHARLES DE GAULLE",
                                                   "PARIS CHARLES DE GAULLE", "CHARLES DE GAULLE VOR",
                                                   std::nullopt, "ORLY", ""};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(chartAerodromeName(g, r), expected[r]) << r;
}

}  // namespace
}  // namespace zephal
