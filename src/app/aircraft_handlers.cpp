// The installed aircraft: the "Avion" page, its list and the cruise speed it sets.
#include "zel_view.h"
#include "aircraft_handlers.h"
#include "plan_handlers.h"

#include "guarded.h"
#include "qt_text.h"
#include "widget_names.h"

#include "data/settings.h"
#include "data/aircraft.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/text_codec.h"
#include "plan/route.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Builds the aircraft page, fills its combo box with the installed aircraft and copies the chosen
// record into the fields and the plan. buildAircraftPage creates the widgets, so it has to run
// before ListAircraft, which replaces the shared list, refills the box and selects the remembered
// aircraft. That selection and a pick by the user both end in cbAircraftSelect. Each box entry
// carries its index into the list's items, so box and list must be replaced together. FocusFilter
// turns focus changes of the cruise field into enter and exit calls.
class FocusFilter : public QObject {
public:
    FocusFilter(QObject* parent, std::function<void(bool in)> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) f_(true);
        if (e->type() == QEvent::FocusOut) f_(false);
        // The event is only observed: returning true would keep the field from handling its own
        // focus change.
        return false;
    }

private:
    std::function<void(bool)> f_;
};

}  // namespace

void TFormZelView::buildAircraftPage(QWidget* page) {
    // The upper panel is short: the list across the top with its caption, its two file names below
    // it on the left and the figures beside them; scrolled when squeezed.
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pageLayout->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    // From here on the parameter means the scrolled body, so the widgets created below are its
    // children and scroll with it.
    page = body;

    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(6);
    listRow->addWidget(caption(QStringLiteral("Avion"), page, QStringLiteral("cbAircraft.label")));
    aircraft_->cbAircraft = named(new QComboBox(page), "cbAircraft");
    aircraft_->cbAircraft->setEditable(true);
    // The box is editable so that it can show the "no aircraft" text, which is no entry. Without
    // NoInsert, Enter would add the typed text as an entry with no item data, which
    // cbAircraftSelect would read as index 0, the first aircraft.
    aircraft_->cbAircraft->setInsertPolicy(QComboBox::NoInsert);
    aircraft_->cbAircraft->setEditText(QString::fromStdString(zephal::Msg(zephal::msg::NoAircraft)));
    aircraft_->cbAircraft->setMinimumWidth(200);
    listRow->addWidget(aircraft_->cbAircraft, 1);
    column->addLayout(listRow);

    auto* outer = new QHBoxLayout;
    outer->setSpacing(8);
    column->addLayout(outer);
    column->addStretch(1);
    auto* top = new QVBoxLayout;
    top->setSpacing(2);
    aircraft_->edInfo = named(new QLineEdit(page), "edInfo");
    aircraft_->edInfo->setEnabled(false);
    top->addWidget(aircraft_->edInfo);
    aircraft_->edPod = named(new QLineEdit(page), "edPod");
    aircraft_->edPod->setEnabled(false);
    top->addWidget(aircraft_->edPod);
    top->addStretch(1);
    outer->addLayout(top, 1);

    auto* figures = new QGridLayout;
    figures->setVerticalSpacing(2);
    struct Row {
        // A pointer to member, so that one loop can create each field and store it in its own
        // place in AircraftPage.
        QLineEdit* AircraftPage::*edit;
        const char* name;
        QString caption, unit;
    };
    const Row rows[] = {
        {&AircraftPage::ed043a, "ed043a", QStringLiteral("Vitesse de croisière maxi"), QStringLiteral("noeuds")},
        {&AircraftPage::edCroisiere, "edCroisiere", QStringLiteral("Vitesse de croisière"), QStringLiteral("noeuds")},
        {&AircraftPage::ed044a, "ed044a", QStringLiteral("Vitesse en approche"), QStringLiteral("noeuds")},
        {&AircraftPage::ed045a, "ed045a", QStringLiteral("Meilleure vitesse ascensionnelle"),
         QStringLiteral("pied/mn")},
        {&AircraftPage::edacid, "edacid", QStringLiteral("Immatriculation"), QString()},
        {&AircraftPage::edceil, "edceil", QStringLiteral("Plafond"), QStringLiteral("pieds")},
    };
    int r = 0;
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        auto* e = named(new QLineEdit(page), row.name);
        // Only the cruise speed can be typed; the other figures just show the aircraft's record.
        e->setReadOnly(row.edit != &AircraftPage::edCroisiere);
        // Room for a registration or a figure of seven characters in the current font; the list
        // beside takes what is left.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
        (*aircraft_).*row.edit = e;
        figures->addWidget(caption(row.caption, page, name + QStringLiteral(".label")), r, 0);
        figures->addWidget(e, r, 1);
        if (!row.unit.isEmpty()) figures->addWidget(caption(row.unit, page, name + QStringLiteral(".unit")), r, 2);
        ++r;
    }
    figures->setRowStretch(r, 1);
    outer->addLayout(figures, 0);

    // The cruise speed is the plan's: entering and leaving the field recompute it.
    aircraft_->edCroisiere->installEventFilter(new FocusFilter(aircraft_->edCroisiere, [this](bool in) {
        guarded(prompts, [&] { in ? edCroisiereEnter() : edCroisiereExit(); });
    }));
    // This signal comes only from a choice by the user, not from setCurrentIndex, which is why
    // ListAircraft calls cbAircraftSelect itself.
    connect(aircraft_->cbAircraft, &QComboBox::activated, this, [this](int) {
        try {
            cbAircraftSelect();
        } catch (const std::exception& e) {
            prompts.message(zephal::MsgKind::Error, e.what());
        }
    });
}

void TFormZelView::ListAircraft() {
    if (settings_->FlyDir.empty()) {
        // Without a simulator folder the list is empty but not null, since the code below
        // dereferences it.
        aircraft_->aircraftList = std::make_shared<zephal::AircraftList>();
    } else {
        aircraft_->aircraftList = std::make_shared<zephal::AircraftList>(zephal::buildAircraftList(settings_->FlyDir));
    }
    const zephal::AircraftList& list = *aircraft_->aircraftList;
    aircraft_->gFileList = list.fileList;
    aircraft_->gAircraftCount = list.gAircraftCount;
    aircraft_->cbAircraft->clear();
    for (std::size_t i = 0; i < list.items.size(); ++i)
        aircraft_->cbAircraft->addItem(fromCp1252(list.items[i].text), static_cast<qulonglong>(i));
    // Qt makes the first entry current when an empty box is filled, so the selection is taken back
    // here. The text is set afterwards because clearing the index also clears the edit field.
    aircraft_->cbAircraft->setCurrentIndex(-1);
    aircraft_->cbAircraft->setEditText(QString::fromStdString(zephal::Msg(zephal::msg::NoAircraft)));
    // A member that could not be read ended the build: the items so far stay, nothing is selected.
    if (!list.error.empty()) {
        prompts.message(zephal::MsgKind::Error, list.error);
        return;
    }
    // The setting is kept in UTF-8, while the list's texts are in code page 1252, hence the
    // conversion before comparing.
    const auto item = zephal::rememberedItem(list, zephal::utf8ToCp1252(settings_->LastAircraft));
    if (!item) {
        // With no remembered name, as on a first run, the box just stays unselected; a name that
        // is not in the list gives a warning.
        if (!settings_->LastAircraft.empty())
            prompts.message(zephal::MsgKind::Warning, zephal::notInstalledText(settings_->LastAircraft));
        return;
    }
    // The item's index serves as the box row because the loop above adds the items one by one in
    // list order.
    aircraft_->cbAircraft->setCurrentIndex(static_cast<int>(*item));
    cbAircraftSelect();
}

void TFormZelView::cbAircraftSelect() {
    const int i = aircraft_->cbAircraft->currentIndex();
    if (i < 0 || !aircraft_->aircraftList) return;
    const auto at = aircraft_->cbAircraft->itemData(i).toULongLong();
    // The index comes from the box's item data, so it is checked against the current list before
    // use.
    if (at >= aircraft_->aircraftList->items.size()) return;
    const zephal::TAircraft& a = *aircraft_->aircraftList->items[at].aircraft;
    aircraft_->edInfo->setText(fromCp1252(a.NfoName));
    aircraft_->edPod->setText(fromCp1252(a.PodFile));
    aircraft_->ed043a->setText(QString::number(a.MaxCruise));
    aircraft_->ed044a->setText(QString::number(a.ApproachSpeed));
    aircraft_->ed045a->setText(QString::number(a.ClimbRate));
    aircraft_->edacid->setText(fromCp1252(a.Acid));
    aircraft_->edceil->setText(QString::number(a.CEIL));
    // The cruise speed is derived from the maximum, shown, then read back from the field, so that
    // the number used for the plan is the one on screen.
    setCruiseText(zephal::cruiseFromMaxCruise(a.MaxCruise));
    aircraft_->gCruiseSpeed = zephal::cruiseNumber(cruiseText(), decSep());
    // Every plan point gets the new speed, replacing any speed it had. This comes before
    // recompute, which works on the plan.
    for (zephal::TPlnPoint& p : plan_->PlanPoints) p.Speed = aircraft_->gCruiseSpeed;
    settings_->LastAircraft = aircraft_->cbAircraft->currentText().toStdString();
    recompute(false);
}
