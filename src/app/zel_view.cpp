#include "zel_view.h"
#include "plan_undo.h"

#include "aircraft_handlers.h"
#include "atc_handlers.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "scenery_handlers.h"
#include "search_handlers.h"
#include "sidstar_handlers.h"
#include "situation_handlers.h"
#include "wptdex_handlers.h"

#include "carte_widget.h"
#include "dialogs.h"
#include "grid_view.h"
#include "guarded.h"
#include "language_ui.h"
#include "qt_canvas.h"
#include "qt_prompts.h"

#include "data/file_read.h"
#include "data/ini_file.h"
#include "data/language.h"
#include "data/messages.h"
#include "data/nav_loader.h"
#include "data/nav_tables.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/settings.h"
#include "data/sim_folder.h"
#include "data/sim_path.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

void setApplicationTitle() {
    // Qt appends a display name to every window caption; the application name is what the desktop
    // shows for the program and leaves the main window's caption as it is.
    QCoreApplication::setApplicationName(QStringLiteral("Zephal - Editeur de plan de vol pour Fly!II"));
}

namespace {
namespace fs = std::filesystem;
using zephal::LayerSwitches;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The lines of a text file as a string list loads them; a file that cannot be read throws.
std::vector<std::string> readTextLines(const std::string& path) {
    const std::optional<std::string> file = zephal::readWholeFile(path);
    if (!file) throw std::runtime_error("Cannot open file " + path);
    return zephal::textLines(*file);
}

// Toggles whose pressed state follows their switch at start.
struct Toggle {
    QToolButton* MapPage::*button;
    bool LayerSwitches::*flag;
};
const Toggle kToggles[] = {
    {&MapPage::btnVOR, &LayerSwitches::ShowVor},           {&MapPage::btnNDB, &LayerSwitches::ShowNdb},
    {&MapPage::btnILS, &LayerSwitches::ShowIls},           {&MapPage::btnAirport, &LayerSwitches::ShowAirport},
    {&MapPage::btnNomwpt, &LayerSwitches::ShowNameWpt},    {&MapPage::btnWPTterm, &LayerSwitches::ShowWaypointT},
    {&MapPage::btnWPTroute, &LayerSwitches::ShowWaypointE}, {&MapPage::btnWPTvfr, &LayerSwitches::ShowWaypointV},
    {&MapPage::btnMarker, &LayerSwitches::ShowMarker},     {&MapPage::btnPlan, &LayerSwitches::ShowPlan},
    {&MapPage::btnGrid, &LayerSwitches::ShowGrid},         {&MapPage::btnMap, &LayerSwitches::ShowMaps},
    {&MapPage::btnFreq, &LayerSwitches::ShowFreq},         {&MapPage::btnNom, &LayerSwitches::ShowName},
    {&MapPage::btnHway, &LayerSwitches::ShowHiway},        {&MapPage::btnLway, &LayerSwitches::ShowLoway},
    {&MapPage::btnID, &LayerSwitches::ShowId},             {&MapPage::btnBoundary, &LayerSwitches::ShowBoundary},
    {&MapPage::btnMetar, &LayerSwitches::ShowMetar},       {&MapPage::btnTaxiway, &LayerSwitches::ShowTaxiway},
};

}  // namespace

TFormZelView::TFormZelView(zephal::Prompts& p, std::string appDir, std::string exePath, QWidget* parent)
    : QMainWindow(parent),
      prompts(p),
      settings_(std::make_unique<zephal::ZelSettings>()),
      nav_(std::make_unique<zephal::NavTables>()),
      map_(std::make_unique<MapPage>()),
      plan_(std::make_unique<PlanPage>()),
      search_(std::make_unique<SearchPage>()),
      aircraft_(std::make_unique<AircraftPage>()),
      options_(std::make_unique<OptionsPage>()),
      tools_(std::make_unique<ToolsPage>()),
      dex_(std::make_unique<DexPage>()),
      atc_(std::make_unique<AtcPage>()),
      sidStar_(std::make_unique<SidStarPage>()),
      gAppDir(std::move(appDir)),
      gExePath(std::move(exePath)) {
    setObjectName(QStringLiteral("FormZelView"));
    setAccessibleDescription(objectName());
    decSep_ = zephal::localeDecimalSeparator();
    buildLayout();
    guarded(prompts, [this] { FormCreate(); });
}

TFormZelView::~TFormZelView() {
    // An editor still open would commit when the closing window takes its focus, into handlers
    // of a window already half gone.
    for (GridView* g : findChildren<GridView*>()) g->cancelEdit();
    guarded(prompts, [this] { FormDestroy(); });
    // The pages' controls go while the pages stand: a field that loses the focus as it goes still
    // runs its handler on them.
    delete takeCentralWidget();
}

void TFormZelView::createDialogs() {
    DialogLinks links{prompts, decSep_, &settings_->colours, [this] {
                          applyBackColour();
                          repaintMap();
                      },
                      [this](const std::string& name) { test(name); }};
    ::createDialogs(this, links);
}

// The owner only decides how long the connection lives; the handler runs on this window in either
// case.
void TFormZelView::onClick(QAbstractButton* b, Handler handler, QObject* owner) {
    connect(b, &QAbstractButton::clicked, owner ? owner : this,
            [this, handler] { guarded(prompts, [&] { (this->*handler)(); }); });
}

void TFormZelView::onAction(QAction* a, Handler handler, QObject* owner) {
    connect(a, &QAction::triggered, owner ? owner : this,
            [this, handler] { guarded(prompts, [&] { (this->*handler)(); }); });
}

std::string TFormZelView::simFile(const std::string& winRelative) const {
    // An empty simulator folder names no file ("\fly2.exe" would be the drive's root).
    if (settings_->FlyDir.empty()) return {};
    return zephal::simPath(settings_->FlyDir, winRelative);
}

bool TFormZelView::askFolder(int msgNo, std::string& folder, void (*write)(zephal::IniFile&, const std::string&),
                             zephal::IniFile& ini) {
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) folder.clear();
    if (msgNo == zephal::msg::AskFlyFolder) {
        // Only a folder that holds the simulator is taken; a cancel keeps the folder as it was.
        if (std::optional<std::string> chosen = zephal::askSimulatorFolder(prompts, folder, trimFolder))
            folder = *chosen;
    } else if (std::optional<std::string> chosen = prompts.chooseFolder(zephal::Msg(msgNo), folder)) {
        folder = trimFolder(*chosen);
    }
    write(ini, folder);
    std::string error;
    if (ini.save(&error)) return true;
    prompts.message(zephal::MsgKind::Error, error.empty() ? "Cannot write " + ini.path() : error);
    return false;
}

void TFormZelView::FormCreate() {
    // 1-5: caption, program folder, initial state, the plan, the constant
    setWindowTitle(q(zephal::Msg(zephal::msg::WindowTitle)));
    if (!gAppDir.empty() && gAppDir.back() != '/') gAppDir += '/';
    map_->gCrossDrawn = false;
    map_->Measuring = false;
    map_->view.LabelZoom = 6;
    options_->lblnertial->setText(QStringLiteral("0"));
    plan_->PlanPoints.clear();
    DegToRad = 0.017453292519943295;

    // 6: the map's client size
    map_->view.CarteWidth = map_->Carte->width();
    map_->view.CarteHeight = map_->Carte->height();

    // 7: zel.ini, open until the tables and the METAR list are loaded
    zephal::IniFile ini(gAppDir + "zel.ini");
    *settings_ = zephal::readSettings(ini, decSep_);
    // The map keeps the stored view live in its MapView.
    zephal::copyViewBox(*settings_, map_->view);
    restoreWindowLayout(*settings_);

    // 8-9: trace off, the pens' colours
    settings_->sw.ShowTrace = false;
    applyBackColour();

    // 10: language module
    static const char* const langTexts[] = {"Français", "English", "Italiano"};
    bool moduleLoaded = false;
    if (settings_->LangIndex >= 0 && settings_->LangIndex <= 2) {
        moduleLoaded = !zephal::loadLanguageModule(gExePath, settings_->LangIndex).empty();
        if (moduleLoaded) applyLanguage(this, "FormZelView");
        cbLangue->setEditText(QString::fromUtf8(langTexts[settings_->LangIndex]));
    }
    // The standard dialogs speak the language of the program's own texts.
    useQtLanguage(zephal::platformLanguage(settings_->LangIndex, moduleLoaded));

    // 11: background map; a map that cannot be read leaves the map empty and the start goes on
    LoadMapFile();

    // 12-13: the simulator's and the weather tool's folders
    if (!zephal::fileExists(simFile("fly2.exe")) &&
        !askFolder(zephal::msg::AskFlyFolder, settings_->FlyDir, zephal::writeFlyDir, ini))
        return;
    const std::string& wetterbox = settings_->WetterboxDir;
    if (!zephal::fileExists(wetterbox.empty() ? std::string() : zephal::simPath(wetterbox, "Wetterbox.exe")) &&
        !askFolder(zephal::msg::AskWetterboxFolder, settings_->WetterboxDir, zephal::writeWetterboxDir, ini))
        return;

    // 14: map tool bar
    settings_->sw.ShowSidStar = false;
    settings_->sw.ShowScf = settings_->sw.ShowAtc = settings_->sw.ShowTrace = false;
    for (const Toggle& t : kToggles)
        if (QToolButton* b = (*map_).*t.button) b->setChecked(settings_->sw.*t.flag);
    setToolButtonVisible(map_->btnHway, settings_->OptAirways);
    setToolButtonVisible(map_->btnLway, settings_->OptAirways);
    {
        // Setting the options from the settings is no user's click.
        const QSignalBlocker quiet(options_->clbOptions);
        options_->clbOptions->item(0)->setCheckState(settings_->OptAirways ? Qt::Checked : Qt::Unchecked);
    }
    for (QToolButton* b : {map_->btnScfView, map_->btnATC, map_->btnTraceOn})
        if (b) b->setChecked(false);

    // 15: the view around the stored centre
    Size(map_->view.CarteWidth, map_->view.CarteHeight);
    // The centre read-out shows the start view too, not only after the first move.
    LocationBar();

    // 16: upper panel; the layout shows it. The stored flag keeps its value until the panel button
    // sets it: a stored 0 with no click is written back 0.
    if (settings_->ShowPanelSup) PanelSup->setVisible(true);
    setPanelSupImage();

    // 18: navigation tables (17, SavedPen, belongs to the map's painter)
    const zephal::NavLoadResult loaded = zephal::loadNavigationTables(settings_->FlyDir, settings_->OptAirways, *nav_,
                                                                      prompts, [this] { Lire_SidStar(); });
    if (loaded.fatal) {
        startupFailed_ = true;
        return;
    }
    if (loaded.boundaryMissing) setToolButtonVisible(map_->btnBoundary, false);
    // An empty program is never silent: the pilot learns where no data was found.
    if (std::optional<std::string> warning = zephal::noNavigationDataWarning(*nav_, settings_->FlyDir))
        prompts.message(zephal::MsgKind::Warning, *warning);

    // 19: METAR list
    const std::string metar = simFile("METAR\\METAR.TXT");
    if (zephal::fileExists(metar)) {
        tools_->gMetarList = readTextLines(metar);
    } else {
        settings_->sw.ShowMetar = false;
        if (map_->btnMetar) map_->btnMetar->setChecked(false);
        tools_->gMetarList.reset();
    }

    // 20-21: settings closed; the simulator's start-up option
    const zephal::IniFile flyIni(simFile("SYSTEM\\FLY.INI"));
    options_->StartupOption = flyIni.readInteger("UI", "StartupOptions", 0);
    {
        const QSignalBlocker quiet(options_->cbFlyStartup);
        const int option = options_->StartupOption;
        options_->cbFlyStartup->setCurrentIndex(option >= 0 && option < options_->cbFlyStartup->count() ? option : -1);
    }

    // 22: result table
    hideFindGridColumns();
}

void TFormZelView::FormShow() {
    // The captions command inverts the flag back: the tool bar starts with the stored state.
    settings_->ShowCaptions = !settings_->ShowCaptions;
    btnTxtBtnClick();
    ListAircraft();
}

void TFormZelView::FormDestroy() {
    if (destroyed_ || startupFailed_) return;
    destroyed_ = true;
    // What the window holds, with the view where the map keeps it live.
    zephal::ZelSettings s = *settings_;
    zephal::copyViewBox(map_->view, s);
    keepWindowLayout(s);
    zephal::IniFile ini(gAppDir + "zel.ini");
    zephal::writeSettings(ini, s, decSep_);
    std::string error;
    if (!ini.save(&error)) throw std::runtime_error(error.empty() ? "Cannot write " + ini.path() : error);
}

int TFormZelView::supPanelHeight() const { return PanelSup->height(); }

// Gives the upper pane h pixels and the lower one the rest, keeping the sum. Sizes of 200 and 400
// with h = 244 become 244 and 356. Before the splitter is laid out its sizes add up to 0, so its
// height less the handle serves as the total. Neither pane gets a negative size.
void TFormZelView::setSupPanelHeight(int h) {
    const QList<int> sizes = Splitter1->sizes();
    int total = 0;
    for (int s : sizes) total += s;
    if (total <= 0) total = Splitter1->height() - Splitter1->handleWidth();
    h = std::max(h, 0);
    Splitter1->setSizes({h, std::max(total - h, 0)});
}

// SupHeight remembers the height used on page 0, while page 1 takes 244 and the others 130.
// Leaving page 0 at 300 stores 300; going from page 1 to 2 finds 244 and stores nothing, so
// returning to page 0 restores 300.
void TFormZelView::PageControl2Change(int index) {
    if (index == 0) {
        setSupPanelHeight(SupHeight);
        return;
    }
    const int h = supPanelHeight();
    if (h != 244 && h != 130) SupHeight = h;
    setSupPanelHeight(index == 1 ? 244 : 130);
}

void TFormZelView::cbLangueChange(int index) {
    if (index < 0) return;
    settings_->LangIndex = index;
    cbLangue->setEditText(cbLangue->itemText(index));
    zephal::IniFile ini(gAppDir + "zel.ini");
    zephal::writeLangIndex(ini, settings_->LangIndex);
    std::string error;
    if (!ini.save(&error)) throw std::runtime_error(error.empty() ? "Cannot write " + ini.path() : error);
    prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::RestartNeeded));
}

// QToolBar controls the visibility of widgets added to it, so calling setVisible on such a button
// has no lasting effect; the matching action must be found. A button outside a tool bar is
// switched directly.
void TFormZelView::setToolButtonVisible(QToolButton* b, bool visible) {
    if (!b) return;
    if (auto* bar = qobject_cast<QToolBar*>(b->parentWidget())) {
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == b) {
                a->setVisible(visible);
                return;
            }
    }
    b->setVisible(visible);
}

bool TFormZelView::toolButtonVisible(const QToolButton* b) const {
    if (!b) return false;
    if (auto* bar = qobject_cast<QToolBar*>(b->parentWidget())) {
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == b) return a->isVisible();
    }
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // window is not yet on screen.
    return !b->isHidden();
}

void TFormZelView::setPanelSupImage() {
    // FormCreate calls this before the window is shown, when isVisible would be false even for a
    // panel that is about to appear.
    const bool shown = !PanelSup->isHidden();
    btnPanelSupVisi->setProperty("imageIndex", shown ? 5 : 6);
    btnPanelSupVisi->setIcon(style()->standardIcon(shown ? QStyle::SP_TitleBarShadeButton : QStyle::SP_TitleBarUnshadeButton));
}

void TFormZelView::applyBackColour() {
    const QColor back = QtCanvas::colour(settings_->colours[zephal::Pen_Back]);
    for (QWidget* w : {map_->PanelCarte, static_cast<QWidget*>(map_->Carte)}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Base, back);
        w->setPalette(pal);
    }
}

void TFormZelView::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    guarded(prompts, [this] { FormResize(); });
}

void TFormZelView::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Running FormShow again would repeat the captions command and the aircraft listing.
    if (shown_ || e->spontaneous()) return;
    shown_ = true;
    guarded(prompts, [this] { FormShow(); });
}

void TFormZelView::closeEvent(QCloseEvent* e) {
    // Unsaved plan changes are asked about first; then the settings are written back.
    if (plan_->planUndo && !plan_->planUndo->mayDrop()) {
        e->ignore();
        return;
    }
    guarded(prompts, [this] { FormDestroy(); });
    e->accept();
}
