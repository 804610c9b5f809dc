// SID/STAR procedures: reading the SidStar folder, the procedure tree and its insertion into the
// plan, the creation of a procedure from the plan, and the procedure editor.
#include "dialogs.h"
#include "grid_view.h"
#include "guarded.h"
#include "image_lists.h"
#include "qt_text.h"
#include "widget_names.h"
#include "zel_view.h"
#include "sidstar_handlers.h"
#include "plan_handlers.h"
#include "search_handlers.h"

#include "data/nav_tables.h"
#include "data/settings.h"
#include "data/atomic_file.h"
#include "data/messages.h"
#include "data/prompts.h"
#include "data/sim_path.h"
#include "data/text_codec.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

namespace {

using zephal::Msg;
using zephal::MsgFormat;
using zephal::MsgKind;

constexpr int kPagePlan = 0, kPageSidStar = 1;

// A click anywhere in the tree, on a node or not (an empty tree has none to click).
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            onClick_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> onClick_;
};

std::vector<std::size_t> childRows(const QTreeWidgetItem* procedure) {
    std::vector<std::size_t> rows;
    for (int i = 0; i < procedure->childCount(); ++i) {
        const QVariant v = procedure->child(i)->data(0, Qt::UserRole);
        if (v.isValid()) rows.push_back(static_cast<std::size_t>(v.toULongLong()));
    }
    return rows;
}

}  // namespace

void TFormZelView::wireSidStar() {
    // The page's controls sit on pnlSIDSTAR, which hides for a plan point that is no airport.
    QWidget* page = sidStar_->tvSidStar->parentWidget();
    sidStar_->pnlSIDSTAR = named(new QWidget(page), "pnlSIDSTAR");
    auto* panel = new QHBoxLayout(sidStar_->pnlSIDSTAR);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(sidStar_->tvSidStar, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(sidStar_->rgSidStar);
    side->addWidget(sidStar_->btnAddSIDPLN);
    side->addStretch(1);
    panel->addLayout(side);
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) box->addWidget(sidStar_->pnlSIDSTAR, 1);

    sidStar_->rgSidStarButtons = new QButtonGroup(sidStar_->rgSidStar);
    const auto radios = sidStar_->rgSidStar->findChildren<QRadioButton*>();
    for (int i = 0; i < radios.size(); ++i) sidStar_->rgSidStarButtons->addButton(radios[i], i);
    sidStar_->tvSidStar->setIconSize(QSize(16, 16));

    // The editor page's tool bar
    auto tool = [this](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* b = named(new QToolButton(sidStar_->ToolBar3), name);
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        sidStar_->ToolBar3->addWidget(b);
        return b;
    };
    sidStar_->btnOpenSID = tool("btnOpenSID", "Ouvrir un fichier SID/STAR", QStyle::SP_DialogOpenButton);
    sidStar_->btnSaveSID = tool("btnSaveSID", "Enregistrer un fichier SID/STAR", QStyle::SP_DialogSaveButton);
    sidStar_->btnClearSID = tool("btnClearSID", "Effacer SID/STAR", QStyle::SP_TrashIcon);
    sidStar_->ToolBar3->addSeparator();
    sidStar_->btnRefreshSID = tool("btnRefreshSID", "Rafraichir les SID/STAR en mémoire", QStyle::SP_BrowserReload);

    zephal::setupSidStarGrid(sidStar_->SIDSTARgrid->grid());
    sidStar_->SIDSTARgrid->grid().DecimalSeparator = decSep();
    sidStar_->SIDSTARgrid->applyStructure();
    // Rows are dragged to another place by their header; the grid moves the row, the header keeps
    // its order.
    QHeaderView* rowHeader = sidStar_->SIDSTARgrid->verticalHeader();
    rowHeader->show();
    rowHeader->setSectionsMovable(true);
    connect(rowHeader, &QHeaderView::sectionMoved, this, [this, rowHeader](int, int from, int to) {
        {
            const QSignalBlocker quiet(rowHeader);
            rowHeader->moveSection(to, from);
        }
        const int first = sidStar_->SIDSTARgrid->gridModel()->headerRows();
        zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
        g.MoveRow(from + first, to + first);
        g.setRow(to + first);
    });
    sidStar_->SIDSTARgrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { SIDSTARgridClickCell(col, row); });
    };

    auto item = [](QMenu* menu, const char* name, const char* text) {
        return named(menu->addAction(QString::fromUtf8(text)), name);
    };
    QAction* del = item(sidStar_->pmSidStar, "Supprimerlaligne2", "Supprimer la ligne");
    QAction* ins = item(sidStar_->pmSidStar, "Insreruneligne1", "Insérer une ligne");
    sidStar_->pmSidStar->addSeparator();
    QAction* up = item(sidStar_->pmSidStar, "Monterlaligne1", "Monter d'une ligne");
    QAction* down = item(sidStar_->pmSidStar, "Descendrelaligne1", "Descendre d'une ligne");

    // After the user-waypoint item when there is one, else after a separator of their own.
    QAction* dex = plan_->pmPLNgrid->findChild<QAction*>(QStringLiteral("AjouterunDEX"));
    QAction* before = nullptr;
    if (dex) {
        const auto actions = plan_->pmPLNgrid->actions();
        const qsizetype i = actions.indexOf(dex);
        if (i >= 0 && i + 1 < actions.size()) before = actions[i + 1];
    } else {
        plan_->pmPLNgrid->addSeparator();
    }
    auto* sid = named(new QAction(QStringLiteral("Ajouter un SID"), plan_->pmPLNgrid), "CreerunSID1");
    auto* star = named(new QAction(QStringLiteral("Ajouter un STAR"), plan_->pmPLNgrid), "CrerunSTAR1");
    plan_->pmPLNgrid->insertAction(before, sid);
    plan_->pmPLNgrid->insertAction(before, star);

    onAction(del, &TFormZelView::Supprimerlaligne2Click);
    onAction(ins, &TFormZelView::Insreruneligne1Click);
    onAction(up, &TFormZelView::Monterlaligne1Click);
    onAction(down, &TFormZelView::Descendrelaligne1Click);
    onAction(sid, &TFormZelView::CreerunSID1Click);
    onAction(star, &TFormZelView::CrerunSTAR1Click);
    // The calculator's feeders on the result table's menu.
    const std::pair<const char*, void (TFormZelView::*)()> feeders[] = {
        {"Calculdistance1", &TFormZelView::Calculdistance1Click},
        {"Calculintersection1", &TFormZelView::Calculintersection1Click},
    };
    for (const auto& [name, handler] : feeders)
        if (QAction* a = search_->pmFindGrid->findChild<QAction*>(QString::fromLatin1(name))) onAction(a, handler);

    onClick(sidStar_->btnOpenSID, &TFormZelView::btnOpenSIDClick);
    onClick(sidStar_->btnSaveSID, &TFormZelView::btnSaveSIDClick);
    onClick(sidStar_->btnClearSID, &TFormZelView::btnClearSIDClick);
    onClick(sidStar_->btnRefreshSID, &TFormZelView::btnRefreshSIDClick);
    onClick(sidStar_->btnAddSIDPLN, &TFormZelView::btnAddSIDPlnClick);
    connect(sidStar_->rgSidStarButtons, &QButtonGroup::idClicked, this,
            [this](int) { guarded(prompts, [this] { rgSidStarClick(); }); });
    sidStar_->tvSidStar->viewport()->installEventFilter(
        new ClickFilter(sidStar_->tvSidStar, [this] { guarded(prompts, [this] { tvSidStarClick(); }); }));
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int i) { guarded(prompts, [&] { PageControlChange(i); }); });
}

// ----- The table and the tree

void TFormZelView::Lire_SidStar() {
    // The tree's items refer to rows of the table.
    if (sidStar_->tvSidStar) sidStar_->tvSidStar->clear();
    const std::string folder = settings_->FlyDir.empty() ? std::string() : zephal::simPath(settings_->FlyDir, "SidStar");
    const zephal::SidStarReadResult read = zephal::readSidStarFolder(folder, sidStar_->SidStarTab);
    if (read.unreadable.empty()) return;
    std::string names;
    for (const std::string& f : read.unreadable) {
        if (!names.empty()) names += "\r\n";
        names += std::filesystem::path(f).filename().string();
    }
    prompts.message(MsgKind::Warning, MsgFormat(zephal::MsgSidStarUnreadable, names));
}

int TFormZelView::sidStarChoice() const { return sidStar_->rgSidStarButtons ? sidStar_->rgSidStarButtons->checkedId() : -1; }

void TFormZelView::setSidStarChoice(int index) {
    if (!sidStar_->rgSidStarButtons) return;
    if (QAbstractButton* b = sidStar_->rgSidStarButtons->button(index)) {
        b->setChecked(true);
        return;
    }
    // None: exclusive buttons cannot all be cleared otherwise.
    sidStar_->rgSidStarButtons->setExclusive(false);
    for (QAbstractButton* b : sidStar_->rgSidStarButtons->buttons()) b->setChecked(false);
    sidStar_->rgSidStarButtons->setExclusive(true);
}

const zephal::TSidStarRec* TFormZelView::sidStarRecOf(const QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    const QVariant v = item->data(0, Qt::UserRole);
    if (!v.isValid()) return nullptr;
    const auto row = static_cast<std::size_t>(v.toULongLong());
    return row < sidStar_->SidStarTab.count() ? &sidStar_->SidStarTab.rows[row] : nullptr;
}

std::vector<zephal::GeoPoint> TFormZelView::sidStarPreview() const {
    const QTreeWidgetItem* sel = sidStar_->tvSidStar ? sidStar_->tvSidStar->currentItem() : nullptr;
    if (!sel || sel->parent()) return {};
    const std::vector<std::size_t> rows = childRows(sel);
    return zephal::sidStarPreviewPoints(sidStar_->SidStarTab, rows, sidStarChoice(), plan_->PlanPoints);
}

void TFormZelView::rgSidStarClick() {
    const long idx = plan_->PLNgrid->grid().Row() - 1;
    if (plan_->PlanPoints.empty() || idx < 0 || idx >= static_cast<long>(plan_->PlanPoints.size())) return;
    const zephal::TPlnPoint& apt = plan_->PlanPoints[static_cast<std::size_t>(idx)];
    if (apt.TypeTag != "sarw") return;
    sidStar_->tvSidStar->clear();
    const auto nodes = zephal::buildSidStarTree(sidStar_->SidStarTab, apt.DbKey, sidStarChoice() + 1);
    const QList<QPixmap>& images = imageAutre();
    QTreeWidgetItem* procedure = nullptr;
    for (const zephal::SidStarNode& n : nodes) {
        auto* it = new QTreeWidgetItem(QStringList{fromCp1252(n.text)});
        it->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(n.row));
        if (n.image >= 0 && n.image < images.size()) it->setIcon(0, QIcon(images[n.image]));
        if (n.level == 1 && procedure) {
            procedure->addChild(it);
            continue;
        }
        sidStar_->tvSidStar->addTopLevelItem(it);
        if (n.procedure) procedure = it;
    }
    if (sidStar_->tvSidStar->topLevelItemCount() > 0) sidStar_->tvSidStar->setCurrentItem(sidStar_->tvSidStar->topLevelItem(0));
    sidStar_->tvSidStar->expandAll();
}

void TFormZelView::PageControlChange(int index) {
    if (index == kPageSidStar && !plan_->PlanPoints.empty()) {
        const int row = plan_->PLNgrid->grid().Row();
        const int want = row == 1 ? 1 : 0;
        if (want != sidStarChoice()) {
            setSidStarChoice(want);
            rgSidStarClick();
        }
        const long idx = row - 1;
        const bool airport = idx >= 0 && idx < static_cast<long>(plan_->PlanPoints.size()) &&
                             plan_->PlanPoints[static_cast<std::size_t>(idx)].TypeTag == "sarw";
        sidStar_->pnlSIDSTAR->setVisible(airport);
    } else {
        settings_->sw.ShowSidStar = false;
    }
    repaintMap();
}

void TFormZelView::tvSidStarClick() {
    settings_->sw.ShowSidStar = sidStar_->tvSidStar->topLevelItemCount() > 0;
    repaintMap();
}

void TFormZelView::btnAddSIDPlnClick() {
    zephal::InsertResult res;
    const QTreeWidgetItem* sel = sidStar_->tvSidStar->currentItem();
    if (sel && !sel->parent()) {
        const std::vector<std::size_t> rows = childRows(sel);
        res = zephal::insertProcedure(sidStar_->SidStarTab, rows, (*nav_), plan_->PlanPoints, plan_->PLNgrid->grid().Row() - 1,
                                      sidStarChoice() == 1);
    }
    recompute(true);
    {
        // The page change handler does not run for this: the preview keeps its state.
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(kPagePlan);
    }
    if (res.warn()) prompts.message(MsgKind::Warning, Msg(zephal::MsgSidStarNotFound));
}

// ----- Creating a procedure from the plan

namespace {

// The first text of the plan that a procedure file cannot hold; nullptr when there is none.
const std::string* badPlanText(const zephal::PlanList& plan) {
    for (const zephal::TPlnPoint& p : plan) {
        if (zephal::badSidStarText(zephal::procedurePointId(p))) return &zephal::procedurePointId(p);
        if (zephal::badSidStarText(p.DbKey)) return &p.DbKey;
    }
    return nullptr;
}

// Asks the procedure's name and writes the plan into the editor as that procedure, unless the name
// or a text of the plan cannot stand in a procedure file.
void createProcedure(zephal::Prompts& prompts, const zephal::PlanList& plan, zephal::Grid& g, int& rowCount,
                     const char* title, int namePrompt, bool departure) {
    if (plan.empty()) return;
    const std::optional<std::string> name = prompts.inputText(title, Msg(namePrompt), "");
    if (!name || name->empty()) return;
    const std::string text = zephal::utf8ToCp1252(*name);
    if (zephal::badSidStarText(text)) return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::MsgSidStarBadText, *name)));
    if (const std::string* bad = badPlanText(plan))
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::MsgSidStarBadText, zephal::cp1252ToUtf8(*bad))));
    zephal::createProcedureRows(g, rowCount, plan, text, departure);
}

}  // namespace

void TFormZelView::CreerunSID1Click() {
    createProcedure(prompts, plan_->PlanPoints, sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount, "SID", zephal::MsgSidName, true);
}

void TFormZelView::CrerunSTAR1Click() {
    createProcedure(prompts, plan_->PlanPoints, sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount, "STAR", zephal::MsgStarName, false);
}

// ----- The editor

void TFormZelView::btnOpenSIDClick() {
    const std::string dir = settings_->FlyDir.empty() ? std::string() : zephal::simPath(settings_->FlyDir, "SidStar");
    const std::optional<std::string> path = prompts.openFile(Msg(zephal::MsgSidStarOpenTitle), dir, Msg(65444));
    if (!path) return;
    if (zephal::openSidStarFile(sidStar_->SIDSTARgrid->grid(), *path, sidStar_->gSidRowCount, decSep()) == zephal::OpenResult::TooShort)
        prompts.message(MsgKind::Warning, MsgFormat(zephal::MsgSidStarTooShort, *path));
}

void TFormZelView::btnSaveSIDClick() {
    zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
    if (const auto bad = zephal::badSidStarCell(g))
        return void(prompts.message(MsgKind::Warning,
                                    MsgFormat(zephal::MsgSidStarBadText, zephal::cp1252ToUtf8(g.Cells(bad->first, bad->second)))));
    const std::string today =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    std::string date = prompts.inputText(Msg(zephal::MsgSidStarDateTitle), Msg(zephal::MsgSidStarDatePrompt), today).value_or(today);
    // The date is the first line's end: a line break would make a third heading line.
    if (date.find_first_of("\r\n") != std::string::npos)
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::MsgSidStarBadText, date)));
    g.Delimiter = ';';
    const std::string dir = settings_->FlyDir.empty() ? std::string() : zephal::simPath(settings_->FlyDir, "SidStar");
    if (const std::optional<std::string> path = prompts.saveFile(Msg(zephal::MsgSidStarSaveTitle), dir, Msg(65444), "csv")) {
        std::string error;
        if (!zephal::writeFileAtomic(*path, zephal::sidStarFileText(g, zephal::utf8ToCp1252(date)), &error)) {
            prompts.message(MsgKind::Error, MsgFormat(zephal::MsgSidStarSaveFailed, *path) + (error.empty() ? "" : "\r\n" + error));
            return;
        }
    }
    sidStar_->tvSidStar->clear();
    Lire_SidStar();
    rgSidStarClick();
}

void TFormZelView::btnClearSIDClick() {
    zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
    zephal::Grid::Batch batch(g);
    g.ClearNormalCells();
    g.setRowCount(2);
    g.setFixedRows(1);
    sidStar_->gSidRowCount = 1;
}

void TFormZelView::btnRefreshSIDClick() {
    sidStar_->tvSidStar->clear();
    Lire_SidStar();
}

void TFormZelView::Supprimerlaligne2Click() { zephal::sidDeleteRow(sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount); }
void TFormZelView::Insreruneligne1Click() { zephal::sidInsertRow(sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount); }
void TFormZelView::Monterlaligne1Click() { zephal::sidRowUp(sidStar_->SIDSTARgrid->grid()); }
void TFormZelView::Descendrelaligne1Click() { zephal::sidRowDown(sidStar_->SIDSTARgrid->grid()); }

void TFormZelView::SIDSTARgridClickCell(int col, int row) {
    if (col != zephal::sidcol::Lat && col != zephal::sidcol::Lon) return;
    if (!form_latlon) return;
    zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
    // A cell that is no number stops here with the grid's error, before any dialog.
    const double lat = g.Floats(zephal::sidcol::Lat, row), lon = g.Floats(zephal::sidcol::Lon, row);
    // The click may also have opened the cell's editor, whose old text must not come back.
    sidStar_->SIDSTARgrid->cancelEdit();
    form_latlon->Lat = lat;
    form_latlon->Lon = lon;
    if (form_latlon->exec() != QDialog::Accepted || row >= g.RowCount()) return;
    g.setFloats(zephal::sidcol::Lat, row, form_latlon->Lat);
    g.setFloats(zephal::sidcol::Lon, row, form_latlon->Lon);
}
