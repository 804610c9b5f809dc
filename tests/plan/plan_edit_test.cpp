/*
 * Tests the edits made to a flight plan through its grid: typing in a cell, the altitude spinner,
 * the cruise speed change, and deleting, moving and dropping rows. Grid rows count from 1 because
 * row 0 is the caption, so row n stands for plan[n - 1]. The functions return false when there is
 * nothing to act on, whereas text that cannot be read as a value throws GridError and leaves the
 * plan as it was.
 */
#include "plan/plan_edit.h"

#include "plan/route.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace zephal {
namespace {

namespace pc = plncol;

// Idents P0 to P4 show the order after an edit. The equal speeds and rising latitudes, 0 to 2400,
// make a change to a single point stand out.
PlanList fivePoints() {
    PlanList plan(5);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        plan[i].Ident = "P" + std::to_string(i);
        plan[i].Speed = 120;
        plan[i].Lat = 600.0 * static_cast<double>(i);
    }
    return plan;
}

// Joins the idents into one string, so a single comparison checks both the order and the number of
// points.
std::string idents(const PlanList& plan) {
    std::string s;
    for (const TPlnPoint& p : plan) s += p.Ident;
    return s;
}

TEST(CellEdit, SpeedGoesToThePointAndEveryFollowingOne) {
    PlanList plan = fivePoints();
    // Row 3 is plan[2], so the first two points keep 120 and the rest take 95.
    ASSERT_TRUE(applyCellEdit(plan, pc::Speed, 3, "95", '.'));
    const double expected[] = {120, 120, 95, 95, 95};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(plan[i].Speed, expected[i]) << i;
}

TEST(CellEdit, EachEditableColumn) {
    PlanList plan = fivePoints();
    // The 70 characters are more than a name may hold; the edit succeeds and cuts the name instead
    // of refusing it.
    EXPECT_TRUE(applyCellEdit(plan, pc::Name, 1, std::string(70, 'x'), '.'));
    EXPECT_EQ(plan[0].Name.size(), TPlnPoint::NameMax);
    EXPECT_TRUE(applyCellEdit(plan, pc::Alt, 2, "4500", '.'));
    EXPECT_EQ(plan[1].Alt, 4500);
    EXPECT_TRUE(applyCellEdit(plan, pc::Lat, 2, "-1234,5", ','));
    EXPECT_EQ(plan[1].Lat, -1234.5);
    EXPECT_TRUE(applyCellEdit(plan, pc::Lon, 5, "", '.'));  // an empty cell reads 0
    EXPECT_EQ(plan[4].Lon, 0);
    // Other columns and rows without a point take nothing.
    EXPECT_FALSE(applyCellEdit(plan, pc::Course, 1, "10", '.'));
    EXPECT_FALSE(applyCellEdit(plan, pc::Alt, 0, "10", '.'));
    EXPECT_FALSE(applyCellEdit(plan, pc::Alt, 6, "10", '.'));
}

TEST(CellEdit, TextThatIsNoNumberChangesNothing) {
    // The grid's lenient reading would take the digits out of each of these.
    const char* texts[] = {"FL65", "abc", "12x", "65 ft", "N45", "12.3.4", "1,5.2", "1e999", "--3"};
    for (int col : {pc::Speed, pc::Alt, pc::Lat, pc::Lon}) {
        for (const char* text : texts) {
            if (col == pc::Alt && std::string_view(text) == "FL65") continue;  // a flight level there
            SCOPED_TRACE(testing::Message() << "column " << col << " \"" << text << '"');
            PlanList plan = fivePoints();
            const PlanList before = plan;
            EXPECT_THROW(applyCellEdit(plan, col, 2, text, '.'), GridError);
            // The whole plan is compared, not just row 2, because a speed edit also reaches the
            // points after it and a partly applied one would show there.
            for (std::size_t i = 0; i < plan.size(); ++i) {
                EXPECT_EQ(plan[i].Speed, before[i].Speed);
                EXPECT_EQ(plan[i].Alt, before[i].Alt);
                EXPECT_EQ(plan[i].Lat, before[i].Lat);
                EXPECT_EQ(plan[i].Lon, before[i].Lon);
            }
        }
    }
    PlanList plan = fivePoints();
    // Caught by hand because the message matters as well as the type; EXPECT_THROW checks only the
    // type.
    try {
        applyCellEdit(plan, pc::Speed, 2, "FL65", '.');
        ADD_FAILURE() << "FL65 taken as a number";
    } catch (const GridError& e) {
        EXPECT_STREQ(e.what(), "Cell does not contain a float value");
    }
}

// Altitudes as pilots write them: feet or a flight level, from 0 to 50000 ft; anything else is
// the grid's conversion error and the point keeps its altitude.
TEST(CellEdit, AltitudeTexts) {
    struct Case {
        const char* text;
        std::optional<double> feet;  // nullopt: refused
    };
    // A flight level counts hundreds of feet: FL65 is 65 * 100 = 6500, and FL501 would be 50100,
    // just over the limit. Case and blanks around the number do not matter, but a blank inside FL
    // does, and a level must be a whole number without a sign.
    const Case cases[] = {
        {"6500", 6500},   {"FL65", 6500},  {"fl 65", 6500},   {"Fl065", 6500},     {" FL 350 ", 35000},
        {"FL500", 50000}, {"50000", 50000}, {"0", 0},          {"", 0},             {"-", 0},
        {"FL", {}},       {"65x", {}},     {"1e9", {}},       {"-5", {}},          {"50001", {}},
        {"FL501", {}},    {"FL6.5", {}},   {"FL-5", {}},      {"FLFL65", {}},      {"F L65", {}},
        {"1e999", {}},    {"FL 65 ft", {}}, {"FL1000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlanList plan = fivePoints();
        // None of the accepted texts gives 3000, so an edit that did nothing cannot pass for one
        // that worked.
        plan[1].Alt = 3000;
        if (c.feet) {
            EXPECT_TRUE(applyCellEdit(plan, pc::Alt, 2, c.text, '.'));
            EXPECT_EQ(plan[1].Alt, *c.feet);
        } else {
            try {
                applyCellEdit(plan, pc::Alt, 2, c.text, '.');
                ADD_FAILURE() << "taken as " << plan[1].Alt;
            } catch (const GridError& e) {
                EXPECT_STREQ(e.what(), "Cell does not contain a float value");
            }
            EXPECT_EQ(plan[1].Alt, 3000);
        }
    }
}

TEST(CellEdit, AClickOnAnyColumnSelectsTheRowAtAnEditableColumn) {
    // Indexed by the clicked column: 0 to 3 lead to 2, 4 to 6 lead to 4, 7 to 9 lead to 9, and 10
    // and 11 stay where they are.
    const int expected[12] = {2, 2, 2, 2, 4, 4, 4, 9, 9, 9, 10, 11};
    for (int col = 0; col < 12; ++col) {
        EXPECT_EQ(selectionColumn(col), expected[col]) << col;
        EXPECT_TRUE(editableColumn(selectionColumn(col))) << col;
    }
}

TEST(CellEdit, NumbersEmptyCellsAndTheDash) {
    struct Case {
        const char* text;
        char sep;
        double value;
    };
    // Comma and point both work as the decimal sign whatever separator is set. An empty cell and a
    // lone dash read as 0.
    const Case cases[] = {
        {"6500", '.', 6500}, {"6500,5", '.', 6500.5}, {"6500.5", ',', 6500.5}, {"-12", '.', -12},
        {"6.5e3", '.', 6500}, {" 80 ", '.', 80},      {"", '.', 0},             {"-", ',', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlanList plan = fivePoints();
        // Latitude is used because it takes negative numbers; the altitude column would refuse the
        // -12.
        ASSERT_TRUE(applyCellEdit(plan, pc::Lat, 2, c.text, c.sep));
        EXPECT_EQ(plan[1].Lat, c.value);
    }
}

TEST(Spin, AltitudeOfTheRowsPointOnly) {
    PlanList plan = fivePoints();
    EXPECT_TRUE(applySpinAltitude(plan, 2, 3100));
    EXPECT_EQ(plan[1].Alt, 3100);
    PlanList empty;
    // Row 1 exists in the grid even when the plan is empty, but it has no point to change.
    EXPECT_FALSE(applySpinAltitude(empty, 1, 100));  // the empty plan's row
}

TEST(Cruise, OnlyPointsAtTheOldCruiseSpeed) {
    PlanList plan = fivePoints();
    plan[2].Speed = 95;
    EXPECT_TRUE(applyCruiseChange(plan, 120, 140));
    const double expected[] = {140, 140, 95, 140, 140};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(plan[i].Speed, expected[i]) << i;
    // After the first change no point flies at 120 any more, so the same old speed finds nothing
    // and the call reports false.
    EXPECT_FALSE(applyCruiseChange(plan, 120, 150));
}

TEST(Rows, DeleteUpDownAtTheEnds) {
    struct Case {
        const char* name;
        // The three operations share one signature, which lets a single table and loop drive them
        // all.
        bool (*op)(PlanList&, int);
        int row;
        bool acted;
        const char* after;
    };
    const Case cases[] = {
        {"up on row 1", movePointUp, 1, false, "P0P1P2P3P4"},
        {"up on row 4", movePointUp, 4, true, "P0P1P3P2P4"},
        {"down on the last row", movePointDown, 5, false, "P0P1P2P3P4"},
        {"down on row 1", movePointDown, 1, true, "P1P0P2P3P4"},
        {"delete row 3", deletePointAtRow, 3, true, "P0P1P3P4"},
        {"delete the caption row", deletePointAtRow, 0, false, "P0P1P2P3P4"},
        {"delete past the plan", deletePointAtRow, 6, false, "P0P1P2P3P4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanList plan = fivePoints();
        EXPECT_EQ(c.op(plan, c.row), c.acted);
        EXPECT_EQ(idents(plan), c.after);
    }
    PlanList empty;
    EXPECT_FALSE(deletePointAtRow(empty, 1));
    EXPECT_FALSE(movePointDown(empty, 1));
}

TEST(Drop, BelowTheDropRow) {
    PlanList plan = fivePoints();
    TPlnPoint p;
    p.Ident = "N";
    // Below row 2 means after plan[1], so the new point becomes plan[2].
    EXPECT_TRUE(insertDropped(plan, 2, p));
    EXPECT_EQ(idents(plan), "P0P1NP2P3P4");
    // The plan has six points by now, so row 6 is the last one and the point goes to the end.
    EXPECT_TRUE(insertDropped(plan, 6, p));
    EXPECT_EQ(idents(plan), "P0P1NP2P3P4N");
    // A drop on the caption row is refused, unlike insertBelowRow, which puts the point first for
    // row 0.
    EXPECT_FALSE(insertDropped(plan, 0, p));
    PlanList empty;
    EXPECT_TRUE(insertDropped(empty, 1, p));
    EXPECT_EQ(idents(empty), "N");
}

}  // namespace
}  // namespace zephal
