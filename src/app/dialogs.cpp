#include "dialogs.h"

#include "language_ui.h"

TForm_Calc* Form_Calc = nullptr;
Tform_ZelPopup* form_ZelPopup = nullptr;
TForm_Color* Form_Color = nullptr;
TForm_latlon* form_latlon = nullptr;

// The calculator, the pop-up, the colour dialog and the coordinate dialog are built in their own files.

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
