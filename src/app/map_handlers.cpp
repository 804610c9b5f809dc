// The moving map's handlers: view commands, the layer switches, the paint.
#include "carte_widget.h"
#include "grid_view.h"
#include "page_layout.h"
#include "zel_view.h"
#include "map_handlers.h"
#include "atc_handlers.h"
#include "plan_handlers.h"
#include "scenery_handlers.h"
#include "search_handlers.h"

#include "data/nav_tables.h"
#include "data/settings.h"
#include "data/file_read.h"
#include "data/coords.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/sim_path.h"
#include "map/map_buttons.h"
#include "map/paint.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <filesystem>
#include <optional>

// Splitter1 and PanelBtn must exist before this runs: the map panel goes into the first, and
// buildMapToolBar puts its bar on the second.
void TFormZelView::buildMap() {
    MapPage& m = *map_;
    m.PanelCarte = named(new QWidget(Splitter1), "PanelCarte");
    m.PanelCarte->setAutoFillBackground(true);
    Splitter1->addWidget(m.PanelCarte);
    m.Carte = named(new CarteWidget(this, prompts, m.PanelCarte), "Carte");
    vbox(m.PanelCarte)->addWidget(m.Carte);
    // Only the splitter's second pane has a stretch factor, so it takes the extra width when the
    // window grows.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    buildMapToolBar();

    // The map's menu opens when the right button is released without having moved (CarteMouseUp).
    m.Carte->setContextMenuPolicy(Qt::NoContextMenu);
    m.pmPLNCentre = named(new QMenu(this), "pmPLNCentre");
    addMenuItems(m.pmPLNCentre,
                 {{"Voir tout le plan de vol", "Voirtoutleplandevol1", &TFormZelView::Voirtoutleplandevol1Click}});

    // The overlays the pages draw.
    m.mapHooks.drawUserWaypoints = [this](zephal::PaintContext& ctx) { DrawUserWaypoints(ctx); };
    // The hooks capture this and are kept in MapPage; paintMap hands them to the context of each
    // paint, so they always act on the window's current data.
    m.mapHooks.drawTrace = [this](zephal::PaintContext& ctx) { DrawTrace(ctx); };
    m.mapHooks.drawSidStar = [this](zephal::PaintContext& ctx) { DrawSidStar(ctx); };
    m.mapHooks.drawScfLimits = [this](zephal::PaintContext& ctx) { DrawScfLimits(ctx); };
    m.mapHooks.drawTaxiways = [this](zephal::PaintContext& ctx, const zephal::TAirportRec& apt, zephal::ScreenPoint) {
        DrawAirportTaxiways(ctx, apt);
    };
}

// gAppDir and the name are joined without a separator, so gAppDir must end with one. Nothing is
// repainted here; btmMAP_Click does that after the load.
void TFormZelView::LoadMapFile() {
    // A file that cannot be read leaves an empty background map; the start goes on.
    zephal::loadMapPoints(gAppDir + settings_->MapFileName, map_->MapPoints);
}

void TFormZelView::Size(int w, int h) { map_->view.Size(w, h); }

// The longitude is expected as the map draws it: the Centrer handlers pass theirs through
// drawingLon first.
void TFormZelView::CenterAt(double lat, double lon) {
    map_->view.CenterAt(lat, lon);
    LocationBar();
    repaintMap();
}

// The text is read from the view, so callers change the view first. Until the status panel exists
// the call does nothing.
void TFormZelView::LocationBar() {
    if (!StatusPanels[0]) return;
    const std::string text =
        zephal::Lat_FloatToStr(true, map_->view.CentreLat) + " - " + zephal::Lon_FloatToSTr(true, map_->view.CentreLon);
    StatusPanels[0]->setText(QString::fromStdString(text));
}

// Also called by btnPanelSupVisiClick, since showing or hiding PanelSup can change the room left
// for the map.
void TFormZelView::FormResize() {
    if (!map_->Carte) return;
    map_->view.CarteWidth = map_->Carte->width();
    map_->view.CarteHeight = map_->Carte->height();
    Size(map_->view.CarteWidth, map_->view.CarteHeight);
    repaintMap();
}

void TFormZelView::btnZoomInClick() {
    if (!map_->view.zoomIn()) return;  // at the bound the button does nothing
    LocationBar();
    repaintMap();
}

void TFormZelView::btnZoomOutClick() {
    if (!map_->view.zoomOut()) return;
    LocationBar();
    repaintMap();
}

QToolButton* TFormZelView::mapButton(zephal::MapButton b) const {
    if (!map_->tbBtn) return nullptr;
    // The enum value is used as an index, so the table from mapButtons() must be in MapButton
    // order. The button is then found by the object name that buildMapToolBar gave it.
    const char* name = zephal::mapButtons()[static_cast<int>(b)].objectName;
    return map_->tbBtn->findChild<QToolButton*>(QString::fromLatin1(name));
}

// One handler serves all the Toggle buttons, and mapSender tells which one was clicked. With
// mapSender null no entry matches: no switch changes and the map is only repainted.
void TFormZelView::btnNDBClick() {
    for (const zephal::MapButtonInfo& info : zephal::mapButtons()) {
        if (info.action != zephal::ButtonAction::Toggle || mapButton(info.id) != map_->mapSender || !map_->mapSender)
            continue;
        zephal::toggleLayer(settings_->sw, info.id);
        // This button's checked state is set again from the switch, so the two agree after the
        // click.
        if (info.id == zephal::MapButton::Nomwpt) map_->btnNomwpt->setChecked(settings_->sw.ShowNameWpt);
        break;
    }
    repaintMap();
}

void TFormZelView::btnMetarClick() {
    const std::string metar =
        settings_->FlyDir.empty() ? std::string() : zephal::simPath(settings_->FlyDir, "METAR\\METAR.TXT");
    // The switch and the file's presence are decided on together, and the result is stored even
    // when the warning follows. Without a FlyDir the path tested is empty.
    const zephal::MetarSwitch m = zephal::toggleMetar(settings_->sw.ShowMetar, zephal::fileExists(metar));
    settings_->sw.ShowMetar = m.show;
    if (m.warnMissing) {
        if (map_->btnMetar) map_->btnMetar->setChecked(false);
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::FileNotFound, "METAR"));
    }
}

// The setting is flipped first because the layout is computed from it. Panel, bar and buttons each
// have a fixed width of their own, so all three must be set for the bar to change size.
void TFormZelView::btnTxtBtnClick() {
    settings_->ShowCaptions = !settings_->ShowCaptions;
    const zephal::ToolBarLayout l = zephal::toolBarLayout(settings_->ShowCaptions);
    if (map_->PanelBtn) map_->PanelBtn->setFixedWidth(l.panelWidth);
    if (map_->tbBtn) {
        map_->tbBtn->setFixedWidth(l.barWidth);
        map_->tbBtn->setToolButtonStyle(settings_->ShowCaptions ? Qt::ToolButtonTextBesideIcon
                                                                : Qt::ToolButtonIconOnly);
        for (QToolButton* b : map_->tbBtn->findChildren<QToolButton*>()) {
            if (b->objectName().isEmpty()) continue;  // the bar's own extension button
            b->setFixedWidth(l.buttonWidth);
        }
    }
    if (map_->btnTxtBtn) {
        map_->btnTxtBtn->setProperty("imageIndex", l.picture);
        map_->btnTxtBtn->setIcon(captionsPicture(l.picture));
    }
}

void TFormZelView::btmMAP_Click() {
    // Every use of the open dialog sets its own filter, folder and extension: the map files lie in
    // the program's folder.
    std::optional<std::string> chosen = prompts.openFile({}, gAppDir, "Map|*.Map", "Map");
    if (!chosen) return;
    // The map always lies in the program's folder: only the chosen file's name is kept.
    settings_->MapFileName = std::filesystem::path(*chosen).filename().string();
    // LoadMapFile takes the name from the settings, so it must run after the line that stores it.
    LoadMapFile();
    repaintMap();
}

void TFormZelView::Centrer1Click() {
    if (!plan_->PLNgrid) return;
    const int row = plan_->PLNgrid->grid().Row();
    // Table row r shows PlanPoints[r - 1]: row 3 is the point at index 2. With an empty plan even
    // row 1 is above the size and is turned away.
    if (row < 1 || row > static_cast<int>(plan_->PlanPoints.size())) return;  // no plan point in that row
    const zephal::TPlnPoint& p = plan_->PlanPoints[static_cast<std::size_t>(row - 1)];
    CenterAt(p.Lat, zephal::drawingLon(p.Lon));
}

void TFormZelView::Centrer2Click() {
    if (!search_->findGrid) return;
    const zephal::Grid& g = search_->findGrid->grid();
    // Cells hold text written with the user's decimal separator, so they are read with decSep_.
    // Text that is no number gives an empty optional instead of an exception.
    auto number = [&](int col) {
        return zephal::localNumber(g.Cells(col, g.Row()), decSep_);
    };
    const std::optional<double> lat = number(5), lon = number(6);
    if (!lat || !lon) return;  // the row holds no position
    CenterAt(*lat, zephal::drawingLon(*lon));
}

void TFormZelView::Centrer3Click() {
    if (!atc_->ATCgrid) return;
    const zephal::Grid& g = atc_->ATCgrid->grid();
    // Read as the grid reads floats: an empty cell is 0, other text that is no number raises.
    const double lat = g.Floats(2, g.Row()), lon = g.Floats(3, g.Row());
    CenterAt(lat, zephal::drawingLon(lon));
}

void TFormZelView::Voirtoutleplandevol1Click() {
    // When fitPlan returns false, neither the plan switch nor the button is touched.
    if (!map_->view.fitPlan(plan_->PlanPoints)) return;
    LocationBar();
    settings_->sw.ShowPlan = true;
    // setChecked does not emit clicked, the signal the tool bar listens to, so btnNDBClick does
    // not run and flip ShowPlan back.
    if (map_->btnPlan) map_->btnPlan->setChecked(true);
    repaintMap();
}

void TFormZelView::btnPanelSupVisiClick() {
    // isHidden tells whether the panel itself was hidden, while isVisible would also be false when
    // only the window is not showing. The setting is then read back from the panel, so both stay
    // in step.
    PanelSup->setVisible(PanelSup->isHidden());
    settings_->ShowPanelSup = !PanelSup->isHidden();
    setPanelSupImage();
    FormResize();
}

void TFormZelView::repaintMap() {
    if (map_->Carte) map_->Carte->invalidate();
}

// repaint() draws before it returns, which the plan edits use to show their result at once;
// repaintMap goes through the widget's invalidate.
void TFormZelView::CartePaint() {
    if (map_->Carte) map_->Carte->repaint();
}

// Collects the state of several pages into one context and leaves the drawing to zephal. Carte
// must exist, as its size is read without a test.
void TFormZelView::paintMap(zephal::Canvas& canvas) {
    map_->gCrossDrawn = false;  // the repaint wipes any crosshair
    // The size is read again at each paint, so the view fits the widget even if no FormResize came
    // before.
    map_->view.CarteWidth = map_->Carte->width();
    map_->view.CarteHeight = map_->Carte->height();
    zephal::PaintContext ctx{canvas, map_->view, settings_->sw, settings_->colours, *nav_, plan_->PlanPoints,
                             map_->MapPoints, map_->SavedPen};
    ctx.planBuilt = plan_->gPlanBuilt;
    ctx.optAirways = settings_->OptAirways;
    ctx.globeTiles = tools_->cbGT && tools_->cbGT->isChecked();
    ctx.decSep = decSep_;
    // These are the sizes of the whole window, unlike CarteWidth and CarteHeight, which are the
    // map's own.
    ctx.windowWidth = width();
    ctx.windowHeight = height();
    ctx.hooks = map_->mapHooks;
    // The hovered objects' labels come first, with the plan's.
    if (map_->hover.HoverAirport.held) ctx.hoverAirport = map_->hover.HoverAirport.bytes.data();
    // The context gets a pointer into the hover state, not a copy, so that state must not change
    // until CartePaint returns. An object not held leaves its pointer unset.
    if (map_->hover.HoverNavaid.held) ctx.hoverNavaid = map_->hover.HoverNavaid.bytes.data();
    if (map_->hover.HoverWaypoint.held) ctx.hoverWaypoint = map_->hover.HoverWaypoint.bytes.data();
    // The zephal:: prefix matters: the plain name would find this class's own CartePaint, which
    // takes no context.
    zephal::CartePaint(ctx);
    // These fields are read back from the context, so this must come after the paint.
    if (ctx.globeTilesDrawn && tools_->StatusBarGTPanels[1])
        tools_->StatusBarGTPanels[1]->setText(QString::fromStdString(ctx.globeTileText));
}
