#pragma once
// What a main window starts on, made fresh for each test: a program folder (zel.ini, the
// executable's name for its language modules), a simulator folder and a Wetterbox folder, with
// the prompts scripted.
#include "qt_app.h"

#include "zel_view.h"

#include "data/scripted_prompts.h"
#include "support/sim_writer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WindowFixture : public ::testing::Test {
protected:
    explicit WindowFixture(const std::string& tag = "zephal")
        : app(tag + "-app"), simDir(tag + "-sim"), wetterDir(tag + "-wetter") {
        qtApp();
    }

    // The simulator folder, and a Wetterbox folder the start-up takes.
    void writeFolders(const zephal::SimFolder& sim) const {
        zephal::writeSimFolder(simDir.path(), sim);
        zephal::writeTextLines(wetterDir.file("Wetterbox.exe"), {"MZ"});
    }
    // zel.ini naming both folders, then the given lines.
    void writeIni(const std::vector<std::string>& more = {}) const {
        std::vector<std::string> lines{"[Directory]", "FlyDir=" + simDir.path(), "WetterboxDir=" + wetterDir.path()};
        lines.insert(lines.end(), more.begin(), more.end());
        zephal::writeTextLines(app.file("zel.ini"), lines);
    }
    std::unique_ptr<TFormZelView> newWindow() {
        return std::make_unique<TFormZelView>(prompts, app.path() + "/", app.file("zephal"));
    }
    // Shown, its first events handled.
    static void showWindow(TFormZelView& w) {
        w.show();
        QCoreApplication::processEvents();
    }

    zephal::ScratchDir app, simDir, wetterDir;
    zephal::ScriptedPrompts prompts;
};
