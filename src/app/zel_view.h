#pragma once
// The main window: it owns the whole state of the program for the run. Its handlers live in one
// source file per subsystem (zel_view.cpp: start-up and lifecycle; search_handlers.cpp,
// plan_handlers.cpp, aircraft_handlers.cpp, map_handlers.cpp, map_toolbar.cpp, ...).
#include "data/layer_switches.h"
#include "data/nav_tables.h"
#include "data/settings.h"
#include "data/taxiway.h"
#include "map/hover.h"
#include "map/map_buttons.h"
#include "map/paint.h"
#include "map/view.h"
#include "plan/plan_point.h"
#include "tools/atc_routes.h"
#include "plan/situation_writer.h"
#include "tools/metar_download.h"
#include "tools/scenery.h"
#include "tools/sidstar.h"

#include "background_job.h"

#include <QMainWindow>
#include <QPoint>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QTreeWidgetItem;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QIcon;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

class CarteWidget;
class GridView;
class PlanUndo;

namespace zephal {
class IniFile;
class Prompts;
struct AircraftList;
}

class TFormZelView : public QMainWindow {
    Q_OBJECT

public:
    // appDir: the program's folder (ends with a separator); exePath: the executable, for the
    // language module beside it. The create handler runs in the constructor.
    TFormZelView(zephal::Prompts& prompts, std::string appDir, std::string exePath, QWidget* parent = nullptr);
    ~TFormZelView() override;

    // True when a navigation table failed at start: its message was shown and the program must end.
    bool startupFailed() const { return startupFailed_; }

    zephal::Prompts& prompts;

    // A click of the button (a trigger of the item) runs the handler, an error it raises shown in a
    // box; the connection ends with `owner`, the window by default.
    using Handler = void (TFormZelView::*)();
    void onClick(QAbstractButton* b, Handler handler, QObject* owner = nullptr);
    void onAction(QAction* a, Handler handler, QObject* owner = nullptr);

    // ===== Start-up, settings and lifecycle (zel_view.cpp) =====
    std::string gAppDir, gExePath, gFlyDir, gWetterboxDir, gLastAircraft;
    std::optional<std::vector<std::string>> gMetarList;  // absent when METAR.TXT was missing at start
    bool gCrossDrawn = false;
    bool Measuring = false;
    zephal::ZelSettings stored;  // as read from zel.ini (members below hold the live values)
    zephal::LayerSwitches sw;    // the Show flags
    zephal::PenColours pens{};   // Pen_Back ... Pen_PLN colours; Pen_Marker is always black
    std::string MapFileName;
    bool OptAirways = false;
    bool ShowPanelSup = false;
    bool ShowCaptions = true;
    int LangIndex = 0;
    int SupHeight = 0;
    int StartupOption = 0;  // [UI] StartupOptions of the simulator's FLY.INI
    zephal::NavTables nav;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void PageControl2Change(int index);
    void cbLangueChange(int index);
    void hideFindGridColumns();
    static constexpr int kSearchPaneWidth = 360, kPlanPagesWidth = 560;  // Splitter2's design sizes
    char decSep() const { return decSep_; }
    double DegToRad = 0;
    // A tool button on a tool bar is shown and hidden through its action there.
    void setToolButtonVisible(QToolButton* b, bool visible);
    bool toolButtonVisible(const QToolButton* b) const;
    // btnPanelSupVisi's picture from PanelSup's visibility: image 5 shown, image 6 hidden.
    void setPanelSupImage();
    // PanelCarte and the map's brush in the colour of Pen_Back.
    void applyBackColour();
    int supPanelHeight() const;
    void setSupPanelHeight(int h);

    // ===== Search and plan (search_handlers.cpp, plan_handlers.cpp) =====
    zephal::PlanList PlanPoints;
    bool gPlanBuilt = false;
    void setupFindGrid();
    void setupPlnGrid();
    void cbIDKeyDown(int key);
    void tbtnOACIClick();
    void tbtnNAMEClick();
    void Placerdansleplandevol1Click();
    void recompute(bool repaint);  // CalculRoute, EcrisPNLgrid, and the map's repaint when asked
    // search & plan: further members
    std::string cruiseText() const;    // the text of edCroisiere
    void setCruiseText(double speed);  // "%.0f"
    // The plan's undo stack and saved state (plan_undo.cpp); the plan's changes end with its note.
    std::unique_ptr<PlanUndo> planUndo;

    // ===== Installed aircraft (aircraft_handlers.cpp) =====
    void buildAircraftPage(QWidget* page);  // the "Avion" page's controls
    void ListAircraft();
    void cbAircraftSelect();
    // aircraft: further members
    std::shared_ptr<zephal::AircraftList> aircraftList;  // the records live for the run
    std::vector<std::string> gFileList;
    int gAircraftCount = 0;
    double gCruiseSpeed = 0;
    QLineEdit *ed043a = nullptr, *ed044a = nullptr, *ed045a = nullptr, *edacid = nullptr, *edceil = nullptr;

    // ===== Moving map (map_handlers.cpp, map_toolbar.cpp) =====
    zephal::MapView view;
    void buildMapToolBar();  // tbBtn on PanelBtn with every layer toggle
    void applyToolBarState();  // pressed states from the switches (start-up step 14)
    void LoadMapFile();
    void Size(int w, int h);
    void CenterAt(double lat, double lon);
    void LocationBar();
    void FormResize();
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
    void repaintMap();
    // map: further members
    std::vector<float> MapPoints;  // the background map's lon/lat pairs
    zephal::Pen SavedPen;          // kept across paints, as the canvas pen is
    zephal::MapHooks mapHooks;     // trace, procedure preview, scenery limits, taxiways, user waypoints
    QCheckBox* cbGT = nullptr;     // "Globe Tile" on the "Outils" tab
    QLabel* StatusBarGTPanels[2] = {};
    void CartePaint();                          // redraws the map at once
    void paintMap(zephal::Canvas& canvas);      // one whole paint onto a canvas (Carte's paint event)
    QToolButton* mapButton(zephal::MapButton b) const;
    QObject* mapSender_ = nullptr;  // the toggle whose click runs btnNDBClick

    // ===== Taxiway readers (taxiway_handlers.cpp) =====
    zephal::TaxiTables taxi;  // gTaxiNodes, gTaxiEdges: the network of the airport read last
    // The airport's network into taxi and its pavement drawn onto canvas; false without pavement.
    bool TaxiwayFind(const std::string& ident, zephal::Canvas& canvas);

    // ===== Situation files, start-up options, Persistent World (situation_handlers.cpp) =====
    bool OptSkyvane = false, OptPersistentWorld = false, OptPinpost = false;
    double gStartHeading = 0;  // radians
    std::function<zephal::SaveClock()> saveClock;  // the local time of a save; tests fix it
    void wireSituation();
    void btnSavePlnClick();
    bool savePlan();  // btnSavePlnClick's work: true when the plan was written
    void btnLoadPlnClick();
    void btnPWorldClick();
    void cbFlyStartupChange(int index);
    void clbOptionsClick();
    void lblnertialChange();
    void showSituationText(const std::string& bytes);  // rePLN := the file's text
    // ===== Pointer, hover pop-up, measuring and drop (hover_handlers.cpp) =====
    zephal::HoverState hover;  // HoverAirport, HoverNavaid, HoverWaypoint, HoverUserPoint
    std::vector<zephal::PopupLine> popupLines;  // the pop-up's lines of the last move
    int gWptCounter = 1;                        // number of the next user point
    QPoint MeasureStart, MeasureEnd;            // pixels of Carte
    void wireHover();
    // Carte's mouse handlers (x, y: pixels of its client area). A left press pans the map or, once
    // the drag leaves the map, drags the object hovered at the press; it reaches none of them.
    void CarteMouseDown(Qt::MouseButton button, int x, int y);
    void CarteMouseMove(int x, int y);
    void CarteMouseUp(Qt::MouseButton button, int x, int y);
    void CarteMouseLeave();
    // The ground-route editor's part of every pointer move (atc_handlers.cpp): ClearTaxiHover
    // forgets its hovered parking or taxi node (on every move, before the hit test); TaxiHover runs
    // instead of the normal hit test while the taxiway and ATC switches are both on, looks for
    // parkings and taxi nodes at the pointer (lon 0 up to 1296000), writes its pop-up lines (in the
    // text colour) and returns whether it found one.
    void ClearTaxiHover();
    bool TaxiHover(double lat, double lon, std::vector<zephal::PopupLine>& lines);
    bool PlngridDragOver(const QObject* source) const;
    void PlngridDragDrop(const QObject* source, const QPoint& viewportPos);

    // ===== Plan table editing, crosshair (plan_edit_handlers.cpp) =====
    int gCrossX = 0, gCrossY = 0;  // the crosshair's pixel while gCrossDrawn
    void wirePlanEditing();
    void PlngridCellChanging(int col, int row, bool& allow);
    void PlngridCellsChanged(int col, int row, const std::string& text);  // the edited cell, its committed text
    void PlngridSpinClick(int col, int row, int value);
    void edCroisiereEnter();
    void edCroisiereExit();
    void Supprimerlaligne1Click();
    void Monter1Click();
    void Descendreduneligne1Click();
    void btnClearPlnClick();
    void PLNgridClickCell(int col, int row);
    void findGridClickCell(int col, int row);
    // Marks the position (lon 0 up to 1296000) with the crosshair and describes it in panel 1 when it
    // lies in the view; returns whether it did.
    bool markOnMap(double lat, double lon, const std::string& ident, const std::string& text);

    // ===== Printing and colours (print_handlers.cpp) =====
    void btnPrintPlnClick();
    void printPlan(QPrinter& printer);  // the layout onto a printer set up by the dialog
    // The print dialog; false when cancelled. Tests put a PDF file in its place.
    std::function<bool(QPrinter&)> runPrintDialog;
    void btnMapColorClick();

    // ===== Tools: scenery panel, METAR, weather tool, charts, trace, and their map overlays
    //       (scenery_handlers.cpp, weather_handlers.cpp) =====
    void wireTools();  // the "Outils" page's controls, the tool bar's tools, the overlays' hooks
    std::vector<zephal::TScf> gScfTab;  // element i belongs to row i of advSCF
    QPushButton *btnScfLoad = nullptr, *btnClearScf = nullptr, *btnAllScf = nullptr, *btnEditScf = nullptr,
                *btnAnalysePOD = nullptr, *btnSelScf = nullptr, *btnCentreScf = nullptr;
    QLabel* lblScfCount = nullptr;
    QCheckBox* cbLoad = nullptr;
    QLineEdit *ScfLatMax = nullptr, *ScfLonMax = nullptr, *ScfLatMin = nullptr, *ScfLonMin = nullptr,
              *edDelta = nullptr;
    QSpinBox* UpDown2 = nullptr;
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
    // The shell's opening of a chart's address; tests put a stand-in here.
    std::function<bool(const QUrl&)> openAddress;
    void btnTraceClick();
    void btnVersionClick();
    bool metarDownloading() const { return metarJob.running(); }
    // The map's overlays (layers 7 to 11).
    void DrawUserWaypoints(zephal::PaintContext& ctx);
    void DrawTrace(zephal::PaintContext& ctx);
    void DrawSidStar(zephal::PaintContext& ctx);
    void DrawScfLimits(zephal::PaintContext& ctx);
    // The procedure preview's polyline (DrawSidStar's input): empty unless a procedure node of
    // tvSidStar is selected.
    std::vector<zephal::TracePoint> sidStarPreviewLine() const;

    // ===== User waypoint lists (wptdex_handlers.cpp) =====
    void wireWptDex();
    void btnOpenDEXClick();
    void btnSaveDEXClick();
    void btnClearDEXClick();
    void btnDEXRefreshPlnClick();
    void AjouterunDEXClick();
    void WPTDEXGridClickCell(int col, int row);
    QToolButton *btnOpenDEX = nullptr, *btnSaveDEX = nullptr, *btnClearDEX = nullptr, *btnDEXRefreshPLN = nullptr;

    // ===== ATC ground routes (atc_handlers.cpp) =====
    void wireAtc();
    zephal::AtcWays atcWays;              // the lines of lbATCways, in its order
    zephal::ParkingList gParkings;        // the parkings of the airport in edAirport
    zephal::TaxiHoverState gHoverTaxi;    // gHoverTaxiIndex, gHoverTaxiLat, gHoverTaxiLon
    void GetParking();
    bool ATCgridDragOver(const QObject* source) const;
    void ATCgridDragDrop(int row);  // row: the table row under the drop point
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
    std::function<bool(double& lat, double& lon)> positionDialog;
    // The context of the page's connections: it goes with the window's members, so that no signal of
    // a closing window (the airport field losing the focus) reaches a handler.
    std::unique_ptr<QObject> atcSignals;
    QToolBar* ToolBarATC = nullptr;
    // While the page is shown the upper panel is tall enough for the editor and a few points; the
    // height it had before comes back when another page is chosen (0: not raised).
    void fitUpperPanelToAtcPage(bool shown);
    int atcRaisedFrom = 0;
    QToolButton *btnLoadATC = nullptr, *btnSaveATC = nullptr, *btnAddATCway = nullptr, *btnEraseATC = nullptr;
    QLineEdit *edAirport = nullptr, *edRunway = nullptr, *edParkName = nullptr, *edheading = nullptr;
    QComboBox *cbArrDep = nullptr, *cbPattern = nullptr;

    // ===== SID/STAR procedures (sidstar_handlers.cpp) =====
    zephal::SidStarTable SidStarTab;  // every procedure file of the SidStar folder
    int gSidRowCount = 1;             // the editor's row after the last one in use
    void wireSidStar();
    void Lire_SidStar();
    void rgSidStarClick();  // rebuilds the tree for the selected plan airport and the choice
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
    // The choice of rgSidStar: 0 "STAR - Arrivée", 1 "SID - Départ", -1 none.
    int sidStarChoice() const;
    void setSidStarChoice(int index);
    // Every tree item holds its row of SidStarTab under Qt::UserRole (valid until the table is
    // read again, which empties the tree first). nullptr for an item without one.
    const zephal::TSidStarRec* sidStarRecOf(const QTreeWidgetItem* item) const;
    // For the map's procedure preview: the polyline of the selected procedure node (the plan's
    // first point for a SID, the procedure's points that have a position and a type above 0, the
    // plan's last point for a STAR); empty when a point node or no node is selected.
    std::vector<zephal::GeoPoint> sidStarPreview() const;
    QWidget* pnlSIDSTAR = nullptr;
    QButtonGroup* rgSidStarButtons = nullptr;
    QToolButton *btnOpenSID = nullptr, *btnSaveSID = nullptr, *btnClearSID = nullptr, *btnRefreshSID = nullptr;

    // ===== Navigation calculator (calc_handlers.cpp; its window in calc_dialog.cpp) =====
    void Calculdistance1Click();
    void Calculintersection1Click();
    void test(const std::string& name);  // enters the calculator's result below the selected plan row

    // ===== Controls (created by zel_view.cpp's layout) =====
    // Top tool bar
    QToolBar* ToolBar1 = nullptr;
    QToolButton *btnLoadPln = nullptr, *btnSavePln = nullptr, *btnClearPln = nullptr, *btnPrintPln = nullptr;
    QToolButton *btnWetterbox = nullptr, *btnPersitentWorld = nullptr;
    QComboBox* cbLangue = nullptr;
    QToolButton *btnMETAR_ = nullptr, *btmMAP_ = nullptr, *btnVersion = nullptr, *btnPanelSupVisi = nullptr;
    QToolButton* btnMapColor = nullptr;
    QComboBox* cbSIA = nullptr;
    QToolButton *btnSIA = nullptr, *btnTrace = nullptr;
    // Status bar: four panels of 400, 300, 300 and 50 pixels
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanels[4] = {};
    // Map tool bar on the left (built by buildMapToolBar)
    QWidget* PanelBtn = nullptr;
    QToolBar* tbBtn = nullptr;
    QToolButton *btnZoomIn = nullptr, *btnZoomOut = nullptr, *btnNDB = nullptr, *btnVOR = nullptr,
                *btnAirport = nullptr, *btnILS = nullptr, *btnMarker = nullptr, *btnID = nullptr, *btnNom = nullptr,
                *btnFreq = nullptr, *btnPlan = nullptr, *btnMap = nullptr, *btnGrid = nullptr, *btnNomwpt = nullptr,
                *btnWPTroute = nullptr, *btnWPTterm = nullptr, *btnWPTvfr = nullptr, *btnLway = nullptr,
                *btnHway = nullptr, *btnMetar = nullptr, *btnScfView = nullptr, *btnBoundary = nullptr,
                *btnTxtBtn = nullptr, *btnTaxiway = nullptr, *btnATC = nullptr, *btnTraceOn = nullptr;
    // Main area
    QWidget* PanelPrincipal = nullptr;
    QWidget* PanelSup = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    // "Plan de vol" tab of PageControl2
    QWidget* PanelID = nullptr;
    QToolBar* ToolBar4 = nullptr;
    QToolButton *tbtnOACI = nullptr, *tbtnNAME = nullptr;
    QLineEdit* cbID = nullptr;
    QLabel* Label14 = nullptr;
    GridView* findGrid = nullptr;
    QSplitter* Splitter2 = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* PanelPLN = nullptr;
    QLineEdit *edHeure = nullptr, *edMinute = nullptr;
    GridView* PLNgrid = nullptr;
    QTreeWidget* tvSidStar = nullptr;
    QPushButton* btnAddSIDPLN = nullptr;
    QGroupBox* rgSidStar = nullptr;
    QComboBox* cbAircraft = nullptr;  // built by buildAircraftPage
    QLineEdit *edInfo = nullptr, *edPod = nullptr, *edCroisiere = nullptr;
    QTextEdit* rePLN = nullptr;
    GridView *WPTDEXGrid = nullptr, *TraceGrid = nullptr, *SIDSTARgrid = nullptr, *ATCgrid = nullptr;
    QToolBar *ToolBar2 = nullptr, *ToolBar3 = nullptr;
    QListWidget* lbATCways = nullptr;
    // "Outils" tab
    GridView *advSCF = nullptr, *ScfDetail = nullptr;
    QWidget *PanelSCFBtn = nullptr, *PanelSCFCenter = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QStatusBar* StatusBarGT = nullptr;
    // "Options" tab
    QWidget* PanelOptions = nullptr;
    QComboBox* cbFlyStartup = nullptr;
    QListWidget* clbOptions = nullptr;
    QLineEdit* lblnertial = nullptr;
    QSpinBox* UpDown1 = nullptr;
    // Map
    QWidget* PanelCarte = nullptr;
    CarteWidget* Carte = nullptr;
    // Context menus
    QMenu *pmPLNgrid = nullptr, *pmFindGrid = nullptr, *pmPLNCentre = nullptr, *pmSidStar = nullptr,
          *pmATCgrid = nullptr, *pmATCways = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void wireScenery();
    void wireWeather();
    void setScfLayerOn();
    void metarDone(const zephal::MetarResult& r, const zephal::MetarDownload& d);
    BackgroundJob metarJob;  // stops and waits for a download when the window goes
    bool startupFailed_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
    char decSep_ = '.';
    bool askFolder(int msgNo, std::string& folder, void (*write)(zephal::IniFile&, const std::string&),
                   zephal::IniFile& ini);
    std::string simFile(const std::string& winRelative) const;
};

// The windows of the program entry, reachable for the whole run.
extern TFormZelView* formZelView;

// The captions button's pictures: 1 with captions, 2 without (map_toolbar.cpp).
QIcon captionsPicture(int picture);

// The program's title where the desktop names the program (task bar), not added to window captions.
void setApplicationTitle();
