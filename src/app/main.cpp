#include "dialogs.h"
#include "qt_prompts.h"
#include "zel_view.h"

#include <QApplication>

#include <clocale>
#include <memory>

int main(int argc, char** argv) {
    // Qt's own dialogs follow the program's language; the desktop's would follow the desktop's.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    // Qt takes the user's C locale; numbers in files never follow it (the user's separator is
    // read on its own where the settings need it).
    std::setlocale(LC_NUMERIC, "C");
    setApplicationTitle();

    std::string appDir = QCoreApplication::applicationDirPath().toStdString();
    if (appDir.empty() || appDir.back() != '/') appDir += '/';
    const std::string exePath = QCoreApplication::applicationFilePath().toStdString();

    // The main window first: its create handler runs before the other windows exist.
    QtPrompts prompts;
    auto window = std::make_unique<TFormZelView>(prompts, appDir, exePath);
    if (window->startupFailed()) return 1;
    prompts.setParent(window.get());
    window->createDialogs();

    window->show();
    const int rc = QApplication::exec();
    window.reset();
    return rc;
}
