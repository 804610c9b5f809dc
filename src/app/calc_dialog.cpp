/*
 * Computes a waypoint from one or two origin points and passes it on for the plan. A caller fills
 * in the points and magnetic variations, picks a group with showGroup() and shows the window. A
 * button then parses the typed text, turns the magnetic radials into true courses in radians and
 * lets the calculator functions find the position. takeResult() stores the outcome in ResLat and
 * ResLon before it calls enterResult, which receives only the name. The closing paths zero the
 * points, because Lat1 == 0 stands for "no origin chosen".
 */
#include "calc_dialog.h"

#include "guarded.h"
#include "up_down.h"
#include "widget_names.h"

#include "data/messages.h"
#include "data/prompts.h"
#include "plan/calculator.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <numbers>

namespace {

// One nautical mile is one arc minute of a great circle, so 60 miles become 60 * 0.00029089 =
// 0.01745 radians, which is one degree.
constexpr double kNmToRad = 0.0002908882086657216;  // pi / 10800
constexpr double kDegToRad = std::numbers::pi / 180.0;

// A radial edit with its up-down (0 to 360), which writes the edit's text.
QLineEdit* radialEdit(QWidget* parent, QFormLayout* form, const char* name, const char* upDownName) {
    auto* row = new QHBoxLayout;
    auto* ed = named(new QLineEdit(QStringLiteral("0"), parent), name);
    ed->setToolTip(QStringLiteral("Maxi 360°"));
    auto* ud = named(new QSpinBox(parent), upDownName);
    ud->setRange(0, 360);
    // The link runs one way here: the spin box overwrites the edit's text. The calculations read
    // the edit, so a typed value counts even if the spin box was never touched.
    QObject::connect(ud, &QSpinBox::valueChanged, ed, [ed](int v) { ed->setText(QString::number(v)); });
    attachUpDown(ed, ud);
    row->addWidget(ed);
    row->addWidget(ud);
    form->addRow(caption(QStringLiteral("Radial"), parent, (std::string(name) + ".label").c_str()), row);
    return ed;
}

std::string edText(const QLineEdit* e) { return e->text().toStdString(); }

// Keeps a calculation's position and inserts it into the plan under the name typed; with no
// position the last result is dropped and the user is told.
void takeResult(TForm_Calc& calc, const DialogLinks& links, const std::optional<zephal::ArcSecPos>& pos,
                const QLineEdit* name) {
    // Both fields are emptied together, so a reader never pairs a new latitude with an old
    // longitude or takes an earlier result for this one.
    if (!pos) {
        calc.ResLat.reset();
        calc.ResLon.reset();
        links.prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::CalcNoIntersection));
        return;
    }
    // The position must be stored before the callback runs: enterResult is given the name alone
    // and has to fetch the position from the dialog.
    calc.ResLat = pos->lat;
    calc.ResLon = pos->lon;
    if (links.enterResult) links.enterResult(edText(name));
}

}  // namespace

TForm_Calc::TForm_Calc(const DialogLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
    setObjectName(QStringLiteral("Form_Calc"));
    setAccessibleDescription(objectName());
    setWindowTitle(QStringLiteral("Calcul"));
    // The main window has to stay usable, because the second point of an intersection is picked in
    // its result table.
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Radial / Distance"), this), "GroupBox1");
    auto* f1 = new QFormLayout(GroupBox1);
    edWPT1 = named(new QLineEdit(GroupBox1), "edWPT1");
    f1->addRow(caption(QStringLiteral("Nom WPT"), GroupBox1, "edWPT1.label"), edWPT1);
    lblNom = named(new QLabel(GroupBox1), "lblNom");
    f1->addRow(caption(QStringLiteral("Point origine"), GroupBox1, "lblNom.label"), lblNom);
    edRadial = radialEdit(GroupBox1, f1, "edRadial", "udRadial");
    edDist = named(new QLineEdit(GroupBox1), "edDist");
    f1->addRow(caption(QStringLiteral("Distance"), GroupBox1, "edDist.label"), edDist);
    layout->addWidget(GroupBox1);

    GroupBox2 = named(new QGroupBox(QStringLiteral("Intersection"), this), "GroupBox2");
    auto* f2 = new QFormLayout(GroupBox2);
    edWPT2 = named(new QLineEdit(GroupBox2), "edWPT2");
    f2->addRow(caption(QStringLiteral("Nom WPT"), GroupBox2, "edWPT2.label"), edWPT2);
    lblFrom = named(new QLabel(GroupBox2), "lblFrom");
    f2->addRow(caption(QStringLiteral("Point origine"), GroupBox2, "lblFrom.label"), lblFrom);
    edRadial_from = radialEdit(GroupBox2, f2, "edRadial_from", "udRadial_from");
    lblTo = named(new QLabel(GroupBox2), "lblTo");
    f2->addRow(caption(QStringLiteral("Destination"), GroupBox2, "lblTo.label"), lblTo);
    edRadial_To = radialEdit(GroupBox2, f2, "edRadial_To", "udRadial_To");
    layout->addWidget(GroupBox2);

    auto* buttons = new QHBoxLayout;
    Button1 = named(new QPushButton(QStringLiteral("Radial / Dist."), this), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Intersection"), this), "Button2");
    Button3 = named(new QPushButton(QStringLiteral("Quitter"), this), "Button3");
    for (QPushButton* b : {Button1, Button2, Button3}) {
        // In a QDialog, push buttons are auto-default, so Enter in an edit would click one of
        // them; switching this off leaves calculating and closing to a deliberate click.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // The handlers run inside guarded() with the dialog's prompts. A new button should be wired
    // through this helper too, rather than connected directly.
    auto onClick = [this](QPushButton* b, void (TForm_Calc::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { guarded(links_.prompts, [&] { (this->*handler)(); }); });
    };
    onClick(Button1, &TForm_Calc::Button1Click);
    onClick(Button2, &TForm_Calc::Button2Click);
    onClick(Button3, &TForm_Calc::Button3Click);
    showGroup(1);
}

// Any value other than 1 or 2 hides both groups and both calculation buttons; Button3 stays
// visible in every case.
void TForm_Calc::showGroup(int group) {
    GroupBox1->setVisible(group == 1);
    Button1->setVisible(group == 1);
    GroupBox2->setVisible(group == 2);
    Button2->setVisible(group == 2);
}

void TForm_Calc::Button1Click() {
    zephal::Prompts& prompts = links_.prompts;
    // Both texts are parsed before any field is written. If either is no number, the user is
    // warned, the window stays open and the previous Radial1 and Dist are kept.
    const std::optional<double> dist = zephal::distanceValue(edText(edDist), links_.decSep);
    const std::optional<int> radial = zephal::radialValue(edText(edRadial));
    if (!dist || !radial) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::CalcNotANumber));
        return;
    }
    Radial1 = *radial;
    Dist = *dist * kNmToRad;
    // The radial is magnetic, and adding the variation (east positive) gives the true course.
    // Radial 90 with a variation of 2 gives 92 degrees, or about 1.606 radians. The sum is not
    // reduced to 360: 350 + 15 is passed on as 365 degrees.
    const double tc = (Radial1 + MagVar1) * kDegToRad;
    const auto pos = zephal::toPlanPosition(zephal::radialDistance(Lat1, Lon1, tc, Dist));
    takeResult(*this, links_, pos, edWPT1);
}

void TForm_Calc::Button2Click() {
    zephal::Prompts& prompts = links_.prompts;
    const std::optional<int> r1 = zephal::radialValue(edText(edRadial_from));
    const std::optional<int> r2 = zephal::radialValue(edText(edRadial_To));
    if (!r1 || !r2) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::CalcNotANumber));
        return;
    }
    Radial1 = *r1;
    Radial2 = *r2;
    const double crs13 = (Radial1 + MagVar1) * kDegToRad, crs23 = (Radial2 + MagVar2) * kDegToRad;
    zephal::RadPos res;
    // Stays empty when Intersection() reports that the radials do not meet; takeResult() then
    // shows the error instead of entering a point.
    std::optional<zephal::ArcSecPos> pos;
    if (zephal::Intersection(res.lat, res.lon, Lat1, Lon1, Lat2, Lon2, crs13, crs23)) pos = zephal::toPlanPosition(res);
    hide();
    // The points may be cleared only after Intersection() has used them. Clearing before
    // takeResult() means that the next intersection starts with a first point again, whether or
    // not this one gave a result.
    clearPoints();
    takeResult(*this, links_, pos, edWPT2);
}

void TForm_Calc::Button3Click() {
    // hide() does not go through closeEvent() or reject(), so the points are cleared here as well.
    clearPoints();
    hide();
}

void TForm_Calc::FormClose() { clearPoints(); }

void TForm_Calc::reject() {
    FormClose();
    QDialog::reject();
}

void TForm_Calc::closeEvent(QCloseEvent* e) {
    // QDialog's handler calls reject() for a visible dialog, so FormClose() can run twice on this
    // path. That is harmless as long as it does nothing but zero the points.
    FormClose();
    QDialog::closeEvent(e);
}
