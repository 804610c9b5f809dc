// The page "Waypoint DEX": user waypoint lists built from the plan, opened, saved and copied back
// onto a plan point.
#include "grid_view.h"
#include "guarded.h"
#include "widget_names.h"
#include "zel_view.h"

#include "data/atomic_file.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/prompts.h"
#include "data/sim_path.h"
#include "tools/user_waypoints.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kPagePlan = 0, kPageDex = 4;

QToolButton* dexButton(QToolBar* bar, const char* name, const QString& hint, QStyle::StandardPixmap icon) {
    auto* b = named(new QToolButton(bar), name);
    b->setToolTip(hint);
    b->setIcon(bar->style()->standardIcon(icon));
    bar->addWidget(b);
    return b;
}

}  // namespace

void TFormZelView::wireWptDex() {
    zephal::setupDexGrid(WPTDEXGrid->grid());
    WPTDEXGrid->grid().DecimalSeparator = decSep();
    WPTDEXGrid->applyStructure();
    WPTDEXGrid->setWordWrap(true);

    btnOpenDEX = dexButton(ToolBar2, "btnOpenDEX", QStringLiteral("Ouvrir un fichier DEX (au format CSV)"),
                           QStyle::SP_DialogOpenButton);
    btnSaveDEX = dexButton(ToolBar2, "btnSaveDEX", QStringLiteral("Enrgistrer un DEX (format CSV))"),
                           QStyle::SP_DialogSaveButton);
    btnClearDEX = dexButton(ToolBar2, "btnClearDEX", QStringLiteral("Effacer les DEX"), QStyle::SP_TrashIcon);
    ToolBar2->addSeparator();
    btnDEXRefreshPLN = dexButton(ToolBar2, "btnDEXRefreshPLN",
                                 QStringLiteral("Copier la ligne sur le point sélectionné du plan de vol"),
                                 QStyle::SP_BrowserReload);

    onClick(btnOpenDEX, &TFormZelView::btnOpenDEXClick);
    onClick(btnSaveDEX, &TFormZelView::btnSaveDEXClick);
    onClick(btnClearDEX, &TFormZelView::btnClearDEXClick);
    onClick(btnDEXRefreshPLN, &TFormZelView::btnDEXRefreshPlnClick);

    pmPLNgrid->addSeparator();
    onAction(named(pmPLNgrid->addAction(QStringLiteral("Ajouter un DEX")), "AjouterunDEX"),
             &TFormZelView::AjouterunDEXClick);

    WPTDEXGrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { WPTDEXGridClickCell(col, row); });
    };
}

void TFormZelView::btnOpenDEXClick() {
    const std::optional<std::string> file =
        prompts.openFile({}, zephal::dexDialogFolder(gFlyDir, false), zephal::Msg(zephal::msg::FilterCsv));
    if (!file) return;
    std::string error;
    if (!zephal::loadDexFile(WPTDEXGrid->grid(), *file, &error)) {
        prompts.message(zephal::fileExists(*file) ? zephal::MsgKind::Warning : zephal::MsgKind::Error, error);
        return;
    }
    repaintMap();
}

void TFormZelView::btnSaveDEXClick() {
    // The list is checked before the dialog: a list that cannot be written asks for no name.
    std::string error;
    const std::optional<std::string> text = zephal::dexFileText(WPTDEXGrid->grid(), decSep(), &error);
    if (!text) {
        prompts.message(zephal::MsgKind::Warning, error);
        return;
    }
    const std::optional<std::string> file =
        prompts.saveFile({}, zephal::dexDialogFolder(gFlyDir, true), zephal::Msg(zephal::msg::FilterCsv), "csv");
    if (!file) return;
    WPTDEXGrid->grid().Delimiter = ';';
    if (!zephal::writeFileAtomic(*file, *text, &error))
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::SaveFailed, error));
}

void TFormZelView::btnClearDEXClick() {
    zephal::clearDexGrid(WPTDEXGrid->grid());
    repaintMap();
}

void TFormZelView::AjouterunDEXClick() {
    const int row = PLNgrid->grid().Row();
    if (PlanPoints.empty() || row < 1 || row > static_cast<int>(PlanPoints.size())) return;
    zephal::addDexRow(WPTDEXGrid->grid(), PlanPoints[static_cast<std::size_t>(row - 1)], decSep());
    PageControl->setCurrentIndex(kPageDex);
    repaintMap();
}

void TFormZelView::btnDEXRefreshPlnClick() {
    const int row = PLNgrid->grid().Row();
    if (PlanPoints.empty() || row < 1 || row > static_cast<int>(PlanPoints.size())) return;
    const zephal::Grid& dex = WPTDEXGrid->grid();
    if (!zephal::copyDexRowToPoint(dex, dex.Row(), PlanPoints[static_cast<std::size_t>(row - 1)], decSep())) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::DexRowBadPosition));
        return;
    }
    PageControl->setCurrentIndex(kPagePlan);
    recompute(true);
}

void TFormZelView::WPTDEXGridClickCell(int col, int row) {
    if (col != zephal::dexcol::Lat && col != zephal::dexcol::Lon) return;
    zephal::Grid& g = WPTDEXGrid->grid();
    if (row < 1 || row >= g.RowCount()) return;
    // Read as the grid reads floats: an empty cell is 0, other text that is no number raises.
    double lat = g.Floats(zephal::dexcol::Lat, row), lon = g.Floats(zephal::dexcol::Lon, row);
    WPTDEXGrid->cancelEdit();
    if (!editPosition(lat, lon)) return;
    g.setFloats(zephal::dexcol::Lat, row, lat);
    g.setFloats(zephal::dexcol::Lon, row, lon);
}
