// SID/STAR procedures: reading the SidStar folder, the procedure tree and its insertion into the
// plan, the creation of a procedure from the plan, and the procedure editor.
#include "dialogs.h"
#include "grid_view.h"
#include "guarded.h"
#include "image_lists.h"
#include "language_ui.h"
#include "page_layout.h"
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

// Positions of the two tabs in PageControl. They have to follow the order in which the pages are
// added, as PageControlChange compares against one and btnAddSIDPlnClick selects the other.
constexpr int kPagePlan = 0, kPageSidStar = 1;

// A click anywhere in the tree, on a node or not (an empty tree has none to click).
class ClickFilter : public QObject {
public:
    // The parent owns the filter, so the tree deletes it and the stored callback does not outlive
    // the tree.
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The cast to QMouseEvent is valid only after the type test, so the order of the two
        // conditions matters. The base class's answer lets the event go on, and the tree still
        // handles the click itself.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            onClick_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> onClick_;
};

// Collects the table rows that rgSidStarClick stored in the procedure's direct children, in tree
// order. A child without a stored row is skipped.
std::vector<std::size_t> childRows(const QTreeWidgetItem* procedure) {
    std::vector<std::size_t> rows;
    for (int i = 0; i < procedure->childCount(); ++i) {
        const QVariant v = procedure->child(i)->data(0, Qt::UserRole);
        if (v.isValid()) rows.push_back(static_cast<std::size_t>(v.toULongLong()));
    }
    return rows;
}

}  // namespace

void TFormZelView::buildSidStarPage(QWidget* page) {
    SidStarPage& p = *sidStar_;
    // The page's controls sit on pnlSIDSTAR, which hides for a plan point that is no airport.
    p.pnlSIDSTAR = named(new QWidget(page), "pnlSIDSTAR");
    hbox(page)->addWidget(p.pnlSIDSTAR, 1);
    auto* panel = new QHBoxLayout(p.pnlSIDSTAR);
    panel->setContentsMargins(0, 0, 0, 0);
    p.tvSidStar = named(new QTreeWidget(p.pnlSIDSTAR), "tvSidStar");
    p.tvSidStar->setHeaderHidden(true);
    p.tvSidStar->setIconSize(QSize(16, 16));
    panel->addWidget(p.tvSidStar, 1);
    auto* side = new QVBoxLayout;
    p.rgSidStar = named(new QGroupBox(literalCaption(QStringLiteral("SID & STAR")), p.pnlSIDSTAR), "rgSidStar");
    auto* rgLayout = new QVBoxLayout(p.rgSidStar);
    p.rgSidStarButtons = new QButtonGroup(p.rgSidStar);
    // The ids follow the order of the list: 0 is STAR, 1 is SID. Other methods depend on these
    // numbers: rgSidStarClick passes id + 1 to the tree, and btnAddSIDPlnClick takes 1 as a
    // departure. Swapping the two captions would swap their meaning.
    int id = 0;
    for (const QString& choice : {QStringLiteral("STAR - Arrivée"), QStringLiteral("SID - Départ")}) {
        auto* radio = new QRadioButton(choice, p.rgSidStar);
        rgLayout->addWidget(radio);
        p.rgSidStarButtons->addButton(radio, id++);
    }
    side->addWidget(p.rgSidStar);
    p.btnAddSIDPLN = named(new QPushButton(QStringLiteral("Ajouter au plan de vol"), p.pnlSIDSTAR), "btnAddSIDPLN");
    side->addWidget(p.btnAddSIDPLN);
    side->addStretch(1);
    panel->addLayout(side);

    onClick(p.btnAddSIDPLN, &TFormZelView::btnAddSIDPlnClick);
    // idClicked comes from the user's clicks and not from setChecked. PageControlChange, which
    // sets the choice by code, therefore calls rgSidStarClick itself.
    connect(p.rgSidStarButtons, &QButtonGroup::idClicked, this,
            [this](int) { guarded(prompts, [this] { rgSidStarClick(); }); });
    // Mouse events of a scrolling view arrive at its viewport, so a filter on the tree itself
    // would not see them.
    p.tvSidStar->viewport()->installEventFilter(
        new ClickFilter(p.tvSidStar, [this] { guarded(prompts, [this] { tvSidStarClick(); }); }));
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int i) { guarded(prompts, [&] { PageControlChange(i); }); });
}

void TFormZelView::buildSidStarEditorPage(QWidget* page) {
    SidStarPage& p = *sidStar_;
    const BarAndGrid made = barAndGrid(page, "ToolBar3", "SIDSTARgrid");
    p.ToolBar3 = made.bar;
    p.SIDSTARgrid = made.grid;
    p.btnOpenSID = toolButton(p.ToolBar3, "btnOpenSID", {}, QStringLiteral("Ouvrir un fichier SID/STAR"),
                              QStyle::SP_DialogOpenButton);
    p.btnSaveSID = toolButton(p.ToolBar3, "btnSaveSID", {}, QStringLiteral("Enregistrer un fichier SID/STAR"),
                              QStyle::SP_DialogSaveButton);
    p.btnClearSID = toolButton(p.ToolBar3, "btnClearSID", {}, QStringLiteral("Effacer SID/STAR"), QStyle::SP_TrashIcon);
    p.ToolBar3->addSeparator();
    p.btnRefreshSID = toolButton(p.ToolBar3, "btnRefreshSID", {}, QStringLiteral("Rafraichir les SID/STAR en mémoire"),
                                 QStyle::SP_BrowserReload);

    zephal::setupSidStarGrid(p.SIDSTARgrid->grid());
    p.SIDSTARgrid->grid().DecimalSeparator = decSep();
    p.SIDSTARgrid->applyStructure();
    // Rows are dragged to another place by their header; the grid moves the row, the header keeps
    // its order.
    QHeaderView* rowHeader = p.SIDSTARgrid->verticalHeader();
    rowHeader->show();
    rowHeader->setSectionsMovable(true);
    connect(rowHeader, &QHeaderView::sectionMoved, this, [this, rowHeader](int, int from, int to) {
        {
            // Moving the section back would emit sectionMoved again and enter this handler a
            // second time, so the header is silenced until the closing brace.
            const QSignalBlocker quiet(rowHeader);
            rowHeader->moveSection(to, from);
        }
        // The header counts data rows only, while the grid counts its heading rows too. With one
        // heading row, dragging section 2 to place 4 becomes MoveRow(3, 5), and row 5 is then the
        // current one.
        const int first = sidStar_->SIDSTARgrid->gridModel()->headerRows();
        zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
        g.MoveRow(from + first, to + first);
        g.setRow(to + first);
    });
    p.SIDSTARgrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { SIDSTARgridClickCell(col, row); });
    };

    p.pmSidStar = named(new QMenu(this), "pmSidStar");
    addMenuItems(p.pmSidStar, {{"Supprimer la ligne", "Supprimerlaligne2", &TFormZelView::Supprimerlaligne2Click},
                               {"Insérer une ligne", "Insreruneligne1", &TFormZelView::Insreruneligne1Click},
                               {nullptr},
                               {"Monter d'une ligne", "Monterlaligne1", &TFormZelView::Monterlaligne1Click},
                               {"Descendre d'une ligne", "Descendrelaligne1", &TFormZelView::Descendrelaligne1Click}});
    menuOn(p.SIDSTARgrid, p.pmSidStar);

    onClick(p.btnOpenSID, &TFormZelView::btnOpenSIDClick);
    onClick(p.btnSaveSID, &TFormZelView::btnSaveSIDClick);
    onClick(p.btnClearSID, &TFormZelView::btnClearSIDClick);
    onClick(p.btnRefreshSID, &TFormZelView::btnRefreshSIDClick);
}

// ----- The table and the tree

void TFormZelView::Lire_SidStar() {
    // The tree's items refer to rows of the table.
    if (sidStar_->tvSidStar) sidStar_->tvSidStar->clear();
    const std::string folder =
        settings_->FlyDir.empty() ? std::string() : zephal::simPath(settings_->FlyDir, "SidStar");
    const zephal::SidStarReadResult read = zephal::readSidStarFolder(folder, sidStar_->SidStarTab);
    // The warning waits until the folder has been read, so several unreadable files give one
    // message, with one file name per line and without their folders.
    if (read.unreadable.empty()) return;
    std::string names;
    for (const std::string& f : read.unreadable) {
        if (!names.empty()) names += "\r\n";
        names += std::filesystem::path(f).filename().string();
    }
    prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarUnreadable, names));
}

// Gives 0 for STAR, 1 for SID and -1 when neither is chosen or the buttons do not exist yet.
int TFormZelView::sidStarChoice() const {
    return sidStar_->rgSidStarButtons ? sidStar_->rgSidStarButtons->checkedId() : -1;
}

// Changes the buttons only. The tree still shows the former choice until the caller runs
// rgSidStarClick. An index without a button, such as -1, clears both.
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

// The pointer leads into SidStarTab.rows, so it must not be kept across Lire_SidStar, which reads
// the table anew. An item without a stored row, or with a row beyond the table, gives nullptr.
const zephal::TSidStarRec* TFormZelView::sidStarRecOf(const QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    const QVariant v = item->data(0, Qt::UserRole);
    if (!v.isValid()) return nullptr;
    const auto row = static_cast<std::size_t>(v.toULongLong());
    return row < sidStar_->SidStarTab.count() ? &sidStar_->SidStarTab.rows[row] : nullptr;
}

std::vector<zephal::GeoPoint> TFormZelView::sidStarPreview() const {
    const QTreeWidgetItem* sel = sidStar_->tvSidStar ? sidStar_->tvSidStar->currentItem() : nullptr;
    // Only a top-level item has a procedure's points under it; with one of the points selected
    // there is no preview.
    if (!sel || sel->parent()) return {};
    const std::vector<std::size_t> rows = childRows(sel);
    return zephal::sidStarPreviewPoints(sidStar_->SidStarTab, rows, sidStarChoice(), plan_->PlanPoints);
}

void TFormZelView::rgSidStarClick() {
    // Row 0 of the plan grid is the heading, so grid row 1 is PlanPoints[0]. The index is signed
    // because row 0 gives -1, which the next test refuses.
    const long idx = plan_->PLNgrid->grid().Row() - 1;
    if (plan_->PlanPoints.empty() || idx < 0 || idx >= static_cast<long>(plan_->PlanPoints.size())) return;
    const zephal::TPlnPoint& apt = plan_->PlanPoints[static_cast<std::size_t>(idx)];
    if (apt.TypeTag != "sarw") return;
    sidStar_->tvSidStar->clear();
    // buildSidStarTree gets the choice shifted by one: STAR is 1, SID is 2, and no choice gives 0.
    const auto nodes = zephal::buildSidStarTree(sidStar_->SidStarTab, apt.DbKey, sidStarChoice() + 1);
    const QList<QPixmap>& images = imageAutre();
    QTreeWidgetItem* procedure = nullptr;
    for (const zephal::SidStarNode& n : nodes) {
        auto* it = new QTreeWidgetItem(QStringList{fromCp1252(n.text)});
        // This stored row is the link from the tree back to SidStarTab; childRows and sidStarRecOf
        // read it. It goes stale when the table is read again, which is why Lire_SidStar clears
        // the tree.
        it->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(n.row));
        if (n.image >= 0 && n.image < images.size()) it->setIcon(0, QIcon(images[n.image]));
        // The nodes come as a flat list, and a level 1 node goes under the latest procedure before
        // it. The list P1, a, b, P2, c puts a and b under P1 and c under P2. A level 1 node with
        // no procedure before it becomes a top-level item.
        if (n.level == 1 && procedure) {
            procedure->addChild(it);
            continue;
        }
        sidStar_->tvSidStar->addTopLevelItem(it);
        if (n.procedure) procedure = it;
    }
    // Makes the first item current, so the preview and the insertion have a selection before the
    // user clicks in the tree.
    if (sidStar_->tvSidStar->topLevelItemCount() > 0)
        sidStar_->tvSidStar->setCurrentItem(sidStar_->tvSidStar->topLevelItem(0));
    sidStar_->tvSidStar->expandAll();
}

void TFormZelView::PageControlChange(int index) {
    if (index == kPageSidStar && !plan_->PlanPoints.empty()) {
        const int row = plan_->PLNgrid->grid().Row();
        // The first plan point proposes SID, its departure; any other row proposes STAR.
        const int want = row == 1 ? 1 : 0;
        if (want != sidStarChoice()) {
            setSidStarChoice(want);
            rgSidStarClick();
        }
        const long idx = row - 1;
        // The range tests stand before the access, so a row without a plan point stops there and
        // the panel is hidden.
        const bool airport = idx >= 0 && idx < static_cast<long>(plan_->PlanPoints.size()) &&
                             plan_->PlanPoints[static_cast<std::size_t>(idx)].TypeTag == "sarw";
        sidStar_->pnlSIDSTAR->setVisible(airport);
    } else {
        // Also reached on the SID/STAR page itself while the plan is empty: the preview is
        // switched off there too.
        settings_->sw.ShowSidStar = false;
    }
    repaintMap();
}

void TFormZelView::tvSidStarClick() {
    // Any left click in a filled tree switches the preview on, even beside the items; an empty
    // tree switches it off.
    settings_->sw.ShowSidStar = sidStar_->tvSidStar->topLevelItemCount() > 0;
    repaintMap();
}

void TFormZelView::btnAddSIDPlnClick() {
    zephal::InsertResult res;
    const QTreeWidgetItem* sel = sidStar_->tvSidStar->currentItem();
    // With a point or nothing selected, no procedure is inserted and res keeps its initial state,
    // but the recalculation and the return to the plan page still take place.
    if (sel && !sel->parent()) {
        const std::vector<std::size_t> rows = childRows(sel);
        res = zephal::insertProcedure(sidStar_->SidStarTab, rows, *nav_, plan_->PlanPoints,
                                      plan_->PLNgrid->grid().Row() - 1, sidStarChoice() == 1);
    }
    recompute(true);
    {
        // The page change handler does not run for this: the preview keeps its state.
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(kPagePlan);
    }
    // The warning comes last, so the dialog opens over the plan page with the insertion already
    // worked out.
    if (res.warn()) prompts.message(MsgKind::Warning, Msg(zephal::msg::SidStarNotFound));
}

// ----- Creating a procedure from the plan

namespace {

// The first text of the plan that a procedure file cannot hold; nullptr when there is none.
const std::string* badPlanText(const zephal::PlanList& plan) {
    // Returns the address of a text inside the plan, valid only while the plan stays unchanged.
    // For each point the identifier is tested before the key.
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
    // Cancelling and confirming an empty name both end here without a message.
    if (!name || name->empty()) return;
    // The name is tested in the Windows-1252 form that goes into the table, after characters
    // without a byte there have become "?". The message shows it as it was typed.
    const std::string text = zephal::utf8ToCp1252(*name);
    if (zephal::badSidStarText(text))
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarBadText, *name)));
    if (const std::string* bad = badPlanText(plan))
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarBadText, zephal::cp1252ToUtf8(*bad))));
    // Reached only when the name and all the plan's texts have passed, so a refusal leaves the
    // editor's table as it was. The row count is passed by reference and is the form's own
    // gSidRowCount.
    zephal::createProcedureRows(g, rowCount, plan, text, departure);
}

}  // namespace

// Differs from CrerunSTAR1Click in the title, the question and the departure flag only; both write
// into the same editor grid.
void TFormZelView::CreerunSID1Click() {
    createProcedure(prompts, plan_->PlanPoints, sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount, "SID",
                    zephal::msg::SidName, true);
}

void TFormZelView::CrerunSTAR1Click() {
    createProcedure(prompts, plan_->PlanPoints, sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount, "STAR",
                    zephal::msg::StarName, false);
}

// ----- The editor

void TFormZelView::btnOpenSIDClick() {
    const std::string dir = settings_->FlyDir.empty() ? std::string() : zephal::simPath(settings_->FlyDir, "SidStar");
    const std::optional<std::string> path =
        prompts.openFile(Msg(zephal::msg::SidStarOpenTitle), dir, Msg(zephal::msg::FilterCsv));
    if (!path) return;
    // The grid and gSidRowCount are handed over together, because the row commands below work with
    // both. decSep() is the separator the grid itself was set up with.
    if (zephal::openSidStarFile(sidStar_->SIDSTARgrid->grid(), *path, sidStar_->gSidRowCount, decSep()) ==
        zephal::OpenResult::TooShort)
        prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarTooShort, *path));
}

void TFormZelView::btnSaveSIDClick() {
    zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
    // The cells are checked before the first question, so the user does not enter a date and a
    // file name for a table that will be refused. The pair holds column, then row.
    if (const auto bad = zephal::badSidStarCell(g))
        return void(prompts.message(MsgKind::Warning,
                                    MsgFormat(zephal::msg::SidStarBadText,
                                              zephal::cp1252ToUtf8(g.Cells(bad->first, bad->second)))));
    const std::string today =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    // Cancelling the date question does not cancel the save: value_or puts today's date in,
    // written in the system's short format.
    std::string date =
        prompts.inputText(Msg(zephal::msg::SidStarDateTitle), Msg(zephal::msg::SidStarDatePrompt), today).value_or(today);
    // The date is the first line's end: a line break would make a third heading line.
    if (date.find_first_of("\r\n") != std::string::npos)
        return void(prompts.message(MsgKind::Warning, MsgFormat(zephal::msg::SidStarBadText, date)));
    g.Delimiter = ';';
    const std::string dir = settings_->FlyDir.empty() ? std::string() : zephal::simPath(settings_->FlyDir, "SidStar");
    // Cancelling the file choice skips the writing, but the procedures are still read again below.
    if (const std::optional<std::string> path =
            prompts.saveFile(Msg(zephal::msg::SidStarSaveTitle), dir, Msg(zephal::msg::FilterCsv), "csv")) {
        std::string error;
        // On failure the cause, if there is one, goes on a second line of the message. The return
        // then keeps the table and the tree as they were.
        if (!zephal::writeFileAtomic(*path, zephal::sidStarFileText(g, zephal::utf8ToCp1252(date)), &error)) {
            prompts.message(MsgKind::Error,
                            MsgFormat(zephal::msg::SidStarSaveFailed, *path) + (error.empty() ? "" : "\r\n" + error));
            return;
        }
    }
    sidStar_->tvSidStar->clear();
    // The tree is built from SidStarTab, so the folder has to be read before rgSidStarClick; in
    // the other order a procedure just saved would be missing from it.
    Lire_SidStar();
    rgSidStarClick();
}

void TFormZelView::btnClearSIDClick() {
    zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
    zephal::Grid::Batch batch(g);
    g.ClearNormalCells();
    // Leaves the heading and one blank line to type in. gSidRowCount goes back to 1 while the grid
    // has two rows, so the two numbers must not be taken for the same count.
    g.setRowCount(2);
    g.setFixedRows(1);
    sidStar_->gSidRowCount = 1;
}

void TFormZelView::btnRefreshSIDClick() {
    // The tree held row numbers of the old table, so it is emptied. Unlike after a save it is not
    // refilled here; rgSidStarClick does that.
    sidStar_->tvSidStar->clear();
    Lire_SidStar();
}

// Deleting and inserting take gSidRowCount along with the grid, as both change how many rows there
// are. Moving a row up or down leaves that number alone and needs the grid only.
void TFormZelView::Supprimerlaligne2Click() {
    zephal::sidDeleteRow(sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount);
}
void TFormZelView::Insreruneligne1Click() {
    zephal::sidInsertRow(sidStar_->SIDSTARgrid->grid(), sidStar_->gSidRowCount);
}
void TFormZelView::Monterlaligne1Click() { zephal::sidRowUp(sidStar_->SIDSTARgrid->grid()); }
void TFormZelView::Descendrelaligne1Click() { zephal::sidRowDown(sidStar_->SIDSTARgrid->grid()); }

void TFormZelView::SIDSTARgridClickCell(int col, int row) {
    // Only the two coordinate columns open the dialog; a click elsewhere leaves the cell to the
    // grid's normal editing.
    if (col != zephal::sidcol::Lat && col != zephal::sidcol::Lon) return;
    if (!form_latlon) return;
    zephal::Grid& g = sidStar_->SIDSTARgrid->grid();
    // A cell that is no number stops here with the grid's error, before any dialog.
    const double lat = g.Floats(zephal::sidcol::Lat, row), lon = g.Floats(zephal::sidcol::Lon, row);
    // The click may also have opened the cell's editor, whose old text must not come back.
    sidStar_->SIDSTARgrid->cancelEdit();
    // Both coordinates go into the dialog whichever of the two was clicked, and both are written
    // back together.
    form_latlon->Lat = lat;
    form_latlon->Lon = lon;
    // exec runs its own event loop, so the row is tested again afterwards in case the table has
    // become shorter meanwhile. Cancelling leaves both cells untouched.
    if (form_latlon->exec() != QDialog::Accepted || row >= g.RowCount()) return;
    g.setFloats(zephal::sidcol::Lat, row, form_latlon->Lat);
    g.setFloats(zephal::sidcol::Lon, row, form_latlon->Lon);
}
