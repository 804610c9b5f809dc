#include "zel_view.h"
#include "guarded.h"

#include "carte_widget.h"
#include "grid_view.h"
#include "language_ui.h"
#include "qt_prompts.h"

#include "data/ini_file.h"
#include "data/language.h"
#include "data/messages.h"
#include "data/nav_loader.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/settings.h"
#include "data/sim_path.h"
#include "data/text_codec.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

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

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleDescription(QString::fromLatin1(name));
    return w;
}

QAction* named(QAction* a, const char* name) {
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// A status bar panel of a given width that may still shrink with the window.
class PanelLabel : public QLabel {
public:
    PanelLabel(int width, QWidget* parent) : QLabel(parent), width_(width) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int width_;
};

// The caption beside a control, named after it so that a language module reaches it.
QLabel* caption(const QString& text, QWidget* parent, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QToolButton* toolButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                        QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    auto* b = named(new QToolButton(bar), name);
    b->setText(caption);
    b->setToolTip(hint);
    if (icon != QStyle::SP_CustomBase) b->setIcon(bar->style()->standardIcon(icon));
    bar->addWidget(b);
    return b;
}

QVBoxLayout* vbox(QWidget* w) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return l;
}

QHBoxLayout* hbox(QWidget* w) {
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return l;
}

QColor colourOf(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

bool isFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

// The lines of a text file as a string list loads them; a file that cannot be read throws.
std::vector<std::string> readTextLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open file " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("Read error on " + path);
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t j = bytes.find_first_of("\r\n", i);
        if (j == std::string::npos) j = bytes.size();
        lines.push_back(zephal::cp1252ToUtf8(std::string_view(bytes).substr(i, j - i)));
        if (j < bytes.size() && bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ++j;
        i = j + 1;
    }
    return lines;
}

// Lays out a window that is not shown yet, so that the create handler reads the map's real size.
// Splitters and tab controls place their children on resize; every other container has a layout.
void settle(QWidget* w) {
    if (QLayout* l = w->layout()) {
        l->invalidate();
        l->activate();
    }
    if ((qobject_cast<QSplitter*>(w) || qobject_cast<QTabWidget*>(w)) && w->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent e(w->size(), QSize());
        QCoreApplication::sendEvent(w, &e);
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) settle(c);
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

constexpr int kDesignSupHeight = 200;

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

void TFormZelView::buildLayout() {
    resize(999, 800);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Top tool bar
    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    ToolBar1->setMovable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    btnLoadPln = toolButton(ToolBar1, "btnLoadPln", {}, {}, QStyle::SP_DialogOpenButton);
    btnSavePln = toolButton(ToolBar1, "btnSavePln", {}, {}, QStyle::SP_DialogSaveButton);
    btnSavePln->setEnabled(false);
    btnClearPln = toolButton(ToolBar1, "btnClearPln", {}, QStringLiteral("Effacer le plan de vol"), QStyle::SP_TrashIcon);
    btnPrintPln = toolButton(ToolBar1, "btnPrintPln", {}, QStringLiteral("Imprimer le plan de vol"), QStyle::SP_FileDialogDetailedView);
    ToolBar1->addSeparator();
    btnWetterbox = toolButton(ToolBar1, "btnWetterbox", {}, QStringLiteral("Lance Wetterbox"), QStyle::SP_DriveNetIcon);
    btnPersitentWorld = toolButton(ToolBar1, "btnPersitentWorld", {},
                                   QStringLiteral("Recherche l'aéroport de départ et sa postion en mode Persistent World"),
                                   QStyle::SP_ComputerIcon);
    ToolBar1->addSeparator();
    cbLangue = named(new QComboBox(ToolBar1), "cbLangue");
    cbLangue->addItems({QStringLiteral("Français"), QStringLiteral("English"), QString()});
    // Editable only to show "Italiano", which is no item; typed text is not taken.
    cbLangue->setEditable(true);
    cbLangue->lineEdit()->setReadOnly(true);
    cbLangue->setInsertPolicy(QComboBox::NoInsert);
    cbLangue->setCurrentIndex(0);
    ToolBar1->addWidget(cbLangue);
    btnMETAR_ = toolButton(ToolBar1, "btnMETAR_", QStringLiteral("METAR"), QStringLiteral("Charger les derniers METAR"));
    btmMAP_ = toolButton(ToolBar1, "btmMAP_", QStringLiteral("Map"), QStringLiteral("Choose background map"));
    btnVersion = toolButton(ToolBar1, "btnVersion", QStringLiteral("Version"), QStringLiteral("Version du logiciel"));
    btnPanelSupVisi = toolButton(ToolBar1, "btnPanelSupVisi", {}, QStringLiteral("Agrandir & rétrécir la carte"));
    btnMapColor = toolButton(ToolBar1, "btnMapColor", {}, QStringLiteral("Réglage des couleurs"), QStyle::SP_DesktopIcon);
    cbSIA = named(new QComboBox(ToolBar1), "cbSIA");
    cbSIA->addItems({QStringLiteral("ARR-DEP"), QStringLiteral("IAC"), QStringLiteral("VAC")});
    cbSIA->setCurrentIndex(2);
    ToolBar1->addWidget(cbSIA);
    btnSIA = toolButton(ToolBar1, "btnSIA", QStringLiteral("SIA"), QStringLiteral("Accès au SIA (France)"));
    btnTrace = toolButton(ToolBar1, "btnTrace", QStringLiteral("Trace"),
                          QStringLiteral("Charger le fichier contenant la trace de votre vol"));

    // Status bar
    StatusBar = named(new QStatusBar(this), "StatusBar");
    setStatusBar(StatusBar);
    const int panelWidths[4] = {400, 300, 300, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new PanelLabel(panelWidths[i], StatusBar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusBar.panel%1").arg(i));
        StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
        StatusBar->addWidget(StatusPanels[i]);
    }

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* centralLayout = hbox(central);

    // Map tool bar on the left
    PanelBtn = named(new QWidget(central), "PanelBtn");
    PanelBtn->setFixedWidth(81);
    vbox(PanelBtn);
    centralLayout->addWidget(PanelBtn);

    PanelPrincipal = named(new QWidget(central), "PanelPrincipal");
    centralLayout->addWidget(PanelPrincipal, 1);
    Splitter1 = named(new QSplitter(Qt::Vertical, PanelPrincipal), "Splitter1");
    Splitter1->setChildrenCollapsible(false);
    vbox(PanelPrincipal)->addWidget(Splitter1);

    PanelSup = named(new QWidget(Splitter1), "PanelSup");
    // The panel's height is the splitter's and the tabs' to set, whatever its pages hold.
    PanelSup->setMinimumHeight(1);
    Splitter1->addWidget(PanelSup);
    PageControl2 = named(new QTabWidget(PanelSup), "PageControl2");
    vbox(PanelSup)->addWidget(PageControl2);

    // "Plan de vol": search on the left, the plan's pages on the right
    auto* tabPlan = new QWidget(PageControl2);
    Splitter2 = named(new QSplitter(Qt::Horizontal, tabPlan), "Splitter2");
    hbox(tabPlan)->addWidget(Splitter2);

    PanelID = named(new QWidget(Splitter2), "PanelID");
    Splitter2->addWidget(PanelID);
    auto* idLayout = vbox(PanelID);
    ToolBar4 = named(new QToolBar(PanelID), "ToolBar4");
    tbtnOACI = toolButton(ToolBar4, "tbtnOACI", QStringLiteral("OACI"), {});
    cbID = named(new QLineEdit(ToolBar4), "cbID");
    ToolBar4->addWidget(cbID);
    tbtnNAME = toolButton(ToolBar4, "tbtnNAME", QStringLiteral("Nom"), {});
    Label14 = named(new QLabel(QStringLiteral("0 réponses"), ToolBar4), "Label14");
    ToolBar4->addWidget(Label14);
    idLayout->addWidget(ToolBar4);
    findGrid = named(new GridView(PanelID), "findGrid");
    idLayout->addWidget(findGrid, 1);

    PageControl = named(new QTabWidget(Splitter2), "PageControl");
    Splitter2->addWidget(PageControl);
    Splitter2->setSizes({kSearchPaneWidth, kPlanPagesWidth});
    // The search pane keeps its width; the plan's pages take what the window gives or takes.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);

    auto* pagePlan = new QWidget(PageControl);
    auto* planLayout = vbox(pagePlan);
    auto* groupPLN = new QGroupBox(QStringLiteral("Départ programmé :"), pagePlan);
    PanelPLN = named(groupPLN, "PanelPLN");
    auto* plnRow = hbox(PanelPLN);
    plnRow->setContentsMargins(4, 0, 4, 2);
    plnRow->addWidget(caption(QStringLiteral("Heure"), PanelPLN, "edHeure.label"));
    edHeure = named(new QLineEdit(QStringLiteral("12"), PanelPLN), "edHeure");
    edHeure->setMaximumWidth(40);
    plnRow->addWidget(edHeure);
    plnRow->addWidget(caption(QStringLiteral("Minute"), PanelPLN, "edMinute.label"));
    edMinute = named(new QLineEdit(QStringLiteral("0"), PanelPLN), "edMinute");
    edMinute->setMaximumWidth(40);
    plnRow->addWidget(edMinute);
    plnRow->addStretch(1);
    planLayout->addWidget(PanelPLN);
    PLNgrid = named(new GridView(pagePlan), "PLNgrid");
    planLayout->addWidget(PLNgrid, 1);
    PageControl->addTab(pagePlan, QStringLiteral("Plan de vol"));

    auto* pageSid = new QWidget(PageControl);
    auto* sidLayout = hbox(pageSid);
    tvSidStar = named(new QTreeWidget(pageSid), "tvSidStar");
    tvSidStar->setHeaderHidden(true);
    sidLayout->addWidget(tvSidStar, 1);
    auto* sidSide = new QVBoxLayout;
    rgSidStar = named(new QGroupBox(literalCaption(QStringLiteral("SID & STAR")), pageSid), "rgSidStar");
    auto* rgLayout = new QVBoxLayout(rgSidStar);
    rgLayout->addWidget(new QRadioButton(QStringLiteral("STAR - Arrivée"), rgSidStar));
    rgLayout->addWidget(new QRadioButton(QStringLiteral("SID - Départ"), rgSidStar));
    sidSide->addWidget(rgSidStar);
    btnAddSIDPLN = named(new QPushButton(QStringLiteral("Ajouter au plan de vol"), pageSid), "btnAddSIDPLN");
    sidSide->addWidget(btnAddSIDPLN);
    sidSide->addStretch(1);
    sidLayout->addLayout(sidSide);
    PageControl->addTab(pageSid, QStringLiteral("SID STAR"));

    auto* pageAircraft = new QWidget(PageControl);
    buildAircraftPage(pageAircraft);
    PageControl->addTab(pageAircraft, QStringLiteral("Avion"));

    auto* pageText = new QWidget(PageControl);
    rePLN = named(new QTextEdit(pageText), "rePLN");
    vbox(pageText)->addWidget(rePLN);
    PageControl->addTab(pageText, QStringLiteral("Plan de vol (texte)"));

    auto* pageDex = new QWidget(PageControl);
    auto* dexLayout = vbox(pageDex);
    ToolBar2 = named(new QToolBar(pageDex), "ToolBar2");
    dexLayout->addWidget(ToolBar2);
    WPTDEXGrid = named(new GridView(pageDex), "WPTDEXGrid");
    dexLayout->addWidget(WPTDEXGrid, 1);
    TraceGrid = named(new GridView(pageDex), "TraceGrid");
    TraceGrid->setVisible(false);
    dexLayout->addWidget(TraceGrid);
    PageControl->addTab(pageDex, QStringLiteral("Waypoint DEX"));

    auto* pageSidEdit = new QWidget(PageControl);
    auto* sidEditLayout = vbox(pageSidEdit);
    ToolBar3 = named(new QToolBar(pageSidEdit), "ToolBar3");
    sidEditLayout->addWidget(ToolBar3);
    SIDSTARgrid = named(new GridView(pageSidEdit), "SIDSTARgrid");
    sidEditLayout->addWidget(SIDSTARgrid, 1);
    PageControl->addTab(pageSidEdit, QStringLiteral("Création SID STAR "));

    auto* pageAtc = new QWidget(PageControl);
    auto* atcLayout = hbox(pageAtc);
    lbATCways = named(new QListWidget(pageAtc), "lbATCways");
    lbATCways->setSortingEnabled(true);
    atcLayout->addWidget(lbATCways, 1);
    ATCgrid = named(new GridView(pageAtc), "ATCgrid");
    atcLayout->addWidget(ATCgrid, 1);
    PageControl->addTab(pageAtc, QStringLiteral("ATC"));

    PageControl2->addTab(tabPlan, QStringLiteral("Plan de vol"));

    // "Outils": the scenery panel
    auto* tabTools = new QWidget(PageControl2);
    auto* toolsLayout = vbox(tabTools);
    auto* toolsRow = new QHBoxLayout;
    advSCF = named(new GridView(tabTools), "advSCF");
    toolsRow->addWidget(advSCF, 2);
    PanelSCFBtn = named(new QWidget(tabTools), "PanelSCFBtn");
    vbox(PanelSCFBtn);
    toolsRow->addWidget(PanelSCFBtn);
    ScfDetail = named(new GridView(tabTools), "ScfDetail");
    toolsRow->addWidget(ScfDetail, 1);
    PanelSCFCenter = named(new QWidget(tabTools), "PanelSCFCenter");
    vbox(PanelSCFCenter);
    toolsRow->addWidget(PanelSCFCenter);
    Memo1 = named(new QPlainTextEdit(tabTools), "Memo1");
    toolsRow->addWidget(Memo1, 1);
    toolsLayout->addLayout(toolsRow, 1);
    StatusBarGT = named(new QStatusBar(tabTools), "StatusBarGT");
    StatusBarGT->setSizeGripEnabled(false);
    toolsLayout->addWidget(StatusBarGT);
    PageControl2->addTab(tabTools, QStringLiteral("Outils"));

    // "Options"
    auto* tabOptions = new QWidget(PageControl2);
    PanelOptions = named(new QWidget(tabOptions), "PanelOptions");
    vbox(tabOptions)->addWidget(PanelOptions);
    auto* optLayout = new QHBoxLayout(PanelOptions);
    cbFlyStartup = named(new QComboBox(PanelOptions), "cbFlyStartup");
    cbFlyStartup->addItems({QStringLiteral("defaut"), QStringLiteral("QuickFlight"), QStringLiteral("Adventures"),
                            QStringLiteral("Flight Planner"), QStringLiteral("Persistent World")});
    cbFlyStartup->setEditable(true);
    cbFlyStartup->lineEdit()->setReadOnly(true);
    cbFlyStartup->setInsertPolicy(QComboBox::NoInsert);
    cbFlyStartup->setEditText(QStringLiteral("default"));
    optLayout->addWidget(cbFlyStartup, 0, Qt::AlignTop);
    clbOptions = named(new QListWidget(PanelOptions), "clbOptions");
    for (const char* item : {"Airways", "Skyvane", "Persistent World", "Pinpost"}) {
        auto* it = new QListWidgetItem(QString::fromLatin1(item), clbOptions);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    optLayout->addWidget(clbOptions);
    auto* headingBox = new QVBoxLayout;
    headingBox->addWidget(caption(QStringLiteral("Orientation Avion"), PanelOptions, "lblnertial.label"));
    auto* headingRow = new QHBoxLayout;
    lblnertial = named(new QLineEdit(PanelOptions), "lblnertial");
    lblnertial->setMaximumWidth(60);
    headingRow->addWidget(lblnertial);
    UpDown1 = named(new QSpinBox(PanelOptions), "UpDown1");
    UpDown1->setRange(0, 359);
    headingRow->addWidget(UpDown1);
    headingBox->addLayout(headingRow);
    headingBox->addStretch(1);
    optLayout->addLayout(headingBox);
    optLayout->addStretch(1);
    // The up-down steps the heading box's text.
    connect(UpDown1, &QSpinBox::valueChanged, lblnertial, [this](int v) { lblnertial->setText(QString::number(v)); });
    PageControl2->addTab(tabOptions, QStringLiteral("Options"));

    // The map
    PanelCarte = named(new QWidget(Splitter1), "PanelCarte");
    PanelCarte->setAutoFillBackground(true);
    Splitter1->addWidget(PanelCarte);
    Carte = named(new CarteWidget(this, PanelCarte), "Carte");
    vbox(PanelCarte)->addWidget(Carte);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    // The map tool bar, made by its own module onto PanelBtn
    buildMapToolBar();
    if (tbBtn && PanelBtn->layout()->indexOf(tbBtn) < 0) PanelBtn->layout()->addWidget(tbBtn);

    // The two tables' own set-up, once every control they may wire up exists
    setupFindGrid();
    setupPlnGrid();

    // Context menus
    pmFindGrid = named(new QMenu(this), "pmFindGrid");
    named(pmFindGrid->addAction(QStringLiteral("Placer dans le plan de vol")), "Placerdansleplandevol1");
    named(pmFindGrid->addAction(QStringLiteral("Centrer à...")), "Centrer2");
    named(pmFindGrid->addAction(QStringLiteral("Calcul distance")), "Calculdistance1");
    named(pmFindGrid->addAction(QStringLiteral("Calcul intersection")), "Calculintersection1");
    pmPLNgrid = named(new QMenu(this), "pmPLNgrid");
    named(pmPLNgrid->addAction(QStringLiteral("Centrer à ..")), "Centrer1");
    pmPLNCentre = named(new QMenu(this), "pmPLNCentre");
    named(pmPLNCentre->addAction(QStringLiteral("Voir tout le plan de vol")), "Voirtoutleplandevol1");
    pmSidStar = named(new QMenu(this), "pmSidStar");
    pmATCgrid = named(new QMenu(this), "pmATCgrid");
    named(pmATCgrid->addAction(QStringLiteral("Centrer à")), "Centrer3");
    pmATCways = named(new QMenu(this), "pmATCways");

    auto menuOn = [](QWidget* w, QMenu* menu) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, menu,
                [w, menu](const QPoint& pos) { menu->popup(w->mapToGlobal(pos)); });
    };
    menuOn(findGrid, pmFindGrid);
    menuOn(PLNgrid, pmPLNgrid);
    menuOn(Carte, pmPLNCentre);
    menuOn(SIDSTARgrid, pmSidStar);
    menuOn(ATCgrid, pmATCgrid);
    menuOn(lbATCways, pmATCways);

    auto onAction = [this](QMenu* menu, const char* name, void (TFormZelView::*handler)()) {
        if (auto* a = menu->findChild<QAction*>(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, [this, handler] { guarded(prompts, [&] { (this->*handler)(); }); });
    };
    onAction(pmFindGrid, "Placerdansleplandevol1", &TFormZelView::Placerdansleplandevol1Click);
    onAction(pmFindGrid, "Centrer2", &TFormZelView::Centrer2Click);
    onAction(pmPLNgrid, "Centrer1", &TFormZelView::Centrer1Click);
    onAction(pmPLNCentre, "Voirtoutleplandevol1", &TFormZelView::Voirtoutleplandevol1Click);
    onAction(pmATCgrid, "Centrer3", &TFormZelView::Centrer3Click);

    auto onClick = [this](QAbstractButton* b, void (TFormZelView::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { guarded(prompts, [&] { (this->*handler)(); }); });
    };
    onClick(btmMAP_, &TFormZelView::btmMAP_Click);
    onClick(btnPanelSupVisi, &TFormZelView::btnPanelSupVisiClick);
    onClick(tbtnOACI, &TFormZelView::tbtnOACIClick);
    onClick(tbtnNAME, &TFormZelView::tbtnNAMEClick);

    // Only the user's choices change the language and the panel height, not the start-up's settings.
    connect(cbLangue, &QComboBox::activated, this, [this](int i) { guarded(prompts, [&] { cbLangueChange(i); }); });
    connect(PageControl2, &QTabWidget::currentChanged, this,
            [this](int i) { guarded(prompts, [&] { PageControl2Change(i); }); });

    settle(this);
    setSupPanelHeight(kDesignSupHeight);
    settle(this);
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
    setWindowTitle(q(zephal::Msg(65073)));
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
    if (LangIndex >= 0 && LangIndex <= 2) {
        if (!zephal::loadLanguageModule(gExePath, LangIndex).empty()) applyLanguage(this, "FormZelView");
        cbLangue->setEditText(QString::fromUtf8(langTexts[LangIndex]));
    }

    // 11: background map; a map that cannot be read leaves the map empty and the start goes on
    try {
        LoadMapFile();
    } catch (const std::exception&) {
    }

    // 12-13: the simulator's and the weather tool's folders
    if (!isFile(simFile("fly2.exe")) && !askFolder(65098, gFlyDir, zephal::writeFlyDir, ini)) return;
    if (!isFile(gWetterboxDir.empty() ? std::string() : zephal::simPath(gWetterboxDir, "Wetterbox.exe")) &&
        !askFolder(65099, gWetterboxDir, zephal::writeWetterboxDir, ini))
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

    // 16: upper panel; the layout shows it, and the stored flag follows what is shown
    if (ShowPanelSup) PanelSup->setVisible(true);
    ShowPanelSup = !PanelSup->isHidden();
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
    if (isFile(metar)) {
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
    prompts.message(zephal::MsgKind::Warning, zephal::Msg(65084));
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
    const QColor back = colourOf(pens[zephal::Pen_Back]);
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
