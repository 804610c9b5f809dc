// The page "ATC": the ground routes of the simulator's taxiways\ATCways.txt, the route editor and
// its point table, the parkings and taxi hover, and the airport taxiways on the map.
#include "carte_widget.h"
#include "dialogs.h"
#include "event_hook.h"
#include "grid_view.h"
#include "guarded.h"
#include "page_layout.h"
#include "qt_text.h"
#include "widget_names.h"
#include "zel_view.h"
#include "atc_handlers.h"
#include "map_handlers.h"
#include "search_handlers.h"

#include "data/settings.h"
#include "data/ascii.h"
#include "data/coords.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/search.h"
#include "data/sim_path.h"
#include "data/text_codec.h"
#include "map/taxiway_layer.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <ctime>
#include <filesystem>
#include <functional>

// Edits the ground routes of ATCways.txt and supplies the map with the route, parkings and taxi
// points to draw. A route goes from atcWays through the list into the editor's fields and point
// table; adding it sends it back to atcWays, and saving writes the file. List rows match the
// indexes of atcWays.lines(), so the list is rebuilt after each change of the routes. The parkings
// derive from the routes and the airport field, and handlers that change either refresh them
// before repainting the map. Drops and clicks on the table take positions from the pointer or the
// coordinate dialog.
void TFormZelView::buildAtcPage(QWidget* page) {
    AtcPage& p = *atc_;
    p.atcSignals = std::make_unique<QObject>();
    // Context object for the connections below: destroying it disconnects them while the widgets
    // still exist.
    QObject* owner = p.atcSignals.get();
    auto* side = new QWidget(page);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    p.ToolBarATC = named(new QToolBar(side), "ToolBarATC");
    p.btnLoadATC = toolButton(p.ToolBarATC, "btnLoadATC", {}, QStringLiteral("Charger taxiways\\ATCways.txt"),
                              QStyle::SP_DialogOpenButton);
    p.btnSaveATC = toolButton(p.ToolBarATC, "btnSaveATC", {}, QStringLiteral("Enregistrer taxiways\\ATCways.txt"),
                              QStyle::SP_DialogSaveButton);
    p.btnAddATCway = toolButton(p.ToolBarATC, "btnAddATCway", {}, QStringLiteral("Ajouter le cheminement à la liste"),
                                QStyle::SP_ArrowLeft);
    p.btnEraseATC = toolButton(p.ToolBarATC, "btnEraseATC", {}, QStringLiteral("Effacer les points du cheminement"),
                               QStyle::SP_TrashIcon);
    sideLayout->addWidget(p.ToolBarATC);
    // Two fields to a row, so that the editor fits the upper panel's height.
    auto* form = new QGridLayout;
    form->setContentsMargins(2, 0, 2, 0);
    form->setVerticalSpacing(2);
    auto edit = [&](const char* name, const char* labelName, const QString& label, const QString& hint, int row,
                    int col) {
        auto* e = named(new QLineEdit(side), name);
        e->setToolTip(hint);
        auto* l = new QLabel(label, side);
        l->setObjectName(QString::fromLatin1(labelName));
        form->addWidget(l, row, col);
        // The field goes right of its label, so the calls with column 0 and column 2 share one row
        // of four columns.
        form->addWidget(e, row, col + 1);
        return e;
    };
    atc_->edAirport = edit("edAirport", "edAirport.label", QStringLiteral("Aérodrome"),
                           QStringLiteral("Aérodrome de départ ou d'arrivée"), 0, 0);
    atc_->edAirport->setMaximumWidth(70);
    atc_->edRunway =
        edit("edRunway", "edRunway.label", QStringLiteral("  Piste + TdP"), QStringLiteral("Piste en service"), 0, 2);
    atc_->edRunway->setMaximumWidth(50);
    atc_->cbArrDep = named(new QComboBox(side), "cbArrDep");
    // The order of the entries matters: the index is stored as the route's kind and passed to the
    // map overlay. The default index 1 is "d", the departure of a light aircraft.
    atc_->cbArrDep->addItems({QStringLiteral("a : arrivée avion léger"), QStringLiteral("d : départ avion léger"),
                              QStringLiteral("A : arrivée avion lourd"), QStringLiteral("D : départ avion lourd"),
                              QStringLiteral("v : véhicule")});
    atc_->cbArrDep->setCurrentIndex(1);
    form->addWidget(atc_->cbArrDep, 1, 0, 1, 3);
    atc_->cbPattern = named(new QComboBox(side), "cbPattern");
    // The index is the route's pattern: 0 for L, 1 for R.
    atc_->cbPattern->addItems({QStringLiteral("L"), QStringLiteral("R")});
    atc_->cbPattern->setToolTip(QStringLiteral("Sens du tour de piste (L = gauche, R = droite)"));
    form->addWidget(atc_->cbPattern, 1, 3);
    atc_->edParkName = edit("edParkName", "edParkName.label", QStringLiteral("Nom park."),
                            QStringLiteral("Nom de l'emplacement de stationnement"), 2, 0);
    atc_->edParkName->setMaximumWidth(70);
    atc_->edheading = edit("edheading", "edheading.label", QStringLiteral("Cap avion"),
                           QStringLiteral("Orientation de l'avion"), 2, 2);
    atc_->edheading->setMaximumWidth(50);
    atc_->edheading->setText(QStringLiteral("0"));
    sideLayout->addLayout(form);
    sideLayout->addStretch(1);
    // The editor and the route list side by side, the point table below them across the page: so
    // the list shows whole route headers and the table its five columns at the window's design size.
    auto* pageLayout = vbox(page);
    auto* top = new QHBoxLayout;
    top->setSpacing(pageLayout->spacing());
    top->addWidget(side);
    // The core keeps the routes sorted; the list shows them in that order.
    p.lbATCways = named(new QListWidget(page), "lbATCways");
    p.lbATCways->setMinimumWidth(40);
    // As high as the editor beside it: the table below takes the rest.
    p.lbATCways->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    top->addWidget(p.lbATCways, 1);
    pageLayout->addLayout(top);
    p.ATCgrid = named(new GridView(page), "ATCgrid");
    pageLayout->addWidget(p.ATCgrid, 1);
    // The signal also comes when another page is shown; the comparison then gives false and the
    // panel gets its former height back.
    connect(PageControl, &QTabWidget::currentChanged, owner,
            [this, page](int i) { fitUpperPanelToAtcPage(PageControl->widget(i) == page); });

    zephal::setupAtcGrid(p.ATCgrid->grid(), decSep());
    p.ATCgrid->applyStructure();

    p.pmATCgrid = named(new QMenu(this), "pmATCgrid");
    addMenuItems(p.pmATCgrid, {{"Centrer à", "Centrer3", &TFormZelView::Centrer3Click}});
    addMenuItems(p.pmATCgrid,
                 {{nullptr},
                  {"Supprimer la ligne", "Supprimerlaligne3", &TFormZelView::Supprimerlaligne3Click},
                  {"Monter d'une ligne", "Monterduneligne1", &TFormZelView::Monterduneligne1Click},
                  {"Descendre d'une ligne", "Descendreduneligne2", &TFormZelView::Descendreduneligne2Click},
                  {"Inverser le cheminement", "Inverserleche1", &TFormZelView::Inverserleche1Click}},
                 owner);
    p.pmATCways = named(new QMenu(this), "pmATCways");
    addMenuItems(p.pmATCways, {{"Supprimer la ligne", "Supprimerlaligne4", &TFormZelView::Supprimerlaligne4Click}},
                 owner);
    menuOn(p.ATCgrid, p.pmATCgrid);
    menuOn(p.lbATCways, p.pmATCways);
    onClick(atc_->btnLoadATC, &TFormZelView::btnLoadATCClick, owner);
    onClick(atc_->btnSaveATC, &TFormZelView::btnSaveATCClick, owner);
    onClick(atc_->btnAddATCway, &TFormZelView::btnAddATCwayClick, owner);
    onClick(atc_->btnEraseATC, &TFormZelView::btnEraseATCClick, owner);
    // The highlighted route is always the one in the editor: moving with the keys loads it too, so
    // that "Supprimer la ligne" deletes the route on screen.
    connect(atc_->lbATCways, &QListWidget::currentRowChanged, owner,
            [this] { guarded(prompts, [this] { lbATCwaysClick(); }); });
    // Clicking the row that is already current changes no row, so this second connection is what
    // reloads its route after edits in the table. A click on another row runs the handler twice
    // with the same route.
    connect(atc_->lbATCways, &QListWidget::itemClicked, owner,
            [this] { guarded(prompts, [this] { lbATCwaysClick(); }); });
    connect(atc_->edAirport, &QLineEdit::editingFinished, owner,
            [this] { guarded(prompts, [this] { edAirportExit(); }); });
    // Returning false lets the double click go on to the field, which still selects the word under
    // it.
    atc_->edAirport->installEventFilter(new EventHook(atc_->edAirport, [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonDblClick) guarded(prompts, [this] { edAirportDblClick(); });
        return false;
    }));
    atc_->ATCgrid->grid().onClickCell = [this](int col, int row) {
        guarded(prompts, [&] { ATCgridClickCell(col, row); });
    };

    hookDrops(
        atc_->ATCgrid->viewport(), atc_->ATCgrid, [this](const QObject* source) { return ATCgridDragOver(source); },
        [this](QDropEvent* d) {
            // The drop position is relative to the viewport, which is what cellAt receives; the
            // second value of its result is the row.
            const int row = atc_->ATCgrid->cellAt(d->position().toPoint()).second;
            guarded(prompts, [&] { ATCgridDragDrop(row); });
        });
}

// Raises the upper panel while the page is shown and puts it back on leaving. atcRaisedFrom holds
// the height before the raise, and 0 means not raised. For example a panel of 200 that lacks 60
// becomes 260 and remembers 200; leaving the page sets 200 and clears the mark.
void TFormZelView::fitUpperPanelToAtcPage(bool shown) {
    if (!shown) {
        if (atc_->atcRaisedFrom > 0) setSupPanelHeight(atc_->atcRaisedFrom);
        atc_->atcRaisedFrom = 0;
        return;
    }
    // The editor's height, then the table with its caption, frame and scroll bar around a few points.
    constexpr int kPointRows = 4;
    QWidget* page = atc_->ATCgrid->parentWidget();
    if (!page->layout()) return;
    // Lays out pending changes first, since the heights read below would otherwise be those of the
    // previous layout.
    page->layout()->activate();
    const int spacing = page->layout()->spacing();
    // An empty table has no row to measure, so the default row height stands in.
    const int rowHeight = atc_->ATCgrid->model() && atc_->ATCgrid->model()->rowCount() > 0
                              ? atc_->ATCgrid->rowHeight(0)
                              : atc_->ATCgrid->verticalHeader()->defaultSectionSize();
    // Table height minus viewport height is what the header, frame and scroll bar take. With an
    // editor of 120, spacing 4, 40 around the viewport and rows of 24, the need is 120 + 4 + 40 +
    // 4 * 24 = 260; a page of 200 then grows by 60.
    const int need = atc_->ToolBarATC->parentWidget()->sizeHint().height() + spacing + atc_->ATCgrid->height() -
                     atc_->ATCgrid->viewport()->height() + kPointRows * rowHeight;
    const int grow = need - page->height();
    // The panel is never lowered here: a page that is high enough stays as it is.
    if (grow <= 0) return;
    // Remembered only on the first raise, so that a second one while the page is shown does not
    // replace the user's height with a raised one.
    if (atc_->atcRaisedFrom == 0) atc_->atcRaisedFrom = supPanelHeight();
    setSupPanelHeight(supPanelHeight() + grow);
}

// ----- The editor's fields

zephal::RouteEditor TFormZelView::routeEditor() const {
    // A copy of the fields in code page 1252, the encoding of the route texts; the points are not
    // in it and stay in the table.
    zephal::RouteEditor e;
    e.airport = toCp1252(atc_->edAirport->text());
    e.runway = toCp1252(atc_->edRunway->text());
    e.parkName = toCp1252(atc_->edParkName->text());
    e.heading = toCp1252(atc_->edheading->text());
    e.kind = atc_->cbArrDep->currentIndex();
    e.pattern = atc_->cbPattern->currentIndex();
    return e;
}

void TFormZelView::setRouteEditor(const zephal::RouteEditor& e) {
    atc_->edAirport->setText(fromCp1252(e.airport));
    atc_->edRunway->setText(fromCp1252(e.runway));
    atc_->edParkName->setText(fromCp1252(e.parkName));
    atc_->edheading->setText(fromCp1252(e.heading));
    // An index outside the box leaves the current choice alone; with five entries 0 to 4 are
    // accepted and -1 is ignored.
    if (e.kind >= 0 && e.kind < atc_->cbArrDep->count()) atc_->cbArrDep->setCurrentIndex(e.kind);
    if (e.pattern >= 0 && e.pattern < atc_->cbPattern->count()) atc_->cbPattern->setCurrentIndex(e.pattern);
}

void TFormZelView::showAtcWays(int selected) {
    // The selected line is the route just added from the editor: nothing to load.
    const QSignalBlocker quiet(atc_->lbATCways);
    // Both the clearing and the new selection would otherwise emit currentRowChanged and load a
    // route over the editor.
    atc_->lbATCways->clear();
    for (const std::string& line : atc_->atcWays.lines()) atc_->lbATCways->addItem(fromCp1252(line));
    if (selected >= 0 && selected < atc_->lbATCways->count()) atc_->lbATCways->setCurrentRow(selected);
}

void TFormZelView::showAirportWays(int row) {
    // Brought into view, not made current: a current route is always the one in the editor, and the
    // editor keeps what it holds.
    if (row < 0 || row >= atc_->lbATCways->count()) return;
    {
        const QSignalBlocker quiet(atc_->lbATCways);
        // With no current row, "Supprimer la ligne" does nothing, so a row that is merely shown
        // cannot be deleted by mistake.
        atc_->lbATCways->setCurrentRow(-1);
    }
    atc_->lbATCways->scrollToItem(atc_->lbATCways->item(row), QAbstractItemView::PositionAtTop);
}

std::string TFormZelView::atcWaysPath() const { return zephal::simPath(settings_->FlyDir, "taxiways\\ATCways.txt"); }

void TFormZelView::GetParking() {
    // Computed from the whole route list and the airport field. The result feeds the taxi hover
    // and the map overlay, so call this after changing either source.
    atc_->gParkings = zephal::GetParking(atc_->atcWays, toCp1252(atc_->edAirport->text()), decSep());
}

// ----- The list and its file

void TFormZelView::btnLoadATCClick() {
    const std::string path = atcWaysPath();
    // Without a file nothing happens and the routes in memory are kept.
    if (!zephal::fileExists(path)) return;
    int skipped = 0;
    std::string error;
    if (!atc_->atcWays.loadFile(path, decSep(), &skipped, &error)) {
        prompts.message(zephal::MsgKind::Error, error);
        return;
    }
    // Set only after a successful load; it lets btnSaveATCClick replace the file without asking.
    atc_->atcWays.loadedThisRun = true;
    showAtcWays();
    // The parkings come before the repaint because DrawAirportTaxiways reads them.
    GetParking();
    repaintMap();
    if (skipped > 0)
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::AtcLinesSkipped, std::to_string(skipped)));
}

void TFormZelView::btnSaveATCClick() {
    // An empty list writes nothing, so a file on disk stays as it was.
    if (atc_->atcWays.empty()) return;
    const std::string path = atcWaysPath();
    // Saving a file that was never loaded would drop every other airport's routes.
    if (zephal::fileExists(path) && !atc_->atcWays.loadedThisRun &&
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::AtcReplaceUnloaded),
                        zephal::MsgButtons::OkCancel) != zephal::MsgAnswer::Ok)
        return;
    std::error_code ec;
    // The folder may not exist yet. The error code form raises no exception, and the code is not
    // looked at; the save below reports its own failure.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string backup, error;
    if (!zephal::saveAtcFile(path, atc_->atcWays.fileText(), local, &backup, &error)) {
        prompts.message(zephal::MsgKind::Error, error);
        return;
    }
    // File and list now agree, so the next save needs no confirmation.
    atc_->atcWays.loadedThisRun = true;
}

void TFormZelView::btnAddATCwayClick() {
    std::string error;
    // Gives the row the route got in the sorted list, or a negative value with the reason in
    // error, in which case list and map stay untouched.
    const int at = zephal::addEditedRoute(atc_->atcWays, routeEditor(), atc_->ATCgrid->grid(), decSep(), &error);
    if (at < 0) {
        prompts.message(zephal::MsgKind::Warning, error);
        return;
    }
    showAtcWays(at);
    GetParking();
    repaintMap();
}

void TFormZelView::btnEraseATCClick() {
    // Only the table is emptied: the fields above it and the stored routes keep their contents.
    zephal::eraseRoute(atc_->ATCgrid->grid());
    repaintMap();
}

void TFormZelView::lbATCwaysClick() {
    const int row = atc_->lbATCways->currentRow();
    if (row < 0 || row >= atc_->atcWays.size()) return;
    // Loading works on a copy of the current fields, so whatever the route line does not set keeps
    // its value, and a line that cannot be loaded leaves the fields alone.
    zephal::RouteEditor e = routeEditor();
    if (!zephal::loadRouteIntoEditor(atc_->atcWays.lines()[static_cast<std::size_t>(row)], e, atc_->ATCgrid->grid()))
        return;
    setRouteEditor(e);
    // The loaded route may belong to another airport, so the parkings are looked up again.
    GetParking();
    repaintMap();
}

void TFormZelView::Supprimerlaligne4Click() {
    const int row = atc_->lbATCways->currentRow();
    // A negative row means that none is current, as after showAirportWays.
    if (row < 0 || row >= atc_->atcWays.size()) return;
    if (prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::ConfirmDeleteRow), zephal::MsgButtons::OkCancel) !=
        zephal::MsgAnswer::Ok)
        return;
    atc_->atcWays.remove(row);
    showAtcWays();
}

void TFormZelView::edAirportExit() {
    // The code is rewritten in capitals first, so that the parking lookup below uses the same text
    // as the field shows.
    atc_->edAirport->setText(fromCp1252(zephal::asciiUpper(toCp1252(atc_->edAirport->text()))));
    // The map draws parkings only with this switch on, so without it there is nothing to refresh.
    if (!settings_->sw.ShowAtc) return;
    GetParking();
    repaintMap();
}

void TFormZelView::edAirportDblClick() {
    // The field may still hold small letters here, since the capitals are set only when editing
    // finishes.
    const int at = atc_->atcWays.findAirport(zephal::asciiUpper(toCp1252(atc_->edAirport->text())));
    showAirportWays(at);
}

void TFormZelView::placeInRouteEditor() {
    const zephal::Grid& g = search_->findGrid->grid();
    const int row = g.Row();
    // The tag tells what kind of search result the row holds; rows other than airports and runways
    // are ignored and leave the page as it is.
    const std::string& tag = g.Cells(zephal::resultcol::Tag, row);
    // An airport row carries its country where a runway row carries the runway end.
    if (tag != zephal::TagAirport && tag != zephal::TagRunway) return;
    atc_->edAirport->setText(fromCp1252(g.Cells(zephal::resultcol::Ident, row)));
    atc_->edRunway->setText(tag == zephal::TagRunway ? fromCp1252(g.Cells(zephal::resultcol::Country, row))
                                                     : QString());
    atc_->edParkName->setText(QStringLiteral("P1"));
    showAirportWays(atc_->atcWays.findAirport(g.Cells(zephal::resultcol::Ident, row)));
    // The pilot sees where the row went.
    PageControl->setCurrentIndex(PageControl->indexOf(atc_->ATCgrid->parentWidget()));
}

// ----- The point table

void TFormZelView::Supprimerlaligne3Click() {
    // The table functions tell whether they changed anything, so a request that has no effect
    // costs no repaint. The two moves below work the same way.
    if (zephal::deletePointRow(atc_->ATCgrid->grid())) repaintMap();
}

void TFormZelView::Monterduneligne1Click() {
    if (zephal::movePointRowUp(atc_->ATCgrid->grid())) repaintMap();
}

void TFormZelView::Descendreduneligne2Click() {
    if (zephal::movePointRowDown(atc_->ATCgrid->grid())) repaintMap();
}

void TFormZelView::Inverserleche1Click() {
    // The fields are handed over along with the points because reversing may change both. They are
    // written back only on success; a refusal shows its reason instead.
    zephal::RouteEditor e = routeEditor();
    std::string error;
    if (!zephal::reverseRoute(e, atc_->ATCgrid->grid(), &error)) {
        prompts.message(zephal::MsgKind::Warning, error);
        return;
    }
    setRouteEditor(e);
    repaintMap();
}

void TFormZelView::ATCgridClickCell(int col, int row) {
    zephal::Grid& g = atc_->ATCgrid->grid();
    // A row that lacks either coordinate has nothing to mark on the map.
    if (g.Cells(zephal::atccol::Lat, row).empty() || g.Cells(zephal::atccol::Lon, row).empty()) return;
    // Read as the grid reads floats: text that is no number raises and ends the click.
    double lat = g.Floats(zephal::atccol::Lat, row), lon = g.Floats(zephal::atccol::Lon, row);
    markOnMap(lat, lon, zephal::cp1252ToUtf8(g.Cells(zephal::atccol::Point, row)),
              zephal::cp1252ToUtf8(g.Cells(zephal::atccol::Type, row)));
    // Clicks in other columns only mark the point; the coordinate dialog opens from the latitude
    // or longitude column.
    if (col != zephal::atccol::Lat && col != zephal::atccol::Lon) return;
    // The click may have opened the cell's editor too: its old text must not come back over the result.
    atc_->ATCgrid->cancelEdit();
    // Cancelling leaves both cells as they were; accepting rewrites both, whichever was clicked,
    // since the dialog edits the pair.
    if (!editPosition(lat, lon)) return;
    g.setFloats(zephal::atccol::Lat, row, lat);
    g.setFloats(zephal::atccol::Lon, row, lon);
}

bool TFormZelView::ATCgridDragOver(const QObject* source) const {
    // Accepts drags from the map or from a table of this program. A drag from another application
    // has a null source and is refused.
    return source && (source == map_->Carte || qobject_cast<const GridView*>(source));
}

void TFormZelView::ATCgridDragDrop(int row) {
    // Out of the taxi mode the last move cleared the hovered taxi point.
    const zephal::TaxiHoverState taxiPoint =
        settings_->sw.ShowTaxiway && settings_->sw.ShowAtc ? atc_->gHoverTaxi : zephal::TaxiHoverState{};
    double lat = 0, lon = 0;
    // A hovered taxi point takes precedence: the pointer's position is then not asked for, and lat
    // and lon stay 0. Without either there is nothing to drop.
    if (taxiPoint.index < 0 && !dropUserPoint(lat, lon)) return;
    if (zephal::dropRoutePoint(atc_->ATCgrid->grid(), row, taxiPoint, lat, lon)) repaintMap();
}

void TFormZelView::ClearTaxiHover() { atc_->gHoverTaxi = {}; }

bool TFormZelView::TaxiHover(double lat, double lon, std::vector<zephal::PopupLine>& lines) {
    const zephal::TaxiHoverHit hit = zephal::taxiHover(atc_->gParkings, atc_->taxi.gTaxiNodes, lat, lon, decSep());
    // Kept beyond the popup, because a later drop on the table inserts this point. A miss is
    // stored too and so replaces the previous hit.
    atc_->gHoverTaxi = {hit.index, hit.lat, hit.lon};
    for (const std::string& text : hit.lines) lines.push_back({text, false});
    // Index 0 is a valid hit; only a negative index means that nothing is near the pointer.
    return hit.index > -1;
}

// ----- The map

void TFormZelView::DrawAirportTaxiways(zephal::PaintContext& ctx, const zephal::TAirportRec& airport) {
    // At most five characters are used; a shorter identifier is taken whole.
    TaxiwayFind(std::string(airport.Ident().substr(0, 5)), ctx.canvas);
    zephal::TaxiwayOverlay o;
    if (settings_->sw.ShowAtc) {
        // The overlay points to the vectors instead of copying them, so they must not change until
        // the drawing call below returns.
        o.nodes = &atc_->taxi.gTaxiNodes;
        o.edges = &atc_->taxi.gTaxiEdges;
        const zephal::Grid& g = atc_->ATCgrid->grid();
        // Row 0 of the table is the header, so the points start at 1.
        for (int r = 1; r <= zephal::pointRows(g); ++r) {
            const auto lat = zephal::localNumber(g.Cells(zephal::atccol::Lat, r), decSep());
            const auto lon = zephal::localNumber(g.Cells(zephal::atccol::Lon, r), decSep());
            // An unreadable row still gets an entry, an empty one, so that entries and table rows
            // stay in step: with three rows and no number in the second, the route is point,
            // empty, point. Unlike the click handler, painting raises no error for such text.
            o.route.push_back(lat && lon ? std::optional<zephal::TaxiPos>(zephal::TaxiPos{*lat, *lon}) : std::nullopt);
        }
        o.routeKind = atc_->cbArrDep->currentIndex();
        o.heading = zephal::localNumber(toCp1252(atc_->edheading->text()), decSep());
        for (const zephal::TParking& p : atc_->gParkings) o.parkings.push_back({p.Lat, p.Lon});
    }
    // With the switch off the overlay is passed on empty, without route, nodes or parkings.
    zephal::DrawAirportTaxiways(ctx, settings_->sw.ShowAtc, o);
}

// ----- What the coordinate dialog and the map's pointer give

bool TFormZelView::editPosition(double& lat, double& lon) {
    // When this callback is set it replaces the dialog entirely, and its answer is taken as the
    // dialog's would be.
    if (atc_->positionDialog) return atc_->positionDialog(lat, lon);
    // A dialog that does not exist counts as cancelled.
    if (!form_latlon) return false;
    form_latlon->Lat = lat;
    form_latlon->Lon = lon;
    if (form_latlon->exec() != QDialog::Accepted) return false;
    // The caller's values change only after acceptance, so a cancelled dialog leaves them as they
    // were.
    lat = form_latlon->Lat;
    lon = form_latlon->Lon;
    return true;
}

bool TFormZelView::dropUserPoint(double& lat, double& lon) const {
    // Not before the first move over the map, nor with the pointer beyond a pole.
    if (!map_->hover.HoverUserPoint.held) return false;
    lat = map_->hover.HoverUserPoint.Lat;
    lon = map_->hover.HoverUserPoint.Lon;
    return true;
}
