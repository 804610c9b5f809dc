#include "dialogs.h"

#include "language_ui.h"

TForm_Calc* Form_Calc = nullptr;
Tform_ZelPopup* form_ZelPopup = nullptr;
TForm_Color* Form_Color = nullptr;
TForm_latlon* form_latlon = nullptr;

Tform_ZelPopup::Tform_ZelPopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("form_ZelPopup"));
    setAccessibleDescription(objectName());
    resize(404, 25);
}

TForm_Color::TForm_Color(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_Color"));
    setAccessibleDescription(objectName());
    setWindowTitle(QStringLiteral("Zephal couleur"));
}

TForm_latlon::TForm_latlon(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("form_latlon"));
    setAccessibleDescription(objectName());
    setWindowTitle(QStringLiteral("Saisie latitude et longitude"));
}

namespace {

// Made after the language module was loaded, a window takes its texts from it; the global is
// cleared when the window goes with its parent.
template <class W>
void create(W*& global, QWidget* parent, const char* key) {
    global = new W(parent);
    applyLanguage(global, key);
    QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
}

}  // namespace

void createDialogs(QWidget* mainWindow) {
    create(Form_Calc, mainWindow, "Form_Calc");
    create(form_ZelPopup, mainWindow, "form_ZelPopup");
    create(Form_Color, mainWindow, "Form_Color");
    create(form_latlon, mainWindow, "form_latlon");
}
