// The plan in the user's hands, driven through the real window offscreen: the row a click or a
// right-click selects is the row every command acts on, editors wait for a double click, the
// altitude editor takes flight levels, every change of the plan is undone and redone, and
// unsaved changes are asked about before they are dropped.
#include "window_fixture.h"

#include "calc_dialog.h"
#include "carte_widget.h"
#include "dialogs.h"
#include "grid_view.h"
#include "zel_view.h"

#include "data/file_read.h"
#include "data/language.h"
#include "data/messages.h"
#include "data/scripted_prompts.h"
#include "data/search.h"
#include "map/view.h"
#include "plan/plan_edit.h"
#include "plan/route.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

using namespace zephal;

namespace {

class PlanUndoWindow : public AirportWindowFixture {
protected:
    PlanUndoWindow() : AirportWindowFixture("zephal-undo") {}
    void SetUp() override {
        writeFolders(airportSim());
        std::filesystem::create_directories(simDir.file("Saved SimuLations"));
        writeCessna("<043a>\r\n120\r\n");
        copyTemplate();
        writeIni({"[Aircraft]", "last=Cessna 172"});
    }
    void TearDown() override {
        w.reset();
        resetLanguage();
    }

    void start() {
        startAtAirport(1400, 900, false);
        w->options().saveClock = [] { return SaveClock{2006, 7, 14, 10, 22, 33}; };
    }
    // n points placed as a user would: one step, not yet saved.
    void planOf(int n) {
        child<QLineEdit>(*w, "edCroisiere")->setText(QStringLiteral("120"));
        w->plan().PlanPoints = userPoints(n, 200, TPlnPoint::NoAlt);
        w->plan().gPlanBuilt = true;
        child<QToolButton>(*w, "btnSavePln")->setEnabled(true);
        w->recompute(true);
    }
    GridView* table() const { return w->findChild<GridView*>(QStringLiteral("PLNgrid")); }
    QToolButton* button(const char* name) const { return w->findChild<QToolButton*>(QString::fromLatin1(name)); }
    QAction* planMenu(const char* name) const {
        return w->findChild<QMenu*>(QStringLiteral("pmPLNgrid"))->findChild<QAction*>(QString::fromLatin1(name));
    }
    // The viewport point of cell (col, row), the cell scrolled into sight.
    QPoint cellPoint(int col, int row) const {
        const QModelIndex i = table()->model()->index(row - 1, col);
        static_cast<QTableView*>(table())->scrollTo(i);
        return table()->visualRect(i).center();
    }
    void click(int col, int row, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(table()->viewport(), b, {}, cellPoint(col, row));
        QCoreApplication::processEvents();
    }
    // A right-click as the desktop delivers it: the press and release, then the menu event.
    void rightClick(int col, int row) {
        click(col, row, Qt::RightButton);
        const QPoint at = cellPoint(col, row);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, table()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(table()->viewport(), &e);
        QCoreApplication::processEvents();
    }
    // A double click as the desktop delivers it: press, release, press, double click, release.
    void doubleClick(int col, int row) {
        const QPoint at = cellPoint(col, row);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    void key(QWidget* to, int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(to, static_cast<Qt::Key>(k), mods);
        QCoreApplication::processEvents();
    }
    bool editing() const { return table()->indexWidget(table()->currentIndex()) != nullptr; }
    // The window focused and active, as the shortcuts need.
    void activate() {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        table()->setFocus();
        QCoreApplication::processEvents();
    }
};

// A click on any column of a row selects that row at an editable column, and delete, move and
// centre act on it, not on the row selected before.
TEST_F(PlanUndoWindow, AClickOnAnyColumnSelectsTheRowTheCommandsActOn) {
    start();
    planOf(5);
    Grid& g = table()->grid();
    for (int col = 0; col < 12; ++col) {
        SCOPED_TRACE(col);
        ASSERT_FALSE(table()->isColumnHidden(col));
        g.setRow(5);
        const int row = 1 + col % 4;
        click(col, row);
        EXPECT_EQ(g.Row(), row);
        EXPECT_EQ(g.Col(), selectionColumn(col));
        // The highlight is the selected cell.
        EXPECT_EQ(table()->currentIndex().row(), row - 1);
        EXPECT_EQ(table()->currentIndex().column(), selectionColumn(col));
    }

    activate();
    g.setRow(5);
    click(plncol::Ident, 2);
    key(table(), Qt::Key_Delete);
    EXPECT_EQ(idents(), "P0P2P3P4");
    g.setRow(4);
    click(plncol::Type, 2);
    // The selection goes with the point the keys move, so that each press moves it on.
    key(table(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(idents(), "P0P3P2P4");
    EXPECT_EQ(g.Row(), 3);
    key(table(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(idents(), "P0P3P4P2");
    EXPECT_EQ(g.Row(), 4);
    key(table(), Qt::Key_Down, Qt::ControlModifier);  // the last point stays
    EXPECT_EQ(idents(), "P0P3P4P2");
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(table()->currentIndex().row(), 3);
    click(plncol::LegTime, 2);
    key(table(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(idents(), "P3P0P4P2");
    EXPECT_EQ(g.Row(), 1);
    key(table(), Qt::Key_Up, Qt::ControlModifier);  // the first point stays
    EXPECT_EQ(idents(), "P3P0P4P2");
    EXPECT_EQ(g.Row(), 1);
    key(table(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(idents(), "P0P3P4P2");
    EXPECT_EQ(g.Row(), 2);
    // The menu's moves keep the row, as they always have.
    g.setRow(2);
    planMenu("Descendreduneligne1")->trigger();
    EXPECT_EQ(idents(), "P0P4P3P2");
    EXPECT_EQ(g.Row(), 2);
    g.setRow(3);
    planMenu("Monter1")->trigger();
    EXPECT_EQ(idents(), "P0P3P4P2");
    EXPECT_EQ(g.Row(), 3);

    // The right-click selects its row before the menu opens, and the menu acts on that row.
    QMenu* menu = w->findChild<QMenu*>(QStringLiteral("pmPLNgrid"));
    g.setRow(4);
    rightClick(plncol::Ident, 2);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(g.Row(), 2);
    planMenu("Supprimerlaligne1")->trigger();
    EXPECT_EQ(idents(), "P0P4P2");
    g.setRow(1);
    rightClick(plncol::Course, 3);
    menu->hide();
    // A menu event alone (a long touch, the menu key over a row) selects its row as well.
    g.setRow(1);
    const QPoint at = cellPoint(plncol::Ident, 2);
    QContextMenuEvent alone(QContextMenuEvent::Other, at, table()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(table()->viewport(), &alone);
    menu->hide();
    EXPECT_EQ(g.Row(), 2);
    g.setRow(3);
    planMenu("Centrer1")->trigger();
    const TPlnPoint& p = w->plan().PlanPoints[2];
    double lon = 0, lat = 0;
    w->map().view.ScreenToLatLon(child<CarteWidget>(*w, "Carte")->width() / 2,
                                 child<CarteWidget>(*w, "Carte")->height() / 2, lon, lat);
    EXPECT_NEAR(lat, p.Lat, 60);
    EXPECT_NEAR(lon, p.Lon, 60);
}

// A single click never opens an editor; a double click, F2 or typing does. A right-click on an
// open editor opens the plan menu, never the editor's Cut/Copy/Paste/Delete menu.
TEST_F(PlanUndoWindow, EditorsOpenOnDemandAndTheirRightClickIsThePlanMenu) {
    start();
    planOf(3);
    click(plncol::Name, 2);
    click(plncol::Name, 2);  // the selected cell clicked again
    EXPECT_FALSE(editing());
    doubleClick(plncol::Name, 2);
    ASSERT_TRUE(editing());
    auto* editor = qobject_cast<QLineEdit*>(table()->indexWidget(table()->model()->index(1, plncol::Name)));
    ASSERT_NE(editor, nullptr);

    // Any other menu that opens is closed and noted, so that an editor's own menu cannot block.
    QString otherMenu;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            m && m->objectName() != QStringLiteral("pmPLNgrid")) {
            otherMenu = m->actions().value(0) ? m->actions().value(0)->text() : QStringLiteral("?");
            m->close();
        }
    });
    guard.start(20);
    const QPoint inEditor(4, editor->height() / 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, inEditor, editor->mapToGlobal(inEditor));
    QCoreApplication::sendEvent(editor, &e);
    QCoreApplication::processEvents();
    guard.stop();
    EXPECT_TRUE(otherMenu.isEmpty()) << otherMenu.toStdString();
    QMenu* menu = w->findChild<QMenu*>(QStringLiteral("pmPLNgrid"));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(w->plan().PlanPoints[1].Name, "POINT 1");

    table()->cancelEdit();
    activate();
    click(plncol::Name, 3);
    key(table(), Qt::Key_F2);
    EXPECT_TRUE(editing());
    table()->cancelEdit();
    click(plncol::Speed, 1);
    key(table(), Qt::Key_9);
    EXPECT_TRUE(editing());
    table()->cancelEdit();
}

// The altitude cell's editor takes feet and flight levels as typed; other text is the grid's
// conversion error, and the point keeps its altitude.
TEST_F(PlanUndoWindow, TheAltitudeEditorTakesWhatPilotsType) {
    start();
    planOf(3);
    w->plan().PlanPoints[1].Alt = 3000;
    w->recompute(false);
    struct Case {
        const char* typed;
        double alt;  // the point's altitude after the edit
        bool error;
    };
    const Case cases[] = {
        {"6500", 6500, false}, {"FL65", 6500, false}, {"fl 85", 8500, false}, {"FL", 3000, true},
        {"65x", 3000, true},   {"1e9", 3000, true},   {"-5", 3000, true},     {"50001", 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->plan().PlanPoints[1].Alt = 3000;
        w->recompute(false);
        prompts.messages.clear();
        doubleClick(plncol::Alt, 2);
        auto* spin = qobject_cast<QSpinBox*>(table()->indexWidget(table()->model()->index(1, plncol::Alt)));
        ASSERT_NE(spin, nullptr);
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));

        QTest::keyClick(spin, Qt::Key_Return);
        // The editor commits, then the table takes the edit, each queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(table()->indexWidget(table()->model()->index(1, plncol::Alt)), nullptr);
        EXPECT_EQ(w->plan().PlanPoints[1].Alt, c.alt);
        ASSERT_EQ(prompts.messages.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(prompts.messages[0].text, "Cell does not contain a float value");
        }
    }
}

// Typing on the selected altitude cell opens its editor with what is typed in place of the value.
TEST_F(PlanUndoWindow, TypingAFlightLevelOnTheAltitudeCell) {
    start();
    planOf(3);
    activate();
    click(plncol::Alt, 2);
    QTest::keyClick(table(), 'F');
    auto* spin = qobject_cast<QSpinBox*>(table()->indexWidget(table()->model()->index(1, plncol::Alt)));
    ASSERT_NE(spin, nullptr);
    QTest::keyClicks(spin, QStringLiteral("L65"));
    EXPECT_EQ(spin->text(), QStringLiteral("FL65"));
    QTest::keyClick(spin, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->plan().PlanPoints[1].Alt, 6500);
    EXPECT_TRUE(prompts.messages.empty());
}

// A rewrite of the table under an open altitude editor (an undo from the tool bar) is no spin of
// the user's: the point under the editor, whose cell shows the altitude it inherits, keeps none.
TEST_F(PlanUndoWindow, ARewriteUnderTheAltitudeEditorChangesNoPoint) {
    start();
    planOf(3);
    table()->grid().editCell(plncol::Alt, 1, "5000");
    QCoreApplication::processEvents();
    table()->grid().editCell(plncol::Alt, 1, "3000");
    QCoreApplication::processEvents();
    ASSERT_EQ(table()->grid().Cells(plncol::Alt, 2), "3000");
    doubleClick(plncol::Alt, 2);
    ASSERT_NE(table()->indexWidget(table()->model()->index(1, plncol::Alt)), nullptr);
    button("btnUndoPln")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->plan().PlanPoints[0].Alt, 5000);
    EXPECT_EQ(w->plan().PlanPoints[1].Alt, TPlnPoint::NoAlt);
    EXPECT_TRUE(button("btnRedoPln")->isEnabled());
}

// Every kind of change of the plan: undo gives back exactly the points before it, redo exactly
// the points after it, through the buttons and the keys.
TEST_F(PlanUndoWindow, EveryChangeIsUndoneAndRedone) {
    start();
    w->createDialogs();
    activate();
    Grid& g = table()->grid();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"placed from the results",
         [&] {
             Grid& found = child<GridView>(*w, "findGrid")->grid();
             found.setRowCount(2);
             found.setCells(resultcol::Ident, 1, "LFPG");
             found.setCells(resultcol::Tag, 1, "sarw");
             found.setCells(resultcol::Lat, 1, std::to_string(AptLat));
             found.setCells(resultcol::Lon, 1, std::to_string(AptLon));
             found.setCells(resultcol::Name, 1, "PARIS CDG");
             found.setRow(1);
             g.setRow(2);
             triggerItem(*w, "Placerdansleplandevol1");
         }},
        {"dropped from the map",
         [&] {
             w->CarteMouseMove(40, 40);
             w->PlngridDragDrop(child<CarteWidget>(*w, "Carte"), cellPoint(plncol::Name, 2));
         }},
        {"name cell", [&] { g.editCell(plncol::Name, 2, "AUTRE"); }},
        {"speed cell", [&] { g.editCell(plncol::Speed, 2, "95"); }},
        {"altitude cell", [&] { g.editCell(plncol::Alt, 3, "FL45"); }},
        {"spin step",
         [&] {
             ASSERT_TRUE(g.selectCell(plncol::Alt, 2));
             g.spinClick(plncol::Alt, 2, +1);
         }},
        {"cruise speed",
         [&] {
             sendFocus(child<QLineEdit>(*w, "edCroisiere"), QEvent::FocusIn);
             child<QLineEdit>(*w, "edCroisiere")->setText(QStringLiteral("140"));
             sendFocus(child<QLineEdit>(*w, "edCroisiere"), QEvent::FocusOut);
         }},
        {"delete key",
         [&] {
             click(plncol::Ident, 2);
             key(table(), Qt::Key_Delete);
         }},
        {"up",
         [&] {
             g.setRow(3);
             planMenu("Monter1")->trigger();
         }},
        {"down",
         [&] {
             g.setRow(1);
             planMenu("Descendreduneligne1")->trigger();
         }},
        {"clear", [&] { button("btnClearPln")->click(); }},
        {"calculator point",
         [&] {
             ASSERT_NE(Form_Calc, nullptr);
             Form_Calc->ResLat = AptLat - 900;
             Form_Calc->ResLon = AptLon - 900;
             g.setRow(1);
             w->test("CALC");
         }},
        {"coordinate dialog",
         [&] {
             QTimer::singleShot(0, [] {
                 form_latlon->cbLat->setCurrentText(QStringLiteral("S"));
                 form_latlon->btnOK->click();
             });
             child<GridView>(*w, "PLNgrid")->grid().clickCell(plncol::Lat, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        planOf(3);
        child<QLineEdit>(*w, "edCroisiere")->setText(QStringLiteral("120"));
        const PlanList before = w->plan().PlanPoints;
        const int counter = w->map().gWptCounter;
        c.change();
        QCoreApplication::processEvents();
        const PlanList after = w->plan().PlanPoints;
        ASSERT_NE(after, before);
        EXPECT_TRUE(button("btnUndoPln")->isEnabled());
        EXPECT_FALSE(button("btnRedoPln")->isEnabled());

        button("btnUndoPln")->click();
        EXPECT_EQ(w->plan().PlanPoints, before);
        EXPECT_EQ(w->map().gWptCounter, counter);
        EXPECT_TRUE(w->plan().gPlanBuilt);
        // The table is written from the points put back.
        EXPECT_EQ(g.RowCount(), static_cast<int>(before.size()) + 1);
        EXPECT_EQ(g.Cells(plncol::Name, 2), before[1].Name);
        EXPECT_TRUE(button("btnRedoPln")->isEnabled());

        button("btnRedoPln")->click();
        EXPECT_EQ(w->plan().PlanPoints, after);
        // And again through the keys (a dialog may have taken the activation).
        activate();
        key(table(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w->plan().PlanPoints, before);
        key(table(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(w->plan().PlanPoints, after);
        key(table(), Qt::Key_Z, Qt::ControlModifier);
        key(table(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(w->plan().PlanPoints, after);
    }

    // Back to the empty plan the window opened with: nothing left to undo.
    while (button("btnUndoPln")->isEnabled()) button("btnUndoPln")->click();
    EXPECT_TRUE(w->plan().PlanPoints.empty());
    EXPECT_FALSE(child<QToolButton>(*w, "btnSavePln")->isEnabled());
}

TEST_F(PlanUndoWindow, AHundredStepsAreKept) {
    start();
    planOf(2);
    Grid& g = table()->grid();
    for (int i = 1; i <= 120; ++i) {
        g.editCell(plncol::Alt, 2, std::to_string(i * 100));
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(w->plan().PlanPoints[1].Alt, 12000);
    int undone = 0;
    while (button("btnUndoPln")->isEnabled()) {
        button("btnUndoPln")->click();
        ++undone;
    }
    EXPECT_GE(undone, 100);
    EXPECT_EQ(w->plan().PlanPoints[1].Alt, (120 - undone) > 0 ? (120 - undone) * 100 : TPlnPoint::NoAlt);
}

// Opening a situation and closing the window ask first while the plan has unsaved changes:
// "Oui" saves (and goes on only when it did), "Non" goes on, "Annuler" stops.
TEST_F(PlanUndoWindow, UnsavedChangesAreAskedAboutOnOpenAndClose) {
    start();
    const QString caption = w->windowTitle();
    EXPECT_FALSE(caption.endsWith(QLatin1Char('*')));
    planOf(2);
    EXPECT_EQ(w->windowTitle(), caption + QLatin1Char('*'));
    const std::string path = simDir.file("Saved SimuLations/undo.sit");
    auto asked = [&] {
        return std::count_if(prompts.messages.begin(), prompts.messages.end(),
                             [](const ScriptedPrompts::Shown& m) { return m.text == Msg(msg::PlanChanged); });
    };

    // Open: Annuler stops before the open dialog.
    prompts.answers = {MsgAnswer::Cancel};
    button("btnLoadPln")->click();
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(prompts.messages.back().buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(prompts.dialogs.empty());
    // Oui with the save dialog cancelled: not saved, so not opened either.
    prompts.answers = {MsgAnswer::Yes};
    button("btnLoadPln")->click();
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].kind, "save");
    // Oui with a file: saved, then the open dialog.
    prompts.answers = {MsgAnswer::Yes};
    prompts.replies = {path, std::nullopt};
    button("btnLoadPln")->click();
    ASSERT_EQ(prompts.dialogs.size(), 3u);
    EXPECT_EQ(prompts.dialogs[1].kind, "save");
    EXPECT_EQ(prompts.dialogs[2].kind, "open");
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(w->windowTitle(), caption);
    // Saved: no question; opened, the plan is the file's and counts as saved.
    prompts.replies = {path};
    button("btnLoadPln")->click();
    EXPECT_EQ(asked(), 3);
    ASSERT_EQ(w->plan().PlanPoints.size(), 2u);
    EXPECT_EQ(w->windowTitle(), caption);
    // The opened plan replaced the one before, as one step back.
    const PlanList opened = w->plan().PlanPoints;
    button("btnUndoPln")->click();
    EXPECT_NE(w->plan().PlanPoints, opened);
    button("btnRedoPln")->click();
    EXPECT_EQ(w->plan().PlanPoints, opened);

    // Clearing asks nothing, and an empty plan has nothing to lose.
    button("btnClearPln")->click();
    EXPECT_EQ(asked(), 3);
    EXPECT_EQ(w->windowTitle(), caption);
    // Undone back to the plan as opened: saved, no mark.
    button("btnUndoPln")->click();
    EXPECT_EQ(w->plan().PlanPoints, opened);
    EXPECT_EQ(w->windowTitle(), caption);

    // Non goes on to the open dialog without saving.
    table()->grid().editCell(plncol::Alt, 2, "4500");
    QCoreApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), caption + QLatin1Char('*'));
    const std::optional<std::string> savedBytes = readWholeFile(path);
    prompts.answers = {MsgAnswer::No};
    prompts.replies = {std::nullopt};
    const std::size_t dialogs = prompts.dialogs.size();
    button("btnLoadPln")->click();
    ASSERT_EQ(prompts.dialogs.size(), dialogs + 1);
    EXPECT_EQ(prompts.dialogs.back().kind, "open");
    EXPECT_EQ(readWholeFile(path), savedBytes);

    // Close: Annuler keeps the window, Oui without a save keeps it too.
    prompts.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    prompts.answers = {MsgAnswer::Yes};
    prompts.replies = {std::nullopt};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(asked(), 6);
    // Non closes without saving.
    prompts.answers = {MsgAnswer::No};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(readWholeFile(path), savedBytes);
}

// Opening sets the file's aircraft, whose cruise speed reaches the plan then replaced: one undo
// gives back the plan as it stood before the opening.
TEST_F(PlanUndoWindow, OpeningASituationIsOneStepBack) {
    start();
    planOf(2);
    const std::string path = simDir.file("Saved SimuLations/one.sit");
    prompts.replies = {path};
    button("btnSavePln")->click();
    ASSERT_TRUE(fileExists(path));
    sendFocus(child<QLineEdit>(*w, "edCroisiere"), QEvent::FocusIn);
    child<QLineEdit>(*w, "edCroisiere")->setText(QStringLiteral("100"));
    sendFocus(child<QLineEdit>(*w, "edCroisiere"), QEvent::FocusOut);
    const PlanList before = w->plan().PlanPoints;
    ASSERT_EQ(before[0].Speed, 100);
    prompts.answers = {MsgAnswer::No};
    prompts.replies = {path};
    button("btnLoadPln")->click();
    ASSERT_EQ(w->plan().PlanPoints.size(), 2u);
    ASSERT_EQ(w->plan().PlanPoints[0].Speed, 120);
    button("btnUndoPln")->click();
    EXPECT_EQ(w->plan().PlanPoints, before);
}

// Undoing a cruise change puts the cruise speed back with the points' speeds, so that the next
// cruise change finds the speeds it follows.
TEST_F(PlanUndoWindow, UndoingACruiseChangePutsTheCruiseSpeedBack) {
    start();
    planOf(3);
    auto* cruise = child<QLineEdit>(*w, "edCroisiere");
    auto typeCruise = [&](const char* text) {
        sendFocus(cruise, QEvent::FocusIn);
        cruise->setText(QString::fromLatin1(text));
        sendFocus(cruise, QEvent::FocusOut);
    };
    typeCruise("120");
    ASSERT_EQ(w->plan().PlanPoints[1].Speed, 120);
    typeCruise("140");
    ASSERT_EQ(w->plan().PlanPoints[1].Speed, 140);
    button("btnUndoPln")->click();
    EXPECT_EQ(w->plan().PlanPoints[1].Speed, 120);
    EXPECT_EQ(cruise->text(), QStringLiteral("120"));
    typeCruise("150");
    EXPECT_EQ(w->plan().PlanPoints[1].Speed, 150);
    button("btnUndoPln")->click();
    button("btnRedoPln")->click();
    EXPECT_EQ(cruise->text(), QStringLiteral("150"));
}

TEST_F(PlanUndoWindow, OuiOnCloseSavesThenCloses) {
    start();
    planOf(2);
    const std::string path = simDir.file("Saved SimuLations/closing.sit");
    prompts.answers = {MsgAnswer::Yes};
    prompts.replies = {path};
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(fileExists(path));
}

TEST_F(PlanUndoWindow, TheButtonsInTheEnglishModule) {
    std::filesystem::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG", app.file("zephal.ENG"));
    writeIni({"[Language]", "langue=1"});
    start();
    EXPECT_EQ(button("btnUndoPln")->toolTip(), QStringLiteral("Undo"));
    EXPECT_EQ(button("btnRedoPln")->toolTip(), QStringLiteral("Redo"));
    EXPECT_EQ(Msg(msg::PlanChanged), "The flight plan has changed. Do you want to save it?");
    const QString caption = w->windowTitle();
    planOf(1);
    EXPECT_EQ(w->windowTitle(), caption + QLatin1Char('*'));
    resetLanguage();
}

TEST_F(PlanUndoWindow, TheButtonsBesideClearAndTheSaveOpenPrintKeys) {
    start();
    QToolButton* undo = button("btnUndoPln");
    QToolButton* redo = button("btnRedoPln");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(undo->accessibleDescription(), QStringLiteral("btnUndoPln"));
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Annuler"));
    EXPECT_EQ(redo->toolTip(), QStringLiteral("Rétablir"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Right after btnClearPln on its tool bar.
    const QList<QAction*> bar = child<QToolBar>(*w, "ToolBar1")->actions();
    int clear = -1;
    for (int i = 0; i < bar.size(); ++i)
        if (child<QToolBar>(*w, "ToolBar1")->widgetForAction(bar[i]) == child<QToolButton>(*w, "btnClearPln"))
            clear = i;
    ASSERT_GE(clear, 0);
    ASSERT_LT(clear + 2, bar.size());
    EXPECT_EQ(child<QToolBar>(*w, "ToolBar1")->widgetForAction(bar[clear + 1]), undo);
    EXPECT_EQ(child<QToolBar>(*w, "ToolBar1")->widgetForAction(bar[clear + 2]), redo);

    activate();
    planOf(2);
    bool printed = false;
    w->plan().runPrintDialog = [&](QPrinter&) {
        printed = true;
        return false;
    };
    key(table(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(printed);
    key(table(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs.back().kind, "save");
    prompts.answers = {MsgAnswer::No};
    key(table(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(prompts.dialogs.size(), 2u);
    EXPECT_EQ(prompts.dialogs.back().kind, "open");
}

// The one cell a table shows selected, (col, grid row); (-1, -1) for none or several.
std::pair<int, int> highlighted(const GridView* t) {
    const QModelIndexList s = t->selectionModel()->selectedIndexes();
    return s.size() == 1 ? std::make_pair(s[0].column(), s[0].row() + 1) : std::make_pair(-1, -1);
}

// The highlight is the cell the keys act on: a click on a column the selection may not enter
// shows its row at the editable column, not the cell clicked.
TEST_F(PlanUndoWindow, TheHighlightIsTheSelectedCell) {
    start();
    planOf(4);
    const Grid& g = table()->grid();
    for (int col = 0; col < plncol::Count; ++col) {
        SCOPED_TRACE(col);
        click(col, 1 + col % 3);
        EXPECT_EQ(highlighted(table()), std::make_pair(g.Col(), g.Row()));
    }
    activate();
    click(plncol::Course, 1);
    key(table(), Qt::Key_Down);
    EXPECT_EQ(highlighted(table()), std::make_pair(plncol::Speed, 2));
}

// The arrows go from one editable column to the next instead of bouncing back off the columns
// between them, and stop at the row's ends.
TEST_F(PlanUndoWindow, TheArrowsReachEveryEditableColumn) {
    start();
    planOf(4);
    const Grid& g = table()->grid();
    activate();
    click(plncol::Name, 2);
    struct Case {
        Qt::Key key;
        int col;
    };
    const Case cases[] = {{Qt::Key_Right, plncol::Speed}, {Qt::Key_Right, plncol::Alt}, {Qt::Key_Right, plncol::Lat},
                          {Qt::Key_Right, plncol::Lon},   {Qt::Key_Right, plncol::Lon}, {Qt::Key_Left, plncol::Lat},
                          {Qt::Key_Left, plncol::Alt},    {Qt::Key_Left, plncol::Speed}, {Qt::Key_Left, plncol::Name},
                          {Qt::Key_Left, plncol::Name},   {Qt::Key_End, plncol::Lon},   {Qt::Key_Home, plncol::Name}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        key(table(), c.key);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(table()->currentIndex().column(), c.col);
    }
}

}  // namespace
