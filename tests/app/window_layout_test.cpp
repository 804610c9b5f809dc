// The first window as it opens: the plan visible, the splitter that sizes it, and the window's
// place, size and split kept in zel.ini from one run to the next.
#include "window_fixture.h"

#include "grid_view.h"
#include "zel_view.h"

#include "data/ini_file.h"
#include "support/sim_writer.h"

#include <QHeaderView>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace zephal;

namespace {

class WindowLayout : public WindowFixture {
protected:
    WindowLayout() : WindowFixture("zephal-layout") {}
    void SetUp() override {
        writeFolders(SimFolder{});
        writeIni();
    }
    template <class W>
    W* named(TFormZelView& w, const char* name) const {
        return w.findChild<W*>(QString::fromLatin1(name));
    }
    // Whole plan rows the plan table shows under its caption.
    int planRowsShown(TFormZelView& w) const {
        auto* plan = named<GridView>(w, "PLNgrid");
        if (!plan) return -1;
        const int rowHeight = plan->verticalHeader()->defaultSectionSize();
        return rowHeight > 0 ? plan->viewport()->height() / rowHeight : -1;
    }
};

TEST_F(WindowLayout, TheFirstWindowShowsSixPlanRowsAndAVisibleSplitter) {
    auto w = newWindow();
    showWindow(*w);
    EXPECT_EQ(w->size(), QSize(999, 800));
    EXPECT_GE(planRowsShown(*w), 6);
    auto* split = named<QSplitter>(*w, "Splitter1");
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->count(), 2);
    QSplitterHandle* handle = split->handle(1);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->isVisible());
    EXPECT_GE(handle->height(), 5);
    EXPECT_GE(named<QWidget>(*w, "Carte")->height(), 250);  // and the map keeps most of the window
}

TEST_F(WindowLayout, PlaceSizeAndSplitAreKeptFromRunToRun) {
    int kept = 0;
    {
        auto w = newWindow();
        showWindow(*w);
        w->resize(760, 560);
        w->move(10, 20);
        auto* split = named<QSplitter>(*w, "Splitter1");
        ASSERT_NE(split, nullptr);
        const int total = split->sizes()[0] + split->sizes()[1];
        split->setSizes({180, total - 180});
        QCoreApplication::processEvents();
        kept = split->sizes()[0];
        // Another page raises the panel for a while: the plan page's height is the one kept.
        named<QTabWidget>(*w, "PageControl2")->setCurrentIndex(1);
        w->close();
    }
    const IniFile ini(app.file("zel.ini"));
    EXPECT_EQ(ini.readInteger("View", "splitter", 0), kept);
    EXPECT_EQ(ini.readInteger("View", "winWidth", 0), 760);
    EXPECT_EQ(ini.readInteger("View", "winHeight", 0), 560);
    EXPECT_EQ(ini.readInteger("View", "winLeft", -1), 10);
    EXPECT_EQ(ini.readInteger("View", "winTop", -1), 20);

    auto w = newWindow();
    showWindow(*w);
    EXPECT_EQ(w->size(), QSize(760, 560));
    EXPECT_EQ(w->pos(), QPoint(10, 20));
    EXPECT_EQ(child<QWidget>(*w, "PanelSup")->height(), kept);
}

// A window left maximised comes back maximised, and keeps the size and place it goes back to.
TEST_F(WindowLayout, AMaximisedWindowComesBackMaximised) {
    {
        auto w = newWindow();
        showWindow(*w);
        w->resize(760, 560);
        w->move(10, 20);
        QCoreApplication::processEvents();
        w->showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->isMaximized());
        w->close();
    }
    const IniFile ini(app.file("zel.ini"));
    EXPECT_TRUE(ini.readBool("View", "winMax", false));
    EXPECT_EQ(ini.readInteger("View", "winWidth", 0), 760);
    EXPECT_EQ(ini.readInteger("View", "winHeight", 0), 560);
    {
        auto w = newWindow();
        showWindow(*w);
        EXPECT_TRUE(w->isMaximized());
        w->showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), QSize(760, 560));
        w->close();
    }
    // Left as a normal window, it comes back as one.
    EXPECT_FALSE(IniFile(app.file("zel.ini")).readBool("View", "winMax", true));
    auto w = newWindow();
    showWindow(*w);
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(w->size(), QSize(760, 560));
}

TEST_F(WindowLayout, AStoredPlaceOffEveryScreenIsNotTaken) {
    writeIni({"[View]", "winLeft=-90000", "winTop=-90000", "winWidth=0", "winHeight=abc", "splitter=-5"});
    auto w = newWindow();
    showWindow(*w);
    EXPECT_EQ(w->size(), QSize(999, 800));
    EXPECT_NE(w->pos(), QPoint(-90000, -90000));
    EXPECT_GE(planRowsShown(*w), 6);
}

}  // namespace
