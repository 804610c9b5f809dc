// The main window's frame: the top tool bar, the status bar, the panels, splitters and tabs. Each
// page is made and wired by its own handler file; the frame calls them in the order of the tabs.
#include "zel_view.h"
#include "aircraft_handlers.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "scenery_handlers.h"
#include "situation_handlers.h"

#include "guarded.h"
#include "page_layout.h"
#include "widget_names.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// A status bar panel of a given width that may still shrink with the window.
class PanelLabel : public QLabel {
public:
    // With the Maximum policy the size hint is the widest the panel gets, and the layout may make
    // it narrower.
    PanelLabel(int width, QWidget* parent) : QLabel(parent), width_(width) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }
    // The width is fixed by the caller and not by the text, so panels do not jump when their text
    // changes; the height still follows the label's font.
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    // A zero minimum width keeps a long text from forcing the whole window wider.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int width_;
};

// Lays out a window that is not shown yet, so that the create handler reads the map's real size.
// Splitters and tab controls place their children on resize; every other container has a layout.
void settle(QWidget* w) {
    // Invalidating drops the cached sizes; activating places the children now instead of waiting
    // for a layout event, which would come only once the event loop runs.
    if (QLayout* l = w->layout()) {
        l->invalidate();
        l->activate();
    }
    // Qt holds back the resize event of a hidden widget and marks it as pending. Sending it by
    // hand makes the splitter or tab control place its children, and clearing the mark keeps Qt
    // from sending it again on show.
    if ((qobject_cast<QSplitter*>(w) || qobject_cast<QTabWidget*>(w)) && w->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent e(w->size(), QSize());
        QCoreApplication::sendEvent(w, &e);
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    // Parents come before children, because a child's size is known only once its parent has
    // placed it. Child windows such as the context menus are skipped: their size does not depend
    // on this one.
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) settle(c);
}

constexpr int kDesignSupHeight = 200;
constexpr int kFirstPlanRows = 7;  // six points under the departure line, with room for a scroll bar

}  // namespace

void TFormZelView::addMenuItems(QMenu* menu, std::initializer_list<MenuItem> items, QObject* owner) {
    for (const MenuItem& item : items) {
        if (!item.caption) {
            menu->addSeparator();
            continue;
        }
        onAction(named(menu->addAction(QString::fromUtf8(item.caption)), item.name), item.handler, owner);
    }
}

void TFormZelView::addPage(QTabWidget* tabs, const QString& caption, void (TFormZelView::*build)(QWidget* page)) {
    auto* page = new QWidget(tabs);
    (this->*build)(page);
    tabs->addTab(page, caption);
}

void TFormZelView::buildTopToolBar() {
    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    ToolBar1->setMovable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    plan_->btnLoadPln = toolButton(ToolBar1, "btnLoadPln", {}, {}, QStyle::SP_DialogOpenButton);
    plan_->btnSavePln = toolButton(ToolBar1, "btnSavePln", {}, {}, QStyle::SP_DialogSaveButton);
    plan_->btnSavePln->setEnabled(false);
    plan_->btnClearPln =
        toolButton(ToolBar1, "btnClearPln", {}, QStringLiteral("Effacer le plan de vol"), QStyle::SP_TrashIcon);
    plan_->btnPrintPln = toolButton(ToolBar1, "btnPrintPln", {}, QStringLiteral("Imprimer le plan de vol"),
                                    QStyle::SP_FileDialogDetailedView);
    ToolBar1->addSeparator();
    tools_->btnWetterbox =
        toolButton(ToolBar1, "btnWetterbox", {}, QStringLiteral("Lance Wetterbox"), QStyle::SP_DriveNetIcon);
    options_->btnPersitentWorld =
        toolButton(ToolBar1, "btnPersitentWorld", {},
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
    tools_->btnMETAR_ =
        toolButton(ToolBar1, "btnMETAR_", QStringLiteral("METAR"), QStringLiteral("Charger les derniers METAR"));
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

    onClick(plan_->btnLoadPln, &TFormZelView::btnLoadPlnClick);
    onClick(plan_->btnSavePln, &TFormZelView::btnSavePlnClick);
    onClick(plan_->btnClearPln, &TFormZelView::btnClearPlnClick);
    onClick(plan_->btnPrintPln, &TFormZelView::btnPrintPlnClick);
    onClick(tools_->btnWetterbox, &TFormZelView::btnWetterboxClick);
    onClick(options_->btnPersitentWorld, &TFormZelView::btnPWorldClick);
    // Only the user's choice changes the language, not the start-up's setting.
    connect(cbLangue, &QComboBox::activated, this, [this](int i) { guarded(prompts, [&] { cbLangueChange(i); }); });
    onClick(tools_->btnMETAR_, &TFormZelView::btnMETAR_Click);
    onClick(btmMAP_, &TFormZelView::btmMAP_Click);
    onClick(btnVersion, &TFormZelView::btnVersionClick);
    onClick(btnPanelSupVisi, &TFormZelView::btnPanelSupVisiClick);
    onClick(btnMapColor, &TFormZelView::btnMapColorClick);
    onClick(tools_->btnSIA, &TFormZelView::btnSIAClick);
    onClick(tools_->btnTrace, &TFormZelView::btnTraceClick);
}

void TFormZelView::buildLayout() {
    resize(999, 800);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    buildTopToolBar();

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

    // The map's tool bar on the left (made with the map)
    map_->PanelBtn = named(new QWidget(central), "PanelBtn");
    map_->PanelBtn->setFixedWidth(81);
    vbox(map_->PanelBtn);
    centralLayout->addWidget(map_->PanelBtn);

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
    Splitter2->addWidget(buildSearchPane(Splitter2));
    PageControl = named(new QTabWidget(Splitter2), "PageControl");
    Splitter2->addWidget(PageControl);
    Splitter2->setSizes({kSearchPaneWidth, kPlanPagesWidth});
    // The search pane keeps its width; the plan's pages take what the window gives or takes.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    addPage(PageControl, QStringLiteral("Plan de vol"), &TFormZelView::buildPlanPage);
    addPage(PageControl, QStringLiteral("SID STAR"), &TFormZelView::buildSidStarPage);
    addPage(PageControl, QStringLiteral("Avion"), &TFormZelView::buildAircraftPage);
    addPage(PageControl, QStringLiteral("Plan de vol (texte)"), &TFormZelView::buildPlanTextPage);
    addPage(PageControl, QStringLiteral("Waypoint DEX"), &TFormZelView::buildDexPage);
    addPage(PageControl, QStringLiteral("Création SID STAR "), &TFormZelView::buildSidStarEditorPage);
    addPage(PageControl, QStringLiteral("ATC"), &TFormZelView::buildAtcPage);
    PageControl2->addTab(tabPlan, QStringLiteral("Plan de vol"));
    addPage(PageControl2, QStringLiteral("Outils"), &TFormZelView::buildToolsPage);
    addPage(PageControl2, QStringLiteral("Options"), &TFormZelView::buildOptionsPage);

    buildMap();

    // Only the user's choices change the panel height, not the start-up's settings.
    connect(PageControl2, &QTabWidget::currentChanged, this,
            [this](int i) { guarded(prompts, [&] { PageControl2Change(i); }); });

    settle(this);
    setSupPanelHeight(kDesignSupHeight);
    settle(this);
    // The first window shows the plan: the upper panel grows until the plan table has its rows,
    // whatever the fonts make of the pages above it.
    const int rowHeight = plan_->PLNgrid->verticalHeader()->defaultSectionSize();
    const int missing = kFirstPlanRows * rowHeight - plan_->PLNgrid->viewport()->height();
    if (rowHeight > 0 && missing > 0) {
        setSupPanelHeight(supPanelHeight() + missing);
        settle(this);
    }
}
