#pragma once
// The small layout helpers the window's pages share: tight boxes, named tool buttons, a context menu
// on a control.
#include "grid_view.h"
#include "widget_names.h"

#include <QBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

inline QVBoxLayout* vbox(QWidget* w) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return l;
}

inline QHBoxLayout* hbox(QWidget* w) {
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return l;
}

// A named button at the end of a tool bar; SP_CustomBase: no picture.
inline QToolButton* toolButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                               QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    auto* b = named(new QToolButton(bar), name);
    b->setText(caption);
    b->setToolTip(hint);
    if (icon != QStyle::SP_CustomBase) b->setIcon(bar->style()->standardIcon(icon));
    bar->addWidget(b);
    return b;
}

// A page of a tool bar above a table that takes the rest of it.
struct BarAndGrid {
    QVBoxLayout* layout;
    QToolBar* bar;
    GridView* grid;
};
inline BarAndGrid barAndGrid(QWidget* page, const char* barName, const char* gridName) {
    BarAndGrid made{vbox(page), named(new QToolBar(page), barName), named(new GridView(page), gridName)};
    made.layout->addWidget(made.bar);
    made.layout->addWidget(made.grid, 1);
    return made;
}

// The menu opens where the control is right-clicked.
inline void menuOn(QWidget* w, QMenu* menu) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, menu,
                     [w, menu](const QPoint& pos) { menu->popup(w->mapToGlobal(pos)); });
}
