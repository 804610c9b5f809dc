#pragma once
// Controls carry their name as objectName and accessible description, so that the program, a
// language module and a test reach them by it.
#include <QAction>
#include <QLabel>
#include <QString>

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleDescription(QString::fromLatin1(name));
    return w;
}

// Menu items have no accessible description of their own: the name is enough to reach them.
inline QAction* named(QAction* a, const char* name) {
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The caption beside a control, named after it so that a language module reaches it.
inline QLabel* caption(const QString& text, QWidget* parent, const QString& name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

inline QLabel* caption(const QString& text, QWidget* parent, const char* name) {
    return caption(text, parent, QString::fromLatin1(name));
}
