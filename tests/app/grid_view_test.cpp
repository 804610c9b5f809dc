// The Qt face of the grid: structure, selection both ways, check boxes and the cell under a point.
#include "qt_app.h"

#include "grid_view.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        owned = std::make_unique<GridView>();
        GridView& view = *owned;
        view.resize(400, 300);
        zephal::Grid& g = view.grid();
        zephal::Grid::Batch b(g);
        g.setColCount(3);
        g.setFixedRows(1);
        g.setRowCount(4);
        g.setColumnCaption(1, "Fr\xE9q.");
        for (int r = 1; r < 4; ++r) g.setCells(1, r, "row" + std::to_string(r));
        view.show();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<GridView> owned;
};

TEST_F(GridViewTest, CaptionRowIsTheHeaderAndHiddenColumnsKeepCells) {
    GridView& view = *owned;
    EXPECT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Fréq."));
    view.grid().HideColumn(1);
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_EQ(view.model()->data(view.model()->index(0, 1)).toString(), QStringLiteral("row1"));
    view.model()->setHeaderData(2, Qt::Horizontal, QStringLiteral("Durée"));
    EXPECT_EQ(view.grid().ColumnCaption(2), "Dur\xE9" "e");
}

TEST_F(GridViewTest, SelectionFollowsTheGridAndARefusedMoveStays) {
    GridView& view = *owned;
    zephal::Grid& g = view.grid();
    g.setRow(2);
    EXPECT_EQ(view.currentIndex().row(), 1);
    g.onCellChanging = [](int, int row, bool& allow) { allow = row != 3; };
    const QRect r3 = view.visualRect(view.model()->index(2, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r3.center());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(view.currentIndex().row(), 1);
    const QRect r1 = view.visualRect(view.model()->index(0, 1));
    int clicked = -1;
    g.onClickCell = [&](int, int row) { clicked = row; };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r1.center());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(view.cellAt(r1.center()), std::make_pair(1, 1));
    EXPECT_EQ(view.cellAt(QPoint(399, 299)), std::make_pair(-1, -1));
}

// A whole-row table that moves its selection, by a click or by the program, keeps its first
// columns (check boxes, pictures) in sight, even when the selected cell is wider than the table.
TEST_F(GridViewTest, ARowTableDoesNotScrollSidewaysToItsSelection) {
    GridView& view = *owned;
    zephal::Grid& g = view.grid();
    g.RowSelect = true;
    g.setColWidths(0, 24);
    g.setColWidths(1, 180);
    view.applyStructure();
    view.resize(180, 300);
    QCoreApplication::processEvents();
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);
    const QRect cell = view.visualRect(view.model()->index(1, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(100, cell.center().y()));
    EXPECT_EQ(g.Row(), 2);
    g.setCol(1);
    g.setRow(3);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
}

TEST_F(GridViewTest, CheckBoxesAndEditsReachTheGrid) {
    GridView& view = *owned;
    zephal::Grid& g = view.grid();
    g.AddCheckBox(0, 1, false);
    QAbstractItemModel* m = view.model();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(g.GetCheckBoxState(0, 1));
    int edited = -1;
    g.onEditDone = [&](int, int row) { edited = row; };
    m->setData(m->index(1, 2), QStringLiteral("été"), Qt::EditRole);
    EXPECT_EQ(g.Cells(2, 2), "\xE9t\xE9");
    EXPECT_EQ(edited, 2);
}

// The widths are the design font's: texts that fit there fit in the shown columns, captions too.
TEST_F(GridViewTest, ARewriteOfTheSameShapeKeepsTheSpinEditorOpen) {
    GridView& view = *owned;
    zephal::Grid& g = view.grid();
    g.setSpinColumn(2, 0, 50000, 100);
    view.applyStructure();
    view.edit(view.model()->index(1, 2));
    const QPointer<QSpinBox> editor = view.findChild<QSpinBox*>();
    ASSERT_FALSE(editor.isNull());
    {
        // The plan table's rewrite after each arrow click: every cell again, the same rows.
        zephal::Grid::Batch b(g);
        for (int r = 1; r < 4; ++r) g.setCells(1, r, "new" + std::to_string(r));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(view.model()->index(0, 1).data().toString(), QStringLiteral("new1"));
    g.setRowCount(6);  // a new shape resets the view
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(view.model()->rowCount(), 5);
}

TEST_F(GridViewTest, ColumnsKeepTheirTextsAndCaptionsWhole) {
    GridView& view = *owned;
    zephal::Grid& g = view.grid();
    g.setColCount(4);
    const struct Case {
        int col, width;
        const char* caption;
        const char* text;
    } cases[] = {
        {0, 30, "", "26R"},
        {1, 50, "Fr\xE9q.", "117.050"},
        {2, 40, "Vitesse", "224"},
        {3, 40, "Dur\xE9" "e", "  6"},
    };
    for (const Case& c : cases) {
        g.setColWidths(c.col, c.width);
        g.setCells(c.col, 1, c.text);
    }
    for (const Case& c : cases) g.setColumnCaption(c.col, c.caption);
    view.applyStructure();
    // The text's margins on both sides, and the grid line that the cell gives up.
    const int textMargin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int shown = view.columnWidth(c.col);
        EXPECT_GE(shown, c.width);
        EXPECT_GE(shown, view.fontMetrics().horizontalAdvance(QString::fromLatin1(c.text)) + textMargin);
        EXPECT_GE(shown, view.horizontalHeader()->sectionSizeHint(c.col));
    }
    // A caption set later widens its column.
    g.setColumnCaption(0, "Temps total du vol");
    EXPECT_GE(view.columnWidth(0), view.horizontalHeader()->sectionSizeHint(0));
}

}  // namespace
