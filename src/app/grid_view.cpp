/*
 * Keeps a table view and a zephal::Grid in step; the grid holds the cell texts and the selection.
 * GridModel reads the grid live and shifts rows by one where there is a caption row, so row
 * numbers pass through gridRow on the way in and modelRow on the way out. An edit runs from the
 * delegate's editor through GridModel::setData into the grid, and the grid's observer callbacks
 * turn changes into model signals, column set-up and selection moves. The selection travels both
 * ways, and syncing_ keeps one direction from setting off the other. Edit triggers and selection
 * behaviour are set in applyStructure, so a changed Editable or RowSelect needs it to run again.
 */
#include "grid_view.h"

#include "qt_text.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

// Answered by GridModel::data and read by GridDelegate::paint. The base delegate ignores a user
// role, so the picture takes no room beside the text as a decoration would.
constexpr int PictureRole = Qt::UserRole + 1;

// A spin editor that keeps whatever is typed: the arrows step from the value the text reads as,
// and the text itself is what the edit commits.
class TextSpinBox : public QSpinBox {
public:
    // read must hold a callable, since valueFromText calls it without a test; newEditor creates
    // this class only when spinText is set.
    TextSpinBox(QWidget* parent, std::function<std::optional<int>(const QString&)> read)
        : QSpinBox(parent), read_(std::move(read)) {
        setKeyboardTracking(false);  // no spin event for each key typed
        // textEdited fires for the user's own edits, not for text set by the program, so typed_
        // stays empty when setEditorData loads a value. The text is kept apart because QSpinBox
        // may rewrite its line as a number when it interprets it.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { typed_ = t; });
    }
    // With every text acceptable, QSpinBox refuses no key, and the empty fixup leaves the text
    // alone. The range still bounds the value, but not the typed text.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void fixup(QString&) const override {}
    // Text that read cannot turn into a number keeps the last value, so a step still has a start:
    // with value 35, step 1 and "abc" in the line, the up arrow gives 36.
    int valueFromText(const QString& text) const override {
        const std::optional<int> v = read_(text);
        return v ? *v : value();
    }
    void stepBy(int steps) override {
        // From here on the number counts, not the typing. The base class takes its start from the
        // line's text, not from typed_, so dropping typed_ first loses nothing.
        typed_.reset();
        QSpinBox::stepBy(steps);
    }
    // The committed text: as typed, or the value after an arrow step.
    QString committed() const { return typed_ ? *typed_ : QString::number(value()); }

private:
    std::function<std::optional<int>(const QString&)> read_;
    std::optional<QString> typed_;
};

// No menu of its own: the right-click goes on to the table, whose menu acts on the row.
void withoutOwnMenu(QWidget* editor) {
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    // The line edit inside a spin box is a child widget with a context menu of its own, so the
    // children need the policy as well as the editor.
    for (QWidget* child : editor->findChildren<QWidget*>()) child->setContextMenuPolicy(Qt::NoContextMenu);
}

// Pictures centred in their cell, and the spin editor of the spin column.
class GridDelegate : public QStyledItemDelegate {
public:
    // The view is also the QObject parent and deletes the delegate, so view_ stays valid as long
    // as the delegate is used.
    GridDelegate(GridView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant pic = index.data(PictureRole);
        if (!pic.isValid()) return;
        const QPixmap pm = pic.value<QPixmap>();
        // QRect::center rounds down for an even size, and the added (1, 1) makes up for it. For a
        // 16 by 16 picture in a 20 by 18 cell at the origin, the centre is (9, 8), so the picture
        // starts at (2, 1) and has equal margins on opposite sides.
        const QPoint at = option.rect.center() - QPoint(pm.width() / 2, pm.height() / 2) + QPoint(1, 1);
        painter->drawPixmap(at, pm);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = newEditor(parent, option, index);
        if (editor && view_->editorsOnDemand) withoutOwnMenu(editor);
        return editor;
    }

    // Columns other than the spin column get Qt's default editor. The spin editor is only
    // configured here; its value comes later through setEditorData.
    QWidget* newEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const zephal::Grid& g = view_->grid();
        if (index.column() != g.spinEditor().col) return QStyledItemDelegate::createEditor(parent, option, index);
        QSpinBox* spin = view_->spinText ? new TextSpinBox(parent, view_->spinText) : new QSpinBox(parent);
        spin->setRange(g.spinEditor().min, g.spinEditor().max);
        spin->setSingleStep(g.spinEditor().step);
        // The grid row is fixed when the editor opens, so arrow steps write to that row for the
        // editor's whole life.
        const int col = index.column(), row = view_->gridModel()->gridRow(index.row());
        GridView* view = view_;
        // Each arrow click takes its value into the cell at once and raises the spin event.
        connect(spin, &QSpinBox::valueChanged, spin, [view, spin, col, row](int v) {
            // "ready" is unset on a new editor and reads as false, so nothing reaches the grid
            // until setEditorData has loaded the cell. The connection has spin as its context and
            // ends with the editor.
            if (!spin->property("ready").toBool()) return;
            zephal::Grid& grid = view->grid();
            grid.setInts(col, row, v);
            if (grid.onSpin) grid.onSpin(col, row, v);
        });
        return spin;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            const std::string& cell = view_->grid().Cells(index.column(), view_->gridModel()->gridRow(index.row()));
            std::optional<int> v;
            if (view_->spinText) {
                v = view_->spinText(fromCp1252(cell));
            } else {
                // A cell for which Ints throws GridError opens the editor at 0, which setValue
                // then bounds to the range: with a range of 1 to 10 the editor shows 1.
                try {
                    v = view_->grid().Ints(index.column(), view_->gridModel()->gridRow(index.row()));
                } catch (const zephal::GridError&) {
                    v = 0;
                }
            }
            // The value comes from the cell: no spin event. Text the editor cannot read (what was
            // just typed, committed into the cell) leaves it as it is.
            spin->setProperty("ready", false);
            if (v) spin->setValue(*v);
            spin->setProperty("ready", true);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // TextSpinBox has no Q_OBJECT macro, so only dynamic_cast can tell it from a plain
        // QSpinBox. It has to be tested first, because the qobject_cast below matches it too and
        // would commit the number instead of the typed text.
        if (auto* text = dynamic_cast<TextSpinBox*>(editor)) {
            model->setData(index, text->committed(), Qt::EditRole);
            return;
        }
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            // Takes text still being typed into value() before it is read.
            spin->interpretText();
            model->setData(index, QString::number(spin->value()), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    GridView* view_;
};

}  // namespace

// ----- GridModel

GridModel::GridModel(zephal::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

void GridModel::refreshAll() {
    // A rewrite that keeps the shape (the plan table after an altitude step) leaves an open editor
    // open; a new shape resets the view.
    const int rows = rowCount(), cols = columnCount();
    // The shape starts as -1 by -1, so the first call resets. An empty table resets too, as it has
    // no cells to name in dataChanged.
    if (rows == shownRows_ && cols == shownCols_ && rows > 0 && cols > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
        return;
    }
    // rowCount and columnCount read the grid directly, so the new shape is already in force here;
    // the reset makes the view drop its old indexes, selection and open editor.
    beginResetModel();
    shownRows_ = rows;
    shownCols_ = cols;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no rows because the table is flat. The lower bound covers a grid with
    // fewer rows than its header: 0 rows less 1 caption row gives 0, not -1.
    return parent.isValid() ? 0 : std::max(0, grid_.RowCount() - headerRows());
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColCount(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column(), row = gridRow(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return fromCp1252(grid_.Cells(col, row));
        case Qt::AccessibleTextRole: return fromCp1252(grid_.Cells(col, row));
        case Qt::CheckStateRole:
            // An empty answer means that no box is drawn, which differs from an unchecked box.
            if (!grid_.HasCheckBox(col, row)) return {};
            return grid_.GetCheckBoxState(col, row) ? Qt::Checked : Qt::Unchecked;
        case PictureRole: {
            const int i = grid_.ImageIdx(col, row);
            // An index outside the list, or no list at all, gives an empty value, and paint then
            // draws no picture.
            if (i == zephal::Grid::NoPicture || !images_ || i < 0 || i >= images_->size()) return {};
            return (*images_)[i];
        }
        default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int col = index.column(), row = gridRow(index.row());
    if (role == Qt::CheckStateRole && grid_.HasCheckBox(col, row)) {
        // The new state is stored before clickCell runs, so whatever the click sets off finds it
        // in the grid.
        grid_.SetCheckBoxState(col, row, value.toInt() == Qt::Checked);
        grid_.clickCell(col, row);
        return true;
    }
    // No dataChanged is emitted in this method; the signal comes from the observer callbacks that
    // GridView gives the grid.
    if (role != Qt::EditRole) return false;
    grid_.editCell(col, row, toCp1252(value.toString()));
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (headerRows() > 0) return fromCp1252(grid_.Cells(section, 0));
    if (section >= 0 && static_cast<std::size_t>(section) < captions_.size()) return captions_[static_cast<std::size_t>(section)];
    return {};
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    // EditRole is accepted because it is the default role of setHeaderData, which applyWindowTexts
    // uses to set column captions.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0) return false;
    if (headerRows() > 0) {
        grid_.setColumnCaption(section, toCp1252(value.toString()));
    } else {
        // Captions may arrive in any order: setting section 3 first makes four entries, with 0 to
        // 2 empty.
        if (captions_.size() <= static_cast<std::size_t>(section)) captions_.resize(static_cast<std::size_t>(section) + 1);
        captions_[static_cast<std::size_t>(section)] = value.toString();
    }
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const int col = index.column(), row = gridRow(index.row());
    // A check box cell can be toggled but opens no editor. The spin column can be edited even
    // where the grid as a whole cannot.
    if (grid_.HasCheckBox(col, row)) f |= Qt::ItemIsUserCheckable;
    else if (grid_.Editable || col == grid_.spinEditor().col) f |= Qt::ItemIsEditable;
    return f;
}

// ----- GridView

GridView::GridView(QWidget* parent) : QTableView(parent), model_(new GridModel(grid_, this)) {
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order in the first callback matters: a model reset clears the selection and rebuilds the
    // columns, so widths and hidden columns follow it, and the selection is restored last.
    grid_.setObserver({
        [this] {
            model_->refreshAll();
            applyStructure();
            followGridSelection();
        },
        [this](int c0, int r0, int c1, int r1) {
            // Rows here are the grid's. With a caption row, a change of rows 0 to 2 updates the
            // header and model rows 0 to 1; a change of row 0 alone gives m1 = -1 and so touches
            // no model cell.
            if (r0 < model_->headerRows()) emit model_->headerDataChanged(Qt::Horizontal, c0, c1);
            const int m0 = std::max(0, model_->modelRow(r0));
            const int m1 = std::min(model_->modelRow(r1), model_->rowCount() - 1);
            if (m1 >= m0) emit model_->dataChanged(model_->index(m0, c0), model_->index(m1, c1));
        },
        [this] { followGridSelection(); },
    });
    // A new caption may need a wider column.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o != Qt::Horizontal) return;
        for (int c = std::max(first, 0); c <= last && c < grid_.ColCount(); ++c) setColumnWidth(c, shownWidth(c));
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        grid_.clickCell(i.column(), model_->gridRow(i.row()));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        emit cellDoubleClicked(i.column(), model_->gridRow(i.row()));
    });
    applyStructure();
}

// Only the pointer is kept, so the list must outlive its use by the view. No cell changes, hence
// the plain repaint.
void GridView::setImageList(const QList<QPixmap>* images) {
    model_->setImageList(images);
    viewport()->update();
}

void GridView::applyStructure() {
    horizontalHeader()->setVisible(model_->headerRows() > 0);
    for (int c = 0; c < grid_.ColCount(); ++c) {
        setColumnHidden(c, grid_.IsHiddenColumn(c));
        setColumnWidth(c, shownWidth(c));
    }
    setSelectionBehavior(grid_.RowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // An editable grid also opens editors on F2 or typing. One with only a spin column opens them
    // by mouse alone, and one with neither opens none.
    const QAbstractItemView::EditTriggers opening =
        editorsOnDemand ? QAbstractItemView::DoubleClicked : QAbstractItemView::SelectedClicked;
    setEditTriggers(grid_.Editable ? (opening | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed)
                                   : (grid_.spinEditor().col >= 0 ? opening
                                                                  : QAbstractItemView::NoEditTriggers));
}

int GridView::shownWidth(int col) const {
    // The widths suit a font whose digits are 6 pixels wide.
    constexpr double kDesignDigits = 60.0;
    // The scale compares the width of ten digits with 60 pixels and never shrinks a column: digits
    // 75 pixels wide give 1.25, so a grid width of 64 becomes 80, while digits 50 pixels wide
    // leave it at 64.
    const double scale = std::max(1.0, fontMetrics().horizontalAdvance(QStringLiteral("0123456789")) / kDesignDigits);
    int w = static_cast<int>(std::lround(grid_.ColWidths(col) * scale));
    if (model_->headerRows() > 0 && !model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
        w = std::max(w, horizontalHeader()->sectionSizeHint(col));
    return w;
}

void GridView::cancelEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    // indexWidget also finds an open editor. Closing it this way commits nothing, but values that
    // arrow steps have already put into the cell stay there.
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

std::pair<int, int> GridView::cellAt(const QPoint& viewportPos) const {
    const QModelIndex i = indexAt(viewportPos);
    if (!i.isValid()) return {-1, -1};
    // With a caption row the first row below it is 1, which lets PlngridDragDrop turn away
    // everything below 1.
    return {i.column(), model_->gridRow(i.row())};
}

void GridView::followGridSelection() {
    if (syncing_) return;
    // setCurrentIndex and selectRow lead back into currentChanged, which returns at once while
    // this is set; otherwise it would ask the grid to select again.
    syncing_ = true;
    // A grid row that the model does not show, such as the caption row (model row -1), clears the
    // selection.
    const int m = model_->modelRow(grid_.Row());
    if (m >= 0 && m < model_->rowCount()) {
        const QModelIndex i = model_->index(m, grid_.Col());
        setCurrentIndex(i);
        if (grid_.RowSelect) selectRow(m);
    } else {
        selectionModel()->clear();
    }
    syncing_ = false;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    const int row = model_->gridRow(current.row());
    const int col = selectableColumn ? selectableColumn(current.column()) : current.column();
    // When the grid is already on the target cell there is nothing to ask it, so selectCell is not
    // called a second time for the same cell.
    bool moved = col == grid_.Col() && row == grid_.Row();
    if (!moved) {
        // The grid's selection callback may arrive during selectCell; followGridSelection then
        // returns at once, and the view is corrected below when the outcome is known.
        syncing_ = true;
        moved = grid_.selectCell(col, row);
        syncing_ = false;
    }
    // A refused or redirected move shows the selection where the grid keeps it.
    if (!moved || col != current.column()) followGridSelection();
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Moves to another row pass unchanged; currentChanged redirects their column if needed.
    const QModelIndex next = QTableView::moveCursor(action, modifiers), from = currentIndex();
    if (!selectableColumn || !next.isValid() || !from.isValid() || next.row() != from.row()) return next;
    // Along the row the arrows go on to the next column the selection may enter: taking the
    // nearest one would send the selection back where it came from.
    const int step = next.column() > from.column() ? 1 : next.column() < from.column() ? -1 : 0;
    if (step == 0) return next;
    // If columns 1 and 4 may be entered and 2 and 3 lead back to 1, the right arrow from 1 tries 2
    // and 3 and stops at 4.
    for (int c = next.column(); c >= 0 && c < model_->columnCount(); c += step)
        if (selectableColumn(c) == c && !isColumnHidden(c)) return model_->index(next.row(), c);
    // No column is left in that direction, so the redirect of the first target applies; in the
    // same example, a left move from 1 to a barred column 0 ends where selectableColumn sends 0.
    return model_->index(next.row(), selectableColumn(next.column()));
}

void GridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    QTableView::setSelection(rect, command);
    // A click or key selects the cell it reached after the move was redirected to another column:
    // the highlight goes back to the cell the grid selected.
    if (selectableColumn && !syncing_) followGridSelection();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A whole-row selection needs only its row in sight: scrolling sideways to the clicked cell
    // would push the first columns (the check boxes, the pictures) out of a narrow pane.
    if (!grid_.RowSelect) return QTableView::scrollTo(index, hint);
    // The base class may move both scroll bars; only the sideways one is put back, so the row
    // still comes into sight.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}
