#include "plan/plan_history.h"

#include "plan/calculator.h"
#include "plan/plan_edit.h"
#include "plan/route.h"

#include <gtest/gtest.h>

#include <functional>

namespace zephal {
namespace {

namespace pc = plncol;

PlanSnapshot fourPoints() {
    PlanSnapshot s;
    s.built = true;
    s.wptCounter = 3;
    s.points.resize(4);
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        TPlnPoint& p = s.points[i];
        p.Ident = "P" + std::to_string(i);
        p.setName("POINT " + std::to_string(i));
        p.Lat = 176400 + 600.0 * static_cast<double>(i);
        p.Lon = 9000;
        p.Speed = 120;
        p.Alt = TPlnPoint::NoAlt;
    }
    CalculRoute(s.points, "120");
    return s;
}

// Each kind of change the plan table, its menu, the cruise field, the map and the calculator make:
// the change noted gives back exactly the plan before it and the plan after it.
TEST(PlanTracker, EachKindOfChangeKeepsThePlansOnEitherSide) {
    struct Case {
        const char* what;
        std::function<void(PlanSnapshot&)> edit;
    };
    const Case cases[] = {
        {"name", [](PlanSnapshot& s) { applyCellEdit(s.points, pc::Name, 2, "AUTRE", '.'); }},
        {"speed", [](PlanSnapshot& s) { applyCellEdit(s.points, pc::Speed, 3, "95", '.'); }},
        {"altitude", [](PlanSnapshot& s) { applyCellEdit(s.points, pc::Alt, 2, "FL65", '.'); }},
        {"latitude", [](PlanSnapshot& s) { applyCellEdit(s.points, pc::Lat, 4, "180000", '.'); }},
        {"longitude", [](PlanSnapshot& s) { applyCellEdit(s.points, pc::Lon, 1, "9600", '.'); }},
        {"spin", [](PlanSnapshot& s) { applySpinAltitude(s.points, 1, 100); }},
        {"cruise", [](PlanSnapshot& s) { applyCruiseChange(s.points, 120, 140); }},
        {"delete", [](PlanSnapshot& s) { deletePointAtRow(s.points, 2); }},
        {"up", [](PlanSnapshot& s) { movePointUp(s.points, 3); }},
        {"down", [](PlanSnapshot& s) { movePointDown(s.points, 1); }},
        {"drop", [](PlanSnapshot& s) {
             TPlnPoint p;
             p.setName("WPT0003");
             insertDropped(s.points, 2, p);
             s.wptCounter = 4;
         }},
        {"calculator", [](PlanSnapshot& s) { insertBelowRow(s.points, 1, calculatorPoint("X", {100, 200})); }},
        {"clear", [](PlanSnapshot& s) { s = PlanSnapshot{}; }},
        {"replaced", [](PlanSnapshot& s) { s.points = {s.points[3]}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanSnapshot start = fourPoints();
        PlanTracker tracker(start);
        PlanSnapshot now = start;
        c.edit(now);
        CalculRoute(now.points, "120");
        const PlanSnapshot after = now;
        const std::optional<PlanChange> change = tracker.note(now);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->before, start);
        EXPECT_EQ(change->after, after);
        EXPECT_NE(change->before.points, change->after.points);
        // Nothing more happened: a second note is no step.
        EXPECT_FALSE(tracker.note(now));
        // An undo puts the plan back: known from there on, so the next edit is measured from it.
        tracker.restored(change->before);
        now = change->before;
        EXPECT_FALSE(tracker.note(now));
        c.edit(now);
        CalculRoute(now.points, "120");
        const std::optional<PlanChange> again = tracker.note(now);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->before, start);
        EXPECT_EQ(again->after, after);
    }
}

TEST(PlanTracker, WhatChangesNoPointIsNoStep) {
    PlanTracker tracker(fourPoints());
    PlanSnapshot now = fourPoints();
    // Refused or empty-handed edits.
    EXPECT_THROW(applyCellEdit(now.points, pc::Alt, 2, "65x", '.'), GridError);
    movePointUp(now.points, 1);
    movePointDown(now.points, 4);
    EXPECT_FALSE(tracker.note(now));
    // The line flag or the numbering alone is taken in, and the next step starts from it.
    now.built = false;
    now.wptCounter = 7;
    EXPECT_FALSE(tracker.note(now));
    deletePointAtRow(now.points, 1);
    const std::optional<PlanChange> change = tracker.note(now);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->before.built);
    EXPECT_EQ(change->before.wptCounter, 7);
}

TEST(PlanTracker, ModifiedAgainstTheLastSavedOrOpenedPoints) {
    const PlanSnapshot opened = fourPoints();
    PlanTracker tracker(opened);
    EXPECT_FALSE(tracker.modified(opened.points));
    PlanList edited = opened.points;
    edited[1].Alt = 4500;
    EXPECT_TRUE(tracker.modified(edited));
    // Put back by hand (or by undo), the plan is the saved one again.
    edited[1].Alt = TPlnPoint::NoAlt;
    EXPECT_FALSE(tracker.modified(edited));
    // Empty, there is nothing to save.
    EXPECT_FALSE(tracker.modified({}));
    edited[0].Speed = 100;
    tracker.markSaved(edited);
    EXPECT_FALSE(tracker.modified(edited));
    EXPECT_TRUE(tracker.modified(opened.points));
}

}  // namespace
}  // namespace zephal
