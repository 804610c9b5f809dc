#pragma once
// Undo and redo of every change of the plan, and the question before unsaved changes are dropped.
// The window notes the plan after each change (its recompute does); a note whose points differ
// from the last one becomes a step on the undo stack.
#include "plan/plan_history.h"

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>

class QToolBar;
class QWidget;
struct PlanPage;

namespace zephal {
class Prompts;
}

// What the undo works on: the window (its caption and keys), the plan page, the number of the next
// user point, and the window's recompute and save.
struct PlanUndoLinks {
    QWidget& window;
    zephal::Prompts& prompts;
    PlanPage& plan;
    int& wptCounter;
    std::function<std::string()> cruise;              // the text of edCroisiere
    std::function<void(const std::string&)> setCruise;  // edCroisiere's text, its handlers not run
    QToolBar* toolBar;                // the undo and redo buttons go after the plan page's btnClearPln
    std::function<void()> recompute;  // the plan's table and the map from its points
    std::function<bool()> save;       // true when the plan was written
};

// One change of the plan: undo puts the snapshot before it back, redo the one after.
class PlanCommand : public QUndoCommand {
public:
    using Restore = std::function<void(const zephal::PlanSnapshot&)>;
    PlanCommand(zephal::PlanChange change, Restore restore);
    void undo() override;
    void redo() override;

private:
    zephal::PlanChange change_;
    Restore restore_;
    bool pushed_ = true;  // pushed after the change was made: the stack's first redo has nothing to do
};

class PlanUndo {
public:
    static constexpr int kSteps = 100;

    // Builds the undo and redo buttons beside btnClearPln and the window's shortcuts.
    explicit PlanUndo(PlanUndoLinks links);

    // The plan may have changed: a step when its points did. Inside a Step, once at its end.
    void note();
    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }
    QUndoStack& stack() { return stack_; }

    // The plan as it stands was just saved or opened.
    void markSaved();
    bool modified() const;
    // Before the plan is dropped (a situation opened, the window closed): true to go on. With
    // unsaved changes it asks; "Oui" saves and goes on only when the save succeeded.
    bool mayDrop();

    // Groups what a handler changes into one step (opening a situation also sets the aircraft).
    class Step {
    public:
        explicit Step(PlanUndo* u) : u_(u) { if (u_) ++u_->depth_; }
        ~Step() { if (u_ && --u_->depth_ == 0) u_->note(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        PlanUndo* u_;
    };

private:
    zephal::PlanSnapshot snapshot() const;
    void restore(const zephal::PlanSnapshot& s);
    void showTitle();

    PlanUndoLinks w_;
    QUndoStack stack_;
    zephal::PlanTracker tracker_;
    int depth_ = 0;
    bool restoring_ = false;
    QString caption_, shownTitle_;  // the window's caption, and the title last shown with its mark
};
