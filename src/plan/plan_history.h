#pragma once
// The plan's history as snapshots: what an undo step puts back, the change that each edit made,
// and whether the plan differs from the one last saved or opened. The undo stack itself is the
// program's; this is what it stores and how it knows a change happened.
#include "plan/plan_point.h"

#include <optional>
#include <string>

namespace zephal {

// What an undo step restores: the points exactly, and the state that goes with them.
struct PlanSnapshot {
    PlanList points;
    bool built = false;  // gPlanBuilt: the plan line is drawn
    int wptCounter = 1;  // gWptCounter: the next user point's number
    // The cruise speed's text the points' speeds follow: put back with them, or a later cruise
    // change would look for speeds no point has.
    std::string cruise;
    bool operator==(const PlanSnapshot&) const = default;
};

// One change of the plan: the snapshots on either side of it.
struct PlanChange {
    PlanSnapshot before, after;
};

class PlanTracker {
public:
    explicit PlanTracker(PlanSnapshot start = {});

    // The plan now stands at `now`: the change from the state known before, when the points differ
    // (a change of the line flag or the numbering alone is taken in without a step).
    std::optional<PlanChange> note(const PlanSnapshot& now);
    // An undo or redo put the plan at `now`: known from here on, no change of its own.
    void restored(const PlanSnapshot& now) { known_ = now; }
    const PlanSnapshot& known() const { return known_; }

    // The points just saved or opened.
    void markSaved(const PlanList& points) { saved_ = points; }
    // Whether points differ from those last saved or opened. An empty plan has nothing to save.
    bool modified(const PlanList& points) const { return !points.empty() && points != saved_; }

private:
    PlanSnapshot known_;
    PlanList saved_;
};

}  // namespace zephal
