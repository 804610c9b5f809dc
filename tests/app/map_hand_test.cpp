// The map in the pilot's hand, on the real window offscreen: wheel, left drag, right drag and
// keys sent to the map as events, the controls found by their names.
#include "window_fixture.h"

#include "carte_widget.h"
#include "dialogs.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/coords.h"
#include "data/scripted_prompts.h"
#include "map/hover.h"
#include "plan/route.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace zephal;

namespace {

// Each test starts from a fresh window at zoom level 10, with events going straight to the map
// widget and results read from the view or the status bar.
class MapHand : public AirportWindowFixture {
protected:
    MapHand() : AirportWindowFixture("zephal-hand") {}
    void SetUp() override {
        writeFolders(airportSim());
        writeIni({"[View]", "airport=1", "showGrid=0", "showMaps=0"});
        startAtAirport(1100, 800, true);
        carte = w->findChild<CarteWidget*>(QStringLiteral("Carte"));
        // A fatal failure here in SetUp makes GoogleTest skip the test body, so the tests can use
        // carte unchecked.
        ASSERT_NE(carte, nullptr);
    }

    QString panel(int i) const {
        auto* l = w->findChild<QLabel*>(QStringLiteral("StatusBar.panel%1").arg(i));
        return l ? l->text() : QStringLiteral("(no panel)");
    }
    // Longitude comes first in the pair, whereas centreText() and pointerReadout() take latitude
    // first.
    std::pair<double, double> under(QPoint p) const {
        double lon = 0, lat = 0;
        w->map().view.ScreenToLatLon(p.x(), p.y(), lon, lat);
        return {lon, lat};
    }
    // Qt counts wheel angle in eighths of a degree, so 120 is one notch of an ordinary mouse.
    // sendEvent delivers at once, and the result can be checked on the next line.
    void wheel(QPoint at, int delta) {
        QWheelEvent e(QPointF(at), QPointF(carte->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(carte, &e);
    }
    // As in Qt's own events, button is the one that changed and held is the state afterwards: a
    // press lists its button in both, a move has no changed button, a release no longer holds it.
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent e(type, QPointF(at), QPointF(carte->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(carte, &e);
    }
    void press(Qt::MouseButton b, QPoint at) { mouse(QEvent::MouseButtonPress, b, b, at); }
    void drag(Qt::MouseButton b, QPoint at) { mouse(QEvent::MouseMove, Qt::NoButton, b, at); }
    void release(Qt::MouseButton b, QPoint at) { mouse(QEvent::MouseButtonRelease, b, Qt::NoButton, at); }
    // The tolerance is in degrees: 1e-6 is about 0.1 m of latitude.
    void expectSame(std::pair<double, double> a, std::pair<double, double> b) const {
        EXPECT_NEAR(lonDiff(a.first, b.first), 0, 1e-6);
        EXPECT_NEAR(a.second, b.second, 1e-6);
    }
    std::string centreText() const {
        return Lat_FloatToStr(true, w->map().view.CentreLat) + " - " + Lon_FloatToSTr(true, w->map().view.CentreLon);
    }

    CarteWidget* carte = nullptr;
};

TEST_F(MapHand, WheelZoomsAboutThePointer) {
    const QPoint at(200, 150);
    const auto pos = under(at);
    const QString centre = panel(0);
    wheel(at, 120);
    EXPECT_EQ(w->map().view.ZoomLevel, 11);
    expectSame(under(at), pos);
    EXPECT_NE(panel(0), centre);  // the centre moved towards the pointer, and its read-out with it
    EXPECT_EQ(panel(0).toStdString(), centreText());
    // No mouse move was sent, so the wheel event itself has to bring the pointer's read-out up to
    // date.
    EXPECT_EQ(panel(1).toStdString(), pointerReadout(pos.second, pos.first).value_or(""));

    for (int i = 0; i < 3; ++i) wheel(at, 40);  // a touchpad's small steps make one level
    EXPECT_EQ(w->map().view.ZoomLevel, 12);
    expectSame(under(at), pos);
    wheel(at, -240);  // two notches out
    EXPECT_EQ(w->map().view.ZoomLevel, 10);
    expectSame(under(at), pos);
}

TEST_F(MapHand, ALeftDragOnTheMapPans) {
    const QPoint from(300, 200), to(380, 260);
    const auto pos = under(from);
    press(Qt::LeftButton, from);
    drag(Qt::LeftButton, QPoint(340, 230));
    // The second move must count from the press, not add to the first: adding 40,30 and then 80,60
    // would carry the ground to (420, 290) instead of (380, 260).
    drag(Qt::LeftButton, to);
    release(Qt::LeftButton, to);
    expectSame(under(to), pos);
    EXPECT_EQ(panel(0).toStdString(), centreText());
    EXPECT_EQ(w->map().view.ZoomLevel, 10);
}

TEST_F(MapHand, ALeftDragLeavingTheMapDropsWhatWasHoveredAtThePress) {
    int drops = 0;
    std::pair<double, double> centreAtDrop;
    // This replaces the map's own drop handler, and samples the centre inside the call to show
    // that the pan is undone before the drop starts.
    carte->startDrop = [&] {
        ++drops;
        centreAtDrop = {w->map().view.CentreLon, w->map().view.CentreLat};
    };
    const QPoint apt = pixelOf(AptLat, AptLon);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, apt);
    ASSERT_TRUE(w->map().hover.HoverAirport.held);
    const double lon0 = w->map().view.CentreLon, lat0 = w->map().view.CentreLat;
    press(Qt::LeftButton, apt);
    drag(Qt::LeftButton, apt + QPoint(150, 90));  // over nothing, still on the map: a pan
    EXPECT_EQ(drops, 0);
    EXPECT_NE(w->map().view.CentreLon, lon0);
    drag(Qt::LeftButton, QPoint(-20, 100));  // off the map, towards the tables
    EXPECT_EQ(drops, 1);
    // It was no pan: the map is back where it was at the press, and the airport is still held.
    EXPECT_EQ(centreAtDrop.first, lon0);
    // The comparison is exact because the centre has to be put back from saved values, not
    // recomputed by panning the other way.
    EXPECT_EQ(centreAtDrop.second, lat0);
    EXPECT_TRUE(w->map().hover.HoverAirport.held);

    auto* plan = w->findChild<GridView*>(QStringLiteral("PLNgrid"));
    ASSERT_NE(plan, nullptr);
    // With startDrop replaced, nothing reaches the table by itself, so the drop is made by hand on
    // the first row under the header.
    w->PlngridDragDrop(carte, plan->visualRect(plan->model()->index(0, plncol::Name)).center());
    ASSERT_EQ(w->plan().PlanPoints.size(), 1u);
    EXPECT_EQ(w->plan().PlanPoints[0].Ident, "LFPG");
}

TEST_F(MapHand, ARightDragMeasuresAndOnlyAStillRightClickOpensTheMenu) {
    auto* menu = w->findChild<QMenu*>(QStringLiteral("pmPLNCentre"));
    ASSERT_NE(menu, nullptr);
    struct Case {
        QPoint by;
        bool menu;
    };
    // The limit applies to each axis alone: (3, -4) and (0, 5) are both 5 pixels long, yet 4 on
    // the longer axis is still a click and 5 is a drag.
    const Case cases[] = {{{0, 0}, true}, {{3, -4}, true}, {{60, 40}, false}, {{0, 5}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.by.x() << "," << c.by.y());
        const QPoint from(400, 300);
        press(Qt::RightButton, from);
        drag(Qt::RightButton, from + c.by);
        const QString measured = panel(2);
        release(Qt::RightButton, from + c.by);
        // The menu has to open without blocking, since a modal exec() in the release would hold
        // the test before this check.
        EXPECT_EQ(menu->isVisible(), c.menu);
        EXPECT_FALSE(w->map().Measuring);
        EXPECT_EQ(panel(2), measured);  // the last measurement stays
        if (!c.menu) {
            EXPECT_TRUE(panel(2).endsWith(QStringLiteral(" NM")));
        }
        // Otherwise the menu opened for (3, -4) would still be visible when (60, 40) expects none.
        menu->hide();
    }
}

TEST_F(MapHand, KeysPanAQuarterAndZoomAboutTheCentre) {
    carte->setFocus();
    const double span = w->map().view.ViewRight - w->map().view.ViewLeft;
    const double lon0 = w->map().view.CentreLon, lat0 = w->map().view.CentreLat;
    QTest::keyClick(carte, Qt::Key_Left);
    // The step is a whole number of pixels, by integer division: a map 1002 wide moves 250, not
    // 250.5, and span / width turns that into degrees.
    EXPECT_NEAR(w->map().view.CentreLon, lon0 - span * (carte->width() / 4) / carte->width(), 1e-6);
    EXPECT_EQ(panel(0).toStdString(), centreText());
    // Undoes the step to the left, so that the zoom below can be checked against the starting
    // centre.
    QTest::keyClick(carte, Qt::Key_Right);
    QTest::keyClick(carte, Qt::Key_Plus);
    EXPECT_EQ(w->map().view.ZoomLevel, 11);
    EXPECT_NEAR(w->map().view.CentreLon, lon0, 1e-6);
    EXPECT_NEAR(w->map().view.CentreLat, lat0, 1e-6);
    QTest::keyClick(carte, Qt::Key_Minus);
    QTest::keyClick(carte, Qt::Key_Minus);
    EXPECT_EQ(w->map().view.ZoomLevel, 9);
}

}  // namespace
