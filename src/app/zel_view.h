#pragma once
// The main window. Its state lives with its pages: one struct per page or subsystem, declared in
// that page's handler header (map_handlers.h, plan_handlers.h, atc_handlers.h, ...) and held here,
// so that a handler file includes the pages it reads and a core header change rebuilds only them.
// The handlers live in one source file per subsystem (zel_view.cpp: start-up and lifecycle;
// zel_layout.cpp: the frame; search_handlers.cpp, plan_handlers.cpp, map_handlers.cpp, ...).
#include "background_job.h"

#include <QMainWindow>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QIcon;
class QLabel;
class QMenu;
class QPoint;
class QPrinter;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class QWidget;

struct AircraftPage;
struct AtcPage;
struct DexPage;
struct MapPage;
struct OptionsPage;
struct PlanPage;
struct SearchPage;
struct SidStarPage;
struct ToolsPage;

namespace zephal {
class Canvas;
class IniFile;
class Prompts;
struct RouteEditor;
struct GeoPoint;
struct MetarDownload;
struct MetarResult;
struct NavTables;
struct PaintContext;
struct PopupLine;
class TAirportRec;
struct TSidStarRec;
struct TracePoint;
struct ZelSettings;
enum class MapButton : int;
}  // namespace zephal

class TFormZelView : public QMainWindow {
    Q_OBJECT

public:
    // appDir: the program's folder (ends with a separator); exePath: the executable, for the
    // language module beside it. The create handler runs in the constructor.
    TFormZelView(zephal::Prompts& prompts, std::string appDir, std::string exePath, QWidget* parent = nullptr);
    ~TFormZelView() override;

    // True when a navigation table failed at start: its message was shown and the program must end.
    bool startupFailed() const { return startupFailed_; }
    char decSep() const { return decSep_; }
    // The four small windows, after the create handler, with what each takes from this window.
    void createDialogs();

    // The state, page by page. The controls are reached by their object names.
    zephal::ZelSettings& settings() { return *settings_; }  // the live settings, written back by FormDestroy
    zephal::NavTables& nav() { return *nav_; }
    MapPage& map() { return *map_; }
    PlanPage& plan() { return *plan_; }
    SearchPage& search() { return *search_; }
    AircraftPage& aircraft() { return *aircraft_; }
    OptionsPage& options() { return *options_; }
    ToolsPage& tools() { return *tools_; }
    DexPage& dex() { return *dex_; }
    AtcPage& atc() { return *atc_; }
    SidStarPage& sidStar() { return *sidStar_; }

    // What the map widget passes on: its paint, pointer and size (x, y: pixels of its client area).
    // A left press pans the map or, once the drag leaves the map, drags the object hovered at the
    // press; it reaches none of the mouse handlers.
    void paintMap(zephal::Canvas& canvas);  // one whole paint onto a canvas
    void LocationBar();                     // the centre read-out, after the widget moved the view
    void CarteMouseDown(Qt::MouseButton button, int x, int y);
    void CarteMouseMove(int x, int y);
    void CarteMouseUp(Qt::MouseButton button, int x, int y);
    void CarteMouseLeave();
    void FormResize();
    // The drops on the plan table and the route table (the drag itself is the map's).
    bool PlngridDragOver(const QObject* source) const;
    void PlngridDragDrop(const QObject* source, const QPoint& viewportPos);
    void ATCgridDragDrop(int row);  // row: the table row under the drop point

    // What the window tests run directly, where no control leads to it offscreen: a plan or a view
    // set in code, the pointer's hit tests, the procedure tree's queries, a running download.
    const std::string& programDir() const { return gAppDir; }
    double degToRad() const { return DegToRad; }
    void recompute(bool repaint);  // CalculRoute, EcrisPNLgrid, and the map's repaint when asked
    void Size(int w, int h);
    void CenterAt(double lat, double lon);
    void repaintMap();
    void GetParking();
    bool TaxiHover(double lat, double lon, std::vector<zephal::PopupLine>& lines);
    // Every tree item holds its row of SidStarTab under Qt::UserRole (valid until the table is
    // read again, which empties the tree first). nullptr for an item without one.
    const zephal::TSidStarRec* sidStarRecOf(const QTreeWidgetItem* item) const;
    // For the map's procedure preview: the polyline of the selected procedure node (the plan's
    // first point for a SID, the procedure's points that have a position and a type above 0, the
    // plan's last point for a STAR); empty when a point node or no node is selected.
    std::vector<zephal::GeoPoint> sidStarPreview() const;
    bool metarDownloading() const { return metarJob.running(); }
    void test(const std::string& name);  // enters the calculator's result below the selected plan row

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    zephal::Prompts& prompts;
    std::unique_ptr<zephal::ZelSettings> settings_;
    std::unique_ptr<zephal::NavTables> nav_;
    std::unique_ptr<MapPage> map_;
    std::unique_ptr<PlanPage> plan_;
    std::unique_ptr<SearchPage> search_;
    std::unique_ptr<AircraftPage> aircraft_;
    std::unique_ptr<OptionsPage> options_;
    std::unique_ptr<ToolsPage> tools_;
    std::unique_ptr<DexPage> dex_;
    std::unique_ptr<AtcPage> atc_;
    std::unique_ptr<SidStarPage> sidStar_;

    // A click of the button (a trigger of the item) runs the handler, an error it raises shown in a
    // box; the connection ends with `owner`, the window by default.
    using Handler = void (TFormZelView::*)();
    void onClick(QAbstractButton* b, Handler handler, QObject* owner = nullptr);
    void onAction(QAction* a, Handler handler, QObject* owner = nullptr);
    // A menu's items in their order, each with its handler; a null caption is a separator.
    struct MenuItem {
        const char* caption;
        const char* name = nullptr;
        Handler handler = nullptr;
    };
    void addMenuItems(QMenu* menu, std::initializer_list<MenuItem> items, QObject* owner = nullptr);
    // A tab made and wired by its page's build function.
    void addPage(QTabWidget* tabs, const QString& caption, void (TFormZelView::*build)(QWidget* page));

    // ===== Start-up, settings and lifecycle (zel_view.cpp), the frame (zel_layout.cpp) =====
    std::string gAppDir, gExePath;
    double DegToRad = 0;
    int SupHeight = 0;
    static constexpr int kSearchPaneWidth = 360, kPlanPagesWidth = 560;  // Splitter2's design sizes
    void buildLayout();
    void buildTopToolBar();
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void PageControl2Change(int index);
    void cbLangueChange(int index);
    // A tool button on a tool bar is shown and hidden through its action there.
    void setToolButtonVisible(QToolButton* b, bool visible);
    bool toolButtonVisible(const QToolButton* b) const;
    // btnPanelSupVisi's picture from PanelSup's visibility: image 5 shown, image 6 hidden.
    void setPanelSupImage();
    // PanelCarte and the map's brush in the colour of Pen_Back.
    void applyBackColour();
    int supPanelHeight() const;
    void setSupPanelHeight(int h);
    // The window's place, size and split from one run to the next (window_memory.cpp). At start: the
    // stored size (within the screen), the stored place when the window then lies on a screen, and
    // the upper panel's height. At the end: the window as the pilot left it, the upper panel's height
    // the plan page's, not one another page raised it to.
    void restoreWindowLayout(const zephal::ZelSettings& s);
    void keepWindowLayout(zephal::ZelSettings& s) const;
    bool askFolder(int msgNo, std::string& folder, void (*write)(zephal::IniFile&, const std::string&),
                   zephal::IniFile& ini);
    std::string simFile(const std::string& winRelative) const;
    // The frame's controls: the top tool bar, the status bar, the panels, splitters and tabs.
    QToolBar* ToolBar1 = nullptr;
    QComboBox* cbLangue = nullptr;
    QToolButton *btmMAP_ = nullptr, *btnVersion = nullptr, *btnPanelSupVisi = nullptr, *btnMapColor = nullptr;
    QStatusBar* StatusBar = nullptr;  // four panels of 400, 300, 300 and 50 pixels
    QLabel* StatusPanels[4] = {};
    QWidget *PanelPrincipal = nullptr, *PanelSup = nullptr;
    QSplitter *Splitter1 = nullptr, *Splitter2 = nullptr;
    QTabWidget *PageControl2 = nullptr, *PageControl = nullptr;

    // ===== Search and plan (search_handlers.cpp, plan_handlers.cpp) =====
    QWidget* buildSearchPane(QWidget* parent);  // PanelID
    void buildPlanPage(QWidget* page);
    void hideFindGridColumns();
    void cbIDKeyDown(int key);
    void tbtnOACIClick();
    void tbtnNAMEClick();
    void Placerdansleplandevol1Click();
    std::string cruiseText() const;    // the text of edCroisiere
    void setCruiseText(double speed);  // "%.0f"
    void setCruiseText(const std::string& text);  // as it stands, edCroisiere's handlers not run

    // ===== Installed aircraft (aircraft_handlers.cpp) =====
    void buildAircraftPage(QWidget* page);  // the "Avion" page's controls
    void ListAircraft();
    void cbAircraftSelect();

    // ===== Moving map (map_handlers.cpp, map_toolbar.cpp) =====
    void buildMap();  // the map on Splitter1, its tool bar on PanelBtn, its menu and overlays
    void buildMapToolBar();    // tbBtn on PanelBtn with every layer toggle
    void applyToolBarState();  // pressed states from the switches (start-up step 14)
    void LoadMapFile();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnNDBClick();
    void btnMetarClick();
    void btnTxtBtnClick();
    void btmMAP_Click();
    void Centrer1Click();
    void Centrer2Click();
    void Centrer3Click();
    void Voirtoutleplandevol1Click();
    void btnPanelSupVisiClick();
    void CartePaint();  // redraws the map at once
    QToolButton* mapButton(zephal::MapButton b) const;

    // ===== Taxiway readers (taxiway_handlers.cpp) =====
    // The airport's network into taxi and its pavement drawn onto canvas; false without pavement.
    bool TaxiwayFind(const std::string& ident, zephal::Canvas& canvas);

    // ===== Situation files, start-up options, Persistent World (situation_handlers.cpp) =====
    void buildPlanTextPage(QWidget* page);
    void buildOptionsPage(QWidget* page);
    void btnSavePlnClick();
    bool savePlan();  // btnSavePlnClick's work: true when the plan was written
    void btnLoadPlnClick();
    void btnPWorldClick();
    void cbFlyStartupChange(int index);
    void clbOptionsClick();
    void lblnertialChange();
    void showSituationText(const std::string& bytes);  // rePLN := the file's text

    // ===== Pointer, hover pop-up, measuring and drop (hover_handlers.cpp) =====
    // The ground-route editor's part of every pointer move (atc_handlers.cpp): ClearTaxiHover
    // forgets its hovered parking or taxi node (on every move, before the hit test); TaxiHover runs
    // instead of the normal hit test while the taxiway and ATC switches are both on, looks for
    // parkings and taxi nodes at the pointer (lon 0 up to 1296000), writes its pop-up lines (in the
    // text colour) and returns whether it found one.
    void ClearTaxiHover();

    // ===== Plan table editing, crosshair (plan_edit_handlers.cpp) =====
    void PlngridCellChanging(int col, int row, bool& allow);
    void PlngridCellsChanged(int col, int row, const std::string& text);  // the edited cell, its committed text
    void PlngridSpinClick(int col, int row, int value);
    void Supprimerlaligne1Click();
    void Monter1Click();
    void Descendreduneligne1Click();
    void btnClearPlnClick();
    void PLNgridClickCell(int col, int row);
    void edCroisiereEnter();
    void edCroisiereExit();
    void findGridClickCell(int col, int row);
    // Marks the position (lon 0 up to 1296000) with the crosshair and describes it in panel 1 when it
    // lies in the view; returns whether it did.
    bool markOnMap(double lat, double lon, const std::string& ident, const std::string& text);

    // ===== Printing and colours (print_handlers.cpp) =====
    void btnPrintPlnClick();
    void printPlan(QPrinter& printer);  // the layout onto a printer set up by the dialog
    void btnMapColorClick();

    // ===== Tools: scenery panel, METAR, weather tool, charts, trace, and their map overlays
    //       (scenery_handlers.cpp, weather_handlers.cpp) =====
    void buildToolsPage(QWidget* page);
    void setScfLayerOn();
    void metarDone(const zephal::MetarResult& r, const zephal::MetarDownload& d);
    BackgroundJob metarJob;  // stops and waits for a download when the window goes
    void btnScfLoadClick();
    void btnClearScfClick();
    void btnAllScfClick();
    void cbLoadClick();
    void advSCFClickCell(int col, int row);
    void advSCFDblClickCell(int col, int row);
    void advSCFCheckBoxClick(int col, int row);
    void btnEditScfClick();
    void btnCentreScfClick();
    void btnSelScfClick();
    void btnAnalysePODClick();
    void btnMETAR_Click();
    void btnWetterboxClick();
    void btnSIAClick();
    void btnTraceClick();
    void btnVersionClick();
    // The map's overlays (layers 7 to 11).
    void DrawUserWaypoints(zephal::PaintContext& ctx);
    void DrawTrace(zephal::PaintContext& ctx);
    void DrawSidStar(zephal::PaintContext& ctx);
    void DrawScfLimits(zephal::PaintContext& ctx);
    // The procedure preview's polyline (DrawSidStar's input): empty unless a procedure node of
    // tvSidStar is selected.
    std::vector<zephal::TracePoint> sidStarPreviewLine() const;

    // ===== User waypoint lists (wptdex_handlers.cpp) =====
    void buildDexPage(QWidget* page);
    void btnOpenDEXClick();
    void btnSaveDEXClick();
    void btnClearDEXClick();
    void btnDEXRefreshPlnClick();
    void AjouterunDEXClick();
    void WPTDEXGridClickCell(int col, int row);

    // ===== ATC ground routes (atc_handlers.cpp) =====
    void buildAtcPage(QWidget* page);
    bool ATCgridDragOver(const QObject* source) const;
    void Supprimerlaligne3Click();
    void Monterduneligne1Click();
    void Descendreduneligne2Click();
    void Inverserleche1Click();
    void btnLoadATCClick();
    void btnSaveATCClick();
    void btnAddATCwayClick();
    void btnEraseATCClick();
    void lbATCwaysClick();
    void edAirportExit();
    void edAirportDblClick();
    void ATCgridClickCell(int col, int row);
    void Supprimerlaligne4Click();
    // The placing command of the result table while ATC is on: the editor from an airport row.
    void placeInRouteEditor();
    // Each airport drawn at high zoom: its pavement, and with ATC on the network, route and parkings.
    void DrawAirportTaxiways(zephal::PaintContext& ctx, const zephal::TAirportRec& airport);
    zephal::RouteEditor routeEditor() const;
    void setRouteEditor(const zephal::RouteEditor& e);
    void showAtcWays(int selected = -1);  // lbATCways from atcWays
    void showAirportWays(int row);        // an airport's first route in view, none current
    std::string atcWaysPath() const;
    // The free position a drop takes when no parking or node is hovered (lon 0 up to 1296000).
    bool dropUserPoint(double& lat, double& lon) const;
    // The coordinate dialog over a position (lon 0 up to 1296000); false when cancelled. Tests put
    // positionDialog in its place.
    bool editPosition(double& lat, double& lon);
    // While the page is shown the upper panel is tall enough for the editor and a few points; the
    // height it had before comes back when another page is chosen.
    void fitUpperPanelToAtcPage(bool shown);

    // ===== SID/STAR procedures (sidstar_handlers.cpp) =====
    void buildSidStarPage(QWidget* page);
    void buildSidStarEditorPage(QWidget* page);
    void Lire_SidStar();
    void rgSidStarClick();  // rebuilds the tree for the selected plan airport and the choice
    // The choice of rgSidStar: 0 "STAR - Arrivée", 1 "SID - Départ", -1 none.
    int sidStarChoice() const;
    void setSidStarChoice(int index);
    void PageControlChange(int index);
    void tvSidStarClick();
    void btnAddSIDPlnClick();
    void CreerunSID1Click();
    void CrerunSTAR1Click();
    void btnOpenSIDClick();
    void btnSaveSIDClick();
    void btnClearSIDClick();
    void btnRefreshSIDClick();
    void Supprimerlaligne2Click();
    void Insreruneligne1Click();
    void Monterlaligne1Click();
    void Descendrelaligne1Click();
    void SIDSTARgridClickCell(int col, int row);

    // ===== Navigation calculator (calc_handlers.cpp; its window in calc_dialog.cpp) =====
    void Calculdistance1Click();
    void Calculintersection1Click();

    bool startupFailed_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
    char decSep_ = '.';
};

// The captions button's pictures: 1 with captions, 2 without (map_toolbar.cpp).
QIcon captionsPicture(int picture);

// The program's title where the desktop names the program (task bar), not added to window captions.
void setApplicationTitle();
