// Search by identifier and by name: the search box, its buttons and the result table.
#include "grid_view.h"
#include "guarded.h"
#include "image_lists.h"
#include "page_layout.h"
#include "qt_text.h"
#include "zel_view.h"
#include "search_handlers.h"

#include "data/nav_tables.h"
#include "data/prompts.h"
#include "data/search.h"

#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// Puts the search bar above the result table and returns the pane for the caller to place. The
// grid's columns, decimal separator and images are set before applyStructure, which hands the
// finished shape to the view.
QWidget* TFormZelView::buildSearchPane(QWidget* parent) {
    SearchPage& s = *search_;
    s.PanelID = named(new QWidget(parent), "PanelID");
    auto* idLayout = vbox(s.PanelID);
    s.ToolBar4 = named(new QToolBar(s.PanelID), "ToolBar4");
    s.tbtnOACI = toolButton(s.ToolBar4, "tbtnOACI", QStringLiteral("OACI"), {});
    s.cbID = named(new QLineEdit(s.ToolBar4), "cbID");
    s.ToolBar4->addWidget(s.cbID);
    s.tbtnNAME = toolButton(s.ToolBar4, "tbtnNAME", QStringLiteral("Nom"), {});
    s.Label14 = named(new QLabel(QStringLiteral("0 réponses"), s.ToolBar4), "Label14");
    s.ToolBar4->addWidget(s.Label14);
    idLayout->addWidget(s.ToolBar4);
    s.findGrid = named(new GridView(s.PanelID), "findGrid");
    idLayout->addWidget(s.findGrid, 1);

    zephal::setupResultGrid(s.findGrid->grid());
    s.findGrid->grid().DecimalSeparator = decSep();
    s.findGrid->setImageList(&imageAutre());
    s.findGrid->applyStructure();

    s.pmFindGrid = named(new QMenu(this), "pmFindGrid");
    addMenuItems(s.pmFindGrid,
                 {{"Placer dans le plan de vol", "Placerdansleplandevol1", &TFormZelView::Placerdansleplandevol1Click},
                  {"Centrer à...", "Centrer2", &TFormZelView::Centrer2Click},
                  {"Calcul distance", "Calculdistance1", &TFormZelView::Calculdistance1Click},
                  {"Calcul intersection", "Calculintersection1", &TFormZelView::Calculintersection1Click}});
    menuOn(s.findGrid, s.pmFindGrid);

    onClick(s.tbtnOACI, &TFormZelView::tbtnOACIClick);
    onClick(s.tbtnNAME, &TFormZelView::tbtnNAMEClick);
    // Enter in the box takes the same path as the OACI button; 13 is the key code that cbIDKeyDown
    // accepts.
    connect(s.cbID, &QLineEdit::returnPressed, this, [this] { guarded(prompts, [this] { cbIDKeyDown(13); }); });
    // A double click does what the menu's first entry does. The cell's numbers are dropped, since
    // the handler takes no arguments.
    connect(s.findGrid, &GridView::cellDoubleClicked, this,
            [this](int, int) { guarded(prompts, [this] { Placerdansleplandevol1Click(); }); });
    s.findGrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { findGridClickCell(col, row); });
    };
    return s.PanelID;
}

void TFormZelView::hideFindGridColumns() {
    zephal::hideResultColumns(search_->findGrid->grid());
    // The search pane widens to show the columns left visible whole when the font is wider than the
    // design's, up to half of the plan tab.
    int need = 2 * search_->findGrid->frameWidth() + search_->findGrid->verticalScrollBar()->sizeHint().width();
    // Adds the widths of the visible columns to the frame and scroll bar counted above; a hidden
    // column must not widen the pane.
    for (int c = 0; c < search_->findGrid->grid().ColCount(); ++c)
        if (!search_->findGrid->isColumnHidden(c)) need += search_->findGrid->columnWidth(c);
    QList<int> sizes = Splitter2->sizes();
    if (sizes.size() != 2) return;
    // Before the first layout the splitter holds no real sizes yet: take the design's.
    if (sizes[0] + sizes[1] < kSearchPaneWidth + kPlanPagesWidth) sizes = {kSearchPaneWidth, kPlanPagesWidth};
    const int total = sizes[0] + sizes[1];
    // The pane only grows, and to half of the total at most. With sizes 300 and 700, a need of 620
    // is cut to 500 and gives 500 and 500, while a need of 250 changes nothing.
    need = std::min(need, total / 2);
    if (need > sizes[0]) Splitter2->setSizes({need, total - need});
}

void TFormZelView::cbIDKeyDown(int key) {
    if (key != 13) return;
    // The navigation tables hold Windows-1252, so the typed text is converted before it is
    // compared. The text actually searched for is then put back in the box, which does not emit
    // returnPressed and so starts no second search.
    const std::string t = zephal::searchText(toCp1252(search_->cbID->text()));
    search_->cbID->setText(fromCp1252(t));
    zephal::searchByIdent(*nav_, t, search_->findGrid->grid());
    // The count is taken from the grid, so it has to follow the search that fills it.
    search_->Label14->setText(q(zephal::hitCountText(search_->findGrid->grid())));
}

void TFormZelView::tbtnOACIClick() { cbIDKeyDown(13); }

// Same steps as cbIDKeyDown with the search by name. Both write into findGrid, so a new search of
// either kind takes the place of the last one.
void TFormZelView::tbtnNAMEClick() {
    const std::string t = zephal::searchText(toCp1252(search_->cbID->text()));
    search_->cbID->setText(fromCp1252(t));
    zephal::searchByName(*nav_, t, search_->findGrid->grid());
    search_->Label14->setText(q(zephal::hitCountText(search_->findGrid->grid())));
}
