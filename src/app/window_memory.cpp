#include "window_memory.h"

#include "zel_view.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

void restoreWindowLayout(TFormZelView& w, const zephal::ZelSettings& s) {
    QRect room;
    for (QScreen* screen : QGuiApplication::screens()) room = room.united(screen->availableGeometry());
    if (s.WinWidth > 0 && s.WinHeight > 0) {
        QSize size(s.WinWidth, s.WinHeight);
        if (!room.isEmpty()) size = size.boundedTo(room.size());
        w.resize(size.expandedTo(w.minimumSizeHint()));
    }
    if (s.WinLeft && s.WinTop) {
        const QRect at(QPoint(*s.WinLeft, *s.WinTop), w.size());
        // A window left on a screen that is gone stays where the start put it.
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(at)) {
                w.move(at.topLeft());
                break;
            }
    }
    if (s.SupPanelHeight > 0) {
        w.setSupPanelHeight(s.SupPanelHeight);
        w.SupHeight = s.SupPanelHeight;
    }
}

void keepWindowLayout(const TFormZelView& w, zephal::ZelSettings& s) {
    int h = w.supPanelHeight();
    if (w.atcRaisedFrom > 0)
        h = w.atcRaisedFrom;
    else if (w.PageControl2 && w.PageControl2->currentIndex() != 0 && w.SupHeight > 0)
        h = w.SupHeight;
    s.SupPanelHeight = std::max(h, 0);
    s.WinWidth = w.width();
    s.WinHeight = w.height();
    s.WinLeft = w.x();
    s.WinTop = w.y();
}
