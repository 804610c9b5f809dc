// The main window's layout: every control in its place, named as the program refers to it.
#include "zel_view.h"
#include "atc_handlers.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "scenery_handlers.h"
#include "search_handlers.h"
#include "sidstar_handlers.h"
#include "situation_handlers.h"
#include "wptdex_handlers.h"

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

}  // namespace

void TFormZelView::buildLayout() {
    resize(999, 800);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Top tool bar
    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    ToolBar1->setMovable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    plan_->btnLoadPln = toolButton(ToolBar1, "btnLoadPln", {}, {}, QStyle::SP_DialogOpenButton);
    plan_->btnSavePln = toolButton(ToolBar1, "btnSavePln", {}, {}, QStyle::SP_DialogSaveButton);
    plan_->btnSavePln->setEnabled(false);
    plan_->btnClearPln = toolButton(ToolBar1, "btnClearPln", {}, QStringLiteral("Effacer le plan de vol"), QStyle::SP_TrashIcon);
    plan_->btnPrintPln = toolButton(ToolBar1, "btnPrintPln", {}, QStringLiteral("Imprimer le plan de vol"), QStyle::SP_FileDialogDetailedView);
    ToolBar1->addSeparator();
    tools_->btnWetterbox = toolButton(ToolBar1, "btnWetterbox", {}, QStringLiteral("Lance Wetterbox"), QStyle::SP_DriveNetIcon);
    options_->btnPersitentWorld = toolButton(ToolBar1, "btnPersitentWorld", {},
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
    tools_->btnMETAR_ = toolButton(ToolBar1, "btnMETAR_", QStringLiteral("METAR"), QStringLiteral("Charger les derniers METAR"));
    btmMAP_ = toolButton(ToolBar1, "btmMAP_", QStringLiteral("Map"), QStringLiteral("Choose background map"));
    btnVersion = toolButton(ToolBar1, "btnVersion", QStringLiteral("Version"), QStringLiteral("Version du logiciel"));
    btnPanelSupVisi = toolButton(ToolBar1, "btnPanelSupVisi", {}, QStringLiteral("Agrandir & rétrécir la carte"));
    btnMapColor = toolButton(ToolBar1, "btnMapColor", {}, QStringLiteral("Réglage des couleurs"), QStyle::SP_DesktopIcon);
    tools_->cbSIA = named(new QComboBox(ToolBar1), "cbSIA");
    tools_->cbSIA->addItems({QStringLiteral("ARR-DEP"), QStringLiteral("IAC"), QStringLiteral("VAC")});
    tools_->cbSIA->setCurrentIndex(2);
    ToolBar1->addWidget(tools_->cbSIA);
    tools_->btnSIA = toolButton(ToolBar1, "btnSIA", QStringLiteral("SIA"), QStringLiteral("Accès au SIA (France)"));
    tools_->btnTrace = toolButton(ToolBar1, "btnTrace", QStringLiteral("Trace"),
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
    map_->PanelBtn = named(new QWidget(central), "PanelBtn");
    map_->PanelBtn->setFixedWidth(81);
    vbox(map_->PanelBtn);
    centralLayout->addWidget(map_->PanelBtn);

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

    search_->PanelID = named(new QWidget(Splitter2), "PanelID");
    Splitter2->addWidget(search_->PanelID);
    auto* idLayout = vbox(search_->PanelID);
    search_->ToolBar4 = named(new QToolBar(search_->PanelID), "ToolBar4");
    search_->tbtnOACI = toolButton(search_->ToolBar4, "tbtnOACI", QStringLiteral("OACI"), {});
    search_->cbID = named(new QLineEdit(search_->ToolBar4), "cbID");
    search_->ToolBar4->addWidget(search_->cbID);
    search_->tbtnNAME = toolButton(search_->ToolBar4, "tbtnNAME", QStringLiteral("Nom"), {});
    search_->Label14 = named(new QLabel(QStringLiteral("0 réponses"), search_->ToolBar4), "Label14");
    search_->ToolBar4->addWidget(search_->Label14);
    idLayout->addWidget(search_->ToolBar4);
    search_->findGrid = named(new GridView(search_->PanelID), "findGrid");
    idLayout->addWidget(search_->findGrid, 1);

    PageControl = named(new QTabWidget(Splitter2), "PageControl");
    Splitter2->addWidget(PageControl);
    Splitter2->setSizes({kSearchPaneWidth, kPlanPagesWidth});
    // The search pane keeps its width; the plan's pages take what the window gives or takes.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);

    auto* pagePlan = new QWidget(PageControl);
    auto* planLayout = vbox(pagePlan);
    auto* groupPLN = new QGroupBox(QStringLiteral("Départ programmé :"), pagePlan);
    plan_->PanelPLN = named(groupPLN, "PanelPLN");
    auto* plnRow = hbox(plan_->PanelPLN);
    plnRow->setContentsMargins(4, 0, 4, 2);
    plnRow->addWidget(caption(QStringLiteral("Heure"), plan_->PanelPLN, "edHeure.label"));
    plan_->edHeure = named(new QLineEdit(QStringLiteral("12"), plan_->PanelPLN), "edHeure");
    plan_->edHeure->setMaximumWidth(40);
    plnRow->addWidget(plan_->edHeure);
    plnRow->addWidget(caption(QStringLiteral("Minute"), plan_->PanelPLN, "edMinute.label"));
    plan_->edMinute = named(new QLineEdit(QStringLiteral("0"), plan_->PanelPLN), "edMinute");
    plan_->edMinute->setMaximumWidth(40);
    plnRow->addWidget(plan_->edMinute);
    plnRow->addStretch(1);
    planLayout->addWidget(plan_->PanelPLN);
    plan_->PLNgrid = named(new GridView(pagePlan), "PLNgrid");
    planLayout->addWidget(plan_->PLNgrid, 1);
    PageControl->addTab(pagePlan, QStringLiteral("Plan de vol"));

    auto* pageSid = new QWidget(PageControl);
    auto* sidLayout = hbox(pageSid);
    sidStar_->tvSidStar = named(new QTreeWidget(pageSid), "tvSidStar");
    sidStar_->tvSidStar->setHeaderHidden(true);
    sidLayout->addWidget(sidStar_->tvSidStar, 1);
    auto* sidSide = new QVBoxLayout;
    sidStar_->rgSidStar = named(new QGroupBox(literalCaption(QStringLiteral("SID & STAR")), pageSid), "rgSidStar");
    auto* rgLayout = new QVBoxLayout(sidStar_->rgSidStar);
    rgLayout->addWidget(new QRadioButton(QStringLiteral("STAR - Arrivée"), sidStar_->rgSidStar));
    rgLayout->addWidget(new QRadioButton(QStringLiteral("SID - Départ"), sidStar_->rgSidStar));
    sidSide->addWidget(sidStar_->rgSidStar);
    sidStar_->btnAddSIDPLN = named(new QPushButton(QStringLiteral("Ajouter au plan de vol"), pageSid), "btnAddSIDPLN");
    sidSide->addWidget(sidStar_->btnAddSIDPLN);
    sidSide->addStretch(1);
    sidLayout->addLayout(sidSide);
    PageControl->addTab(pageSid, QStringLiteral("SID STAR"));

    auto* pageAircraft = new QWidget(PageControl);
    buildAircraftPage(pageAircraft);
    PageControl->addTab(pageAircraft, QStringLiteral("Avion"));

    auto* pageText = new QWidget(PageControl);
    plan_->rePLN = named(new QTextEdit(pageText), "rePLN");
    vbox(pageText)->addWidget(plan_->rePLN);
    PageControl->addTab(pageText, QStringLiteral("Plan de vol (texte)"));

    auto* pageDex = new QWidget(PageControl);
    auto* dexLayout = vbox(pageDex);
    dex_->ToolBar2 = named(new QToolBar(pageDex), "ToolBar2");
    dexLayout->addWidget(dex_->ToolBar2);
    dex_->WPTDEXGrid = named(new GridView(pageDex), "WPTDEXGrid");
    dexLayout->addWidget(dex_->WPTDEXGrid, 1);
    tools_->TraceGrid = named(new GridView(pageDex), "TraceGrid");
    tools_->TraceGrid->setVisible(false);
    dexLayout->addWidget(tools_->TraceGrid);
    PageControl->addTab(pageDex, QStringLiteral("Waypoint DEX"));

    auto* pageSidEdit = new QWidget(PageControl);
    auto* sidEditLayout = vbox(pageSidEdit);
    sidStar_->ToolBar3 = named(new QToolBar(pageSidEdit), "ToolBar3");
    sidEditLayout->addWidget(sidStar_->ToolBar3);
    sidStar_->SIDSTARgrid = named(new GridView(pageSidEdit), "SIDSTARgrid");
    sidEditLayout->addWidget(sidStar_->SIDSTARgrid, 1);
    PageControl->addTab(pageSidEdit, QStringLiteral("Création SID STAR "));

    auto* pageAtc = new QWidget(PageControl);
    auto* atcLayout = hbox(pageAtc);
    atc_->lbATCways = named(new QListWidget(pageAtc), "lbATCways");
    atc_->lbATCways->setSortingEnabled(true);
    atcLayout->addWidget(atc_->lbATCways, 1);
    atc_->ATCgrid = named(new GridView(pageAtc), "ATCgrid");
    atcLayout->addWidget(atc_->ATCgrid, 1);
    PageControl->addTab(pageAtc, QStringLiteral("ATC"));

    PageControl2->addTab(tabPlan, QStringLiteral("Plan de vol"));

    // "Outils": the scenery panel
    auto* tabTools = new QWidget(PageControl2);
    auto* toolsLayout = vbox(tabTools);
    auto* toolsRow = new QHBoxLayout;
    tools_->advSCF = named(new GridView(tabTools), "advSCF");
    toolsRow->addWidget(tools_->advSCF, 2);
    tools_->PanelSCFBtn = named(new QWidget(tabTools), "PanelSCFBtn");
    vbox(tools_->PanelSCFBtn);
    toolsRow->addWidget(tools_->PanelSCFBtn);
    tools_->ScfDetail = named(new GridView(tabTools), "ScfDetail");
    toolsRow->addWidget(tools_->ScfDetail, 1);
    tools_->PanelSCFCenter = named(new QWidget(tabTools), "PanelSCFCenter");
    vbox(tools_->PanelSCFCenter);
    toolsRow->addWidget(tools_->PanelSCFCenter);
    tools_->Memo1 = named(new QPlainTextEdit(tabTools), "Memo1");
    toolsRow->addWidget(tools_->Memo1, 1);
    toolsLayout->addLayout(toolsRow, 1);
    tools_->StatusBarGT = named(new QStatusBar(tabTools), "StatusBarGT");
    tools_->StatusBarGT->setSizeGripEnabled(false);
    toolsLayout->addWidget(tools_->StatusBarGT);
    PageControl2->addTab(tabTools, QStringLiteral("Outils"));

    // "Options"
    auto* tabOptions = new QWidget(PageControl2);
    options_->PanelOptions = named(new QWidget(tabOptions), "PanelOptions");
    vbox(tabOptions)->addWidget(options_->PanelOptions);
    auto* optLayout = new QHBoxLayout(options_->PanelOptions);
    options_->cbFlyStartup = named(new QComboBox(options_->PanelOptions), "cbFlyStartup");
    options_->cbFlyStartup->addItems({QStringLiteral("defaut"), QStringLiteral("QuickFlight"), QStringLiteral("Adventures"),
                            QStringLiteral("Flight Planner"), QStringLiteral("Persistent World")});
    options_->cbFlyStartup->setEditable(true);
    options_->cbFlyStartup->lineEdit()->setReadOnly(true);
    options_->cbFlyStartup->setInsertPolicy(QComboBox::NoInsert);
    options_->cbFlyStartup->setEditText(QStringLiteral("default"));
    optLayout->addWidget(options_->cbFlyStartup, 0, Qt::AlignTop);
    options_->clbOptions = named(new QListWidget(options_->PanelOptions), "clbOptions");
    for (const char* item : {"Airways", "Skyvane", "Persistent World", "Pinpost"}) {
        auto* it = new QListWidgetItem(QString::fromLatin1(item), options_->clbOptions);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    optLayout->addWidget(options_->clbOptions);
    auto* headingBox = new QVBoxLayout;
    headingBox->addWidget(caption(QStringLiteral("Orientation Avion"), options_->PanelOptions, "lblnertial.label"));
    auto* headingRow = new QHBoxLayout;
    options_->lblnertial = named(new QLineEdit(options_->PanelOptions), "lblnertial");
    options_->lblnertial->setMaximumWidth(60);
    headingRow->addWidget(options_->lblnertial);
    options_->UpDown1 = named(new QSpinBox(options_->PanelOptions), "UpDown1");
    options_->UpDown1->setRange(0, 359);
    headingRow->addWidget(options_->UpDown1);
    headingBox->addLayout(headingRow);
    headingBox->addStretch(1);
    optLayout->addLayout(headingBox);
    optLayout->addStretch(1);
    // The up-down steps the heading box's text.
    connect(options_->UpDown1, &QSpinBox::valueChanged, options_->lblnertial, [this](int v) { options_->lblnertial->setText(QString::number(v)); });
    attachUpDown(options_->lblnertial, options_->UpDown1);
    PageControl2->addTab(tabOptions, QStringLiteral("Options"));

    // The map
    map_->PanelCarte = named(new QWidget(Splitter1), "PanelCarte");
    map_->PanelCarte->setAutoFillBackground(true);
    Splitter1->addWidget(map_->PanelCarte);
    map_->Carte = named(new CarteWidget(this, prompts, map_->PanelCarte), "Carte");
    vbox(map_->PanelCarte)->addWidget(map_->Carte);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    // The map tool bar, made by its own module onto PanelBtn
    buildMapToolBar();
    if (map_->tbBtn && map_->PanelBtn->layout()->indexOf(map_->tbBtn) < 0) map_->PanelBtn->layout()->addWidget(map_->tbBtn);
    wireTools();

    // The two tables' own set-up, once every control they may wire up exists
    setupFindGrid();
    setupPlnGrid();

    // Context menus
    search_->pmFindGrid = named(new QMenu(this), "pmFindGrid");
    named(search_->pmFindGrid->addAction(QStringLiteral("Placer dans le plan de vol")), "Placerdansleplandevol1");
    named(search_->pmFindGrid->addAction(QStringLiteral("Centrer à...")), "Centrer2");
    named(search_->pmFindGrid->addAction(QStringLiteral("Calcul distance")), "Calculdistance1");
    named(search_->pmFindGrid->addAction(QStringLiteral("Calcul intersection")), "Calculintersection1");
    plan_->pmPLNgrid = named(new QMenu(this), "pmPLNgrid");
    named(plan_->pmPLNgrid->addAction(QStringLiteral("Centrer à ..")), "Centrer1");
    map_->pmPLNCentre = named(new QMenu(this), "pmPLNCentre");
    named(map_->pmPLNCentre->addAction(QStringLiteral("Voir tout le plan de vol")), "Voirtoutleplandevol1");
    sidStar_->pmSidStar = named(new QMenu(this), "pmSidStar");
    atc_->pmATCgrid = named(new QMenu(this), "pmATCgrid");
    named(atc_->pmATCgrid->addAction(QStringLiteral("Centrer à")), "Centrer3");
    atc_->pmATCways = named(new QMenu(this), "pmATCways");

    auto menuOn = [](QWidget* w, QMenu* menu) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, menu,
                [w, menu](const QPoint& pos) { menu->popup(w->mapToGlobal(pos)); });
    };
    menuOn(search_->findGrid, search_->pmFindGrid);
    menuOn(plan_->PLNgrid, plan_->pmPLNgrid);
    menuOn(map_->Carte, map_->pmPLNCentre);
    menuOn(sidStar_->SIDSTARgrid, sidStar_->pmSidStar);
    menuOn(atc_->ATCgrid, atc_->pmATCgrid);
    menuOn(atc_->lbATCways, atc_->pmATCways);

    auto onMenuItem = [this](QMenu* menu, const char* name, Handler handler) {
        if (auto* a = menu->findChild<QAction*>(QString::fromLatin1(name))) onAction(a, handler);
    };
    onMenuItem(search_->pmFindGrid, "Placerdansleplandevol1", &TFormZelView::Placerdansleplandevol1Click);
    onMenuItem(search_->pmFindGrid, "Centrer2", &TFormZelView::Centrer2Click);
    onMenuItem(plan_->pmPLNgrid, "Centrer1", &TFormZelView::Centrer1Click);
    onMenuItem(map_->pmPLNCentre, "Voirtoutleplandevol1", &TFormZelView::Voirtoutleplandevol1Click);
    onMenuItem(atc_->pmATCgrid, "Centrer3", &TFormZelView::Centrer3Click);
    wireAtc();

    onClick(btmMAP_, &TFormZelView::btmMAP_Click);
    onClick(btnPanelSupVisi, &TFormZelView::btnPanelSupVisiClick);
    onClick(search_->tbtnOACI, &TFormZelView::tbtnOACIClick);
    onClick(search_->tbtnNAME, &TFormZelView::tbtnNAMEClick);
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
}
