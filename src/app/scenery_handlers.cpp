// The "Outils" page: the scenery files, their boxes on the map, the search box around the map
// centre and the coverage analysis of a scenery archive.
#include "grid_view.h"
#include "guarded.h"
#include "page_layout.h"
#include "qt_text.h"
#include "up_down.h"
#include "widget_names.h"
#include "zel_view.h"
#include "scenery_handlers.h"
#include "aircraft_handlers.h"
#include "map_handlers.h"

#include "data/settings.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/pod.h"
#include "data/prompts.h"
#include "map/tool_layers.h"
#include "tools/scenery.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <stdexcept>

namespace {

// Takes UTF-8 only. Text still in Windows-1252, such as the member lines of the coverage analysis,
// goes through fromCp1252 instead, because a lone accented byte is not valid UTF-8.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// A number typed in a box of the page; the platform's conversion error when it is none.
double boxNumber(const QLineEdit* e, char decSep) {
    const std::string t = e->text().toStdString();
    const std::optional<double> v = zephal::parseFloat(t, decSep);
    // The exception leaves the calling handler at once, so btnSelScfClick runs no search on a box
    // with only some of its four limits read.
    if (!v) throw std::invalid_argument("'" + t + "' is not a valid floating point value");
    return *v;
}

}  // namespace

// Creates the controls first, then shapes the two grids and connects the signals last. Initial
// values such as UpDown2's 1 are therefore set before any handler is attached, and no handler runs
// against a half-built page.
void TFormZelView::buildToolsPage(QWidget* page) {
    ToolsPage& t = *tools_;
    auto* toolsLayout = vbox(page);
    auto* toolsRow = new QHBoxLayout;
    t.advSCF = named(new GridView(page), "advSCF");
    // The stretch factors share the row's width 2:3:1 between the file list, the detail table and
    // the memo. The two panels between them have no factor and keep about the width their contents
    // ask for.
    toolsRow->addWidget(t.advSCF, 2);
    t.PanelSCFBtn = named(new QWidget(page), "PanelSCFBtn");
    auto* btnLayout = vbox(t.PanelSCFBtn);
    toolsRow->addWidget(t.PanelSCFBtn);
    t.ScfDetail = named(new GridView(page), "ScfDetail");
    // The detail table's texts are long: it takes the room the file list does not need.
    toolsRow->addWidget(t.ScfDetail, 3);
    t.PanelSCFCenter = named(new QWidget(page), "PanelSCFCenter");
    auto* centerLayout = vbox(t.PanelSCFCenter);
    toolsRow->addWidget(t.PanelSCFCenter);
    t.Memo1 = named(new QPlainTextEdit(page), "Memo1");
    toolsRow->addWidget(t.Memo1, 1);
    toolsLayout->addLayout(toolsRow, 1);
    t.StatusBarGT = named(new QStatusBar(page), "StatusBarGT");
    t.StatusBarGT->setSizeGripEnabled(false);
    toolsLayout->addWidget(t.StatusBarGT);

    tools_->btnScfLoad = named(new QPushButton(QStringLiteral("Lire SCF"), tools_->PanelSCFBtn), "btnScfLoad");
    tools_->lblScfCount = named(new QLabel(QStringLiteral("? SCF"), tools_->PanelSCFBtn), "lblScfCount");
    tools_->cbLoad = named(new QCheckBox(QStringLiteral("load"), tools_->PanelSCFBtn), "cbLoad");
    // DrawScfLimits reads this tick at each paint, so the box itself is the only place that holds
    // the choice.
    tools_->cbLoad->setChecked(true);
    tools_->btnClearScf = named(new QPushButton(QStringLiteral("Tout cacher"), tools_->PanelSCFBtn), "btnClearScf");
    tools_->btnAllScf = named(new QPushButton(QStringLiteral("Tout voir"), tools_->PanelSCFBtn), "btnAllScf");
    tools_->btnEditScf = named(new QPushButton(QStringLiteral("Editer"), tools_->PanelSCFBtn), "btnEditScf");
    tools_->btnAnalysePOD = named(new QPushButton(QStringLiteral("Analyser"), tools_->PanelSCFBtn), "btnAnalysePOD");
    for (QWidget* w : {static_cast<QWidget*>(tools_->btnScfLoad), static_cast<QWidget*>(tools_->lblScfCount),
                       static_cast<QWidget*>(tools_->cbLoad), static_cast<QWidget*>(tools_->btnClearScf),
                       static_cast<QWidget*>(tools_->btnAllScf), static_cast<QWidget*>(tools_->btnEditScf),
                       static_cast<QWidget*>(tools_->btnAnalysePOD)})
        btnLayout->addWidget(w);
    btnLayout->addStretch(1);

    // The search box, above the globe-tile box.
    auto* box = new QWidget(tools_->PanelSCFCenter);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    auto edit = [box](const char* name, const char* text) {
        auto* e = named(new QLineEdit(QString::fromLatin1(text), box), name);
        e->setMaximumWidth(60);
        return e;
    };
    // The starting limits are whole numbers without a decimal separator, so reading them does not
    // depend on decSep_. They span latitudes 46 to 50 and longitudes -4 to -2.
    tools_->ScfLatMax = edit("ScfLatMax", "50");
    tools_->ScfLonMax = edit("ScfLonMax", "-2");
    tools_->ScfLatMin = edit("ScfLatMin", "46");
    tools_->ScfLonMin = edit("ScfLonMin", "-4");
    grid->addWidget(caption(QStringLiteral("UR Lat"), box, "ScfLatMax.label"), 0, 0);
    grid->addWidget(tools_->ScfLatMax, 0, 1);
    grid->addWidget(caption(QStringLiteral("UR Lon"), box, "ScfLonMax.label"), 0, 2);
    grid->addWidget(tools_->ScfLonMax, 0, 3);
    grid->addWidget(caption(QStringLiteral("LL Lat"), box, "ScfLatMin.label"), 1, 0);
    grid->addWidget(tools_->ScfLatMin, 1, 1);
    grid->addWidget(caption(QStringLiteral("LL Lon"), box, "ScfLonMin.label"), 1, 2);
    grid->addWidget(tools_->ScfLonMin, 1, 3);
    tools_->btnSelScf = named(new QPushButton(QStringLiteral("Trouver"), box), "btnSelScf");
    tools_->btnCentreScf = named(new QPushButton(QStringLiteral("Centrer"), box), "btnCentreScf");
    grid->addWidget(tools_->btnSelScf, 2, 0, 1, 2);
    grid->addWidget(tools_->btnCentreScf, 2, 2, 1, 2);
    tools_->edDelta = named(new QLineEdit(QStringLiteral("1"), box), "edDelta");
    tools_->edDelta->setMaximumWidth(40);
    tools_->UpDown2 = named(new QSpinBox(box), "UpDown2");
    // The range binds the arrows' own value. btnCentreScfClick reads the text of edDelta, not this
    // number, so the two must be kept in step by the connections below.
    tools_->UpDown2->setRange(1, 20);
    tools_->UpDown2->setValue(1);
    grid->addWidget(tools_->edDelta, 3, 0, 1, 2);
    grid->addWidget(tools_->UpDown2, 3, 2, 1, 2);
    centerLayout->addWidget(box);
    // The globe tiles drawn over the map instead of the grid, and their read-out.
    t.cbGT = named(new QCheckBox(QStringLiteral("Globe Tile"), t.PanelSCFCenter), "cbGT");
    centerLayout->addWidget(t.cbGT);
    centerLayout->addStretch(1);
    // The clicked signal comes from the user's clicks and not from setChecked, so code that ticks
    // this box has to repaint the map itself.
    connect(t.cbGT, &QCheckBox::clicked, this, [this] { repaintMap(); });
    t.StatusBarGTPanels[0] = new QLabel(QStringLiteral("Globe Tile"), t.StatusBarGT);
    t.StatusBarGTPanels[1] = new QLabel(t.StatusBarGT);
    // The panels get the names StatusBarGT.panel0, the fixed caption, and StatusBarGT.panel1, the
    // read-out that takes the rest of the bar.
    for (int i = 0; i < 2; ++i) t.StatusBarGTPanels[i]->setObjectName(QStringLiteral("StatusBarGT.panel%1").arg(i));
    t.StatusBarGT->addWidget(t.StatusBarGTPanels[0]);
    t.StatusBarGT->addWidget(t.StatusBarGTPanels[1], 1);

    // The files' list: its check box, the name, and the hidden index into gScfTab.
    static constexpr zephal::GridColumn scfColumns[] = {{"", 24}, {"", 160}};
    zephal::Grid& scf = tools_->advSCF->grid();
    {
        // The braces end the batch before applyStructure is called, so the view takes over a grid
        // whose shape and hidden column are already settled.
        zephal::Grid::Batch batch(scf);
        zephal::applyShape(
            scf, {.cols = 3, .rows = 1, .fixedRows = 0, .fixedCols = 0, .rowSelect = true, .columns = scfColumns});
        scf.SortColumn = 0;
        // btnEditScfClick reads a file path from this hidden column, and btnAnalysePODClick passes
        // the same cell to its file dialog as the place to start. Moving or dropping the column
        // breaks both.
        scf.HideColumn(2);
    }
    tools_->advSCF->applyStructure();
    // The list stays disabled until btnScfLoadClick has found at least one file: the single row it
    // has now belongs to no element of gScfTab.
    tools_->advSCF->setEnabled(false);
    zephal::setupScfDetail(tools_->ScfDetail->grid());
    tools_->ScfDetail->applyStructure();

    onClick(tools_->btnScfLoad, &TFormZelView::btnScfLoadClick);
    onClick(tools_->btnClearScf, &TFormZelView::btnClearScfClick);
    onClick(tools_->btnAllScf, &TFormZelView::btnAllScfClick);
    onClick(tools_->cbLoad, &TFormZelView::cbLoadClick);
    onClick(tools_->btnEditScf, &TFormZelView::btnEditScfClick);
    onClick(tools_->btnCentreScf, &TFormZelView::btnCentreScfClick);
    onClick(tools_->btnSelScf, &TFormZelView::btnSelScfClick);
    onClick(tools_->btnAnalysePOD, &TFormZelView::btnAnalysePODClick);
    // textEdited reports typing only, not setText. The arrows' handler below can therefore write
    // into edDelta without this connection computing the search box a second time.
    connect(tools_->edDelta, &QLineEdit::textEdited, this,
            [this] { guarded(prompts, [this] { btnCentreScfClick(); }); });
    // The up-down steps the delta box, which then recomputes the box like a typed change.
    connect(tools_->UpDown2, &QSpinBox::valueChanged, this, [this](int v) {
        tools_->edDelta->setText(QString::number(v));
        // setText gives no textEdited, so the recomputation is called here. Going from 1 to 2 with
        // the arrow writes "2" into edDelta, then refills the four limits for a delta of 2.
        guarded(prompts, [this] { btnCentreScfClick(); });
    });
    attachUpDown(tools_->edDelta, tools_->UpDown2);
    // A click on a cell shows the file's boxes; on the check box it also shows the layer.
    scf.onClickCell = [this](int col, int row) {
        guarded(prompts, [&] {
            advSCFClickCell(col, row);
            if (col == 0) advSCFCheckBoxClick(col, row);
        });
    };
    connect(tools_->advSCF, &GridView::cellDoubleClicked, this,
            [this](int col, int row) { guarded(prompts, [&] { advSCFDblClickCell(col, row); }); });
}

// Replaces the whole scenery table and its list. gScfTab has to be in place before fillScfGrid,
// and applyStructure has to follow it, since the number of rows changes with each load.
void TFormZelView::btnScfLoadClick() {
    zephal::SceneryLoad load = zephal::loadSceneryFiles(simFile("scenery"));
    // Only fileList and tab are moved out of load; unreadable and badBoxes stay whole for the
    // reports further down.
    aircraft_->gFileList = std::move(load.fileList);
    tools_->gScfTab = std::move(load.tab);
    // From here on row i of the list stands for gScfTab[i]. The click handlers, the search and the
    // drawing all rely on that match, so neither side may be reordered alone.
    zephal::fillScfGrid(tools_->advSCF->grid(), tools_->gScfTab);
    tools_->advSCF->applyStructure();
    tools_->lblScfCount->setText(
        q(zephal::Format(zephal::Msg(zephal::msg::ScfCount), {static_cast<long long>(tools_->gScfTab.size())})));
    tools_->advSCF->setEnabled(!tools_->gScfTab.empty());
    if (!load.unreadable.empty()) {
        // Unreadable files share one status line for 15 seconds: a.scf and b.scf give "a.scf,
        // b.scf". Files with bad boxes get one warning each instead.
        std::string names;
        for (const std::string& n : load.unreadable) names += (names.empty() ? "" : ", ") + n;
        StatusBar->showMessage(q(zephal::MsgFormat(zephal::msg::ScfUnreadable, names)), 15000);
    }
    for (const std::string& path : load.badBoxes)
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::FileError, path));
    repaintMap();
}

// Sets the setting and the button together so that the two agree. The button may not exist, hence
// the test. The repaint is left to the caller, which can finish its ticks first and draw once.
void TFormZelView::setScfLayerOn() {
    settings_->sw.ShowScf = true;
    if (map_->btnScfView) map_->btnScfView->setChecked(true);
}

// Removes the ticks but leaves the layer switched on, so a file ticked afterwards shows without
// another step.
void TFormZelView::btnClearScfClick() {
    zephal::Grid& g = tools_->advSCF->grid();
    for (int r = 0; r < g.RowCount(); ++r) g.SetCheckBoxState(0, r, false);
    repaintMap();
}

void TFormZelView::btnAllScfClick() {
    zephal::Grid& g = tools_->advSCF->grid();
    for (int r = 0; r < g.RowCount(); ++r) g.SetCheckBoxState(0, r, true);
    setScfLayerOn();
    repaintMap();
}

void TFormZelView::cbLoadClick() { repaintMap(); }

// The row is checked against gScfTab, not against the grid: before the first load the grid has one
// row and the table none, so row 0 fails the test 0 >= 0 and nothing is read.
void TFormZelView::advSCFClickCell(int, int row) {
    if (row < 0 || row >= static_cast<int>(tools_->gScfTab.size())) return;
    zephal::writeScfDetail(tools_->ScfDetail->grid(), tools_->gScfTab[static_cast<std::size_t>(row)], decSep_);
}

void TFormZelView::advSCFDblClickCell(int, int row) {
    if (row < 0 || row >= static_cast<int>(tools_->gScfTab.size())) return;
    const zephal::LatLon c = zephal::scfCentringPoint(tools_->gScfTab[static_cast<std::size_t>(row)]);
    // Moves the map to the file's point first, then ticks the file and turns the layer on, so that
    // the repaint at the end shows its boxes around the new centre.
    CenterAt(c.lat, c.lon);
    tools_->advSCF->grid().SetCheckBoxState(0, row, true);
    setScfLayerOn();
    repaintMap();
}

// Needs neither column nor row, as the drawing takes the ticks from the grid. Clearing a tick also
// comes through here and turns the layer on.
void TFormZelView::advSCFCheckBoxClick(int, int) {
    setScfLayerOn();
    repaintMap();
}

void TFormZelView::btnEditScfClick() {
    const zephal::Grid& g = tools_->advSCF->grid();
    // The current row decides which file is edited; the ticks play no part.
    const std::string path = g.Cells(2, g.Row());
    if (!zephal::fileExists(path)) {
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::FileNotFound, path));
        return;
    }
    // The file is one argument of the editor, whatever characters its name holds.
    const QString editor = q(settings_->TextEditor);
    // startDetached returns false when the program could not be started. An editor that did start
    // lives on after this program closes.
    if (!QProcess::startDetached(editor, {q(path)}))
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::LaunchFailed, settings_->TextEditor));
}

void TFormZelView::btnCentreScfClick() {
    const std::string t = tools_->edDelta->text().toStdString();
    const std::optional<int> delta = zephal::parseInt(t);
    // The delta is checked before any field is written, so a text such as "x" leaves the former
    // four limits as they were.
    if (!delta) throw std::invalid_argument("'" + t + "' is not a valid integer value");
    const zephal::ScfSearchBox b = zephal::searchBoxAround(map_->view.CentreLat, map_->view.CentreLon, *delta);
    // Written with decSep_, the separator boxNumber expects when btnSelScfClick reads these fields
    // back. No search starts here; the user may still change the limits.
    tools_->ScfLatMax->setText(q(zephal::floatText(b.latMax, decSep_)));
    tools_->ScfLatMin->setText(q(zephal::floatText(b.latMin, decSep_)));
    tools_->ScfLonMax->setText(q(zephal::floatText(b.lonMax, decSep_)));
    tools_->ScfLonMin->setText(q(zephal::floatText(b.lonMin, decSep_)));
}

void TFormZelView::btnSelScfClick() {
    setScfLayerOn();
    if (tools_->gScfTab.empty()) return;
    zephal::Grid& g = tools_->advSCF->grid();
    // The old ticks go first, so the result replaces the former selection instead of adding to it.
    for (int r = 0; r < g.RowCount(); ++r) g.SetCheckBoxState(0, r, false);
    zephal::ScfSearchBox b;
    b.latMax = boxNumber(tools_->ScfLatMax, decSep_);
    b.lonMax = boxNumber(tools_->ScfLonMax, decSep_);
    b.latMin = boxNumber(tools_->ScfLatMin, decSep_);
    b.lonMin = boxNumber(tools_->ScfLonMin, decSep_);
    for (int r : zephal::scfRowsInBox(tools_->gScfTab, b)) {
        g.SetCheckBoxState(0, r, true);
        // Each hit becomes the current row in turn and the last one stays. With hits 2, 5 and 9 in
        // that order, row 9 is the one "Editer" would open. Without a hit the current row does not
        // move.
        g.setRow(r);
    }
    repaintMap();
}

void TFormZelView::btnAnalysePODClick() {
    const zephal::Grid& g = tools_->advSCF->grid();
    const std::string scf = g.Cells(2, g.Row());
    std::optional<std::string> chosen = prompts.openFile({}, scf, zephal::Msg(zephal::msg::FilterPod) + "|*.POD", "POD");
    // A cancelled choice returns before the memo is cleared, so the previous report stays
    // readable.
    if (!chosen) return;
    zephal::TPOD pod(*chosen);
    tools_->Memo1->clear();
    tools_->Memo1->appendPlainText(q(std::filesystem::path(*chosen).filename().string()));
    tools_->Memo1->appendPlainText(q(zephal::Msg(zephal::msg::ProcessingFiles)));
    // The result lives outside the try block and is filled by reference. What analyseCoverage
    // stored in it before an exception can therefore still be written to the memo.
    zephal::CoverageResult r;
    auto members = [&] {
        for (const std::string& m : r.members) tools_->Memo1->appendPlainText(fromCp1252(m));
    };
    try {
        zephal::analyseCoverage(pod, r);
    } catch (const std::exception&) {
        members();  // the lines written so far stay
        // Passes the same exception on to the caller; the summary lines below are left out,
        // because they would describe an unfinished analysis.
        throw;
    }
    members();
    for (const std::string& line : zephal::coverageReport(r)) tools_->Memo1->appendPlainText(q(line));
}

// The ticks are matched to gScfTab by row at each paint, so no separate list of visible files has
// to be kept up to date.
void TFormZelView::DrawScfLimits(zephal::PaintContext& ctx) {
    zephal::DrawScfLimits(ctx, zephal::tickedScfLimits(tools_->advSCF->grid(), tools_->gScfTab),
                          tools_->cbLoad && tools_->cbLoad->isChecked());
}
