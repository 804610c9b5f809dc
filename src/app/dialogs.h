#pragma once
// The four small windows created after the main window, each reachable for the whole run.
#include "calc_dialog.h"

#include <QDialog>
#include <QWidget>

// Hover pop-up of the map: no caption bar, no frame.
class Tform_ZelPopup : public QWidget {
    Q_OBJECT
public:
    explicit Tform_ZelPopup(QWidget* parent = nullptr);
};

// Map colour dialog.
class TForm_Color : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Color(QWidget* parent = nullptr);
};

// Coordinate dialog.
class TForm_latlon : public QDialog {
    Q_OBJECT
public:
    explicit TForm_latlon(QWidget* parent = nullptr);
};

extern TForm_Calc* Form_Calc;
extern Tform_ZelPopup* form_ZelPopup;
extern TForm_Color* Form_Color;
extern TForm_latlon* form_latlon;

// Creates the four windows in their order (after the main window, which becomes their parent).
void createDialogs(QWidget* mainWindow);
