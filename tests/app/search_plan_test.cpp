// Search, placement and the aircraft page, driven through the real window offscreen.
#include "window_fixture.h"

#include "grid_view.h"
#include "zel_view.h"

#include "data/language.h"
#include "data/scripted_prompts.h"
#include "data/search.h"
#include "plan/route.h"
#include "support/pod_writer.h"
#include "support/record_writer.h"
#include "support/sim_writer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

using namespace zephal;

namespace {

// SetUp only writes the simulator and aircraft files. Each test then calls startWindow, so it can
// pick the remembered aircraft and the language before the window exists.
class SearchPlanWindow : public WindowFixture {
protected:
    void SetUp() override {
        SimFolder sim = cdgWithRunway();
        appendRecord(sim.tables.navaids, NavaidFields{.key = "NAV0000001", .ident = "PGS", .name = "PONTOISE",
                                                      .freq = 383, .country = "FR", .kind = 8, .lat = 180000,
                                                      .lon = 7500});
        writeFolders(sim);
        writeCessna("<acid>\r\nF-GDMO\r\n<CEIL>\r\n14200\r\n<043a>\r\n124\r\n<044a>\r\n65\r\n<045a>\r\n730\r\n");
    }
    void startWindow(const std::string& lastAircraft = "Cessna 172", int language = 0) {
        // The ini file has to be on disk before newWindow(), because the remembered aircraft is
        // looked up while the window starts: the "Concorde" test gets its message without any
        // further action.
        writeIni({"[Aircraft]", "last=" + lastAircraft, "[Language]", "langue=" + std::to_string(language)});
        window = newWindow();
        showWindow(*window);
    }
    void TearDown() override {
        // The window goes first, so that its widgets are gone when the language they were built
        // with is reset. The reset keeps the English pass of one test from reaching the next one.
        window.reset();
        resetLanguage();
    }

    template <class W>
    W* child(const char* name) const {
        // A missing widget is recorded as a failure but does not stop the test, and null is
        // returned. Callers that go on to use the pointer several times assert on it first.
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<TFormZelView> window;
};

TEST_F(SearchPlanWindow, EnterSearchesAndDoubleClickPlaces) {
    startWindow();
    auto* cbID = child<QLineEdit>("cbID");
    auto* findGrid = child<GridView>("findGrid");
    auto* pln = child<GridView>("PLNgrid");
    auto* label = child<QLabel>("Label14");
    ASSERT_TRUE(cbID && findGrid && pln && label);
    EXPECT_EQ(child<QComboBox>("cbAircraft")->currentText(), QStringLiteral("Cessna 172"));
    EXPECT_EQ(child<QLineEdit>("edCroisiere")->text(), QStringLiteral("96"));
    EXPECT_EQ(child<QLineEdit>("edacid")->text(), QStringLiteral("F-GDMO"));

    // Typed in lower case on purpose: the field must read LFPG once the search has run.
    QTest::keyClicks(cbID, "lfpg");
    QTest::keyClick(cbID, Qt::Key_Return);
    EXPECT_EQ(cbID->text(), QStringLiteral("LFPG"));
    EXPECT_EQ(label->text(), QStringLiteral("3 réponses"));
    const Grid& results = findGrid->grid();
    // Three results take rows 0 to 2, and row 3 is the empty closing row. This grid has no heading
    // row, unlike the plan grid below.
    EXPECT_EQ(results.RowCount(), 4);
    EXPECT_EQ(results.Cells(resultcol::Tag, 2), "srnw");
    EXPECT_EQ(findGrid->model()->rowCount(), 4);
    // The tag column is hidden from the user but still filled, which is why its content can be
    // read through grid() above.
    EXPECT_TRUE(findGrid->isColumnHidden(resultcol::Tag));
    EXPECT_FALSE(findGrid->isColumnHidden(resultcol::Desc));

    // Double-click the airport, then the second runway end.
    for (int row : {0, 2}) {
        // The click position comes from the view's own cell rectangle, so the test follows any
        // change of column width or row height.
        const QRect cell = findGrid->visualRect(findGrid->model()->index(row, resultcol::Ident));
        QTest::mouseClick(findGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(findGrid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // An assertion rather than an expectation, because the next lines index both points.
    ASSERT_EQ(window->plan().PlanPoints.size(), 2u);
    EXPECT_EQ(window->plan().PlanPoints[0].Ident, "LFPG");
    EXPECT_EQ(window->plan().PlanPoints[1].Name, "RW27R");
    EXPECT_TRUE(window->plan().gPlanBuilt);
    EXPECT_TRUE(child<QToolButton>("btnSavePln")->isEnabled());
    const Grid& plan = pln->grid();
    // Row 0 of the plan grid holds the headings, so point i stands in row i + 1. The Qt model
    // leaves the headings to headerData, and there point i is row i: RW27R is grid row 2 but model
    // row 1.
    EXPECT_EQ(plan.Cells(plncol::Name, 1), "PARIS CHARLES DE GAULLE");
    // The speed is the cruise speed of the chosen aircraft, the same 96 that edCroisiere shows.
    EXPECT_EQ(plan.Cells(plncol::Speed, 2), "96");
    EXPECT_EQ(plan.Row(), 2);
    EXPECT_EQ(pln->model()->headerData(plncol::Freq, Qt::Horizontal).toString(), QStringLiteral("Fréq."));
    EXPECT_EQ(pln->model()->data(pln->model()->index(1, plncol::Name)).toString(), QStringLiteral("RW27R"));

    // The closing empty row places nothing.
    const QRect empty = findGrid->visualRect(findGrid->model()->index(3, resultcol::Ident));
    QTest::mouseClick(findGrid->viewport(), Qt::LeftButton, {}, empty.center());
    QTest::mouseDClick(findGrid->viewport(), Qt::LeftButton, {}, empty.center());
    EXPECT_EQ(window->plan().PlanPoints.size(), 2u);
    EXPECT_TRUE(prompts.messages.empty()) << "no message on the way";
}

TEST_F(SearchPlanWindow, ResultTableShowsItsVisibleColumnsWhole) {
    startWindow();
    auto* cbID = child<QLineEdit>("cbID");
    auto* findGrid = child<GridView>("findGrid");
    ASSERT_TRUE(cbID && findGrid);
    QTest::keyClicks(cbID, "LFPG");
    QTest::keyClick(cbID, Qt::Key_Return);
    // Pending layout and resize events must be handled before the widths below mean anything.
    QCoreApplication::processEvents();
    int shown = 0;
    for (int c = 0; c < findGrid->model()->columnCount(); ++c)
        if (!findGrid->isColumnHidden(c)) shown += findGrid->columnWidth(c);
    // If the visible columns add up to more than the viewport, the last one is cut or the table
    // scrolls sideways.
    EXPECT_LE(shown, findGrid->viewport()->width());
    EXPECT_FALSE(findGrid->horizontalScrollBar()->isVisible());
}

TEST_F(SearchPlanWindow, NameSearchAndNoHit) {
    startWindow();
    auto* cbID = child<QLineEdit>("cbID");
    // The text is set directly and the search started with its button, the other way in besides
    // the Return key. The lower-case word must match inside PARIS CHARLES DE GAULLE.
    cbID->setText(QStringLiteral("gaulle"));
    QTest::mouseClick(child<QToolButton>("tbtnNAME"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>("Label14")->text(), QStringLiteral("1 réponse"));
    cbID->setText(QStringLiteral("zzzz"));
    QTest::mouseClick(child<QToolButton>("tbtnOACI"), Qt::LeftButton);
    // Zero takes the plural form here, and one the singular above.
    EXPECT_EQ(child<QLabel>("Label14")->text(), QStringLiteral("0 réponses"));
    // Without a hit the table still keeps its empty closing row.
    EXPECT_EQ(child<GridView>("findGrid")->grid().RowCount(), 1);
}

TEST_F(SearchPlanWindow, RememberedAircraftNotInstalled) {
    startWindow("Concorde");
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The expected text is UTF-8, with the two bytes of the accented letter written out.
    EXPECT_EQ(prompts.messages[0].text, "L'avion Concorde n'est pas install\xC3\xA9.");
    // Nothing is selected, although the one installed aircraft is in the list: the window does not
    // fall back on another aircraft by itself.
    EXPECT_EQ(child<QComboBox>("cbAircraft")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>("cbAircraft")->count(), 1);
    EXPECT_EQ(child<QLineEdit>("edacid")->text(), QString());

    // Choosing the aircraft afterwards sets the speeds of the points already placed.
    window->plan().PlanPoints.resize(2);
    // Positions are in seconds of arc. 600 seconds of latitude are 10 minutes, so 10 nautical
    // miles, and at 96 knots that takes 6.25 minutes: the "  6" expected in the leg time column.
    window->plan().PlanPoints[1].Lat = 600;
    auto* cb = child<QComboBox>("cbAircraft");
    cb->setCurrentIndex(0);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    emit cb->activated(0);
    EXPECT_EQ(window->aircraft().gCruiseSpeed, 96);
    EXPECT_EQ(window->plan().PlanPoints[0].Speed, 96);
    EXPECT_EQ(window->settings().LastAircraft, "Cessna 172");
    EXPECT_EQ(child<GridView>("PLNgrid")->grid().Cells(plncol::LegTime, 1), "  6");
}

// The controls of a page that are cut: narrower than their caption or text, or reaching out of a
// container that holds them (a scroll area counts when it has to scroll sideways).
std::vector<std::string> clippedControls(QWidget* page) {
    std::vector<std::string> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // The tab bars' own scroll arrows are the platform's business.
        if (!w->isVisibleTo(page) || qobject_cast<QTabBar*>(w->parentWidget())) continue;
        int need = 0;
        // The needed width depends on the kind of control. Buttons and labels give it as their
        // size hint and group boxes as their minimum hint; for a line edit it is measured from its
        // present text plus 8 pixels for the frame. Other widgets are not checked.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) need = b->sizeHint().width();
        else if (auto* l = qobject_cast<QLabel*>(w)) need = l->sizeHint().width();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) need = g->minimumSizeHint().width();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) need = e->fontMetrics().horizontalAdvance(e->text()) + 8;
        else continue;
        // A control without an object name is reported under its class name, so that the failure
        // still points somewhere.
        const std::string name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
        if (w->width() < need) out.push_back(name + " narrower than its text");
        // Goes up through the parents as far as the window and stops at the first one that cuts
        // the control, so a control gives at most one such entry. A scroll area ends the walk too,
        // because what lies outside it can be scrolled into view.
        for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            if (auto* sa = qobject_cast<QScrollArea*>(p)) {
                if (sa->horizontalScrollBar()->isVisible()) out.push_back(name + " needs a sideways scroll");
                break;
            }
            // Both rectangles are in the parent's coordinates. A control at x = 90 that is 20 wide
            // ends at 109, which is past the 99 of a parent 100 wide.
            if (QRect(w->mapTo(p, QPoint(0, 0)), w->size()).right() > p->rect().right()) {
                out.push_back(name + " cut on the right");
                break;
            }
        }
    }
    return out;
}

TEST_F(SearchPlanWindow, PagesShowTheirControlsWhole) {
    // In French, and in English with the project's module beside the executable.
    std::filesystem::copy_file(std::string(ZEPHAL_SOURCE_DIR) + "/resources/lang/zephal.ENG", app.file("zephal.ENG"));
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // The old window must be gone before the next is built. Assigning alone would construct
        // the new one first, while the old one was still alive.
        window.reset();
        startWindow("Cessna 172", language);
        // As long a name as an installed aircraft may have.
        child<QComboBox>("cbAircraft")->setEditText(QStringLiteral("Beechcraft King Air B200"));
        for (const char* name : {"PageControl", "PageControl2"}) {
            auto* pages = child<QTabWidget>(name);
            ASSERT_TRUE(pages);
            for (int i = 0; i < pages->count(); ++i) {
                SCOPED_TRACE(pages->tabText(i).toStdString());
                // A page gets its final layout once it is current and the events have run, so the
                // widths are measured after both.
                pages->setCurrentIndex(i);
                QCoreApplication::processEvents();
                // Comparing with an empty list makes a failure print each control that is cut.
                EXPECT_EQ(clippedControls(pages->currentWidget()), std::vector<std::string>{});
            }
        }
    }
}

}  // namespace
