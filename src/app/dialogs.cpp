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
void create(W*& global, W* made, const char* key) {
    global = made;
    applyLanguage(global, key);
    QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
}

}  // namespace

void createDialogs(QWidget* mainWindow, const DialogLinks& links) {
    create(Form_Calc, new TForm_Calc(links, mainWindow), "Form_Calc");
    create(form_ZelPopup, new Tform_ZelPopup(mainWindow), "form_ZelPopup");
    create(Form_Color, new TForm_Color(links, mainWindow), "Form_Color");
    create(form_latlon, new TForm_latlon(links, mainWindow), "form_latlon");
}
