// The installed aircraft: the "Avion" page, its list and the cruise speed it sets.
#include "zel_view.h"

#include "qt_text.h"
#include "widget_names.h"

#include "data/aircraft.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "data/prompts.h"
#include "data/text_codec.h"
#include "plan/route.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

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
    page = body;

    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(6);
    listRow->addWidget(caption(QStringLiteral("Avion"), page, QStringLiteral("cbAircraft.label")));
    cbAircraft = named(new QComboBox(page), "cbAircraft");
    cbAircraft->setEditable(true);
    cbAircraft->setInsertPolicy(QComboBox::NoInsert);
    cbAircraft->setEditText(QString::fromStdString(zephal::Msg(zephal::msg::NoAircraft)));
    cbAircraft->setMinimumWidth(200);
    listRow->addWidget(cbAircraft, 1);
    column->addLayout(listRow);

    auto* outer = new QHBoxLayout;
    outer->setSpacing(8);
    column->addLayout(outer);
    column->addStretch(1);
    auto* top = new QVBoxLayout;
    top->setSpacing(2);
    edInfo = named(new QLineEdit(page), "edInfo");
    edInfo->setEnabled(false);
    top->addWidget(edInfo);
    edPod = named(new QLineEdit(page), "edPod");
    edPod->setEnabled(false);
    top->addWidget(edPod);
    top->addStretch(1);
    outer->addLayout(top, 1);

    auto* figures = new QGridLayout;
    figures->setVerticalSpacing(2);
    struct Row {
        QLineEdit* TFormZelView::*edit;
        const char* name;
        QString caption, unit;
    };
    const Row rows[] = {
        {&TFormZelView::ed043a, "ed043a", QStringLiteral("Vitesse de croisière maxi"), QStringLiteral("noeuds")},
        {&TFormZelView::edCroisiere, "edCroisiere", QStringLiteral("Vitesse de croisière"), QStringLiteral("noeuds")},
        {&TFormZelView::ed044a, "ed044a", QStringLiteral("Vitesse en approche"), QStringLiteral("noeuds")},
        {&TFormZelView::ed045a, "ed045a", QStringLiteral("Meilleure vitesse ascensionnelle"), QStringLiteral("pied/mn")},
        {&TFormZelView::edacid, "edacid", QStringLiteral("Immatriculation"), QString()},
        {&TFormZelView::edceil, "edceil", QStringLiteral("Plafond"), QStringLiteral("pieds")},
    };
    int r = 0;
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        auto* e = named(new QLineEdit(page), row.name);
        e->setReadOnly(row.edit != &TFormZelView::edCroisiere);
        // Room for a registration or a figure of seven characters in the current font; the list
        // beside takes what is left.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
        this->*row.edit = e;
        figures->addWidget(caption(row.caption, page, name + QStringLiteral(".label")), r, 0);
        figures->addWidget(e, r, 1);
        if (!row.unit.isEmpty()) figures->addWidget(caption(row.unit, page, name + QStringLiteral(".unit")), r, 2);
        ++r;
    }
    figures->setRowStretch(r, 1);
    outer->addLayout(figures, 0);

    connect(cbAircraft, &QComboBox::activated, this, [this](int) {
        try {
            cbAircraftSelect();
        } catch (const std::exception& e) {
            prompts.message(zephal::MsgKind::Error, e.what());
        }
    });
}

void TFormZelView::ListAircraft() {
    if (gFlyDir.empty()) {
        aircraftList = std::make_shared<zephal::AircraftList>();
    } else {
        aircraftList = std::make_shared<zephal::AircraftList>(zephal::buildAircraftList(gFlyDir));
    }
    const zephal::AircraftList& list = *aircraftList;
    gFileList = list.fileList;
    gAircraftCount = list.gAircraftCount;
    cbAircraft->clear();
    for (std::size_t i = 0; i < list.items.size(); ++i)
        cbAircraft->addItem(fromCp1252(list.items[i].text), static_cast<qulonglong>(i));
    cbAircraft->setCurrentIndex(-1);
    cbAircraft->setEditText(QString::fromStdString(zephal::Msg(zephal::msg::NoAircraft)));
    // A member that could not be read ended the build: the items so far stay, nothing is selected.
    if (!list.error.empty()) {
        prompts.message(zephal::MsgKind::Error, list.error);
        return;
    }
    const auto item = zephal::rememberedItem(list, zephal::utf8ToCp1252(gLastAircraft));
    if (!item) {
        if (!gLastAircraft.empty()) prompts.message(zephal::MsgKind::Warning, zephal::notInstalledText(gLastAircraft));
        return;
    }
    cbAircraft->setCurrentIndex(static_cast<int>(*item));
    cbAircraftSelect();
}

void TFormZelView::cbAircraftSelect() {
    const int i = cbAircraft->currentIndex();
    if (i < 0 || !aircraftList) return;
    const auto at = cbAircraft->itemData(i).toULongLong();
    if (at >= aircraftList->items.size()) return;
    const zephal::TAircraft& a = *aircraftList->items[at].aircraft;
    edInfo->setText(fromCp1252(a.NfoName));
    edPod->setText(fromCp1252(a.PodFile));
    ed043a->setText(QString::number(a.MaxCruise));
    ed044a->setText(QString::number(a.ApproachSpeed));
    ed045a->setText(QString::number(a.ClimbRate));
    edacid->setText(fromCp1252(a.Acid));
    edceil->setText(QString::number(a.CEIL));
    setCruiseText(zephal::cruiseFromMaxCruise(a.MaxCruise));
    gCruiseSpeed = zephal::cruiseNumber(cruiseText(), decSep());
    for (zephal::TPlnPoint& p : PlanPoints) p.Speed = gCruiseSpeed;
    gLastAircraft = cbAircraft->currentText().toStdString();
    recompute(false);
}
