#include "tools/charts.h"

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

}  // namespace
}  // namespace zephal
