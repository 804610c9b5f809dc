// The main window's place, size and split between the upper panel and the map, from one run to
// the next (zel.ini, section View).
#include "zel_view.h"
#include "atc_handlers.h"

#include "data/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

void TFormZelView::restoreWindowLayout(const zephal::ZelSettings& s) {
    QRect room;
    for (QScreen* screen : QGuiApplication::screens()) room = room.united(screen->availableGeometry());
    if (s.WinWidth > 0 && s.WinHeight > 0) {
        QSize size(s.WinWidth, s.WinHeight);
        if (!room.isEmpty()) size = size.boundedTo(room.size());
        resize(size.expandedTo(minimumSizeHint()));
    }
    if (s.WinLeft && s.WinTop) {
        const QRect at(QPoint(*s.WinLeft, *s.WinTop), size());
        // A window left on a screen that is gone stays where the start put it.
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(at)) {
                move(at.topLeft());
                break;
            }
    }
    if (s.SupPanelHeight > 0) {
        setSupPanelHeight(s.SupPanelHeight);
        SupHeight = s.SupPanelHeight;
    }
    if (s.WinMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormZelView::keepWindowLayout(zephal::ZelSettings& s) const {
    int h = supPanelHeight();
    if (atc_->atcRaisedFrom > 0)
        h = atc_->atcRaisedFrom;
    else if (PageControl2 && PageControl2->currentIndex() != 0 && SupHeight > 0)
        h = SupHeight;
    s.SupPanelHeight = std::max(h, 0);
    // A maximised window keeps the size and place it goes back to, not the screen's.
    s.WinMaximized = isMaximized();
    const QRect normal = s.WinMaximized && normalGeometry().isValid() ? normalGeometry() : QRect(pos(), size());
    s.WinWidth = normal.width();
    s.WinHeight = normal.height();
    s.WinLeft = normal.x();
    s.WinTop = normal.y();
}
