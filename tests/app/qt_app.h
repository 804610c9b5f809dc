#pragma once
// One QApplication for the whole GUI test program, made on first use (tests run offscreen).
#include <QApplication>

#include <cstdlib>

inline QApplication& qtApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics (the input devices of a shown window) are already
    // gone, and a static QApplication's destructor would touch them.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
