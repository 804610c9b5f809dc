// The map colour dialog: one swatch per pen; "Appliquer" copies them into the pens.
#include "dialogs.h"

#include "qt_canvas.h"
#include "widget_names.h"

#include "data/prompts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include <functional>

namespace {

// The name becomes the field's object name and, with ".label" added, that of its caption. A row's
// index in the table is also its pen index, so moving a row would make its swatch edit a different
// pen.
struct SwatchInfo {
    const char* name;
    const char* label;
};
// In pen order (zephal::PenIndex), top to bottom.
const SwatchInfo kSwatches[zephal::PenColourCount] = {
    {"ColorBack", "FOND CARTE"},   {"ColorMemoBack", "FOND MEMO"},    {"ColorVor", "VOR"},
    {"ColorNdb", "NDB"},           {"ColorIls", "ILS"},               {"ColorAirport", "AIRPORT"},
    {"ColorAirwayH", "AIRWAY H"},  {"ColorAirwayL", "AIRWAY L"},      {"ColorWptE", "WAYPOINT E"},
    {"ColorWptT", "WAYPOINT T"},   {"ColorWptV", "WAYPOINT V"},       {"ColorCtr", "CONTROL ZONE"},
    {"ColorMap", "MAP"},           {"ColorGrid", "GRID"},             {"ColorSidstar", "SID STAR"},
    {"ColorText", "TEXT"},         {"ColorPopupText", "POPUP TEXT"},  {"ColorPopupTitre", "POPUP TITRE"},
    {"ColorScfLoad", "SCF LOAD"},  {"ColorScfCove", "SCF COVERAGE"}, {"ColorPln", "PLAN DE VOL"},
};

// A colour field: shows its colour, takes no text, and reacts to a click.
class Swatch : public QLineEdit {
public:
    Swatch(QWidget* parent, std::function<void()> clicked) : QLineEdit(parent), clicked_(std::move(clicked)) {
        setReadOnly(true);
        setFixedSize(25, 21);
        setAutoFillBackground(true);
    }

protected:
    // The base class is not called, so a click places no cursor and selects no text; buttons other
    // than the left do nothing.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && clicked_) clicked_();
    }

private:
    std::function<void()> clicked_;
};

}  // namespace

TForm_Color::TForm_Color(const DialogLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
    setObjectName(QStringLiteral("Form_Color"));
    setAccessibleDescription(objectName());
    setWindowTitle(QStringLiteral("Zephal couleur"));
    // It closes only through its own button.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));

    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < zephal::PenColourCount; ++i) {
        grid->addWidget(caption(QString::fromLatin1(kSwatches[i].label), this,
                                QString::fromLatin1(kSwatches[i].name) + QStringLiteral(".label")),
                        i, 0);
        // The lambda looks the swatch up by index when it is clicked, not now: swatches[i] is
        // filled only after the constructor of the Swatch has returned.
        QLineEdit* s = named(new Swatch(this, [this, i] { ColorBackClick(swatches[static_cast<std::size_t>(i)]); }),
                             kSwatches[i].name);
        swatches[static_cast<std::size_t>(i)] = s;
        grid->addWidget(s, i, 1);
    }
    btnApplique = named(new QPushButton(QStringLiteral("Appliquer"), this), "btnApplique");
    btnFerme = named(new QPushButton(QStringLiteral("Fermer"), this), "btnFerme");
    // The swatches take rows 0 to PenColourCount - 1, so the two buttons follow below them, each
    // across both columns.
    grid->addWidget(btnApplique, zephal::PenColourCount, 0, 1, 2);
    grid->addWidget(btnFerme, zephal::PenColourCount + 1, 0, 1, 2);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnApplique, &QPushButton::clicked, this, [this] { btnAppliqueClick(); });
    connect(btnFerme, &QPushButton::clicked, this, [this] { btnFermeClick(); });
}

// spontaneous() is true for events from the window system, such as restoring a minimised window.
// Reloading the pens then would discard colours picked but not yet applied.
void TForm_Color::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once per showing, not on every activation: the picker's return would wipe the picked colour.
    if (!e->spontaneous()) FormShow();
}

// Changes the dialog's working copy and the field's look, not the map's pens. Both must change
// together: swatchColour() and btnAppliqueClick() use colours_, while the user sees the palette.
// Base is the role a line edit paints its background with.
void TForm_Color::setSwatch(int pen, std::uint32_t colour) {
    colours_[static_cast<std::size_t>(pen)] = colour;
    QLineEdit* s = swatches[static_cast<std::size_t>(pen)];
    QPalette pal = s->palette();
    pal.setColor(QPalette::Base, QtCanvas::colour(colour));
    s->setPalette(pal);
}

void TForm_Color::FormShow() {
    // Without pens to edit, the swatches stay as they are. Otherwise all of them are reloaded,
    // which drops picks left unapplied from an earlier showing.
    if (!links_.colours) return;
    for (int i = 0; i < zephal::PenColourCount; ++i) setSwatch(i, (*links_.colours)[static_cast<std::size_t>(i)]);
}

// Finds the pen by comparing pointers, and a field that is not among the swatches is ignored. The
// picker opens on the colour picked last for whichever swatch, or on 0 the first time, not on the
// clicked swatch's own colour. Cancelling it changes nothing.
void TForm_Color::ColorBackClick(QLineEdit* swatch) {
    int pen = -1;
    for (int i = 0; i < zephal::PenColourCount; ++i)
        if (swatches[static_cast<std::size_t>(i)] == swatch) pen = i;
    if (pen < 0) return;
    const std::optional<std::uint32_t> picked =
        links_.prompts.chooseColour(windowTitle().toStdString(), lastPicked_.value_or(0));
    if (!picked) return;
    lastPicked_ = picked;
    setSwatch(pen, *picked);
}

// Copies all the colours at once, changed or not. The copy must come before coloursApplied(),
// which shows the map in the new pens. The dialog stays open, so more colours can be tried.
void TForm_Color::btnAppliqueClick() {
    if (!links_.colours) return;
    *links_.colours = colours_;
    if (links_.coloursApplied) links_.coloursApplied();
}

// Closes without copying, so colours picked since the last "Appliquer" never reach the pens.
void TForm_Color::btnFermeClick() { reject(); }
