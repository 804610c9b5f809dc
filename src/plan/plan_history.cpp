/*
 * Turns successive plan snapshots into changes by comparing their points.
 */
#include "plan/plan_history.h"

#include <utility>

namespace zephal {

PlanTracker::PlanTracker(PlanSnapshot start) : known_(std::move(start)), saved_(known_.points) {}

std::optional<PlanChange> PlanTracker::note(const PlanSnapshot& now) {
    if (now.points == known_.points) {
        known_ = now;
        return std::nullopt;
    }
    // Moves known_ out, so the next line must refill it.
    PlanChange change{std::move(known_), now};
    known_ = now;
    return change;
}

}  // namespace zephal
