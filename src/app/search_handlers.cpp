// Search by identifier and by name: the search box, its buttons and the result table.
#include "grid_view.h"
#include "guarded.h"
#include "image_lists.h"
#include "zel_view.h"

#include "data/prompts.h"
#include "data/search.h"
#include "data/text_codec.h"

#include <QLabel>
#include <QLineEdit>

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

void TFormZelView::hideFindGridColumns() { zephal::hideResultColumns(findGrid->grid()); }

void TFormZelView::cbIDKeyDown(int key) {
    if (key != 13) return;
    const std::string t = zephal::searchText(zephal::utf8ToCp1252(cbID->text().toStdString()));
    cbID->setText(q(zephal::cp1252ToUtf8(t)));
    zephal::searchByIdent(nav, t, findGrid->grid());
    Label14->setText(q(zephal::hitCountText(findGrid->grid())));
}

void TFormZelView::tbtnOACIClick() { cbIDKeyDown(13); }

void TFormZelView::tbtnNAMEClick() {
    const std::string t = zephal::searchText(zephal::utf8ToCp1252(cbID->text().toStdString()));
    cbID->setText(q(zephal::cp1252ToUtf8(t)));
    zephal::searchByName(nav, t, findGrid->grid());
    Label14->setText(q(zephal::hitCountText(findGrid->grid())));
}
