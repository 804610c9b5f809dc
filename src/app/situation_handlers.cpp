// The plan in the simulator: saving and opening situation files, the "Options" page (start-up mode,
// plan options, start heading) and the Persistent World button.
#include "grid_view.h"
#include "guarded.h"
#include "qt_text.h"
#include "zel_view.h"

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
#include <QListWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

zephal::SaveClock localNow() {
    const QDateTime t = QDateTime::currentDateTime();
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
}

}  // namespace

void TFormZelView::wireSituation() {
    saveClock = localNow;
    onClick(btnSavePln, &TFormZelView::btnSavePlnClick);
    onClick(btnLoadPln, &TFormZelView::btnLoadPlnClick);
    onClick(btnPersitentWorld, &TFormZelView::btnPWorldClick);
    // Only the user's choice runs the handler; the start-up's selection does not.
    connect(cbFlyStartup, &QComboBox::activated, this, [this](int i) { guarded(prompts, [&] { cbFlyStartupChange(i); }); });
    connect(clbOptions, &QListWidget::itemChanged, this, [this] { guarded(prompts, [&] { clbOptionsClick(); }); });
    connect(lblnertial, &QLineEdit::textChanged, this, [this] { guarded(prompts, [&] { lblnertialChange(); }); });
}

void TFormZelView::showSituationText(const std::string& bytes) {
    rePLN->clear();
    rePLN->setPlainText(fromCp1252(bytes));
}

void TFormZelView::btnSavePlnClick() {
    if (PlanPoints.empty()) {
        prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::PlanEmpty));
        return;
    }
    std::string target;
    if (OptPersistentWorld) {
        target = simFile("SYSTEM\\autosave.sit");
        if (!zephal::fileExists(target)) {
            prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::AutosaveMissing));
            return;
        }
    } else {
        const std::string start =
            zephal::joinPath(simFile("Saved SimuLations"), zephal::defaultSituationName(PlanPoints));
        const std::optional<std::string> chosen =
            prompts.saveFile(zephal::Msg(zephal::msg::SavePlanTitle), start, zephal::Msg(zephal::msg::SitFilter), "sit");
        if (!chosen) return;
        target = *chosen;
    }

    zephal::SituationSource src;
    src.templateLines = zephal::loadTemplate(gAppDir + zephal::gTemplateName);
    src.hourText = edHeure->text().toStdString();
    src.minuteText = edMinute->text().toStdString();
    src.nfoName = toCp1252(edInfo->text());
    src.aircraftName = toCp1252(cbAircraft->currentText());
    src.startHeading = gStartHeading;
    src.optSkyvane = OptSkyvane;
    src.optPinpost = OptPinpost;
    src.flyDir = gFlyDir;
    src.now = saveClock ? saveClock() : localNow();
    gStartHeading = zephal::ecrisPln(target, OptPersistentWorld, PlanPoints, src);

    showSituationText(zephal::readWholeFile(target).value_or(std::string()));
    if (OptPersistentWorld) prompts.message(zephal::MsgKind::Information, zephal::Msg(zephal::msg::AutosaveWritten));
}

void TFormZelView::btnLoadPlnClick() {
    const std::optional<std::string> chosen =
        prompts.openFile(zephal::Msg(zephal::msg::OpenPlanTitle), simFile("Saved SimuLations"),
                         zephal::Msg(zephal::msg::PlanFilter));
    if (!chosen) {
        // The plan stays, without its line on the map.
        gPlanBuilt = false;
        if (sw.ShowPlan) Voirtoutleplandevol1Click();
        repaintMap();
        return;
    }
    rePLN->clear();
    const std::optional<std::string> bytes = zephal::readWholeFile(*chosen);
    if (!bytes) {
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::OpenFailed, *chosen));
        return;
    }
    showSituationText(*bytes);
    // Read whole into a new plan first: a damaged file changes nothing but the text view.
    zephal::SituationPlan read = zephal::readSituation(zephal::splitLines(*bytes), nav, decSep(), *chosen);

    if (read.timeRead) {
        edHeure->setText(QString::number(read.hour));
        edMinute->setText(QString::number(read.minute));
    }
    const std::optional<std::size_t> aircraft =
        aircraftList ? zephal::aircraftByNfo(*aircraftList, read.nfoName) : std::nullopt;
    if (aircraft && static_cast<int>(*aircraft) < cbAircraft->count()) {
        cbAircraft->setCurrentIndex(static_cast<int>(*aircraft));
        cbAircraft->setEditText(cbAircraft->itemText(static_cast<int>(*aircraft)));
        cbAircraftSelect();
    } else {
        prompts.message(zephal::MsgKind::Warning, zephal::notInstalledText(zephal::cp1252ToUtf8(read.nfoName)));
    }

    PlanPoints = std::move(read.plan);
    PLNgrid->grid().ClearNormalCells();
    recompute(true);
    gPlanBuilt = true;
    btnSavePln->setEnabled(true);
    if (sw.ShowPlan) Voirtoutleplandevol1Click();
}

void TFormZelView::btnPWorldClick() {
    const std::string path = simFile("SYSTEM\\autosave.sit");
    const std::optional<std::string> bytes = zephal::fileExists(path) ? zephal::readWholeFile(path) : std::nullopt;
    if (!bytes) {
        prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::AutosaveMissing));
        return;
    }
    zephal::PwPosition pos;
    switch (zephal::readAutosavePosition(zephal::splitLines(*bytes), decSep(), pos)) {
    case zephal::PwStatus::NoGeop:
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::StartPositionNotFound));
        return;
    case zephal::PwStatus::Unreadable:
        prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::AutosavePositionUnreadable));
        return;
    case zephal::PwStatus::Ok: break;
    }
    if (const std::optional<std::size_t> i = zephal::airportNear(nav, pos.lat, pos.lon)) {
        hover.HoverAirport.copyFrom(nav.Airports.data() + *i * zephal::TAirportRec::Size);
        cbID->setText(fromCp1252(nav.Airports[*i].Ident()));
    }
    CenterAt(pos.lat, zephal::drawingLon(pos.lon));
}

void TFormZelView::cbFlyStartupChange(int index) {
    if (index < 0) return;
    if (prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::StartOptionsWarning)) != zephal::MsgAnswer::Ok)
        return;
    std::string error;
    if (!zephal::writeStartupOption(gFlyDir, index, &error)) {
        const std::string file = simFile("SYSTEM\\fly.ini");
        prompts.message(zephal::MsgKind::Error,
                        zephal::MsgFormat(zephal::msg::WriteFailed, file) + (error.empty() ? "" : "\r\n" + error));
        return;
    }
    StartupOption = index;
}

void TFormZelView::clbOptionsClick() {
    auto checked = [this](int i) { return clbOptions->item(i)->checkState() == Qt::Checked; };
    OptAirways = checked(0);
    OptSkyvane = checked(1);
    OptPersistentWorld = checked(2);
    OptPinpost = checked(3);
    setToolButtonVisible(btnHway, OptAirways);
    setToolButtonVisible(btnLway, OptAirways);
}

void TFormZelView::lblnertialChange() { gStartHeading = zephal::headingFromText(lblnertial->text().toStdString(), decSep()); }
