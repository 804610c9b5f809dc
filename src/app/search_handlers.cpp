// Search by identifier and by name: the search box, its buttons and the result table.
#include "grid_view.h"
#include "guarded.h"
#include "image_lists.h"
#include "qt_text.h"
#include "zel_view.h"

#include "data/prompts.h"
#include "data/search.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void TFormZelView::setupFindGrid() {
    zephal::setupResultGrid(findGrid->grid());
    findGrid->grid().DecimalSeparator = decSep();
    findGrid->setImageList(&imageAutre());
    findGrid->applyStructure();
    connect(cbID, &QLineEdit::returnPressed, this, [this] { guarded(prompts, [this] { cbIDKeyDown(13); }); });
    connect(findGrid, &GridView::cellDoubleClicked, this,
            [this](int, int) { guarded(prompts, [this] { Placerdansleplandevol1Click(); }); });
}

void TFormZelView::hideFindGridColumns() {
    zephal::hideResultColumns(findGrid->grid());
    // The search pane widens to show the columns left visible whole when the font is wider than the
    // design's, up to half of the plan tab.
    int need = 2 * findGrid->frameWidth() + findGrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < findGrid->grid().ColCount(); ++c)
        if (!findGrid->isColumnHidden(c)) need += findGrid->columnWidth(c);
    QList<int> sizes = Splitter2->sizes();
    if (sizes.size() != 2) return;
    // Before the first layout the splitter holds no real sizes yet: take the design's.
    if (sizes[0] + sizes[1] < kSearchPaneWidth + kPlanPagesWidth) sizes = {kSearchPaneWidth, kPlanPagesWidth};
    const int total = sizes[0] + sizes[1];
    need = std::min(need, total / 2);
    if (need > sizes[0]) Splitter2->setSizes({need, total - need});
}

void TFormZelView::cbIDKeyDown(int key) {
    if (key != 13) return;
    const std::string t = zephal::searchText(toCp1252(cbID->text()));
    cbID->setText(fromCp1252(t));
    zephal::searchByIdent(nav, t, findGrid->grid());
    Label14->setText(q(zephal::hitCountText(findGrid->grid())));
}

void TFormZelView::tbtnOACIClick() { cbIDKeyDown(13); }

void TFormZelView::tbtnNAMEClick() {
    const std::string t = zephal::searchText(toCp1252(cbID->text()));
    cbID->setText(fromCp1252(t));
    zephal::searchByName(nav, t, findGrid->grid());
    Label14->setText(q(zephal::hitCountText(findGrid->grid())));
}
