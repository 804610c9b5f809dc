// SID/STAR procedures: reading the SidStar folder, the procedure tree and its insertion into the
// plan, the creation of a procedure from the plan, and the procedure editor.
#include "dialogs.h"
#include "grid_view.h"
#include "guarded.h"
#include "image_lists.h"
#include "qt_text.h"
#include "widget_names.h"
#include "zel_view.h"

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
    QWidget* page = tvSidStar->parentWidget();
    pnlSIDSTAR = named(new QWidget(page), "pnlSIDSTAR");
    auto* panel = new QHBoxLayout(pnlSIDSTAR);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(tvSidStar, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(rgSidStar);
    side->addWidget(btnAddSIDPLN);
    side->addStretch(1);
    panel->addLayout(side);
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) box->addWidget(pnlSIDSTAR, 1);

    rgSidStarButtons = new QButtonGroup(rgSidStar);
    const auto radios = rgSidStar->findChildren<QRadioButton*>();
    for (int i = 0; i < radios.size(); ++i) rgSidStarButtons->addButton(radios[i], i);
    tvSidStar->setIconSize(QSize(16, 16));

    // The editor page's tool bar
    auto tool = [this](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* b = named(new QToolButton(ToolBar3), name);
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        ToolBar3->addWidget(b);
        return b;
    };
    btnOpenSID = tool("btnOpenSID", "Ouvrir un fichier SID/STAR", QStyle::SP_DialogOpenButton);
    btnSaveSID = tool("btnSaveSID", "Enregistrer un fichier SID/STAR", QStyle::SP_DialogSaveButton);
    btnClearSID = tool("btnClearSID", "Effacer SID/STAR", QStyle::SP_TrashIcon);
    ToolBar3->addSeparator();
    btnRefreshSID = tool("btnRefreshSID", "Rafraichir les SID/STAR en mémoire", QStyle::SP_BrowserReload);

    zephal::setupSidStarGrid(SIDSTARgrid->grid());
    SIDSTARgrid->grid().DecimalSeparator = decSep();
    SIDSTARgrid->applyStructure();
    // Rows are dragged to another place by their header; the grid moves the row, the header keeps
    // its order.
    QHeaderView* rowHeader = SIDSTARgrid->verticalHeader();
    rowHeader->show();
    rowHeader->setSectionsMovable(true);
    connect(rowHeader, &QHeaderView::sectionMoved, this, [this, rowHeader](int, int from, int to) {
        {
            const QSignalBlocker quiet(rowHeader);
            rowHeader->moveSection(to, from);
        }
        const int first = SIDSTARgrid->gridModel()->headerRows();
        zephal::Grid& g = SIDSTARgrid->grid();
        g.MoveRow(from + first, to + first);
        g.setRow(to + first);
    });
    SIDSTARgrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { SIDSTARgridClickCell(col, row); });
    };

    auto item = [](QMenu* menu, const char* name, const char* text) {
        return named(menu->addAction(QString::fromUtf8(text)), name);
    };
    QAction* del = item(pmSidStar, "Supprimerlaligne2", "Supprimer la ligne");
    QAction* ins = item(pmSidStar, "Insreruneligne1", "Insérer une ligne");
    pmSidStar->addSeparator();
    QAction* up = item(pmSidStar, "Monterlaligne1", "Monter d'une ligne");
    QAction* down = item(pmSidStar, "Descendrelaligne1", "Descendre d'une ligne");

    // After the user-waypoint item when there is one, else after a separator of their own.
    QAction* dex = pmPLNgrid->findChild<QAction*>(QStringLiteral("AjouterunDEX"));
    QAction* before = nullptr;
    if (dex) {
        const auto actions = pmPLNgrid->actions();
        const qsizetype i = actions.indexOf(dex);
        if (i >= 0 && i + 1 < actions.size()) before = actions[i + 1];
    } else {
        pmPLNgrid->addSeparator();
    }
    auto* sid = named(new QAction(QStringLiteral("Ajouter un SID"), pmPLNgrid), "CreerunSID1");
    auto* star = named(new QAction(QStringLiteral("Ajouter un STAR"), pmPLNgrid), "CrerunSTAR1");
    pmPLNgrid->insertAction(before, sid);
    pmPLNgrid->insertAction(before, star);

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
        if (QAction* a = pmFindGrid->findChild<QAction*>(QString::fromLatin1(name))) onAction(a, handler);

    onClick(btnOpenSID, &TFormZelView::btnOpenSIDClick);
    onClick(btnSaveSID, &TFormZelView::btnSaveSIDClick);
    onClick(btnClearSID, &TFormZelView::btnClearSIDClick);
    onClick(btnRefreshSID, &TFormZelView::btnRefreshSIDClick);
    onClick(btnAddSIDPLN, &TFormZelView::btnAddSIDPlnClick);
    connect(rgSidStarButtons, &QButtonGroup::idClicked, this,
            [this](int) { guarded(prompts, [this] { rgSidStarClick(); }); });
    tvSidStar->viewport()->installEventFilter(
        new ClickFilter(tvSidStar, [this] { guarded(prompts, [this] { tvSidStarClick(); }); }));
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int i) { guarded(prompts, [&] { PageControlChange(i); }); });
}

// ----- The table and the tree

void TFormZelView::Lire_SidStar() {
    // The tree's items refer to rows of the table.
    if (tvSidStar) tvSidStar->clear();
    const std::string folder = gFlyDir.empty() ? std::string() : zephal::simPath(gFlyDir, "SidStar");
    const zephal::SidStarReadResult read = zephal::readSidStarFolder(folder, SidStarTab);
    if (read.unreadable.empty()) return;
    std::string names;
    for (const std::string& f : read.unreadable) {
        if (!names.empty()) names += "\r\n";
        names += std::filesystem::path(f).filename().string();
    }
    prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarUnreadable, names));
}

int TFormZelView::sidStarChoice() const { return rgSidStarButtons ? rgSidStarButtons->checkedId() : -1; }

void TFormZelView::setSidStarChoice(int index) {
    if (!rgSidStarButtons) return;
    if (QAbstractButton* b = rgSidStarButtons->button(index)) {
        b->setChecked(true);
        return;
    }
    // None: exclusive buttons cannot all be cleared otherwise.
    rgSidStarButtons->setExclusive(false);
    for (QAbstractButton* b : rgSidStarButtons->buttons()) b->setChecked(false);
    rgSidStarButtons->setExclusive(true);
}

const zephal::TSidStarRec* TFormZelView::sidStarRecOf(const QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    const QVariant v = item->data(0, Qt::UserRole);
    if (!v.isValid()) return nullptr;
    const auto row = static_cast<std::size_t>(v.toULongLong());
    return row < SidStarTab.count() ? &SidStarTab.rows[row] : nullptr;
}

std::vector<zephal::GeoPoint> TFormZelView::sidStarPreview() const {
    const QTreeWidgetItem* sel = tvSidStar ? tvSidStar->currentItem() : nullptr;
    if (!sel || sel->parent()) return {};
    const std::vector<std::size_t> rows = childRows(sel);
    return zephal::sidStarPreviewPoints(SidStarTab, rows, sidStarChoice(), PlanPoints);
}

void TFormZelView::rgSidStarClick() {
    const long idx = PLNgrid->grid().Row() - 1;
    if (PlanPoints.empty() || idx < 0 || idx >= static_cast<long>(PlanPoints.size())) return;
    const zephal::TPlnPoint& apt = PlanPoints[static_cast<std::size_t>(idx)];
    if (apt.TypeTag != "sarw") return;
    tvSidStar->clear();
    const auto nodes = zephal::buildSidStarTree(SidStarTab, apt.DbKey, sidStarChoice() + 1);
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
        tvSidStar->addTopLevelItem(it);
        if (n.procedure) procedure = it;
    }
    if (tvSidStar->topLevelItemCount() > 0) tvSidStar->setCurrentItem(tvSidStar->topLevelItem(0));
    tvSidStar->expandAll();
}

void TFormZelView::PageControlChange(int index) {
    if (index == kPageSidStar && !PlanPoints.empty()) {
        const int row = PLNgrid->grid().Row();
        const int want = row == 1 ? 1 : 0;
        if (want != sidStarChoice()) {
            setSidStarChoice(want);
            rgSidStarClick();
        }
        const long idx = row - 1;
        const bool airport = idx >= 0 && idx < static_cast<long>(PlanPoints.size()) &&
                             PlanPoints[static_cast<std::size_t>(idx)].TypeTag == "sarw";
        pnlSIDSTAR->setVisible(airport);
    } else {
        sw.ShowSidStar = false;
    }
    repaintMap();
}

void TFormZelView::tvSidStarClick() {
    sw.ShowSidStar = tvSidStar->topLevelItemCount() > 0;
    repaintMap();
}

void TFormZelView::btnAddSIDPlnClick() {
    zephal::InsertResult res;
    const QTreeWidgetItem* sel = tvSidStar->currentItem();
    if (sel && !sel->parent()) {
        const std::vector<std::size_t> rows = childRows(sel);
        res = zephal::insertProcedure(SidStarTab, rows, nav, PlanPoints, PLNgrid->grid().Row() - 1,
                                      sidStarChoice() == 1);
    }
    recompute(true);
    {
        // The page change handler does not run for this: the preview keeps its state.
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(kPagePlan);
    }
    if (res.warn()) prompts.message(MsgKind::Warning, Msg(zephal::msg::SidStarNotFound));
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
    if (zephal::badSidStarText(text))
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarBadText, *name)));
    if (const std::string* bad = badPlanText(plan))
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarBadText, zephal::cp1252ToUtf8(*bad))));
    zephal::createProcedureRows(g, rowCount, plan, text, departure);
}

}  // namespace

void TFormZelView::CreerunSID1Click() {
    createProcedure(prompts, PlanPoints, SIDSTARgrid->grid(), gSidRowCount, "SID", zephal::msg::SidName, true);
}

void TFormZelView::CrerunSTAR1Click() {
    createProcedure(prompts, PlanPoints, SIDSTARgrid->grid(), gSidRowCount, "STAR", zephal::msg::StarName, false);
}

// ----- The editor

void TFormZelView::btnOpenSIDClick() {
    const std::string dir = gFlyDir.empty() ? std::string() : zephal::simPath(gFlyDir, "SidStar");
    const std::optional<std::string> path =
        prompts.openFile(Msg(zephal::msg::SidStarOpenTitle), dir, Msg(zephal::msg::FilterCsv));
    if (!path) return;
    if (zephal::openSidStarFile(SIDSTARgrid->grid(), *path, gSidRowCount, decSep()) == zephal::OpenResult::TooShort)
        prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarTooShort, *path));
}

void TFormZelView::btnSaveSIDClick() {
    zephal::Grid& g = SIDSTARgrid->grid();
    if (const auto bad = zephal::badSidStarCell(g))
        return void(prompts.message(MsgKind::Warning,
                                    MsgFormat(zephal::msg::SidStarBadText,
                                              zephal::cp1252ToUtf8(g.Cells(bad->first, bad->second)))));
    const std::string today =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    std::string date =
        prompts.inputText(Msg(zephal::msg::SidStarDateTitle), Msg(zephal::msg::SidStarDatePrompt), today).value_or(today);
    // The date is the first line's end: a line break would make a third heading line.
    if (date.find_first_of("\r\n") != std::string::npos)
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarBadText, date)));
    g.Delimiter = ';';
    const std::string dir = gFlyDir.empty() ? std::string() : zephal::simPath(gFlyDir, "SidStar");
    if (const std::optional<std::string> path =
            prompts.saveFile(Msg(zephal::msg::SidStarSaveTitle), dir, Msg(zephal::msg::FilterCsv), "csv")) {
        std::string error;
        if (!zephal::writeFileAtomic(*path, zephal::sidStarFileText(g, zephal::utf8ToCp1252(date)), &error)) {
            prompts.message(MsgKind::Error,
                            MsgFormat(zephal::msg::SidStarSaveFailed, *path) + (error.empty() ? "" : "\r\n" + error));
            return;
        }
    }
    tvSidStar->clear();
    Lire_SidStar();
    rgSidStarClick();
}

void TFormZelView::btnClearSIDClick() {
    zephal::Grid& g = SIDSTARgrid->grid();
    zephal::Grid::Batch batch(g);
    g.ClearNormalCells();
    g.setRowCount(2);
    g.setFixedRows(1);
    gSidRowCount = 1;
}

void TFormZelView::btnRefreshSIDClick() {
    tvSidStar->clear();
    Lire_SidStar();
}

void TFormZelView::Supprimerlaligne2Click() { zephal::sidDeleteRow(SIDSTARgrid->grid(), gSidRowCount); }
void TFormZelView::Insreruneligne1Click() { zephal::sidInsertRow(SIDSTARgrid->grid(), gSidRowCount); }
void TFormZelView::Monterlaligne1Click() { zephal::sidRowUp(SIDSTARgrid->grid()); }
void TFormZelView::Descendrelaligne1Click() { zephal::sidRowDown(SIDSTARgrid->grid()); }

void TFormZelView::SIDSTARgridClickCell(int col, int row) {
    if (col != zephal::sidcol::Lat && col != zephal::sidcol::Lon) return;
    if (!form_latlon) return;
    zephal::Grid& g = SIDSTARgrid->grid();
    // A cell that is no number stops here with the grid's error, before any dialog.
    const double lat = g.Floats(zephal::sidcol::Lat, row), lon = g.Floats(zephal::sidcol::Lon, row);
    // The click may also have opened the cell's editor, whose old text must not come back.
    SIDSTARgrid->cancelEdit();
    form_latlon->Lat = lat;
    form_latlon->Lon = lon;
    if (form_latlon->exec() != QDialog::Accepted || row >= g.RowCount()) return;
    g.setFloats(zephal::sidcol::Lat, row, form_latlon->Lat);
    g.setFloats(zephal::sidcol::Lon, row, form_latlon->Lon);
}
