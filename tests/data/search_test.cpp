/*
 * Checks the searches over the navigation tables and the rows they write into the result grid. A
 * fixture with a few hand-made records covers what a row holds and in which order the tables
 * appear: airport, its runway ends, navaids, waypoints. The later tests aim at the fast scan, with
 * hits at block ends, fields at full width and bytes after a NUL. They compare it with
 * std::string::find or, on random tables, with the plain versions of the same searches.
 */
#include "data/search.h"
#include "support/differential.h"
#include "support/record_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zephal {
namespace {

namespace rc = resultcol;

class Search : public ::testing::Test {
protected:
    void SetUp() override {
        // Two airports share the identifier LFPG; an identifier search must take only the first.
        fillTable(nav.Airports, std::vector<AirportFields>{
            {.key = "APT0000001", .ident = "LFPO", .name = "PARIS ORLY", .country = "FR",
             .lat = 175320, .lon = 8600, .elevation = 291, .magVar = -1.5},
            {.key = "APT0000002", .ident = "LFPG", .name = "PARIS CHARLES DE GAULLE",
             .country = "FR", .lat = 176400.5, .lon = 9000.25, .elevation = 392, .magVar = -0.5},
            {.key = "APT0000003", .ident = "LFPG", .name = "DUPLICATE", .country = "FR"},
        });
        // The two runways of APT0000002 are kept apart by others, so they must be picked by key
        // and not as one run. The one with an empty key belongs to no airport.
        fillTable(nav.Runways, std::vector<RunwayFields>{
            {.airportKey = "APT0000002", .length = 13829, .identA = "09L", .latA = 1, .lonA = 2,
             .identB = "27R", .latB = 3, .lonB = 4},
            {.airportKey = "", .length = 100, .identA = "01", .identB = "19"},
            {.airportKey = "APT0000001", .length = 7000, .identA = "06", .identB = "24"},
            {.airportKey = "APT0000002", .length = 8858, .identA = "08R", .latA = 5, .lonA = 6,
             .identB = "26L", .latB = 7, .lonB = 8},
        });
        // The first navaid shares its identifier with an airport, the last shares ODD with a
        // waypoint and has a kind without a description.
        fillTable(nav.Navaids, std::vector<NavaidFields>{
            {.key = "NAV0000001", .ident = "LFPG", .name = "GAULLE", .freq = 115.35, .magVar = 1,
             .country = "FR", .kind = 17, .lat = 10, .lon = 20},
            {.key = "NAV0000002", .ident = "PGS", .name = "PONTOISE", .freq = 383, .country = "FR",
             .kind = 8},
            {.key = "NAV0000003", .ident = "ODD", .name = "STRANGE", .freq = 1, .kind = 2},
        });
        fillTable(nav.Waypoints, std::vector<WaypointFields>{
            {.key = "WPT0000001", .ident = "ODD", .country = "XX", .kind = 5, .lat = 30,
             .lon = 40, .magVar = 2.5},
            {.key = "WPT0000002", .ident = "", .country = "YY", .kind = 9},
        });
        setupResultGrid(g);
    }

    // Covers all rows of the grid, so the empty row kept after the hits shows up as a final "".
    std::vector<std::string> column(int c) const {
        std::vector<std::string> out;
        for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.Cells(c, r));
        return out;
    }
    NavTables nav;
    Grid g;
};

TEST_F(Search, ByIdentAirportThenRunwayEndsThenNavaids) {
    // searchText turns the typed text into capitals; the searches themselves compare with case.
    const std::string t = searchText("lfpg");
    EXPECT_EQ(t, "LFPG");
    // One airport, two runways with two ends each and one navaid: 1 + 4 + 1 = 6. The second
    // airport LFPG adds nothing.
    EXPECT_EQ(searchByIdent(nav, t, g), 6);
    EXPECT_EQ(column(rc::Tag), (std::vector<std::string>{"sarw", "srnw", "srnw", "srnw", "srnw", "snav", ""}));
    // In a runway row the Country column carries the name of the runway end.
    EXPECT_EQ(column(rc::Country), (std::vector<std::string>{"FR", "09L", "27R", "08R", "26L", "FR", ""}));
    EXPECT_EQ(hitCountText(g), "6 réponses");
    // The selection goes back to the first cell after a search.
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 0);

    struct Case {
        int row;
        std::vector<std::string> cells;  // columns 1..12
        int picture;
    };
    // One row of each type found. Row 2 is the far end of the first runway, so it has the B
    // position 3, 4 and the full length of 13829 ft. An airport row has its elevation where a
    // navaid row leaves the cell empty.
    const Case cases[] = {
        {0, {"LFPG", "FR", "sarw", "PARIS CHARLES DE GAULLE", "176400.5", "9000.25", "392", "APT0000002",
             "PARIS CHARLES DE GAULLE", "0", "-0.5", "0"}, 8},
        {2, {"LFPG", "27R", "srnw", "13829 ft", "3", "4", "0", "0", "0", "0", "0", "1"}, 10},
        {5, {"LFPG", "FR", "snav", " VOR DME 115.35 mhz", "10", "20", "", "NAV0000001", "GAULLE", "115.35", "1",
             "17"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Column 0 is left out because it is checked for its picture below; cells starts at column
        // 1, hence the shift by one.
        for (int col = 1; col <= 12; ++col)
            EXPECT_EQ(g.Cells(col, c.row), c.cells[static_cast<std::size_t>(col - 1)]) << "column " << col;
        EXPECT_EQ(g.ImageIdx(0, c.row), c.picture);
    }
    EXPECT_EQ(g.ImageIdx(0, 6), Grid::NoPicture);
}

TEST_F(Search, NavaidsAndWaypointsWithoutAirportGiveNoRunways) {
    // With no airport found there is no key to look runways up by, and the runway whose key is
    // empty must not be taken instead.
    EXPECT_EQ(searchByIdent(nav, "ODD", g), 2);
    EXPECT_EQ(column(rc::Tag), (std::vector<std::string>{"snav", "wywy", ""}));
    EXPECT_EQ(g.Cells(rc::Desc, 0), "") << "unknown navaid kind";
    EXPECT_EQ(g.ImageIdx(0, 0), Grid::NoPicture);
    EXPECT_EQ(g.Cells(rc::Desc, 1), "WPT High Alt RNAV");
    EXPECT_EQ(g.ImageIdx(0, 1), 21);
    // A waypoint record has no name of its own here, so its identifier fills that column.
    EXPECT_EQ(g.Cells(rc::Name, 1), "ODD");
    // The stored kind is 5; the grid shows a converted value, not the field itself.
    EXPECT_EQ(g.Cells(rc::Kind, 1), "4096");
    EXPECT_EQ(g.Cells(rc::MagVar, 1), "2.5");
}

TEST_F(Search, NoHitLeavesOneEmptyRow) {
    // Fills the grid first, so that the search without a hit has older rows and pictures to
    // remove.
    searchByIdent(nav, "LFPG", g);
    EXPECT_EQ(searchByIdent(nav, "ZZZZ", g), 0);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Cells(rc::Ident, 0), "");
    EXPECT_EQ(g.ImageIdx(0, 0), Grid::NoPicture) << "the earlier results' pictures are gone";
    EXPECT_EQ(hitCountText(g), "0 réponses");
}

TEST_F(Search, EmptyTextForEachKind) {
    // Identifier search lists the records whose identifier is empty (here one waypoint); the runway
    // with an empty airport key never matches.
    EXPECT_EQ(searchByIdent(nav, "", g), 1);
    EXPECT_EQ(g.Cells(rc::Country, 0), "YY");
    // This waypoint has kind 9, which has no description; unlike an unknown navaid kind it still
    // gets a text and a picture.
    EXPECT_EQ(g.Cells(rc::Desc, 0), "?");
    EXPECT_EQ(g.ImageIdx(0, 0), 12);
    // Each name contains the empty text, but a name search for nothing gives no hits rather than
    // the whole table.
    EXPECT_EQ(searchByName(nav, "", g), 0);
    EXPECT_EQ(g.RowCount(), 1);
}

TEST_F(Search, ByNameIsACaseSensitiveSubstring) {
    EXPECT_EQ(searchByName(nav, "PARIS", g), 2);
    EXPECT_EQ(column(rc::Ident), (std::vector<std::string>{"LFPO", "LFPG", ""}));
    EXPECT_EQ(searchByName(nav, "paris", g), 0);
    // The navaid named GAULLE is not counted: a name search looks at airports only.
    EXPECT_EQ(searchByName(nav, searchText("gaulle"), g), 1);
    EXPECT_EQ(g.Cells(rc::Tag, 0), "sarw");
}

// Identifiers are compared whole against the field: no prefix, no longer text, full widths.
TEST(SearchByIdent, WholeFieldComparison) {
    NavTables nav;
    // The two identifiers surround "LFPG", one being longer and the other shorter, so both a
    // prefix match and a cut comparison would show as a false hit.
    fillTable(nav.Airports, std::vector<AirportFields>{{.key = "K1", .ident = "LFPGX"}, {.key = "K2", .ident = "LFP"}});
    fillTable(nav.Waypoints, std::vector<WaypointFields>{
        {.ident = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {.ident = "ABCDEFGHIJ"}, {.ident = "ABCDEFGHIJK"}});
    Grid g;
    setupResultGrid(g);
    struct Case {
        std::string t;
        int hits;
        const char* firstIdent;
    };
    // The waypoint texts of 10, 11 and 26 letters share their beginnings, and a match has to reach
    // the end of the field: 9 or 25 letters find nothing.
    const Case cases[] = {{"LFPGX", 1, "LFPGX"}, {"LFP", 1, "LFP"}, {"LFPG", 0, ""}, {"LFPGXY", 0, ""},
                          {"ABCDEFGHIJ", 1, "ABCDEFGHIJ"}, {"ABCDEFGHIJK", 1, "ABCDEFGHIJK"},
                          {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                          {"ABCDEFGHIJKLMNOPQRSTUVWXY", 0, ""}, {"ABCDEFGHI", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(searchByIdent(nav, c.t, g), c.hits);
        EXPECT_EQ(g.Cells(resultcol::Ident, 0), c.firstIdent);
    }
}

// Records are tested in blocks: hits at either end of a block, across blocks and in the tail are all
// found, in table order, and only the first airport of the identifier is taken.
TEST(SearchByIdent, HitsAcrossBlocksInTableOrder) {
    NavTables nav;
    std::vector<AirportFields> airports(40, AirportFields{.key = "K0", .ident = "XXXX"});
    std::vector<WaypointFields> waypoints(53, WaypointFields{.ident = "NOPE"});
    // Pairs such as 15 and 16 or 31 and 32 stand on both sides of a multiple of sixteen; 52 is the
    // last of the 53 records.
    const std::size_t hits[] = {0, 15, 16, 31, 32, 47, 48, 52};
    for (std::size_t i : hits) waypoints[i] = {.key = "W" + std::to_string(i), .ident = "HIT"};
    airports[17] = {.key = "A17", .ident = "HIT"};
    airports[33] = {.key = "A33", .ident = "HIT"};
    fillTable(nav.Airports, airports);
    fillTable(nav.Waypoints, waypoints);
    Grid g;
    setupResultGrid(g);
    // Eight waypoints and one airport, although two airports carry the identifier.
    ASSERT_EQ(searchByIdent(nav, "HIT", g), 1 + static_cast<int>(std::size(hits)));
    EXPECT_EQ(g.Cells(rc::Key, 0), "A17");
    // Row 0 is the airport, so waypoint r stands in row r + 1, in the order of the table.
    for (std::size_t r = 0; r < std::size(hits); ++r)
        EXPECT_EQ(g.Cells(rc::Key, static_cast<int>(r + 1)), "W" + std::to_string(hits[r]));
}

// The name filter works sixteen positions at a time: every start position, needle length and
// name length (up to the full field) must agree with a plain substring search.
TEST(SearchByName, AgreesWithPlainSubstringSearch) {
    // No character occurs twice, so a needle can match at one position only and a hit elsewhere is
    // an error.
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+#*";  // 40 characters
    std::vector<AirportFields> rows;
    // Lengths just below, at and above 16 and 32, and up to the 40 characters of the field.
    for (std::size_t len : {1u, 15u, 16u, 17u, 25u, 31u, 32u, 33u, 39u, 40u})
        rows.push_back({.ident = "L" + std::to_string(len), .name = full.substr(0, len)});
    NavTables nav;
    fillTable(nav.Airports, rows);
    Grid g;
    setupResultGrid(g);
    for (std::size_t start = 0; start < full.size(); ++start) {
        for (std::size_t n : {1u, 2u, 7u, 8u, 9u, 16u, 17u, 24u, 25u, 40u}) {
            if (start + n > full.size()) continue;
            const std::string needle = full.substr(start, n);
            int expected = 0;
            // The comparison gives a bool that adds 1 for each name holding the needle.
            for (const auto& r : rows) expected += r.name.find(needle) != std::string::npos;
            SCOPED_TRACE(needle);
            EXPECT_EQ(searchByName(nav, needle, g), expected);
            // "!" is in none of the names, so this needle fails at its last character after all
            // the others may have matched.
            EXPECT_EQ(searchByName(nav, needle + "!", g), 0);
        }
    }
    EXPECT_EQ(searchByName(nav, full + "X", g), 0) << "longer than the field";
    // The length is given because the literal would otherwise stop at its NUL. A name ends at its
    // first NUL, so a text with one inside can't occur in it.
    EXPECT_EQ(searchByName(nav, std::string("AB\0", 3), g), 0);
}

// Records are filtered in blocks: in tables of every size up to two blocks and a tail, names of full
// width and shorter, hit or missed at their last characters, give the hits of a plain search in order.
TEST(SearchByName, EveryRecordOfEveryTableSize) {
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+#*";  // 40 characters
    // The second name differs from the first only in its last character, the third lacks the last
    // ten and the fourth the first ten. Needles ending in "*" therefore tell the first from the
    // second only at the very end of the field.
    const std::string names[] = {full, full.substr(0, 39) + "!", full.substr(0, 30), full.substr(10)};
    const std::string needles[] = {"*", "#*", "89-+#*", full.substr(27), full.substr(16), full.substr(15),
                                   full.substr(1), full, "ABC", full.substr(8, 20), "9-+", "Z0", "QRST"};
    Grid g;
    setupResultGrid(g);
    for (std::size_t n = 1; n <= 19; ++n) {
        std::vector<AirportFields> rows;
        // i * 7 steps through the four names with a stride of 3 modulo 4, so four records in a row
        // use all of them; adding n moves the start, which puts different names at the block ends
        // as the table grows.
        for (std::size_t i = 0; i < n; ++i) rows.push_back({.key = std::to_string(i), .name = names[(i * 7 + n) % 4]});
        NavTables nav;
        fillTable(nav.Airports, rows);
        for (const std::string& t : needles) {
            SCOPED_TRACE(std::to_string(n) + " records, " + t);
            std::vector<std::string> expected;
            for (const auto& r : rows)
                if (r.name.find(t) != std::string::npos) expected.push_back(r.key);
            ASSERT_EQ(searchByName(nav, t, g), static_cast<int>(expected.size()));
            // The keys are the record numbers, so comparing them checks the order as well as which
            // records were found.
            for (std::size_t h = 0; h < expected.size(); ++h) EXPECT_EQ(g.Cells(rc::Key, static_cast<int>(h)), expected[h]);
        }
    }
}

// A name is the bytes before its first NUL: text stored after it is not found.
TEST(SearchByName, NothingPastTheFirstNul) {
    std::vector<AirportFields> rows(12, AirportFields{.name = "ELSEWHERE"});
    rows[3].name = rows[11].name = "PARIS";
    NavTables nav;
    fillTable(nav.Airports, rows);
    for (std::size_t i : {3u, 11u}) {
        // The literal has 6 bytes with its closing NUL; 5 are copied, a NUL and ORLY. They go
        // right after the five letters of PARIS, so the name still ends there while the field
        // holds more text.
        const char rest[] = "\0ORLY";
        std::memcpy(nav.Airports.recordBytes(i) + layout::apt::Name.off + 5, rest, sizeof rest - 1);
    }
    Grid g;
    setupResultGrid(g);
    EXPECT_EQ(searchByName(nav, "PARIS", g), 2);
    EXPECT_EQ(searchByName(nav, "ORLY", g), 0);
    // A single letter is tried too, as it could match in the leftover bytes without crossing the
    // NUL.
    EXPECT_EQ(searchByName(nav, "Y", g), 0);
}

// Random tables of every size around the filters' blocks, their bytes drawn from a few letters and
// NUL (so that fields match often, fill their width, or hold bytes after their end): the fast searches
// write exactly the rows of the plain ones, for short texts, texts of a field's width and longer ones.
TEST(SearchFastAndPlain, SameRowsOnRandomTables) {
    // A fixed seed, so that a failing round comes back the same on the next run.
    std::mt19937 rng(1106);
    // From fields mostly a letter or two long to fields that fill their width.
    const std::string_view alphabets[] = {{"AB\0\0", 4}, {"AB\0", 3}, {"AABBA\0", 6}, {"AABBAABBAABBAB\0", 15}, "AB",
                                          "ABCDEFGHIJKLMNOP", {"CDEFGHIJKLMNOPQRSTUV\0", 21}};
    const std::string_view letters = "AB";
    // 42 is longer than the 40 characters of a name, so such a text can't be planted and must find
    // nothing there.
    const std::size_t textLengths[] = {1, 3, 5, 9, 12, 17, 42};
    // Zero is included: empty tables go through both searches as well.
    std::uniform_int_distribution<std::size_t> size(0, 40);
    Grid fast, plain;
    setupResultGrid(fast);
    setupResultGrid(plain);
    for (int round = 0; round < 1000; ++round) {
        const std::string_view bytes = alphabets[static_cast<std::size_t>(round) % std::size(alphabets)];
        NavTables nav;
        randomRecords(nav.Airports, size(rng), rng, bytes);
        randomRecords(nav.Runways, size(rng), rng, bytes);
        randomRecords(nav.Navaids, size(rng), rng, bytes);
        randomRecords(nav.Waypoints, size(rng), rng, bytes);
        for (int k = 0; k < 8; ++k) {
            const std::string t = randomText(rng, letters, textLengths[static_cast<std::size_t>(k) % std::size(textLengths)]);
            // The text also stands in a few records: at a field's start (ending there or not), its
            // end, or anywhere between.
            auto plant = [&](auto& table, CharField f) {
                // Also keeps the subtractions below from wrapping: both are unsigned, and an empty
                // table or a text wider than the field would give huge bounds.
                if (table.count() == 0 || t.size() > f.width) return;
                std::uniform_int_distribution<std::size_t> rec(0, table.count() - 1), at(0, f.width - t.size());
                for (int j = 0; j < 4; ++j) {
                    std::uint8_t* p = table.recordBytes(rec(rng)) + f.off;
                    // The first copy ends at the field's last byte, the second and third begin at
                    // its first byte, and the fourth stands anywhere it fits.
                    const std::size_t a = j == 0 ? f.width - t.size() : j < 3 ? 0 : at(rng);
                    std::memcpy(p + a, t.data(), t.size());
                    // Only the second copy is closed with a NUL, and thus is the whole value of
                    // the field; the third may run on into the bytes that were there. A text as
                    // wide as the field has no room for a NUL, and writing one would spoil the
                    // next field.
                    if (j == 1 && t.size() < f.width) p[t.size()] = 0;
                }
            };
            plant(nav.Airports, layout::apt::Ident);
            plant(nav.Airports, layout::apt::Name);
            plant(nav.Navaids, layout::nav::Ident);
            plant(nav.Waypoints, layout::wpt::Ident);
            if (nav.Airports.count() > 0 && nav.Runways.count() > 0) {
                // Runways of the first airport of that identifier.
                std::memcpy(nav.Runways.recordBytes(0) + layout::rwy::AirportKey.off,
                            nav.Airports.recordBytes(0) + layout::apt::Key.off, layout::apt::Key.width);
                // The last runway gets the key as well, so that matches stand at both ends of the
                // table; with a single runway it is the same record again.
                std::memcpy(nav.Runways.recordBytes(nav.Runways.count() - 1) + layout::rwy::AirportKey.off,
                            nav.Airports.recordBytes(0) + layout::apt::Key.off, layout::apt::Key.width);
            }
            SCOPED_TRACE("round " + std::to_string(round) + ", text " + t);
            // The two grids are kept over all rounds, so a row or picture left from an earlier,
            // longer result shows as a difference too.
            ASSERT_EQ(searchByIdent(nav, t, fast), searchByIdentPlain(nav, t, plain));
            ASSERT_EQ(gridDifference(fast, plain), "");
            ASSERT_EQ(searchByName(nav, t, fast), searchByNamePlain(nav, t, plain));
            ASSERT_EQ(gridDifference(fast, plain), "");
        }
    }
}

TEST(SearchDescriptions, NavaidKinds) {
    struct Case {
        int kind;
        const char* desc;
        int picture;
    };
    // The unit depends on the kind: khz for 8, 32 and 48, mhz for the others described. All
    // descriptions but that of kind 1 begin with a space. Kind 3 is not taken as a mix of known
    // kinds: it gives no text and no picture.
    const Case cases[] = {{1, "VOR 113.1 mhz", 5},       {4, " TACAN 113.1 mhz", 7},    {5, " VORTAC 113.1 mhz", 7},
                          {8, " NDB 113.1 khz", 3},      {16, " DME 113.1 mhz", 7},     {17, " VOR DME 113.1 mhz", 7},
                          {32, " Locator 113.1 khz", 3}, {48, " Locator DME 113.1 khz", 3}, {3, "", Grid::NoPicture}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(navaidDescription(c.kind, 113.1), c.desc);
        EXPECT_EQ(navaidResultPicture(c.kind), c.picture);
    }
}

}  // namespace
}  // namespace zephal
