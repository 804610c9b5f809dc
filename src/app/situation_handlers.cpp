// The plan in the simulator: saving and opening situation files, the "Options" page (start-up mode,
// plan options, start heading) and the Persistent World button.
#include "grid_view.h"
#include "guarded.h"
#include "page_layout.h"
#include "qt_text.h"
#include "up_down.h"
#include "plan_undo.h"
#include "zel_view.h"
#include "situation_handlers.h"
#include "aircraft_handlers.h"
#include "map_handlers.h"
#include "plan_handlers.h"
#include "search_handlers.h"

#include "data/nav_tables.h"
#include "data/settings.h"
#include "data/file_read.h"
#include "data/aircraft.h"
#include "data/messages.h"
#include "data/prompts.h"
#include "data/sim_path.h"
#include "data/text_codec.h"
#include "plan/fly_options.h"
#include "plan/persistent_world.h"
#include "plan/situation_reader.h"
#include "plan/situation_writer.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Copies state between the window's widgets and the plan, options and settings objects, and moves
// situation files to and from disk. The page builders create the widgets that the handlers use
// without a null test, so they have to run first. The options handlers store what savePlan() later
// hands to the writer, while loading fills the plan and its time boxes and selects the aircraft.
// Both directions end in showSituationText(), so the text page shows the bytes of the file rather
// than the plan in memory.
zephal::SaveClock localNow() {
    const QDateTime t = QDateTime::currentDateTime();
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
}

}  // namespace

void TFormZelView::buildPlanTextPage(QWidget* page) {
    plan_->rePLN = named(new QTextEdit(page), "rePLN");
    vbox(page)->addWidget(plan_->rePLN);
}

// Signals are connected last, after the widgets have their first contents, so filling the page
// does not run the handlers.
void TFormZelView::buildOptionsPage(QWidget* page) {
    OptionsPage& o = *options_;
    // Set on each build, so a replacement clock has to be assigned after this page is built.
    o.saveClock = localNow;
    o.PanelOptions = named(new QWidget(page), "PanelOptions");
    vbox(page)->addWidget(o.PanelOptions);
    auto* optLayout = new QHBoxLayout(o.PanelOptions);
    o.cbFlyStartup = named(new QComboBox(o.PanelOptions), "cbFlyStartup");
    // The position in this list is the number passed to writeStartupOption(): choosing
    // "Adventures" passes 2. Reordering the entries would change what gets written.
    o.cbFlyStartup->addItems({QStringLiteral("defaut"), QStringLiteral("QuickFlight"), QStringLiteral("Adventures"),
                              QStringLiteral("Flight Planner"), QStringLiteral("Persistent World")});
    // Editable lets the program set the shown text, while the read-only line edit keeps the user
    // to the listed entries.
    o.cbFlyStartup->setEditable(true);
    o.cbFlyStartup->lineEdit()->setReadOnly(true);
    o.cbFlyStartup->setInsertPolicy(QComboBox::NoInsert);
    o.cbFlyStartup->setEditText(QStringLiteral("default"));
    optLayout->addWidget(o.cbFlyStartup, 0, Qt::AlignTop);
    o.clbOptions = named(new QListWidget(o.PanelOptions), "clbOptions");
    // clbOptionsClick() reads these entries by position, 0 to 3, so a new or moved one needs the
    // same change there.
    for (const char* item : {"Airways", "Skyvane", "Persistent World", "Pinpost"}) {
        auto* it = new QListWidgetItem(QString::fromLatin1(item), o.clbOptions);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    optLayout->addWidget(o.clbOptions);
    auto* headingBox = new QVBoxLayout;
    headingBox->addWidget(caption(QStringLiteral("Orientation Avion"), o.PanelOptions, "lblnertial.label"));
    auto* headingRow = new QHBoxLayout;
    o.lblnertial = named(new QLineEdit(o.PanelOptions), "lblnertial");
    o.lblnertial->setMaximumWidth(60);
    headingRow->addWidget(o.lblnertial);
    o.UpDown1 = named(new QSpinBox(o.PanelOptions), "UpDown1");
    o.UpDown1->setRange(0, 359);
    headingRow->addWidget(o.UpDown1);
    headingBox->addLayout(headingRow);
    headingBox->addStretch(1);
    optLayout->addLayout(headingBox);
    optLayout->addStretch(1);
    // The up-down steps the heading box's text.
    connect(o.UpDown1, &QSpinBox::valueChanged, o.lblnertial,
            [this](int v) { options_->lblnertial->setText(QString::number(v)); });
    // Completes the other direction, from box to up-down, with the up-down's signals blocked so
    // the two cannot call each other endlessly. Typing "90.4" sets the up-down to 90 and leaves
    // the box alone; the next click upwards gives 91 and writes "91" into the box.
    attachUpDown(o.lblnertial, o.UpDown1);

    // Only the user's choice runs the handler; the start-up's selection does not.
    connect(o.cbFlyStartup, &QComboBox::activated, this,
            [this](int i) { guarded(prompts, [&] { cbFlyStartupChange(i); }); });
    connect(o.clbOptions, &QListWidget::itemChanged, this, [this] { guarded(prompts, [&] { clbOptionsClick(); }); });
    connect(o.lblnertial, &QLineEdit::textChanged, this, [this] { guarded(prompts, [&] { lblnertialChange(); }); });
}

// Takes the file's raw bytes in code page 1252; they are decoded only here, so callers must not
// convert them first.
void TFormZelView::showSituationText(const std::string& bytes) {
    plan_->rePLN->clear();
    plan_->rePLN->setPlainText(fromCp1252(bytes));
}

void TFormZelView::btnSavePlnClick() { savePlan(); }

// Returns false when nothing was written because the plan is empty, the autosave is missing or the
// user cancelled the dialog. With the Persistent World option on, no dialog appears and the target
// is always the autosave, which must already exist.
bool TFormZelView::savePlan() {
    if (plan_->PlanPoints.empty()) {
        prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::PlanEmpty));
        return false;
    }
    std::string target;
    if (options_->OptPersistentWorld) {
        target = simFile("SYSTEM\\autosave.sit");
        if (!zephal::fileExists(target)) {
            prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::AutosaveMissing));
            return false;
        }
    } else {
        // Only a suggestion for the dialog; the path the user confirms is the one written.
        const std::string start =
            zephal::joinPath(simFile("Saved SimuLations"), zephal::defaultSituationName(plan_->PlanPoints));
        const std::optional<std::string> chosen =
            prompts.saveFile(zephal::Msg(zephal::msg::SavePlanTitle), start, zephal::Msg(zephal::msg::SitFilter), "sit");
        if (!chosen) return false;
        target = *chosen;
    }

    zephal::SituationSource src;
    src.templateLines = zephal::loadTemplate(gAppDir + zephal::gTemplateName);
    src.hourText = plan_->edHeure->text().toStdString();
    src.minuteText = plan_->edMinute->text().toStdString();
    src.nfoName = toCp1252(aircraft_->edInfo->text());
    src.aircraftName = toCp1252(aircraft_->cbAircraft->currentText());
    src.startHeading = options_->gStartHeading;
    src.optSkyvane = options_->OptSkyvane;
    src.optPinpost = options_->OptPinpost;
    src.flyDir = settings_->FlyDir;
    // Calling an empty std::function throws, hence the fallback to the local time.
    src.now = options_->saveClock ? options_->saveClock() : localNow();
    // The heading goes in through src and comes back as the result, which replaces the stored one
    // and is the starting value of the next save.
    options_->gStartHeading = zephal::ecrisPln(target, options_->OptPersistentWorld, plan_->PlanPoints, src);
    if (plan_->planUndo) plan_->planUndo->markSaved();

    // Read back from disk, so the page shows what the file really holds; if it cannot be read the
    // page is left empty.
    showSituationText(zephal::readWholeFile(target).value_or(std::string()));
    if (options_->OptPersistentWorld)
        prompts.message(zephal::MsgKind::Information, zephal::Msg(zephal::msg::AutosaveWritten));
    return true;
}

// The question about dropping the current plan comes before the dialog, so a refusal changes
// nothing. The undo step lives until the function returns, and so spans both the aircraft's
// selection and the replacement of the points.
void TFormZelView::btnLoadPlnClick() {
    if (plan_->planUndo && !plan_->planUndo->mayDrop()) return;
    // The aircraft's speeds and the new points are one step back.
    PlanUndo::Step step(plan_->planUndo.get());
    const std::optional<std::string> chosen =
        prompts.openFile(zephal::Msg(zephal::msg::OpenPlanTitle), simFile("Saved SimuLations"),
                         zephal::Msg(zephal::msg::PlanFilter));
    if (!chosen) {
        // The plan stays, without its line on the map.
        plan_->gPlanBuilt = false;
        if (settings_->sw.ShowPlan) Voirtoutleplandevol1Click();
        repaintMap();
        return;
    }
    plan_->rePLN->clear();
    const std::optional<std::string> bytes = zephal::readWholeFile(*chosen);
    if (!bytes) {
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::OpenFailed, *chosen));
        return;
    }
    showSituationText(*bytes);
    // Read whole into a new plan first: a damaged file changes nothing but the text view.
    zephal::SituationPlan read = zephal::readSituation(zephal::splitLines(*bytes), *nav_, decSep(), *chosen);

    // Without a time in the file, both boxes keep their present values.
    if (read.timeRead) {
        plan_->edHeure->setText(QString::number(read.hour));
        plan_->edMinute->setText(QString::number(read.minute));
    }
    const std::optional<std::size_t> aircraft =
        aircraft_->aircraftList ? zephal::aircraftByNfo(*aircraft_->aircraftList, read.nfoName) : std::nullopt;
    // The index comes from the aircraft list but is used on the combo box, so it is checked
    // against the box's own count. An aircraft that is not found brings a warning only, and the
    // plan is still loaded.
    if (aircraft && static_cast<int>(*aircraft) < aircraft_->cbAircraft->count()) {
        aircraft_->cbAircraft->setCurrentIndex(static_cast<int>(*aircraft));
        aircraft_->cbAircraft->setEditText(aircraft_->cbAircraft->itemText(static_cast<int>(*aircraft)));
        cbAircraftSelect();
    } else {
        prompts.message(zephal::MsgKind::Warning, zephal::notInstalledText(zephal::cp1252ToUtf8(read.nfoName)));
    }

    // The new points must be in place before recompute(), and the old cells are emptied first so
    // that no leftover rows of a longer plan remain.
    plan_->PlanPoints = std::move(read.plan);
    plan_->PLNgrid->grid().ClearNormalCells();
    recompute(true);
    plan_->gPlanBuilt = true;
    plan_->btnSavePln->setEnabled(true);
    // The plan now matches the file just read, so it counts as saved.
    if (plan_->planUndo) plan_->planUndo->markSaved();
    if (settings_->sw.ShowPlan) Voirtoutleplandevol1Click();
}

void TFormZelView::btnPWorldClick() {
    const std::string path = simFile("SYSTEM\\autosave.sit");
    // A missing file and an unreadable one both end as an empty optional and share one message.
    const std::optional<std::string> bytes = zephal::fileExists(path) ? zephal::readWholeFile(path) : std::nullopt;
    if (!bytes) {
        prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::AutosaveMissing));
        return;
    }
    zephal::PwPosition pos;
    // Only Ok goes on to use pos; the other two results report and leave the map where it was.
    switch (zephal::readAutosavePosition(zephal::splitLines(*bytes), pos)) {
    case zephal::PwStatus::NoGeop:
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::StartPositionNotFound));
        return;
    case zephal::PwStatus::Unreadable:
        prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::AutosavePositionUnreadable));
        return;
    case zephal::PwStatus::Ok: break;
    }
    // Finding no airport nearby is not an error: the hover record and the search box stay as they
    // are, and the map is still centred on the position.
    if (const std::optional<std::size_t> i = zephal::airportNear(*nav_, pos.lat, pos.lon)) {
        // Here the index has to be scaled to the start of a record, so airport 3 begins at 3 *
        // Size, while operator[] on the next line takes the plain record number.
        map_->hover.HoverAirport.copyFrom(nav_->Airports.data() + *i * zephal::TAirportRec::Size);
        search_->cbID->setText(fromCp1252(nav_->Airports[*i].Ident()));
    }
    CenterAt(pos.lat, zephal::drawingLon(pos.lon));
}

// StartupOption is set last, so it changes only after the user has confirmed and the write has
// succeeded.
void TFormZelView::cbFlyStartupChange(int index) {
    if (index < 0) return;
    if (prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::StartOptionsWarning)) != zephal::MsgAnswer::Ok)
        return;
    std::string error;
    if (!zephal::writeStartupOption(settings_->FlyDir, index, &error)) {
        const std::string file = simFile("SYSTEM\\fly.ini");
        prompts.message(zephal::MsgKind::Error,
                        zephal::MsgFormat(zephal::msg::WriteFailed, file) + (error.empty() ? "" : "\r\n" + error));
        return;
    }
    options_->StartupOption = index;
}

// Rereads all four boxes each time, so it does not matter which item raised the signal.
void TFormZelView::clbOptionsClick() {
    auto checked = [this](int i) { return options_->clbOptions->item(i)->checkState() == Qt::Checked; };
    settings_->OptAirways = checked(0);
    options_->OptSkyvane = checked(1);
    options_->OptPersistentWorld = checked(2);
    options_->OptPinpost = checked(3);
    setToolButtonVisible(map_->btnHway, settings_->OptAirways);
    setToolButtonVisible(map_->btnLway, settings_->OptAirways);
}

// Runs on every change of the text, including half-typed numbers and arrow clicks, so a save needs
// no separate confirmation of the heading.
void TFormZelView::lblnertialChange() {
    options_->gStartHeading = zephal::headingFromText(options_->lblnertial->text().toStdString(), decSep());
}
