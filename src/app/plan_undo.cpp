#include "plan_undo.h"

#include "guarded.h"
#include "widget_names.h"
#include "zel_view.h"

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
    if (std::exchange(pushed_, false)) return;
    restore_(change_.after);
}

namespace {

// The tool bar's item after btnClearPln, which the new buttons go before; none: they go last.
QAction* afterClear(const TFormZelView& w) {
    const QList<QAction*> actions = w.ToolBar1->actions();
    for (int i = 0; i + 1 < actions.size(); ++i)
        if (w.ToolBar1->widgetForAction(actions[i]) == w.btnClearPln) return actions[i + 1];
    return nullptr;
}

QToolButton* toolButton(TFormZelView& w, QAction* before, const char* name, const QString& hint,
                        QStyle::StandardPixmap icon) {
    auto* b = named(new QToolButton(w.ToolBar1), name);
    b->setToolTip(hint);
    b->setIcon(w.ToolBar1->style()->standardIcon(icon));
    b->setEnabled(false);
    if (before) w.ToolBar1->insertWidget(before, b);
    else w.ToolBar1->addWidget(b);
    return b;
}

}  // namespace

PlanUndo::PlanUndo(TFormZelView& w) : w_(w), tracker_(snapshot()) {
    stack_.setUndoLimit(kSteps);
    QAction* before = afterClear(w);
    QToolButton* undoButton = toolButton(w, before, "btnUndoPln", QStringLiteral("Annuler"), QStyle::SP_ArrowBack);
    QToolButton* redoButton = toolButton(w, before, "btnRedoPln", QStringLiteral("Rétablir"), QStyle::SP_ArrowForward);
    QObject::connect(&stack_, &QUndoStack::canUndoChanged, undoButton, &QWidget::setEnabled);
    QObject::connect(&stack_, &QUndoStack::canRedoChanged, redoButton, &QWidget::setEnabled);
    QObject::connect(undoButton, &QToolButton::clicked, &stack_, [this] { guarded(w_.prompts, [&] { undo(); }); });
    QObject::connect(redoButton, &QToolButton::clicked, &stack_, [this] { guarded(w_.prompts, [&] { redo(); }); });

    // The window's keys; a text field with the focus keeps its own Ctrl+Z.
    auto shortcut = [&](const char* name, QList<QKeySequence> keys, std::function<void()> run) {
        auto* a = named(new QAction(&w), name);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        w.addAction(a);
        QObject::connect(a, &QAction::triggered, &stack_, [this, run] { guarded(w_.prompts, run); });
    };
    shortcut("actUndoPln", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { undo(); });
    shortcut("actRedoPln", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
             [this] { redo(); });
    // The tool buttons' own handlers, as far as the buttons are enabled.
    shortcut("actSavePln", {QKeySequence(Qt::CTRL | Qt::Key_S)}, [&w] { w.btnSavePln->click(); });
    shortcut("actLoadPln", {QKeySequence(Qt::CTRL | Qt::Key_O)}, [&w] { w.btnLoadPln->click(); });
    shortcut("actPrintPln", {QKeySequence(Qt::CTRL | Qt::Key_P)}, [&w] { w.btnPrintPln->click(); });
}

zephal::PlanSnapshot PlanUndo::snapshot() const { return {w_.PlanPoints, w_.gPlanBuilt, w_.gWptCounter}; }

void PlanUndo::note() {
    if (restoring_ || depth_ > 0) return;
    if (std::optional<zephal::PlanChange> change = tracker_.note(snapshot()))
        stack_.push(new PlanCommand(std::move(*change), [this](const zephal::PlanSnapshot& s) { restore(s); }));
    showTitle();
}

void PlanUndo::restore(const zephal::PlanSnapshot& s) {
    w_.PlanPoints = s.points;
    w_.gPlanBuilt = s.built;
    w_.gWptCounter = s.wptCounter;
    restoring_ = true;
    try {
        w_.recompute(true);
    } catch (...) {
        restoring_ = false;
        throw;
    }
    restoring_ = false;
    tracker_.restored(snapshot());
    w_.btnSavePln->setEnabled(!w_.PlanPoints.empty());
    showTitle();
}

void PlanUndo::markSaved() {
    tracker_.markSaved(w_.PlanPoints);
    showTitle();
}

bool PlanUndo::modified() const { return tracker_.modified(w_.PlanPoints); }

bool PlanUndo::mayDrop() {
    if (!modified()) return true;
    switch (w_.prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::PlanChanged),
                               zephal::MsgButtons::YesNoCancel)) {
        case zephal::MsgAnswer::Yes:
            try {
                return w_.savePlan();
            } catch (const std::exception& e) {
                w_.prompts.message(zephal::MsgKind::Error, e.what());
                return false;
            }
        case zephal::MsgAnswer::Cancel: return false;
        default: return true;
    }
}

void PlanUndo::showTitle() {
    // A title set elsewhere (the language module) is the new caption.
    if (w_.windowTitle() != shownTitle_) caption_ = w_.windowTitle();
    shownTitle_ = modified() ? caption_ + QLatin1Char('*') : caption_;
    w_.setWindowTitle(shownTitle_);
}
