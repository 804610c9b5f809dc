// The main window's layout: every control in its place, named as the program refers to it.
#include "zel_view.h"

#include "carte_widget.h"
#include "grid_view.h"
#include "guarded.h"
#include "language_ui.h"
#include "up_down.h"
#include "widget_names.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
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

namespace {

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

constexpr int kDesignSupHeight = 200;
constexpr int kFirstPlanRows = 7;  // six points under the departure line, with room for a scroll bar

}  // namespace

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
    // A handle the hand finds: the panel above the map is sized with it.
    Splitter1->setHandleWidth(7);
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
    attachUpDown(lblnertial, UpDown1);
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
    wireTools();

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
    // PLNgrid's menu first selects the row under the pointer (plan_edit_handlers.cpp).
    menuOn(Carte, pmPLNCentre);
    menuOn(SIDSTARgrid, pmSidStar);
    menuOn(ATCgrid, pmATCgrid);
    menuOn(lbATCways, pmATCways);

    auto onMenuItem = [this](QMenu* menu, const char* name, Handler handler) {
        if (auto* a = menu->findChild<QAction*>(QString::fromLatin1(name))) onAction(a, handler);
    };
    onMenuItem(pmFindGrid, "Placerdansleplandevol1", &TFormZelView::Placerdansleplandevol1Click);
    onMenuItem(pmFindGrid, "Centrer2", &TFormZelView::Centrer2Click);
    onMenuItem(pmPLNgrid, "Centrer1", &TFormZelView::Centrer1Click);
    onMenuItem(pmPLNCentre, "Voirtoutleplandevol1", &TFormZelView::Voirtoutleplandevol1Click);
    onMenuItem(pmATCgrid, "Centrer3", &TFormZelView::Centrer3Click);
    wireAtc();

    onClick(btmMAP_, &TFormZelView::btmMAP_Click);
    onClick(btnPanelSupVisi, &TFormZelView::btnPanelSupVisiClick);
    onClick(tbtnOACI, &TFormZelView::tbtnOACIClick);
    onClick(tbtnNAME, &TFormZelView::tbtnNAMEClick);
    wireSituation();

    // Only the user's choices change the language and the panel height, not the start-up's settings.
    connect(cbLangue, &QComboBox::activated, this, [this](int i) { guarded(prompts, [&] { cbLangueChange(i); }); });
    connect(PageControl2, &QTabWidget::currentChanged, this,
            [this](int i) { guarded(prompts, [&] { PageControl2Change(i); }); });

    wirePlanEditing();
    wireWptDex();  // its menu item after the plan editing's, before the procedures'
    wireSidStar();

    settle(this);
    setSupPanelHeight(kDesignSupHeight);
    settle(this);
    // The first window shows the plan: the upper panel grows until the plan table has its rows,
    // whatever the fonts make of the pages above it.
    const int rowHeight = PLNgrid->verticalHeader()->defaultSectionSize();
    const int missing = kFirstPlanRows * rowHeight - PLNgrid->viewport()->height();
    if (rowHeight > 0 && missing > 0) {
        setSupPanelHeight(supPanelHeight() + missing);
        settle(this);
    }
}
