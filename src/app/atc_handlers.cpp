// The page "ATC": the ground routes of the simulator's taxiways\ATCways.txt, the route editor and
// its point table, the parkings and taxi hover, and the airport taxiways on the map.
#include "carte_widget.h"
#include "dialogs.h"
#include "event_hook.h"
#include "grid_view.h"
#include "guarded.h"
#include "qt_text.h"
#include "widget_names.h"
#include "zel_view.h"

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

void TFormZelView::wireAtc() {
    atcSignals = std::make_unique<QObject>();
    QObject* owner = atcSignals.get();
    QWidget* page = ATCgrid->parentWidget();
    auto* side = new QWidget(page);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    ToolBarATC = named(new QToolBar(side), "ToolBarATC");
    auto button = [this](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = named(new QToolButton(ToolBarATC), name);
        b->setToolTip(hint);
        b->setIcon(ToolBarATC->style()->standardIcon(icon));
        ToolBarATC->addWidget(b);
        return b;
    };
    btnLoadATC = button("btnLoadATC", QStringLiteral("Charger taxiways\\ATCways.txt"), QStyle::SP_DialogOpenButton);
    btnSaveATC = button("btnSaveATC", QStringLiteral("Enregistrer taxiways\\ATCways.txt"), QStyle::SP_DialogSaveButton);
    btnAddATCway = button("btnAddATCway", QStringLiteral("Ajouter le cheminement à la liste"), QStyle::SP_ArrowLeft);
    btnEraseATC = button("btnEraseATC", QStringLiteral("Effacer les points du cheminement"), QStyle::SP_TrashIcon);
    sideLayout->addWidget(ToolBarATC);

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
        form->addWidget(e, row, col + 1);
        return e;
    };
    edAirport = edit("edAirport", "edAirport.label", QStringLiteral("Aérodrome"),
                     QStringLiteral("Aérodrome de départ ou d'arrivée"), 0, 0);
    edAirport->setMaximumWidth(70);
    edRunway = edit("edRunway", "edRunway.label", QStringLiteral("  Piste + TdP"), QStringLiteral("Piste en service"),
                    0, 2);
    edRunway->setMaximumWidth(50);
    cbArrDep = named(new QComboBox(side), "cbArrDep");
    cbArrDep->addItems({QStringLiteral("a : arrivée avion léger"), QStringLiteral("d : départ avion léger"),
                        QStringLiteral("A : arrivée avion lourd"), QStringLiteral("D : départ avion lourd"),
                        QStringLiteral("v : véhicule")});
    cbArrDep->setCurrentIndex(1);
    form->addWidget(cbArrDep, 1, 0, 1, 3);
    cbPattern = named(new QComboBox(side), "cbPattern");
    cbPattern->addItems({QStringLiteral("L"), QStringLiteral("R")});
    cbPattern->setToolTip(QStringLiteral("Sens du tour de piste (L = gauche, R = droite)"));
    form->addWidget(cbPattern, 1, 3);
    edParkName = edit("edParkName", "edParkName.label", QStringLiteral("Nom park."),
                      QStringLiteral("Nom de l'emplacement de stationnement"), 2, 0);
    edParkName->setMaximumWidth(70);
    edheading = edit("edheading", "edheading.label", QStringLiteral("Cap avion"), QStringLiteral("Orientation de l'avion"),
                     2, 2);
    edheading->setMaximumWidth(50);
    edheading->setText(QStringLiteral("0"));
    sideLayout->addLayout(form);
    sideLayout->addStretch(1);
    // The editor and the route list side by side, the point table below them across the page: so
    // the list shows whole route headers and the table its five columns at the window's design size.
    if (auto* l = qobject_cast<QBoxLayout*>(page->layout())) {
        l->setDirection(QBoxLayout::TopToBottom);
        l->removeWidget(lbATCways);
        l->removeWidget(ATCgrid);
        auto* top = new QHBoxLayout;
        top->setSpacing(l->spacing());
        top->addWidget(side);
        top->addWidget(lbATCways, 1);
        lbATCways->setMinimumWidth(40);
        // As high as the editor beside it: the table below takes the rest.
        lbATCways->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        l->addLayout(top);
        l->addWidget(ATCgrid, 1);
    }
    connect(PageControl, &QTabWidget::currentChanged, owner,
            [this, page](int i) { fitUpperPanelToAtcPage(PageControl->widget(i) == page); });

    // The core keeps the routes sorted; the list shows them in that order.
    lbATCways->setSortingEnabled(false);
    zephal::setupAtcGrid(ATCgrid->grid(), decSep());
    ATCgrid->applyStructure();

    pmATCgrid->addSeparator();
    auto item = [this, owner](QMenu* menu, const QString& text, const char* name, void (TFormZelView::*handler)()) {
        onAction(named(menu->addAction(text), name), handler, owner);
    };
    item(pmATCgrid, QStringLiteral("Supprimer la ligne"), "Supprimerlaligne3", &TFormZelView::Supprimerlaligne3Click);
    item(pmATCgrid, QStringLiteral("Monter d'une ligne"), "Monterduneligne1", &TFormZelView::Monterduneligne1Click);
    item(pmATCgrid, QStringLiteral("Descendre d'une ligne"), "Descendreduneligne2",
         &TFormZelView::Descendreduneligne2Click);
    item(pmATCgrid, QStringLiteral("Inverser le cheminement"), "Inverserleche1", &TFormZelView::Inverserleche1Click);
    item(pmATCways, QStringLiteral("Supprimer la ligne"), "Supprimerlaligne4", &TFormZelView::Supprimerlaligne4Click);

    onClick(btnLoadATC, &TFormZelView::btnLoadATCClick, owner);
    onClick(btnSaveATC, &TFormZelView::btnSaveATCClick, owner);
    onClick(btnAddATCway, &TFormZelView::btnAddATCwayClick, owner);
    onClick(btnEraseATC, &TFormZelView::btnEraseATCClick, owner);
    // The highlighted route is always the one in the editor: moving with the keys loads it too, so
    // that "Supprimer la ligne" deletes the route on screen.
    connect(lbATCways, &QListWidget::currentRowChanged, owner, [this] { guarded(prompts, [this] { lbATCwaysClick(); }); });
    connect(lbATCways, &QListWidget::itemClicked, owner, [this] { guarded(prompts, [this] { lbATCwaysClick(); }); });
    connect(edAirport, &QLineEdit::editingFinished, owner, [this] { guarded(prompts, [this] { edAirportExit(); }); });
    edAirport->installEventFilter(new EventHook(edAirport, [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonDblClick) guarded(prompts, [this] { edAirportDblClick(); });
        return false;
    }));
    ATCgrid->grid().onClickCell = [this](int col, int row) { guarded(prompts, [&] { ATCgridClickCell(col, row); }); };

    hookDrops(
        ATCgrid->viewport(), ATCgrid, [this](const QObject* source) { return ATCgridDragOver(source); },
        [this](QDropEvent* d) {
            const int row = ATCgrid->cellAt(d->position().toPoint()).second;
            guarded(prompts, [&] { ATCgridDragDrop(row); });
        });

    mapHooks.drawTaxiways = [this](zephal::PaintContext& ctx, const zephal::TAirportRec& apt, zephal::ScreenPoint) {
        DrawAirportTaxiways(ctx, apt);
    };
}

void TFormZelView::fitUpperPanelToAtcPage(bool shown) {
    if (!shown) {
        if (atcRaisedFrom > 0) setSupPanelHeight(atcRaisedFrom);
        atcRaisedFrom = 0;
        return;
    }
    // The editor's height, then the table with its caption, frame and scroll bar around a few points.
    constexpr int kPointRows = 4;
    QWidget* page = ATCgrid->parentWidget();
    if (!page->layout()) return;
    page->layout()->activate();
    const int spacing = page->layout()->spacing();
    const int rowHeight = ATCgrid->model() && ATCgrid->model()->rowCount() > 0 ? ATCgrid->rowHeight(0)
                                                                                : ATCgrid->verticalHeader()->defaultSectionSize();
    const int need = ToolBarATC->parentWidget()->sizeHint().height() + spacing +
                     ATCgrid->height() - ATCgrid->viewport()->height() + kPointRows * rowHeight;
    const int grow = need - page->height();
    if (grow <= 0) return;
    if (atcRaisedFrom == 0) atcRaisedFrom = supPanelHeight();
    setSupPanelHeight(supPanelHeight() + grow);
}

// ----- The editor's fields

zephal::RouteEditor TFormZelView::routeEditor() const {
    zephal::RouteEditor e;
    e.airport = toCp1252(edAirport->text());
    e.runway = toCp1252(edRunway->text());
    e.parkName = toCp1252(edParkName->text());
    e.heading = toCp1252(edheading->text());
    e.kind = cbArrDep->currentIndex();
    e.pattern = cbPattern->currentIndex();
    return e;
}

void TFormZelView::setRouteEditor(const zephal::RouteEditor& e) {
    edAirport->setText(fromCp1252(e.airport));
    edRunway->setText(fromCp1252(e.runway));
    edParkName->setText(fromCp1252(e.parkName));
    edheading->setText(fromCp1252(e.heading));
    if (e.kind >= 0 && e.kind < cbArrDep->count()) cbArrDep->setCurrentIndex(e.kind);
    if (e.pattern >= 0 && e.pattern < cbPattern->count()) cbPattern->setCurrentIndex(e.pattern);
}

void TFormZelView::showAtcWays(int selected) {
    // The selected line is the route just added from the editor: nothing to load.
    const QSignalBlocker quiet(lbATCways);
    lbATCways->clear();
    for (const std::string& line : atcWays.lines()) lbATCways->addItem(fromCp1252(line));
    if (selected >= 0 && selected < lbATCways->count()) lbATCways->setCurrentRow(selected);
}

void TFormZelView::showAirportWays(int row) {
    // Brought into view, not made current: a current route is always the one in the editor, and the
    // editor keeps what it holds.
    if (row < 0 || row >= lbATCways->count()) return;
    {
        const QSignalBlocker quiet(lbATCways);
        lbATCways->setCurrentRow(-1);
    }
    lbATCways->scrollToItem(lbATCways->item(row), QAbstractItemView::PositionAtTop);
}

std::string TFormZelView::atcWaysPath() const { return zephal::simPath(gFlyDir, "taxiways\\ATCways.txt"); }

void TFormZelView::GetParking() { gParkings = zephal::GetParking(atcWays, toCp1252(edAirport->text()), decSep()); }

// ----- The list and its file

void TFormZelView::btnLoadATCClick() {
    const std::string path = atcWaysPath();
    if (!zephal::fileExists(path)) return;
    int skipped = 0;
    std::string error;
    if (!atcWays.loadFile(path, decSep(), &skipped, &error)) {
        prompts.message(zephal::MsgKind::Error, error);
        return;
    }
    atcWays.loadedThisRun = true;
    showAtcWays();
    GetParking();
    repaintMap();
    if (skipped > 0)
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::AtcLinesSkipped, std::to_string(skipped)));
}

void TFormZelView::btnSaveATCClick() {
    if (atcWays.empty()) return;
    const std::string path = atcWaysPath();
    // Saving a file that was never loaded would drop every other airport's routes.
    if (zephal::fileExists(path) && !atcWays.loadedThisRun &&
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::AtcReplaceUnloaded), zephal::MsgButtons::OkCancel) !=
            zephal::MsgAnswer::Ok)
        return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string backup, error;
    if (!zephal::saveAtcFile(path, atcWays.fileText(), local, &backup, &error)) {
        prompts.message(zephal::MsgKind::Error, error);
        return;
    }
    atcWays.loadedThisRun = true;
}

void TFormZelView::btnAddATCwayClick() {
    std::string error;
    const int at = zephal::addEditedRoute(atcWays, routeEditor(), ATCgrid->grid(), decSep(), &error);
    if (at < 0) {
        prompts.message(zephal::MsgKind::Warning, error);
        return;
    }
    showAtcWays(at);
    GetParking();
    repaintMap();
}

void TFormZelView::btnEraseATCClick() {
    zephal::eraseRoute(ATCgrid->grid());
    repaintMap();
}

void TFormZelView::lbATCwaysClick() {
    const int row = lbATCways->currentRow();
    if (row < 0 || row >= atcWays.size()) return;
    zephal::RouteEditor e = routeEditor();
    if (!zephal::loadRouteIntoEditor(atcWays.lines()[static_cast<std::size_t>(row)], e, ATCgrid->grid())) return;
    setRouteEditor(e);
    GetParking();
    repaintMap();
}

void TFormZelView::Supprimerlaligne4Click() {
    const int row = lbATCways->currentRow();
    if (row < 0 || row >= atcWays.size()) return;
    if (prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::ConfirmDeleteRow), zephal::MsgButtons::OkCancel) !=
        zephal::MsgAnswer::Ok)
        return;
    atcWays.remove(row);
    showAtcWays();
}

void TFormZelView::edAirportExit() {
    edAirport->setText(fromCp1252(zephal::asciiUpper(toCp1252(edAirport->text()))));
    if (!sw.ShowAtc) return;
    GetParking();
    repaintMap();
}

void TFormZelView::edAirportDblClick() {
    const int at = atcWays.findAirport(zephal::asciiUpper(toCp1252(edAirport->text())));
    showAirportWays(at);
}

void TFormZelView::placeInRouteEditor() {
    const zephal::Grid& g = findGrid->grid();
    const int row = g.Row();
    const std::string& tag = g.Cells(zephal::resultcol::Tag, row);
    // An airport row carries its country where a runway row carries the runway end.
    if (tag != zephal::TagAirport && tag != zephal::TagRunway) return;
    edAirport->setText(fromCp1252(g.Cells(zephal::resultcol::Ident, row)));
    edRunway->setText(tag == zephal::TagRunway ? fromCp1252(g.Cells(zephal::resultcol::Country, row)) : QString());
    edParkName->setText(QStringLiteral("P1"));
    showAirportWays(atcWays.findAirport(g.Cells(zephal::resultcol::Ident, row)));
}

// ----- The point table

void TFormZelView::Supprimerlaligne3Click() {
    if (zephal::deletePointRow(ATCgrid->grid())) repaintMap();
}

void TFormZelView::Monterduneligne1Click() {
    if (zephal::movePointRowUp(ATCgrid->grid())) repaintMap();
}

void TFormZelView::Descendreduneligne2Click() {
    if (zephal::movePointRowDown(ATCgrid->grid())) repaintMap();
}

void TFormZelView::Inverserleche1Click() {
    zephal::RouteEditor e = routeEditor();
    std::string error;
    if (!zephal::reverseRoute(e, ATCgrid->grid(), &error)) {
        prompts.message(zephal::MsgKind::Warning, error);
        return;
    }
    setRouteEditor(e);
    repaintMap();
}

void TFormZelView::ATCgridClickCell(int col, int row) {
    zephal::Grid& g = ATCgrid->grid();
    if (g.Cells(zephal::atccol::Lat, row).empty() || g.Cells(zephal::atccol::Lon, row).empty()) return;
    // Read as the grid reads floats: text that is no number raises and ends the click.
    double lat = g.Floats(zephal::atccol::Lat, row), lon = g.Floats(zephal::atccol::Lon, row);
    markOnMap(lat, lon, zephal::cp1252ToUtf8(g.Cells(zephal::atccol::Point, row)),
              zephal::cp1252ToUtf8(g.Cells(zephal::atccol::Type, row)));
    if (col != zephal::atccol::Lat && col != zephal::atccol::Lon) return;
    // The click may have opened the cell's editor too: its old text must not come back over the result.
    ATCgrid->cancelEdit();
    if (!editPosition(lat, lon)) return;
    g.setFloats(zephal::atccol::Lat, row, lat);
    g.setFloats(zephal::atccol::Lon, row, lon);
}

bool TFormZelView::ATCgridDragOver(const QObject* source) const {
    return source && (source == Carte || qobject_cast<const GridView*>(source));
}

void TFormZelView::ATCgridDragDrop(int row) {
    // Out of the taxi mode the last move cleared the hovered taxi point.
    const zephal::TaxiHoverState taxiPoint = sw.ShowTaxiway && sw.ShowAtc ? gHoverTaxi : zephal::TaxiHoverState{};
    double lat = 0, lon = 0;
    if (taxiPoint.index < 0 && !dropUserPoint(lat, lon)) return;
    if (zephal::dropRoutePoint(ATCgrid->grid(), row, taxiPoint, lat, lon)) repaintMap();
}

void TFormZelView::ClearTaxiHover() { gHoverTaxi = {}; }

bool TFormZelView::TaxiHover(double lat, double lon, std::vector<zephal::PopupLine>& lines) {
    const zephal::TaxiHoverHit hit = zephal::taxiHover(gParkings, taxi.gTaxiNodes, lat, lon, decSep());
    gHoverTaxi = {hit.index, hit.lat, hit.lon};
    for (const std::string& text : hit.lines) lines.push_back({text, false});
    return hit.index > -1;
}

// ----- The map

void TFormZelView::DrawAirportTaxiways(zephal::PaintContext& ctx, const zephal::TAirportRec& airport) {
    TaxiwayFind(std::string(airport.Ident().substr(0, 5)), ctx.canvas);
    zephal::TaxiwayOverlay o;
    if (sw.ShowAtc) {
        o.nodes = &taxi.gTaxiNodes;
        o.edges = &taxi.gTaxiEdges;
        const zephal::Grid& g = ATCgrid->grid();
        for (int r = 1; r <= zephal::pointRows(g); ++r) {
            const auto lat = zephal::localNumber(g.Cells(zephal::atccol::Lat, r), decSep());
            const auto lon = zephal::localNumber(g.Cells(zephal::atccol::Lon, r), decSep());
            o.route.push_back(lat && lon ? std::optional<zephal::TaxiPos>(zephal::TaxiPos{*lat, *lon}) : std::nullopt);
        }
        o.routeKind = cbArrDep->currentIndex();
        o.heading = zephal::localNumber(toCp1252(edheading->text()), decSep());
        for (const zephal::TParking& p : gParkings) o.parkings.push_back({p.Lat, p.Lon});
    }
    zephal::DrawAirportTaxiways(ctx, sw.ShowAtc, o);
}

// ----- What the coordinate dialog and the map's pointer give

bool TFormZelView::editPosition(double& lat, double& lon) {
    if (positionDialog) return positionDialog(lat, lon);
    if (!form_latlon) return false;
    form_latlon->Lat = lat;
    form_latlon->Lon = lon;
    if (form_latlon->exec() != QDialog::Accepted) return false;
    lat = form_latlon->Lat;
    lon = form_latlon->Lon;
    return true;
}

bool TFormZelView::dropUserPoint(double& lat, double& lon) const {
    // Not before the first move over the map, nor with the pointer beyond a pole.
    if (!hover.HoverUserPoint.held) return false;
    lat = hover.HoverUserPoint.Lat;
    lon = hover.HoverUserPoint.Lon;
    return true;
}
