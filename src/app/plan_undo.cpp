/*
 * Keeps the plan's history as whole snapshots rather than single edits. note hands the present
 * state to the tracker and pushes a command for each change it reports; undo and redo give the
 * command's earlier or later snapshot to restore, which rebuilds the table and map. The same
 * tracker answers whether the points differ from the saved ones, which decides the title's star
 * and the question in mayDrop.
 */
#include "plan_undo.h"

#include "guarded.h"
#include "widget_names.h"
#include "plan_handlers.h"

#include "data/messages.h"

#include <QAction>
#include <QKeySequence>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <utility>

PlanCommand::PlanCommand(zephal::PlanChange change, Restore restore)
    : change_(std::move(change)), restore_(std::move(restore)) {}

void PlanCommand::undo() { restore_(change_.before); }

void PlanCommand::redo() {
    // QUndoStack::push calls redo at once, and that call only clears the flag. After an undo the
    // next call finds it false and restores.
    if (std::exchange(pushed_, false)) return;
    restore_(change_.after);
}

namespace {

// The tool bar's item after btnClearPln, which the new buttons go before; none: they go last.
QAction* afterClear(QToolBar* bar, const QToolButton* clear) {
    const QList<QAction*> actions = bar->actions();
    // Stops one short of the end so that actions[i + 1] exists; written as a sum, the test also
    // holds for an empty bar.
    for (int i = 0; i + 1 < actions.size(); ++i)
        if (bar->widgetForAction(actions[i]) == clear) return actions[i + 1];
    return nullptr;
}

QToolButton* toolButtonBefore(QToolBar* bar, QAction* before, const char* name, const QString& hint,
                              QStyle::StandardPixmap icon) {
    auto* b = named(new QToolButton(bar), name);
    b->setToolTip(hint);
    b->setIcon(bar->style()->standardIcon(icon));
    // The stack starts empty and signals only changes, so the button must start disabled.
    b->setEnabled(false);
    if (before)
        bar->insertWidget(before, b);
    else
        bar->addWidget(b);
    return b;
}

}  // namespace

// snapshot reads w_, so w_ must stay declared before tracker_.
PlanUndo::PlanUndo(PlanUndoLinks links) : w_(std::move(links)), tracker_(snapshot()) {
    // Qt accepts a limit only while the stack is empty. With 100 steps held, the next push drops
    // the oldest.
    stack_.setUndoLimit(kSteps);
    QAction* before = afterClear(w_.toolBar, w_.plan.btnClearPln);
    QToolButton* undoButton =
        toolButtonBefore(w_.toolBar, before, "btnUndoPln", QStringLiteral("Annuler"), QStyle::SP_ArrowBack);
    QToolButton* redoButton =
        toolButtonBefore(w_.toolBar, before, "btnRedoPln", QStringLiteral("Rétablir"), QStyle::SP_ArrowForward);
    QObject::connect(&stack_, &QUndoStack::canUndoChanged, undoButton, &QWidget::setEnabled);
    QObject::connect(&stack_, &QUndoStack::canRedoChanged, redoButton, &QWidget::setEnabled);
    // With stack_ as context the connection ends with this object, though the button belongs to
    // the tool bar.
    QObject::connect(undoButton, &QToolButton::clicked, &stack_, [this] { guarded(w_.prompts, [&] { undo(); }); });
    QObject::connect(redoButton, &QToolButton::clicked, &stack_, [this] { guarded(w_.prompts, [&] { redo(); }); });

    // The window's keys; a text field with the focus keeps its own Ctrl+Z.
    auto shortcut = [&](const char* name, QList<QKeySequence> keys, std::function<void()> run) {
        auto* a = named(new QAction(&w_.window), name);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        w_.window.addAction(a);
        QObject::connect(a, &QAction::triggered, &stack_, [this, run] { guarded(w_.prompts, run); });
    };
    shortcut("actUndoPln", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { undo(); });
    shortcut("actRedoPln", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
             [this] { redo(); });
    // The tool buttons' own handlers, as far as the buttons are enabled.
    PlanPage& plan = w_.plan;
    // The button pointer is read at each key press, not here.
    shortcut("actSavePln", {QKeySequence(Qt::CTRL | Qt::Key_S)}, [&plan] { plan.btnSavePln->click(); });
    shortcut("actLoadPln", {QKeySequence(Qt::CTRL | Qt::Key_O)}, [&plan] { plan.btnLoadPln->click(); });
    shortcut("actPrintPln", {QKeySequence(Qt::CTRL | Qt::Key_P)}, [&plan] { plan.btnPrintPln->click(); });
}

zephal::PlanSnapshot PlanUndo::snapshot() const {
    return {w_.plan.PlanPoints, w_.plan.gPlanBuilt, w_.wptCounter, w_.cruise()};
}

void PlanUndo::note() {
    // recompute itself ends in note, so without restoring_ an undo would be recorded as a new
    // change. With two nested Steps depth_ goes 2, 1, 0, and only the last one's end notes.
    if (restoring_ || depth_ > 0) return;
    if (std::optional<zephal::PlanChange> change = tracker_.note(snapshot()))
        stack_.push(new PlanCommand(std::move(*change), [this](const zephal::PlanSnapshot& s) { restore(s); }));
    showTitle();
}

void PlanUndo::restore(const zephal::PlanSnapshot& s) {
    w_.plan.PlanPoints = s.points;
    w_.plan.gPlanBuilt = s.built;
    w_.wptCounter = s.wptCounter;
    // Must precede the recompute, which reads the cruise text back from its field.
    w_.setCruise(s.cruise);
    restoring_ = true;
    try {
        w_.recompute();
    } catch (...) {
        // Left set, the flag would silence every later note.
        restoring_ = false;
        throw;
    }
    restoring_ = false;
    // Taken after the recompute, so that what it wrote into the points does not look like a new
    // edit.
    tracker_.restored(snapshot());
    w_.plan.btnSavePln->setEnabled(!w_.plan.PlanPoints.empty());
    showTitle();
}

void PlanUndo::markSaved() {
    tracker_.markSaved(w_.plan.PlanPoints);
    showTitle();
}

bool PlanUndo::modified() const { return tracker_.modified(w_.plan.PlanPoints); }

bool PlanUndo::mayDrop() {
    if (!modified()) return true;
    switch (w_.prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::PlanChanged),
                               zephal::MsgButtons::YesNoCancel)) {
        case zephal::MsgAnswer::Yes:
            try {
                // False from save keeps the plan just as an exception does.
                return w_.save();
            } catch (const std::exception& e) {
                w_.prompts.message(zephal::MsgKind::Error, e.what());
                return false;
            }
        case zephal::MsgAnswer::Cancel: return false;
        // No goes on and gives up the unsaved changes.
        default: return true;
    }
}

// The star is added to caption_, not to the title on show, so it never doubles: "Plan" is shown as
// "Plan*", and the next call finds its own title and keeps "Plan".
void PlanUndo::showTitle() {
    // A title set elsewhere (the language module) is the new caption.
    if (w_.window.windowTitle() != shownTitle_) caption_ = w_.window.windowTitle();
    shownTitle_ = modified() ? caption_ + QLatin1Char('*') : caption_;
    w_.window.setWindowTitle(shownTitle_);
}
