// The coordinate dialog: the controls only; the rules are zephal's latlon_entry.
#include "dialogs.h"

#include "widget_names.h"

#include "data/latlon_entry.h"
#include "data/messages.h"
#include "data/prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// toStdString gives UTF-8, the form in which the zephal entry rules receive every field of this
// dialog.
std::string text(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

TForm_latlon::TForm_latlon(const DialogLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
    setObjectName(QStringLiteral("form_latlon"));
    setAccessibleDescription(objectName());
    setWindowTitle(QStringLiteral("Saisie latitude et longitude"));

    auto* grid = new QGridLayout(this);
    QFont bold = font();
    bold.setBold(true);
    // The widget members come in as references to pointers, so one call creates a row's controls
    // and stores them in the members that FormShow, checkEdit and btnOKClick use later.
    auto row = [&](int r, QComboBox*& hemi, const char* hemiName, const QStringList& items, const QString& title,
                   QLineEdit*& deg, const char* degName, QLineEdit*& min, const char* minName, QLineEdit*& sec,
                   const char* secName) {
        // The temporary string behind c_str() lives until this statement ends, so the pointer is
        // valid for the whole call to caption.
        QLabel* l = caption(title, this, (std::string(hemiName) + ".label").c_str());
        l->setFont(bold);
        grid->addWidget(l, r, 0);
        hemi = named(new QComboBox(this), hemiName);
        hemi->addItems(items);
        grid->addWidget(hemi, r, 1);
        // Edits and units alternate from column 2: degrees take 2 and 3, minutes 4 and 5, seconds
        // 6 and 7. The tuples hold the addresses of the members, so assigning through edit sets
        // edDegLat and its neighbours.
        int c = 2;
        for (auto [edit, name, unit] : {std::tuple{&deg, degName, "deg"}, std::tuple{&min, minName, "min"},
                                        std::tuple{&sec, secName, "sec"}}) {
            *edit = named(new QLineEdit(this), name);
            (*edit)->setMaximumWidth(70);
            grid->addWidget(*edit, r, c++);
            grid->addWidget(caption(QString::fromLatin1(unit), this, (std::string(name) + ".unit").c_str()), r, c++);
        }
    };
    row(0, cbLat, "cbLat", {QStringLiteral("N"), QStringLiteral("S")}, QStringLiteral("Latitude   :"), edDegLat,
        "edDegLat", edMinLat, "edMinLat", edSecLat, "edSecLat");
    row(1, cbLon, "cbLon", {QStringLiteral("E"), QStringLiteral("W")}, QStringLiteral("Longitude :"), edDegLon,
        "edDegLon", edMinLon, "edMinLon", edSecLon, "edSecLon");
    btnOK = named(new QPushButton(QStringLiteral("Fermer"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = named(new QPushButton(QStringLiteral("Annuler"), this), "btnCancel");
    grid->addWidget(btnOK, 2, 4, 1, 2);
    grid->addWidget(btnCancel, 2, 6, 1, 2);
    // Tab runs through the latitude row, the longitude row, then the buttons. Each call links one
    // neighbouring pair, so a new control must be put into this array at its place.
    QWidget* order[] = {cbLat, edDegLat, edMinLat, edSecLat, cbLon, edDegLon, edMinLon, edSecLon, btnOK, btnCancel};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Fermer can be refused by btnOKClick, which then leaves the dialog open. Annuler closes it
    // directly, with Lat and Lon unchanged.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    const std::pair<QLineEdit*, zephal::LatLonEdit> checks[] = {
        {edDegLat, zephal::LatLonEdit::DegLat}, {edDegLon, zephal::LatLonEdit::DegLon},
        {edMinLat, zephal::LatLonEdit::MinLat}, {edMinLon, zephal::LatLonEdit::MinLon},
        {edSecLat, zephal::LatLonEdit::SecLat}, {edSecLon, zephal::LatLonEdit::SecLon}};
    // textChanged also fires for setText from code: FormShow has to silence it with filling_,
    // while checkEdit relies on it. The lambda copies the pointer and the code because the checks
    // array is gone once the constructor returns.
    for (auto [edit, which] : checks)
        connect(edit, &QLineEdit::textChanged, this,
                [this, e = edit, w = static_cast<int>(which)] { checkEdit(e, w); });
}

void TForm_latlon::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once per showing: a warning box or another window coming and going reactivates the dialog,
    // and filling then would wipe what the user typed.
    if (!e->spontaneous()) FormShow();
}

// Lat and Lon must be set before exec(), as PLNgridClickCell does; whatever the edits held from an
// earlier showing is replaced here.
void TForm_latlon::FormShow() {
    const zephal::LatLonFields f = zephal::latLonFill(Lat, Lon, links_.decSep);
    // Each setText below would otherwise run checkEdit on a half-filled dialog and could raise
    // warnings about text the user never typed.
    filling_ = true;
    cbLat->setCurrentText(QString::fromStdString(f.latHemi));
    edDegLat->setText(QString::fromStdString(f.degLat));
    edMinLat->setText(QString::fromStdString(f.minLat));
    edSecLat->setText(QString::fromStdString(f.secLat));
    cbLon->setCurrentText(QString::fromStdString(f.lonHemi));
    edDegLon->setText(QString::fromStdString(f.degLon));
    edMinLon->setText(QString::fromStdString(f.minLon));
    edSecLon->setText(QString::fromStdString(f.secLon));
    filling_ = false;
}

// A refused text loses its last character, and that setText calls this method again before it
// returns. A pasted text with two bad characters at its end is thus cut twice, with a message each
// time. On an empty text chop does nothing and no change is signalled, so the repetition ends.
void TForm_latlon::checkEdit(QLineEdit* edit, int which) {
    if (filling_) return;
    const int msg = zephal::latLonCheck(static_cast<zephal::LatLonEdit>(which), text(edit), links_.decSep);
    if (msg == 0) return;
    links_.prompts.message(zephal::MsgKind::Warning, zephal::Msg(msg));
    // The shorter text is checked again by the change this makes.
    QString t = edit->text();
    t.chop(1);
    edit->setText(t);
}

void TForm_latlon::btnOKClick() {
    zephal::LatLonFields f;
    f.latHemi = cbLat->currentText().toStdString();
    f.degLat = text(edDegLat);
    f.minLat = text(edMinLat);
    f.secLat = text(edSecLat);
    f.lonHemi = cbLon->currentText().toStdString();
    f.degLon = text(edDegLon);
    f.minLon = text(edMinLon);
    f.secLon = text(edSecLon);
    const char sep = links_.decSep;
    const zephal::LatLonOk ok = zephal::latLonResult(f, sep);
    if (!ok.result) {
        links_.prompts.message(zephal::MsgKind::Warning, zephal::Msg(ok.message));
        return;
    }
    // Both values are stored before accept(), because the caller of exec() reads them as soon as
    // it gets Accepted. A refused entry has returned above, so it never leaves one coordinate new
    // and the other old.
    Lat = ok.result->lat;
    Lon = ok.result->lon;
    accept();
}
