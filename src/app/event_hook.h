#pragma once
// Event filters made of a function, so that a control's events are handled where it is wired.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

// Forwards the events of the objects it filters to a function; true stops the event.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QEvent*)> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

// Lets `target` take the drags whose source `accepts` takes, and hands such a drop to `drop`.
// The filter belongs to `owner`.
inline void hookDrops(QWidget* target, QObject* owner, std::function<bool(const QObject* source)> accepts,
                        std::function<void(QDropEvent*)> drop) {
    target->setAcceptDrops(true);
    target->installEventFilter(new EventHook(owner, [accepts = std::move(accepts), drop = std::move(drop)](QEvent* e) {
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* d = static_cast<QDragMoveEvent*>(e);
                if (accepts(d->source())) d->acceptProposedAction();
                else d->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* d = static_cast<QDropEvent*>(e);
                if (!accepts(d->source())) return true;
                d->acceptProposedAction();
                drop(d);
                return true;
            }
            default: return false;
        }
    }));
}
