#pragma once
// What a main window starts on, made fresh for each test: a program folder (zel.ini, the
// executable's name for its language modules), a simulator folder and a Wetterbox folder, with
// the prompts scripted.
#include "qt_app.h"

#include "aircraft_handlers.h"
#include "atc_handlers.h"
#include "carte_widget.h"
#include "grid_view.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "scenery_handlers.h"
#include "search_handlers.h"
#include "sidstar_handlers.h"
#include "situation_handlers.h"
#include "wptdex_handlers.h"
#include "zel_view.h"

#include "data/nav_tables.h"
#include "data/settings.h"
#include "map/map_buttons.h"
#include "map/view.h"

#include "data/scripted_prompts.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPoint>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A control of the window by its object name, as the accessibility tree names it. A missing or
// mistyped control fails the test rather than crash it.
template <class T = QWidget>
T* child(const QObject& w, const std::string& name) {
    T* c = w.findChild<T*>(QString::fromStdString(name));
    if (!c) throw std::runtime_error("no control " + name);
    return c;
}
inline QLabel* statusPanel(const QObject& w, int i) { return child<QLabel>(w, "StatusBar.panel" + std::to_string(i)); }
// A user's click and a menu item's trigger: a disabled control takes neither.
inline void clickControl(const QObject& w, const std::string& name) {
    auto* b = child<QAbstractButton>(w, name);
    if (!b->isEnabled()) throw std::runtime_error(name + " is disabled");
    b->click();
}
inline void triggerItem(const QObject& w, const std::string& name) {
    auto* a = child<QAction>(w, name);
    if (!a->isEnabled()) throw std::runtime_error(name + " is disabled");
    a->trigger();
}
// The radio buttons of a group box: the index of the checked one (-1 for none), and a user's click.
inline int checkedRadio(const QObject& w, const std::string& box) {
    const QList<QRadioButton*> radios = child<QGroupBox>(w, box)->findChildren<QRadioButton*>();
    for (int i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) return i;
    return -1;
}
inline void clickRadio(const QObject& w, const std::string& box, int index) {
    child<QGroupBox>(w, box)->findChildren<QRadioButton*>().value(index)->click();
}
// The focus entering and leaving a control, as a click elsewhere moves it.
inline void sendFocus(QWidget* w, QEvent::Type type) {
    QFocusEvent e(type);
    QCoreApplication::sendEvent(w, &e);
}
// A tool button on a tool bar shows and hides with its action there.
inline bool toolButtonShown(const QToolButton* b) {
    if (auto* bar = qobject_cast<QToolBar*>(b->parentWidget()))
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == b) return a->isVisible();
    return !b->isHidden();
}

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
    // aircraft/c172.pod: the "Cessna 172", with the given SVH text.
    void writeCessna(const std::string& svh) const {
        zephal::PodWriter pod;
        pod.addText("C172.NFO", "<make>\r\nCessna 172\r\n");
        pod.addText("C172.SVH", svh);
        pod.write(simDir.file("aircraft/c172.pod"));
    }
    // The situation files' template, beside the program as it ships.
    void copyTemplate() const {
        std::filesystem::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/Liste.txt", app.file("Liste.txt"));
    }

    zephal::ScratchDir app, simDir, wetterDir;
    zephal::ScriptedPrompts prompts;
};

// LFPG with its runway 09L/27R, as the search and the ATC page find them.
inline zephal::SimFolder cdgWithRunway() {
    zephal::SimFolder sim;
    appendRecord(sim.tables.airports, zephal::AirportFields{.key = "APT0000002", .ident = "LFPG",
                                                            .name = "PARIS CHARLES DE GAULLE", .country = "FR",
                                                            .lat = 176400, .lon = 9000, .elevation = 392});
    appendRecord(sim.tables.runways, zephal::RunwayFields{.airportKey = "APT0000002", .length = 13829,
                                                          .identA = "09L", .latA = 176300, .lonA = 8900,
                                                          .identB = "27R", .latB = 176300, .lonB = 9400});
    return sim;
}

// The window over the map around LFPG, at 49N 2.5E: the tests of the map and of the plan drawn on it.
class AirportWindowFixture : public WindowFixture {
protected:
    static constexpr double AptLat = 49 * 3600.0, AptLon = 2.5 * 3600.0;

    using WindowFixture::WindowFixture;
    void TearDown() override { w.reset(); }

    // A simulator folder holding the airport alone.
    static zephal::SimFolder airportSim() {
        zephal::SimFolder sim;
        appendRecord(sim.tables.airports, zephal::AirportFields{.key = "APT0000002", .ident = "LFPG",
                                                                .name = "PARIS CDG", .lat = AptLat, .lon = AptLon,
                                                                .altitude = 392});
        return sim;
    }
    // Made (with its dialogs, where asked for), sized and shown; the map at level 10 about the airport.
    void startAtAirport(int width, int height, bool withDialogs) {
        w = newWindow();
        if (withDialogs) w->createDialogs();
        w->resize(width, height);
        showWindow(*w);
        w->map().view.ZoomLevel = 10;
        const auto* carte = child<CarteWidget>(*w, "Carte");
        w->Size(carte->width(), carte->height());
        w->map().view.CenterAt(AptLat, AptLon);
    }
    // The map pixel a stored position is drawn at.
    QPoint pixelOf(double lat, double lon) const {
        const zephal::ScreenPoint s = w->map().view.LatLonToScreen(zephal::drawingLon(lon), lat);
        return {s.X, s.Y};
    }
    // n user waypoints from the airport on, "P0" ("POINT 0") first, each 300 arc-seconds north and
    // lonStep east of the one before, at 120 knots and altitude alt.
    static zephal::PlanList userPoints(int n, double lonStep, double alt) {
        zephal::PlanList points(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            zephal::TPlnPoint& p = points[static_cast<std::size_t>(i)];
            p.Ident = "P" + std::to_string(i);
            p.setName("POINT " + std::to_string(i));
            p.Lat = AptLat + 300.0 * i;
            p.Lon = AptLon + lonStep * i;
            p.Speed = 120;
            p.Alt = alt;
            p.setTypeTag("usrw");
            p.Kind = 4096;
        }
        return points;
    }
    // The plan's identifiers, end to end.
    std::string idents() const {
        std::string s;
        for (const zephal::TPlnPoint& p : w->plan().PlanPoints) s += p.Ident;
        return s;
    }

    std::unique_ptr<TFormZelView> w;
};
