// The page "Waypoint DEX": user waypoint lists built from the plan, opened, saved and copied back
// onto a plan point.
#include "grid_view.h"
#include "guarded.h"
#include "page_layout.h"
#include "widget_names.h"
#include "zel_view.h"
#include "wptdex_handlers.h"
#include "plan_handlers.h"

#include "data/settings.h"
#include "data/atomic_file.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/prompts.h"
#include "data/sim_path.h"
#include "tools/trace.h"
#include "tools/user_waypoints.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Fills one tab with a list grid and its tool bar, then handles the clicks on both. Rows enter the
// list from a CSV file or from the selected plan point, and one row can go back onto a plan point,
// after which the plan is recomputed. Both directions pair the plan grid's current row with
// PlanPoints, and the handlers share the list grid held in dex_. The two constants are tab
// positions in PageControl, so they must follow the order of the addPage calls in buildLayout: the
// plan is first (0), this page fifth (4).
constexpr int kPagePlan = 0, kPageDex = 4;


}  // namespace

void TFormZelView::buildDexPage(QWidget* page) {
    DexPage& p = *dex_;
    const BarAndGrid made = barAndGrid(page, "ToolBar2", "WPTDEXGrid");
    p.ToolBar2 = made.bar;
    p.WPTDEXGrid = made.grid;
    p.TraceGrid = named(new GridView(page), "TraceGrid");
    p.TraceGrid->setVisible(false);
    made.layout->addWidget(p.TraceGrid);

    zephal::setupDexGrid(p.WPTDEXGrid->grid());
    // The separator is already known here: the constructor sets decSep_ before it calls
    // buildLayout, which builds this page.
    p.WPTDEXGrid->grid().DecimalSeparator = decSep();
    p.WPTDEXGrid->applyStructure();
    p.WPTDEXGrid->setWordWrap(true);
    zephal::setupTraceGrid(p.TraceGrid->grid());
    p.TraceGrid->grid().DecimalSeparator = decSep();
    p.TraceGrid->applyStructure();

    p.btnOpenDEX = toolButton(p.ToolBar2, "btnOpenDEX", {}, QStringLiteral("Ouvrir un fichier DEX (au format CSV)"),
                              QStyle::SP_DialogOpenButton);
    p.btnSaveDEX = toolButton(p.ToolBar2, "btnSaveDEX", {}, QStringLiteral("Enrgistrer un DEX (format CSV))"),
                              QStyle::SP_DialogSaveButton);
    p.btnClearDEX = toolButton(p.ToolBar2, "btnClearDEX", {}, QStringLiteral("Effacer les DEX"), QStyle::SP_TrashIcon);
    p.ToolBar2->addSeparator();
    p.btnDEXRefreshPLN =
        toolButton(p.ToolBar2, "btnDEXRefreshPLN", {},
                   QStringLiteral("Copier la ligne sur le point sélectionné du plan de vol"), QStyle::SP_BrowserReload);

    onClick(p.btnOpenDEX, &TFormZelView::btnOpenDEXClick);
    onClick(p.btnSaveDEX, &TFormZelView::btnSaveDEXClick);
    onClick(p.btnClearDEX, &TFormZelView::btnClearDEXClick);
    onClick(p.btnDEXRefreshPLN, &TFormZelView::btnDEXRefreshPlnClick);
    // A cell click does not pass through onClick, so it needs its own guarded call; reading a
    // cell's number can throw.
    p.WPTDEXGrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { WPTDEXGridClickCell(col, row); });
    };
}

void TFormZelView::btnOpenDEXClick() {
    const std::optional<std::string> file =
        prompts.openFile({}, zephal::dexDialogFolder(settings_->FlyDir, false), zephal::Msg(zephal::msg::FilterCsv));
    // A cancelled dialog leaves the list as it is.
    if (!file) return;
    std::string error;
    if (!zephal::loadDexFile(dex_->WPTDEXGrid->grid(), *file, &error)) {
        // A file that exists but cannot be loaded gives a warning, a missing one an error.
        prompts.message(zephal::fileExists(*file) ? zephal::MsgKind::Warning : zephal::MsgKind::Error, error);
        return;
    }
    repaintMap();
}

void TFormZelView::btnSaveDEXClick() {
    // The list is checked before the dialog: a list that cannot be written asks for no name.
    std::string error;
    const std::optional<std::string> text = zephal::dexFileText(dex_->WPTDEXGrid->grid(), decSep(), &error);
    if (!text) {
        prompts.message(zephal::MsgKind::Warning, error);
        return;
    }
    const std::optional<std::string> file = prompts.saveFile({}, zephal::dexDialogFolder(settings_->FlyDir, true),
                                                             zephal::Msg(zephal::msg::FilterCsv), "csv");
    if (!file) return;
    dex_->WPTDEXGrid->grid().Delimiter = ';';
    if (!zephal::writeFileAtomic(*file, *text, &error))
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::SaveFailed, error));
}

void TFormZelView::btnClearDEXClick() {
    zephal::clearDexGrid(dex_->WPTDEXGrid->grid());
    repaintMap();
}

void TFormZelView::AjouterunDEXClick() {
    const int row = plan_->PLNgrid->grid().Row();
    // Row n of the plan grid stands for PlanPoints[n - 1]: with three points, rows 1 to 3 pass and
    // row 3 reads index 2. Row 0 has no point and would wrap the unsigned index.
    if (plan_->PlanPoints.empty() || row < 1 || row > static_cast<int>(plan_->PlanPoints.size())) return;
    zephal::addDexRow(dex_->WPTDEXGrid->grid(), plan_->PlanPoints[static_cast<std::size_t>(row - 1)], decSep());
    PageControl->setCurrentIndex(kPageDex);
    repaintMap();
}

void TFormZelView::btnDEXRefreshPlnClick() {
    // Two selections count here: the plan grid's row names the target, the list's own current row
    // the source.
    const int row = plan_->PLNgrid->grid().Row();
    if (plan_->PlanPoints.empty() || row < 1 || row > static_cast<int>(plan_->PlanPoints.size())) return;
    const zephal::Grid& dex = dex_->WPTDEXGrid->grid();
    // A refused copy ends with the warning, with no change of tab and no recompute.
    if (!zephal::copyDexRowToPoint(dex, dex.Row(), plan_->PlanPoints[static_cast<std::size_t>(row - 1)], decSep())) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::DexRowBadPosition));
        return;
    }
    PageControl->setCurrentIndex(kPagePlan);
    recompute(true);
}

void TFormZelView::WPTDEXGridClickCell(int col, int row) {
    if (col != zephal::dexcol::Lat && col != zephal::dexcol::Lon) return;
    zephal::Grid& g = dex_->WPTDEXGrid->grid();
    // RowCount is one past the last row: a count of 5 accepts rows 1 to 4.
    if (row < 1 || row >= g.RowCount()) return;
    // Read as the grid reads floats: an empty cell is 0, other text that is no number raises.
    double lat = g.Floats(zephal::dexcol::Lat, row), lon = g.Floats(zephal::dexcol::Lon, row);
    // Closed before the position dialog opens, since an open cell editor commits its text when it
    // loses the focus. It comes after the reads, so a cell that raises leaves the editor open.
    dex_->WPTDEXGrid->cancelEdit();
    // Both cells are written only once the dialog is accepted, so latitude and longitude change as
    // a pair.
    if (!editPosition(lat, lon)) return;
    g.setFloats(zephal::dexcol::Lat, row, lat);
    g.setFloats(zephal::dexcol::Lon, row, lon);
}
