#include "zel_view.h"

#include "carte_widget.h"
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
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/settings.h"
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

TFormZelView* formZelView = nullptr;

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
    QToolButton* TFormZelView::*button;
    bool LayerSwitches::*flag;
};
const Toggle kToggles[] = {
    {&TFormZelView::btnVOR, &LayerSwitches::ShowVor},           {&TFormZelView::btnNDB, &LayerSwitches::ShowNdb},
    {&TFormZelView::btnILS, &LayerSwitches::ShowIls},           {&TFormZelView::btnAirport, &LayerSwitches::ShowAirport},
    {&TFormZelView::btnNomwpt, &LayerSwitches::ShowNameWpt},    {&TFormZelView::btnWPTterm, &LayerSwitches::ShowWaypointT},
    {&TFormZelView::btnWPTroute, &LayerSwitches::ShowWaypointE}, {&TFormZelView::btnWPTvfr, &LayerSwitches::ShowWaypointV},
    {&TFormZelView::btnMarker, &LayerSwitches::ShowMarker},     {&TFormZelView::btnPlan, &LayerSwitches::ShowPlan},
    {&TFormZelView::btnGrid, &LayerSwitches::ShowGrid},         {&TFormZelView::btnMap, &LayerSwitches::ShowMaps},
    {&TFormZelView::btnFreq, &LayerSwitches::ShowFreq},         {&TFormZelView::btnNom, &LayerSwitches::ShowName},
    {&TFormZelView::btnHway, &LayerSwitches::ShowHiway},        {&TFormZelView::btnLway, &LayerSwitches::ShowLoway},
    {&TFormZelView::btnID, &LayerSwitches::ShowId},             {&TFormZelView::btnBoundary, &LayerSwitches::ShowBoundary},
    {&TFormZelView::btnMetar, &LayerSwitches::ShowMetar},       {&TFormZelView::btnTaxiway, &LayerSwitches::ShowTaxiway},
};


}  // namespace

TFormZelView::TFormZelView(zephal::Prompts& p, std::string appDir, std::string exePath, QWidget* parent)
    : QMainWindow(parent), prompts(p), gAppDir(std::move(appDir)), gExePath(std::move(exePath)) {
    formZelView = this;
    setObjectName(QStringLiteral("FormZelView"));
    setAccessibleDescription(objectName());
    decSep_ = zephal::localeDecimalSeparator();
    buildLayout();
    guarded(prompts, [this] { FormCreate(); });
}

TFormZelView::~TFormZelView() {
    guarded(prompts, [this] { FormDestroy(); });
    if (formZelView == this) formZelView = nullptr;
}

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
    if (gFlyDir.empty()) return {};
    return zephal::simPath(gFlyDir, winRelative);
}

bool TFormZelView::askFolder(int msgNo, std::string& folder, void (*write)(zephal::IniFile&, const std::string&),
                             zephal::IniFile& ini) {
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) folder.clear();
    if (std::optional<std::string> chosen = prompts.chooseFolder(zephal::Msg(msgNo), folder))
        folder = trimFolder(*chosen);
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
    gCrossDrawn = false;
    Measuring = false;
    view.LabelZoom = 6;
    lblnertial->setText(QStringLiteral("0"));
    PlanPoints.clear();
    DegToRad = 0.017453292519943295;

    // 6: the map's client size
    view.CarteWidth = Carte->width();
    view.CarteHeight = Carte->height();

    // 7: zel.ini, open until the tables and the METAR list are loaded
    zephal::IniFile ini(gAppDir + "zel.ini");
    stored = zephal::readSettings(ini, decSep_);
    sw = stored.sw;
    view.ViewLeft = stored.ViewLeft;
    view.ViewRight = stored.ViewRight;
    view.ViewTop = stored.ViewTop;
    view.ViewBottom = stored.ViewBottom;
    view.ZoomLevel = stored.ZoomLevel;
    view.Magnification = stored.Magnification;
    MapFileName = stored.MapFileName;
    OptAirways = stored.OptAirways;
    ShowPanelSup = stored.ShowPanelSup;
    ShowCaptions = stored.ShowCaptions;
    gLastAircraft = stored.LastAircraft;
    gFlyDir = stored.FlyDir;
    gWetterboxDir = stored.WetterboxDir;

    // 8-9: trace off, the pens' colours
    sw.ShowTrace = false;
    pens = stored.colours;
    applyBackColour();

    // 10: language module
    LangIndex = stored.LangIndex;
    static const char* const langTexts[] = {"Français", "English", "Italiano"};
    bool moduleLoaded = false;
    if (LangIndex >= 0 && LangIndex <= 2) {
        moduleLoaded = !zephal::loadLanguageModule(gExePath, LangIndex).empty();
        if (moduleLoaded) applyLanguage(this, "FormZelView");
        cbLangue->setEditText(QString::fromUtf8(langTexts[LangIndex]));
    }
    // The standard dialogs speak the language of the program's own texts.
    useQtLanguage(zephal::platformLanguage(LangIndex, moduleLoaded));

    // 11: background map; a map that cannot be read leaves the map empty and the start goes on
    LoadMapFile();

    // 12-13: the simulator's and the weather tool's folders
    if (!zephal::fileExists(simFile("fly2.exe")) && !askFolder(zephal::msg::AskFlyFolder, gFlyDir, zephal::writeFlyDir, ini))
        return;
    if (!zephal::fileExists(gWetterboxDir.empty() ? std::string() : zephal::simPath(gWetterboxDir, "Wetterbox.exe")) &&
        !askFolder(zephal::msg::AskWetterboxFolder, gWetterboxDir, zephal::writeWetterboxDir, ini))
        return;

    // 14: map tool bar
    sw.ShowSidStar = false;
    sw.ShowScf = sw.ShowAtc = sw.ShowTrace = false;
    for (const Toggle& t : kToggles)
        if (QToolButton* b = this->*t.button) b->setChecked(sw.*t.flag);
    setToolButtonVisible(btnHway, OptAirways);
    setToolButtonVisible(btnLway, OptAirways);
    {
        // Setting the options from the settings is no user's click.
        const QSignalBlocker quiet(clbOptions);
        clbOptions->item(0)->setCheckState(OptAirways ? Qt::Checked : Qt::Unchecked);
    }
    for (QToolButton* b : {btnScfView, btnATC, btnTraceOn})
        if (b) b->setChecked(false);

    // 15: the view around the stored centre
    Size(view.CarteWidth, view.CarteHeight);
    // The centre read-out shows the start view too, not only after the first move.
    LocationBar();

    // 16: upper panel; the layout shows it. The stored flag keeps its value until the panel button
    // sets it: a stored 0 with no click is written back 0.
    if (ShowPanelSup) PanelSup->setVisible(true);
    setPanelSupImage();

    // 18: navigation tables (17, SavedPen, belongs to the map's painter)
    const zephal::NavLoadResult loaded =
        zephal::loadNavigationTables(gFlyDir, OptAirways, nav, prompts, [this] { Lire_SidStar(); });
    if (loaded.fatal) {
        startupFailed_ = true;
        return;
    }
    if (loaded.boundaryMissing) setToolButtonVisible(btnBoundary, false);

    // 19: METAR list
    const std::string metar = simFile("METAR\\METAR.TXT");
    if (zephal::fileExists(metar)) {
        gMetarList = readTextLines(metar);
    } else {
        sw.ShowMetar = false;
        if (btnMetar) btnMetar->setChecked(false);
        gMetarList.reset();
    }

    // 20-21: settings closed; the simulator's start-up option
    const zephal::IniFile flyIni(simFile("SYSTEM\\FLY.INI"));
    StartupOption = flyIni.readInteger("UI", "StartupOptions", 0);
    {
        const QSignalBlocker quiet(cbFlyStartup);
        cbFlyStartup->setCurrentIndex(StartupOption >= 0 && StartupOption < cbFlyStartup->count() ? StartupOption : -1);
    }

    // 22: result table
    hideFindGridColumns();
}

void TFormZelView::FormShow() {
    // The captions command inverts the flag back: the tool bar starts with the stored state.
    ShowCaptions = !ShowCaptions;
    btnTxtBtnClick();
    ListAircraft();
}

void TFormZelView::FormDestroy() {
    if (destroyed_ || startupFailed_) return;
    destroyed_ = true;
    zephal::ZelSettings s = stored;
    s.sw = sw;
    s.ViewLeft = view.ViewLeft;
    s.ViewRight = view.ViewRight;
    s.ViewTop = view.ViewTop;
    s.ViewBottom = view.ViewBottom;
    s.ZoomLevel = view.ZoomLevel;
    s.Magnification = view.Magnification;
    s.MapFileName = MapFileName;
    s.OptAirways = OptAirways;
    s.ShowPanelSup = ShowPanelSup;
    s.ShowCaptions = ShowCaptions;
    s.LastAircraft = gLastAircraft;
    s.colours = pens;
    zephal::IniFile ini(gAppDir + "zel.ini");
    zephal::writeSettings(ini, s, decSep_);
    std::string error;
    if (!ini.save(&error)) throw std::runtime_error(error.empty() ? "Cannot write " + ini.path() : error);
}

int TFormZelView::supPanelHeight() const { return PanelSup->height(); }

void TFormZelView::setSupPanelHeight(int h) {
    const QList<int> sizes = Splitter1->sizes();
    int total = 0;
    for (int s : sizes) total += s;
    if (total <= 0) total = Splitter1->height() - Splitter1->handleWidth();
    h = std::max(h, 0);
    Splitter1->setSizes({h, std::max(total - h, 0)});
}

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
    LangIndex = index;
    cbLangue->setEditText(cbLangue->itemText(index));
    zephal::IniFile ini(gAppDir + "zel.ini");
    zephal::writeLangIndex(ini, LangIndex);
    std::string error;
    if (!ini.save(&error)) throw std::runtime_error(error.empty() ? "Cannot write " + ini.path() : error);
    prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::RestartNeeded));
}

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
    return !b->isHidden();
}

void TFormZelView::setPanelSupImage() {
    const bool shown = !PanelSup->isHidden();
    btnPanelSupVisi->setProperty("imageIndex", shown ? 5 : 6);
    btnPanelSupVisi->setIcon(style()->standardIcon(shown ? QStyle::SP_TitleBarShadeButton : QStyle::SP_TitleBarUnshadeButton));
}

void TFormZelView::applyBackColour() {
    const QColor back = QtCanvas::colour(pens[zephal::Pen_Back]);
    for (QWidget* w : {PanelCarte, static_cast<QWidget*>(Carte)}) {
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
    if (shown_ || e->spontaneous()) return;
    shown_ = true;
    guarded(prompts, [this] { FormShow(); });
}

void TFormZelView::closeEvent(QCloseEvent* e) {
    // Closing ends the program at once: no question, the settings are written back.
    guarded(prompts, [this] { FormDestroy(); });
    e->accept();
}
