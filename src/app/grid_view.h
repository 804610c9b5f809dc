#pragma once
// The Qt face of zephal::Grid: a table model over the grid and a table view that draws its pictures,
// check boxes and spin-editor column and forwards the user's clicks, moves and edits to the grid.
// The grid's row 0 is the header where the grid has a fixed row. Cell texts are Windows-1252.
#include "data/grid.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>
#include <QTableView>

#include <functional>
#include <optional>

#include <utility>
#include <vector>

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(zephal::Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Grid rows shown above the first model row (the caption row).
    int headerRows() const { return grid_.FixedRows() > 0 ? 1 : 0; }
    int gridRow(int modelRow) const { return modelRow + headerRows(); }
    int modelRow(int gridRow) const { return gridRow - headerRows(); }
    void setImageList(const QList<QPixmap>* images) { images_ = images; }
    const QList<QPixmap>* imageList() const { return images_; }
    void refreshAll();

private:
    zephal::Grid& grid_;
    const QList<QPixmap>* images_ = nullptr;
    std::vector<QString> captions_;  // for grids without a caption row
    int shownRows_ = -1, shownCols_ = -1;  // the shape the view last took
};

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    zephal::Grid& grid() { return grid_; }
    const zephal::Grid& grid() const { return grid_; }
    GridModel* gridModel() const { return model_; }
    void setImageList(const QList<QPixmap>* images);

    // The grid cell (col, row) under a point of the viewport; (-1, -1) when none.
    std::pair<int, int> cellAt(const QPoint& viewportPos) const;
    // Applies the grid's structure to the view: hidden columns, widths, header, selection mode.
    void applyStructure();
    // Closes the cell editor of the current cell, if one is open, without taking its text.
    void cancelEdit();

    // The column a move of the selection into col takes instead (a click on a column the selection
    // may not enter still selects the row); none: the grid's own rule alone.
    std::function<int(int col)> selectableColumn;
    // Editors open on a double click, F2 or typing, never on a single click; a right-click on an
    // open editor opens the table's menu, not the editor's own. Set before applyStructure.
    bool editorsOnDemand = false;
    // The spin column's editor takes any text and reads it through this (nullopt: no number), so
    // that typed letters reach the edit's end instead of being dropped; none: digits only.
    std::function<std::optional<int>(const QString& text)> spinText;

signals:
    void cellDoubleClicked(int col, int row);  // grid coordinates

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;

private:
    // The shown width of a column: the grid's width, widened alike for a font wider than the design
    // font, and never narrower than the column's caption.
    int shownWidth(int col) const;
    void followGridSelection();

    zephal::Grid grid_;
    GridModel* model_;
    bool syncing_ = false;
};
