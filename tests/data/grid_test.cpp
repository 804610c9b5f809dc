/*
 * A grid of cell texts is loaded from delimited text, read as numbers, rearranged by rows, sorted
 * and watched for changes. Cells are addressed by column first and row second. Numbers are stored
 * as text and parsed on request with the separators set on the grid, so those have to be set
 * before a read. Loading writes over the cells that are there instead of clearing them, which is
 * why some tests fill the grid beforehand. The GridRows tests share a fixture with one fixed
 * caption row above four numbered rows.
 */
#include "data/grid.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace zephal {
namespace {

// The result is as long as ColCount, so comparing it with a list also checks the number of
// columns.
std::vector<std::string> rowTexts(const Grid& g, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < g.ColCount(); ++c) out.push_back(g.Cells(c, row));
    return out;
}

TEST(GridDelimiter, ChosenFromTheFirstTwoLines) {
    struct Case {
        const char* name;
        std::string line1, line2;
        char expected;
    };
    // In the first pass a candidate counts by its single occurrences, which must agree in both
    // lines. "a,b;c;d" has one comma and two semicolons, so the semicolon wins; with one of each,
    // the comma does.
    const Case cases[] = {
        {"semicolons equal in both lines", "a;b;c", "d;e;f", ';'},
        {"comma comes first on a tie", "a,b;c", "d,e;f", ','},
        {"later candidate needs a strictly higher count", "a,b;c;d", "e,f;g;h", ';'},
        {"doubled characters do not count as single", "a;;b,c", "d;;e,f", ','},
        {"second pass: plain counts equal", "a;;b", "c;;d", ';'},
        {"third pass: the larger plain count", "a|b|c", "d|e", '|'},
        {"single line counts in the third pass", "a#b#c", "", '#'},
        {"tab", "a\tb", "c\td", '\t'},
        {"no candidate at all", "abc", "def", '\0'},
        {"later candidate with more singles", "a-b-c;d", "e-f-g;h", '-'},
        {"first pass beats a higher plain count", "a;;;;b,c", "d;;;;e,f", ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Later passes run when no candidate qualifies. "a;;b" has no single semicolon, but both
        // lines hold two, which settles the second pass. "a|b|c" and "d|e" differ, 2 against 1, so
        // the third pass takes the larger count. '\0' means that nothing was found.
        EXPECT_EQ(Grid::chooseDelimiter(c.line1, c.line2), c.expected);
    }
}

TEST(GridLoad, FilesAsTheGridRulesRead) {
    struct Case {
        const char* name;
        std::string text;
        // '\0' leaves the choice to the text. Anything else is used as given.
        char gridDelimiter;
        int rows;
        std::vector<std::vector<std::string>> expected;  // first rows, ColCount columns
    };
    const Case cases[] = {
        {"chosen delimiter", "A;B\r\nC;D\r\n", '\0', 2, {{"A", "B"}, {"C", "D"}}},
        {"grid delimiter wins", "A,B;C\r\nD,E;F\r\n", ';', 2, {{"A,B", "C"}, {"D,E", "F"}}},
        {"quoted fields", "\"a;b\";\"say \"\"hi\"\"\"\r\nx;y\r\n", '\0', 2, {{"a;b", "say \"hi\""}, {"x", "y"}}},
        {"more fields add columns", "1;2;3;4\r\n5;6;7;8\r\n", '\0', 2, {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}},
        {"no candidate: one field per line", "hello\nworld", '\0', 2, {{"hello", "old"}, {"world", "old"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(2, 3);
        // Column 1 is filled so that the case with one field per line shows that this column isn't
        // touched. The grid starts with three rows, so the row count has to shrink to fit the
        // text.
        g.setCells(1, 0, "old");
        g.setCells(1, 1, "old");
        // In "A,B;C" the comma and the semicolon tie, and the comma would be chosen. Setting ';'
        // keeps "A,B" together as one field.
        g.Delimiter = c.gridDelimiter;
        g.loadFromText(c.text);
        EXPECT_EQ(g.RowCount(), c.rows);
        for (std::size_t r = 0; r < c.expected.size(); ++r) EXPECT_EQ(rowTexts(g, static_cast<int>(r)), c.expected[r]);
        EXPECT_EQ(g.Delimiter, c.gridDelimiter) << "the choice holds for that load only";
    }
}

TEST(GridLoad, KeepsCellsBeyondALineAndEmptyLines) {
    Grid g(3, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) g.setCells(c, r, "x");
    // The empty second line takes up a row but writes nothing into it. The final line end doesn't
    // start another row, so the four rows become three.
    g.loadFromText("a;b;c\n\nd\n");
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(rowTexts(g, 0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"x", "x", "x"}));
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"d", "x", "x"}));
}

TEST(GridLoad, FromFileAndMissingFile) {
    ScratchDir dir;
    const std::string path = dir.file("wpt.txt");
    // Binary mode keeps the CR LF ends exactly as written.
    std::ofstream(path, std::ios::binary) << "N1;1;2\r\nN2;3;4\r\n";
    Grid g(1, 1);
    g.LoadFromCSV(path);
    EXPECT_EQ(g.RowCount(), 2);
    // The grid began as a single cell, so the load has to add both rows and columns.
    EXPECT_EQ(g.Cells(2, 1), "4");
    try {
        g.LoadFromCSV(dir.file("none.txt"));
        FAIL() << "no error";
    } catch (const GridError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.file("none.txt"));
    }
}

// A wide line gives every row its columns as the rules say, without every row holding them: the
// grid keeps what it can and refuses, with its load error and unchanged, a file beyond its bound.
TEST(GridLoad, WideLinesAndTheBoundOfCells) {
    ScratchDir dir;
    const std::string path = dir.file("wide.txt");
    {
        // 2000 fields on the first line, then 1999 short lines: ColCount 2000 for every row.
        std::string text(1999, ';');
        // 1999 separators make 2000 empty fields. Each later row holds its own number, so a
        // shifted row would show.
        for (int r = 1; r < 2000; ++r) text += "\r\nx" + std::to_string(r);
        std::ofstream(path, std::ios::binary) << text;
    }
    Grid g(1, 1);
    g.LoadFromCSV(path);
    EXPECT_EQ(g.RowCount(), 2000);
    EXPECT_EQ(g.ColCount(), 2000);
    EXPECT_EQ(g.Cells(0, 1999), "x1999");
    // No line supplied this cell. It reads as empty, yet it lies inside the grid and can be
    // written to.
    EXPECT_EQ(g.Cells(1999, 1999), "");
    g.setCells(1999, 1999, "corner");
    EXPECT_EQ(g.Cells(1999, 1999), "corner");
    const std::string saved = g.saveToText();
    // Each row ends with a line end, the last one included, and no cell text holds one.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 2000);

    // 2100 by 2100 is past the bound.
    {
        // 2099 separators make 2100 columns, so the load would need 4,410,000 cells. The 4,000,000
        // of the file above were still accepted.
        std::string text(2099, ';');
        for (int r = 1; r < 2100; ++r) text += "\nx";
        std::ofstream(path, std::ios::binary) << text;
    }
    Grid small(2, 2);
    small.setCells(1, 1, "kept");
    try {
        small.LoadFromCSV(path);
        ADD_FAILURE() << "no error";
    } catch (const GridError& e) {
        // The text is the same as for a file that doesn't exist, so a caller can't tell the two
        // apart by it.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
    EXPECT_EQ(small.RowCount(), 2);
    EXPECT_EQ(small.ColCount(), 2);
    EXPECT_EQ(small.Cells(1, 1), "kept");
}

// Thousand separators are passed over: "," with "." as the decimal point; with "," as the decimal
// separator "." is a point too, and the thousands are grouped with the no-break space.
TEST(GridNumbers, ThousandSeparatorsFollowTheDecimalSeparator) {
    struct Case {
        char decSep;
        std::string text;
        double expected;
    };
    // Group lengths aren't checked: with "." as the decimal separator, the comma in "1,5" is
    // skipped and 15 remains. The no-break space literal is split because the "2" after it would
    // be taken into the hex escape.
    const Case cases[] = {
        {'.', "1,234.5", 1234.5},  {'.', "-12,345,678", -12345678}, {'.', "1,5", 15},
        {',', "1\xA0" "234,5", 1234.5}, {',', "1,5", 1.5},          {',', "2.5", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Grid g(1, 1);
        // ThousandSeparator isn't set here, so the grid has to derive it from this assignment. The
        // next test sets both.
        g.DecimalSeparator = c.decSep;
        g.setCells(0, 0, c.text);
        EXPECT_DOUBLE_EQ(g.Floats(0, 0), c.expected);
    }
}

TEST(GridNumbers, FloatsFromCellTexts) {
    struct Case {
        std::string text;
        double expected;
    };
    // Text before the number is skipped, and reading stops at the first character that can't
    // belong to it: "abc-4.25xyz" gives -4.25. An exponent without digits is dropped, so "2E" is
    // 2. A text without a number gives 0.
    const Case cases[] = {
        {"", 0},          {"12.5", 12.5},   {"12,5", 12.5},   {"-3", -3},      {"abc-4.25xyz", -4.25},
        {"  7 kt", 7},    {"1 000,5", 1000.5}, {".5", 0.5},  {"-", 0},        {"abc", 0},
        {"1.5E3", 1500},  {"2E", 2},        {"135.7ft", 135.7},
    };
    Grid g(1, 1);
    g.DecimalSeparator = ',';
    g.ThousandSeparator = ' ';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g.setCells(0, 0, c.text);
        EXPECT_DOUBLE_EQ(g.Floats(0, 0), c.expected);
    }
    // A second decimal separator is an error, not the end of the number. The point counts as one
    // too although the comma is set.
    for (const char* bad : {"1.2.3", "4,5.6"}) {
        SCOPED_TRACE(bad);
        g.setCells(0, 0, bad);
        EXPECT_THROW(
            {
                try {
                    g.Floats(0, 0);
                } catch (const GridError& e) {
                    EXPECT_STREQ(e.what(), "Cell does not contain a float value");
                    // The message is checked first, then the exception is passed on so that
                    // EXPECT_THROW can check its type.
                    throw;
                }
            },
            GridError);
    }
}

TEST(GridNumbers, IntsFromCellTexts) {
    struct Case {
        std::string text;
        int expected;
        bool error;
    };
    // Integers are read more strictly than floats: the whole text must be a number, so "12 ft" is
    // an error where Floats takes 7 from "  7 kt". Empty text and a lone "-" still give 0.
    const Case cases[] = {{"", 0, false}, {"-", 0, false}, {"42", 42, false}, {"-17", -17, false},
                          {"4096", 4096, false}, {"1.5", 0, true}, {"abc", 0, true}, {"12 ft", 0, true}};
    Grid g(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g.setCells(0, 0, c.text);
        if (c.error) {
            try {
                (void)g.Ints(0, 0);
                ADD_FAILURE() << "no error";
            } catch (const GridError& e) {
                EXPECT_STREQ(e.what(), "Cell does not contain integer value");
            }
        } else {
            EXPECT_EQ(g.Ints(0, 0), c.expected);
        }
    }
    g.FloatDecimals = 3;
    g.DecimalSeparator = ',';
    // The value is written with the grid's own separator and decimals. The comma in "2,500" is
    // therefore read back as a decimal point, giving 2.5 and not 2500.
    g.setFloats(0, 0, 2.5);
    EXPECT_EQ(g.Cells(0, 0), "2,500");
    EXPECT_DOUBLE_EQ(g.Floats(0, 0), 2.5);
}

class GridRows : public ::testing::Test {
protected:
    // Caption row, then rows "1".."4" in column 0 with a picture equal to the row.
    void SetUp() override {
        g.setFixedRows(1);
        g.setRowCount(5);
        g.setCells(0, 0, "cap");
        for (int r = 1; r < 5; ++r) {
            g.setCells(0, r, std::to_string(r));
            g.AddImageIdx(1, r, r);
        }
    }
    std::string column0() const {
        std::string s;
        // An empty cell shows as "_". The comma operator puts the blank after each row's text
        // within the same loop statement.
        for (int r = 0; r < g.RowCount(); ++r) s += g.Cells(0, r).empty() ? "_" : g.Cells(0, r), s += ' ';
        return s;
    }
    Grid g{2, 5};
};

TEST_F(GridRows, InsertRemoveAppendSwapMove) {
    // The first argument is the index the new row will have, the second the number of rows. What
    // was row 2 moves down.
    g.InsertRows(2, 1);
    EXPECT_EQ(column0(), "cap 1 _ 2 3 4 ");
    EXPECT_EQ(g.ImageIdx(1, 2), Grid::NoPicture);
    g.RemoveRows(2, 1);
    g.AddRow();
    EXPECT_EQ(column0(), "cap 1 2 3 4 _ ");
    g.RemoveRows(5, 1);
    g.SwapRows(1, 4);
    EXPECT_EQ(column0(), "cap 4 2 3 1 ");
    EXPECT_EQ(g.ImageIdx(1, 1), 4) << "pictures travel with their rows";
    // The row is taken out and put in at its target, and the rows between close up: 4 2 3 1
    // becomes 2 3 4 1. The second move runs the other way.
    g.MoveRow(1, 3);
    EXPECT_EQ(column0(), "cap 2 3 4 1 ");
    g.MoveRow(4, 1);
    EXPECT_EQ(column0(), "cap 1 2 3 4 ");
}

TEST_F(GridRows, ClearingKeepsFixedCellsAndRowCount) {
    g.ClearNormalCells();
    EXPECT_EQ(column0(), "cap _ _ _ _ ");
    EXPECT_EQ(g.ImageIdx(1, 2), Grid::NoPicture);
    EXPECT_EQ(g.RowCount(), 5);
    // Clear empties the caption row as well but keeps the row count.
    g.Clear();
    EXPECT_EQ(column0(), "_ _ _ _ _ ");
}

TEST_F(GridRows, HiddenColumnKeepsItsCells) {
    g.HideColumn(0);
    EXPECT_TRUE(g.IsHiddenColumn(0));
    // Hiding doesn't shift the column numbers: column 0 is still read and written by its own
    // index.
    EXPECT_EQ(g.Cells(0, 3), "3");
    g.setCells(0, 3, "x");
    EXPECT_EQ(g.Cells(0, 3), "x");
}

TEST_F(GridRows, SelectionAndEvents) {
    // The handler answers through the reference, here refusing row 4.
    g.onCellChanging = [](int, int row, bool& allow) { allow = row != 4; };
    EXPECT_TRUE(g.selectCell(1, 2));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_FALSE(g.selectCell(1, 4));
    EXPECT_EQ(g.Row(), 2) << "a refused move keeps the selection";
    // Rows 2 to 4 go, the selected one among them, so the selection falls back to the last row
    // left.
    g.RemoveRows(2, 3);
    EXPECT_EQ(g.Row(), 1) << "selection stays inside the grid";

    int spun = -1;
    // Column 1 runs from 0 to 500 in steps of 100. From 450 a step up would reach 550 and is held
    // at 500, and the handler gets that limited value.
    g.setSpinColumn(1, 0, 500, 100);
    g.onSpin = [&](int, int, int v) { spun = v; };
    g.setCells(1, 1, "450");
    EXPECT_EQ(g.spinClick(1, 1, +1), 500);
    EXPECT_EQ(spun, 500);
    EXPECT_EQ(g.spinClick(1, 1, -1), 400);
    EXPECT_EQ(g.Cells(1, 1), "400");
}

TEST_F(GridRows, SortsNonFixedRows) {
    g.setCells(0, 1, "10");
    g.setCells(0, 2, "9");
    g.SortType = Grid::SortKind::Number;
    g.SortByColumn(0);
    EXPECT_EQ(column0(), "cap 3 4 9 10 ");
    // As text "10" comes first because "1" is below "3", so in descending order it is last. Sort
    // uses the column of the preceding SortByColumn call.
    g.SortType = Grid::SortKind::Text;
    g.SortDir = Grid::SortDirection::Descending;
    g.Sort();
    EXPECT_EQ(column0(), "cap 9 4 3 10 ");
}

TEST(GridNotify, BatchSendsOneReset) {
    Grid g(2, 2);
    int resets = 0, cells = 0;
    g.setObserver({[&] { ++resets; }, [&](int, int, int, int) { ++cells; }, nullptr});
    {
        // The batch lasts until the closing brace, so the counts are right only after it. The row
        // change and both cell writes are reported as one reset.
        Grid::Batch b(g);
        g.setRowCount(10);
        g.setCells(0, 0, "a");
        g.setCells(1, 1, "b");
    }
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(cells, 0);
    // With the batch over, a write is reported as a cell change again.
    g.setCells(0, 0, "c");
    EXPECT_EQ(cells, 1);
}

}  // namespace
}  // namespace zephal
