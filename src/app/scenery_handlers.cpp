// The "Outils" page: the scenery files, their boxes on the map, the search box around the map
// centre and the coverage analysis of a scenery archive.
#include "grid_view.h"
#include "guarded.h"
#include "qt_text.h"
#include "up_down.h"
#include "widget_names.h"
#include "zel_view.h"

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
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <stdexcept>

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// A number typed in a box of the page; the platform's conversion error when it is none.
double boxNumber(const QLineEdit* e, char decSep) {
    const std::string t = e->text().toStdString();
    const std::optional<double> v = zephal::parseFloat(t, decSep);
    if (!v) throw std::invalid_argument("'" + t + "' is not a valid floating point value");
    return *v;
}

}  // namespace

void TFormZelView::wireTools() {
    wireScenery();
    wireWeather();
}

void TFormZelView::wireScenery() {
    auto* btnLayout = qobject_cast<QVBoxLayout*>(PanelSCFBtn->layout());
    btnScfLoad = named(new QPushButton(QStringLiteral("Lire SCF"), PanelSCFBtn), "btnScfLoad");
    lblScfCount = named(new QLabel(QStringLiteral("? SCF"), PanelSCFBtn), "lblScfCount");
    cbLoad = named(new QCheckBox(QStringLiteral("load"), PanelSCFBtn), "cbLoad");
    cbLoad->setChecked(true);
    btnClearScf = named(new QPushButton(QStringLiteral("Tout cacher"), PanelSCFBtn), "btnClearScf");
    btnAllScf = named(new QPushButton(QStringLiteral("Tout voir"), PanelSCFBtn), "btnAllScf");
    btnEditScf = named(new QPushButton(QStringLiteral("Editer"), PanelSCFBtn), "btnEditScf");
    btnAnalysePOD = named(new QPushButton(QStringLiteral("Analyser"), PanelSCFBtn), "btnAnalysePOD");
    for (QWidget* w : {static_cast<QWidget*>(btnScfLoad), static_cast<QWidget*>(lblScfCount), static_cast<QWidget*>(cbLoad),
                       static_cast<QWidget*>(btnClearScf), static_cast<QWidget*>(btnAllScf),
                       static_cast<QWidget*>(btnEditScf), static_cast<QWidget*>(btnAnalysePOD)})
        btnLayout->addWidget(w);
    btnLayout->addStretch(1);

    // The search box, above the globe-tile box that the map's module put on this panel.
    auto* box = new QWidget(PanelSCFCenter);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    auto edit = [box](const char* name, const char* text) {
        auto* e = named(new QLineEdit(QString::fromLatin1(text), box), name);
        e->setMaximumWidth(60);
        return e;
    };
    ScfLatMax = edit("ScfLatMax", "50");
    ScfLonMax = edit("ScfLonMax", "-2");
    ScfLatMin = edit("ScfLatMin", "46");
    ScfLonMin = edit("ScfLonMin", "-4");
    grid->addWidget(caption(QStringLiteral("UR Lat"), box, "ScfLatMax.label"), 0, 0);
    grid->addWidget(ScfLatMax, 0, 1);
    grid->addWidget(caption(QStringLiteral("UR Lon"), box, "ScfLonMax.label"), 0, 2);
    grid->addWidget(ScfLonMax, 0, 3);
    grid->addWidget(caption(QStringLiteral("LL Lat"), box, "ScfLatMin.label"), 1, 0);
    grid->addWidget(ScfLatMin, 1, 1);
    grid->addWidget(caption(QStringLiteral("LL Lon"), box, "ScfLonMin.label"), 1, 2);
    grid->addWidget(ScfLonMin, 1, 3);
    btnSelScf = named(new QPushButton(QStringLiteral("Trouver"), box), "btnSelScf");
    btnCentreScf = named(new QPushButton(QStringLiteral("Centrer"), box), "btnCentreScf");
    grid->addWidget(btnSelScf, 2, 0, 1, 2);
    grid->addWidget(btnCentreScf, 2, 2, 1, 2);
    edDelta = named(new QLineEdit(QStringLiteral("1"), box), "edDelta");
    edDelta->setMaximumWidth(40);
    UpDown2 = named(new QSpinBox(box), "UpDown2");
    UpDown2->setRange(1, 20);
    UpDown2->setValue(1);
    grid->addWidget(edDelta, 3, 0, 1, 2);
    grid->addWidget(UpDown2, 3, 2, 1, 2);
    if (auto* l = qobject_cast<QVBoxLayout*>(PanelSCFCenter->layout())) {
        l->insertWidget(0, box);
        l->addStretch(1);
    }

    zephal::Grid& scf = advSCF->grid();
    {
        zephal::Grid::Batch batch(scf);
        scf.setColCount(3);
        scf.setFixedRows(0);
        scf.setFixedCols(0);
        scf.setRowCount(1);
        scf.SortColumn = 0;
        scf.RowSelect = true;
        scf.HideColumn(2);
        scf.setColWidths(0, 24);
        scf.setColWidths(1, 160);
    }
    advSCF->applyStructure();
    advSCF->setEnabled(false);
    zephal::Grid& detail = ScfDetail->grid();
    zephal::setupScfDetail(detail);
    detail.setColWidths(0, 50);
    detail.setColWidths(1, 130);
    detail.setColWidths(2, 130);
    ScfDetail->applyStructure();
    // The detail table's texts are long: it takes the room the file list does not need.
    if (QLayout* page = advSCF->parentWidget()->layout()) {
        for (int i = 0; i < page->count(); ++i) {
            auto* row = qobject_cast<QBoxLayout*>(page->itemAt(i)->layout());
            if (!row || row->indexOf(advSCF) < 0) continue;
            row->setStretchFactor(advSCF, 2);
            row->setStretchFactor(ScfDetail, 3);
        }
    }

    onClick(btnScfLoad, &TFormZelView::btnScfLoadClick);
    onClick(btnClearScf, &TFormZelView::btnClearScfClick);
    onClick(btnAllScf, &TFormZelView::btnAllScfClick);
    onClick(cbLoad, &TFormZelView::cbLoadClick);
    onClick(btnEditScf, &TFormZelView::btnEditScfClick);
    onClick(btnCentreScf, &TFormZelView::btnCentreScfClick);
    onClick(btnSelScf, &TFormZelView::btnSelScfClick);
    onClick(btnAnalysePOD, &TFormZelView::btnAnalysePODClick);
    connect(edDelta, &QLineEdit::textEdited, this, [this] { guarded(prompts, [this] { btnCentreScfClick(); }); });
    // The up-down steps the delta box, which then recomputes the box like a typed change.
    connect(UpDown2, &QSpinBox::valueChanged, this, [this](int v) {
        edDelta->setText(QString::number(v));
        guarded(prompts, [this] { btnCentreScfClick(); });
    });
    attachUpDown(edDelta, UpDown2);
    // A click on a cell shows the file's boxes; on the check box it also shows the layer.
    scf.onClickCell = [this](int col, int row) {
        guarded(prompts, [&] {
            advSCFClickCell(col, row);
            if (col == 0) advSCFCheckBoxClick(col, row);
        });
    };
    connect(advSCF, &GridView::cellDoubleClicked, this,
            [this](int col, int row) { guarded(prompts, [&] { advSCFDblClickCell(col, row); }); });

    mapHooks.drawScfLimits = [this](zephal::PaintContext& ctx) { DrawScfLimits(ctx); };
}

void TFormZelView::btnScfLoadClick() {
    zephal::SceneryLoad load = zephal::loadSceneryFiles(simFile("scenery"));
    gFileList = std::move(load.fileList);
    gScfTab = std::move(load.tab);
    zephal::fillScfGrid(advSCF->grid(), gScfTab);
    advSCF->applyStructure();
    lblScfCount->setText(q(zephal::Format(zephal::Msg(zephal::msg::ScfCount), {static_cast<long long>(gScfTab.size())})));
    advSCF->setEnabled(!gScfTab.empty());
    if (!load.unreadable.empty()) {
        std::string names;
        for (const std::string& n : load.unreadable) names += (names.empty() ? "" : ", ") + n;
        StatusBar->showMessage(q(zephal::MsgFormat(zephal::msg::ScfUnreadable, names)), 15000);
    }
    for (const std::string& path : load.badBoxes)
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::FileError, path));
    repaintMap();
}

void TFormZelView::setScfLayerOn() {
    sw.ShowScf = true;
    if (btnScfView) btnScfView->setChecked(true);
}

void TFormZelView::btnClearScfClick() {
    zephal::Grid& g = advSCF->grid();
    for (int r = 0; r < g.RowCount(); ++r) g.SetCheckBoxState(0, r, false);
    repaintMap();
}

void TFormZelView::btnAllScfClick() {
    zephal::Grid& g = advSCF->grid();
    for (int r = 0; r < g.RowCount(); ++r) g.SetCheckBoxState(0, r, true);
    setScfLayerOn();
    repaintMap();
}

void TFormZelView::cbLoadClick() { repaintMap(); }

void TFormZelView::advSCFClickCell(int, int row) {
    if (row < 0 || row >= static_cast<int>(gScfTab.size())) return;
    zephal::writeScfDetail(ScfDetail->grid(), gScfTab[static_cast<std::size_t>(row)], decSep_);
}

void TFormZelView::advSCFDblClickCell(int, int row) {
    if (row < 0 || row >= static_cast<int>(gScfTab.size())) return;
    const zephal::LatLon c = zephal::scfCentringPoint(gScfTab[static_cast<std::size_t>(row)]);
    CenterAt(c.lat, c.lon);
    advSCF->grid().SetCheckBoxState(0, row, true);
    setScfLayerOn();
    repaintMap();
}

void TFormZelView::advSCFCheckBoxClick(int, int) {
    setScfLayerOn();
    repaintMap();
}

void TFormZelView::btnEditScfClick() {
    const zephal::Grid& g = advSCF->grid();
    const std::string path = g.Cells(2, g.Row());
    if (!zephal::fileExists(path)) {
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::FileNotFound, path));
        return;
    }
    // The file is one argument of the editor, whatever characters its name holds.
    const QString editor = q(stored.TextEditor);
    if (!QProcess::startDetached(editor, {q(path)}))
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::LaunchFailed, stored.TextEditor));
}

void TFormZelView::btnCentreScfClick() {
    const std::string t = edDelta->text().toStdString();
    const std::optional<int> delta = zephal::parseInt(t);
    if (!delta) throw std::invalid_argument("'" + t + "' is not a valid integer value");
    const zephal::ScfSearchBox b = zephal::searchBoxAround(view.CentreLat, view.CentreLon, *delta);
    ScfLatMax->setText(q(zephal::floatText(b.latMax, decSep_)));
    ScfLatMin->setText(q(zephal::floatText(b.latMin, decSep_)));
    ScfLonMax->setText(q(zephal::floatText(b.lonMax, decSep_)));
    ScfLonMin->setText(q(zephal::floatText(b.lonMin, decSep_)));
}

void TFormZelView::btnSelScfClick() {
    setScfLayerOn();
    if (gScfTab.empty()) return;
    zephal::Grid& g = advSCF->grid();
    for (int r = 0; r < g.RowCount(); ++r) g.SetCheckBoxState(0, r, false);
    zephal::ScfSearchBox b;
    b.latMax = boxNumber(ScfLatMax, decSep_);
    b.lonMax = boxNumber(ScfLonMax, decSep_);
    b.latMin = boxNumber(ScfLatMin, decSep_);
    b.lonMin = boxNumber(ScfLonMin, decSep_);
    for (int r : zephal::scfRowsInBox(gScfTab, b)) {
        g.SetCheckBoxState(0, r, true);
        g.setRow(r);
    }
    repaintMap();
}

void TFormZelView::btnAnalysePODClick() {
    const zephal::Grid& g = advSCF->grid();
    const std::string scf = g.Cells(2, g.Row());
    std::optional<std::string> chosen = prompts.openFile({}, scf, zephal::Msg(zephal::msg::FilterPod) + "|*.POD", "POD");
    if (!chosen) return;
    zephal::TPOD pod(*chosen);
    Memo1->clear();
    Memo1->appendPlainText(q(std::filesystem::path(*chosen).filename().string()));
    Memo1->appendPlainText(q(zephal::Msg(zephal::msg::ProcessingFiles)));
    zephal::CoverageResult r;
    auto members = [&] {
        for (const std::string& m : r.members) Memo1->appendPlainText(fromCp1252(m));
    };
    try {
        zephal::analyseCoverage(pod, r);
    } catch (const std::exception&) {
        members();  // the lines written so far stay
        throw;
    }
    members();
    for (const std::string& line : zephal::coverageReport(r)) Memo1->appendPlainText(q(line));
}

void TFormZelView::DrawScfLimits(zephal::PaintContext& ctx) {
    zephal::DrawScfLimits(ctx, zephal::tickedScfLimits(advSCF->grid(), gScfTab), cbLoad && cbLoad->isChecked());
}
