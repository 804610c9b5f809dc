// The page "Waypoint DEX": user waypoint lists built from the plan, opened, saved and copied back
// onto a plan point.
#include "grid_view.h"
#include "guarded.h"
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
    zephal::setupDexGrid(dex_->WPTDEXGrid->grid());
    dex_->WPTDEXGrid->grid().DecimalSeparator = decSep();
    dex_->WPTDEXGrid->applyStructure();
    dex_->WPTDEXGrid->setWordWrap(true);

    dex_->btnOpenDEX = dexButton(dex_->ToolBar2, "btnOpenDEX", QStringLiteral("Ouvrir un fichier DEX (au format CSV)"),
                           QStyle::SP_DialogOpenButton);
    dex_->btnSaveDEX = dexButton(dex_->ToolBar2, "btnSaveDEX", QStringLiteral("Enrgistrer un DEX (format CSV))"),
                           QStyle::SP_DialogSaveButton);
    dex_->btnClearDEX = dexButton(dex_->ToolBar2, "btnClearDEX", QStringLiteral("Effacer les DEX"), QStyle::SP_TrashIcon);
    dex_->ToolBar2->addSeparator();
    dex_->btnDEXRefreshPLN = dexButton(dex_->ToolBar2, "btnDEXRefreshPLN",
                                 QStringLiteral("Copier la ligne sur le point sélectionné du plan de vol"),
                                 QStyle::SP_BrowserReload);

    onClick(dex_->btnOpenDEX, &TFormZelView::btnOpenDEXClick);
    onClick(dex_->btnSaveDEX, &TFormZelView::btnSaveDEXClick);
    onClick(dex_->btnClearDEX, &TFormZelView::btnClearDEXClick);
    onClick(dex_->btnDEXRefreshPLN, &TFormZelView::btnDEXRefreshPlnClick);

    plan_->pmPLNgrid->addSeparator();
    onAction(named(plan_->pmPLNgrid->addAction(QStringLiteral("Ajouter un DEX")), "AjouterunDEX"),
             &TFormZelView::AjouterunDEXClick);

    dex_->WPTDEXGrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { WPTDEXGridClickCell(col, row); });
    };
}

void TFormZelView::btnOpenDEXClick() {
    const std::optional<std::string> file =
        prompts.openFile({}, zephal::simPath(settings_->FlyDir, "SidStar"), zephal::Msg(65444));
    if (!file) return;
    std::string error;
    if (!zephal::loadDexFile(dex_->WPTDEXGrid->grid(), *file, &error)) {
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
    const std::optional<std::string> file = prompts.saveFile({}, {}, zephal::Msg(65444), "csv");
    if (!file) return;
    dex_->WPTDEXGrid->grid().Delimiter = ';';
    if (!zephal::writeFileAtomic(*file, *text, &error))
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(65115, error));
}

void TFormZelView::btnClearDEXClick() {
    zephal::clearDexGrid(dex_->WPTDEXGrid->grid());
    repaintMap();
}

void TFormZelView::AjouterunDEXClick() {
    const int row = plan_->PLNgrid->grid().Row();
    if (plan_->PlanPoints.empty() || row < 1 || row > static_cast<int>(plan_->PlanPoints.size())) return;
    zephal::addDexRow(dex_->WPTDEXGrid->grid(), plan_->PlanPoints[static_cast<std::size_t>(row - 1)], decSep());
    PageControl->setCurrentIndex(kPageDex);
    repaintMap();
}

void TFormZelView::btnDEXRefreshPlnClick() {
    const int row = plan_->PLNgrid->grid().Row();
    if (plan_->PlanPoints.empty() || row < 1 || row > static_cast<int>(plan_->PlanPoints.size())) return;
    const zephal::Grid& dex = dex_->WPTDEXGrid->grid();
    if (!zephal::copyDexRowToPoint(dex, dex.Row(), plan_->PlanPoints[static_cast<std::size_t>(row - 1)], decSep())) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(65114));
        return;
    }
    PageControl->setCurrentIndex(kPagePlan);
    recompute(true);
}

void TFormZelView::WPTDEXGridClickCell(int col, int row) {
    if (col != zephal::dexcol::Lat && col != zephal::dexcol::Lon) return;
    zephal::Grid& g = dex_->WPTDEXGrid->grid();
    if (row < 1 || row >= g.RowCount()) return;
    // Read as the grid reads floats: an empty cell is 0, other text that is no number raises.
    double lat = g.Floats(zephal::dexcol::Lat, row), lon = g.Floats(zephal::dexcol::Lon, row);
    dex_->WPTDEXGrid->cancelEdit();
    if (!editPosition(lat, lon)) return;
    g.setFloats(zephal::dexcol::Lat, row, lat);
    g.setFloats(zephal::dexcol::Lon, row, lon);
}
