#pragma once
// The four small windows created after the main window, each reachable for the whole run.
#include "calc_dialog.h"
#include "dialog_links.h"
#include "data/settings.h"
#include "map/hover.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// Hover pop-up of the map: no caption bar, no frame, never active; its memo shows each line in its
// colour and the window takes the size the lines ask for (zel_popup.cpp).
class Tform_ZelPopup : public QWidget {
    Q_OBJECT
public:
    explicit Tform_ZelPopup(QWidget* parent = nullptr);
    QTextEdit* Memo = nullptr;
    // Writes the lines (titles in titleColour, the others in textColour), sizes the window to them
    // and shows it at (left, top) of the screen, in front.
    void showLines(const std::vector<zephal::PopupLine>& lines, std::uint32_t textColour, std::uint32_t titleColour,
                   int left, int top);
};

// Map colour dialog: one swatch per configurable pen (colour_dialog.cpp).
class TForm_Color : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Color(const DialogLinks& links, QWidget* parent = nullptr);
    std::array<QLineEdit*, zephal::PenColourCount> swatches{};
    QPushButton *btnApplique = nullptr, *btnFerme = nullptr;
    // Every swatch from its pen; run each time the dialog is shown.
    void FormShow();
    void ColorBackClick(QLineEdit* swatch);
    void btnAppliqueClick();
    void btnFermeClick();
    std::uint32_t swatchColour(int pen) const { return colours_[static_cast<std::size_t>(pen)]; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setSwatch(int pen, std::uint32_t colour);
    DialogLinks links_;
    zephal::PenColours colours_{};
    std::optional<std::uint32_t> lastPicked_;  // the picker opens on it
};

// Coordinate dialog: the caller sets Lat and Lon, runs it modally and reads them back after OK
// (latlon_dialog.cpp).
class TForm_latlon : public QDialog {
    Q_OBJECT
public:
    explicit TForm_latlon(const DialogLinks& links, QWidget* parent = nullptr);
    double Lat = 0;  // arc-seconds, north positive
    double Lon = 0;  // arc-seconds, 0 up to 1296000 east
    QComboBox *cbLat = nullptr, *cbLon = nullptr;
    QLineEdit *edDegLat = nullptr, *edMinLat = nullptr, *edSecLat = nullptr;
    QLineEdit *edDegLon = nullptr, *edMinLon = nullptr, *edSecLon = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;
    // The controls from Lat and Lon; run each time the dialog is shown.
    void FormShow();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void checkEdit(QLineEdit* edit, int which);
    bool filling_ = false;
    DialogLinks links_;
};

extern TForm_Calc* Form_Calc;
extern Tform_ZelPopup* form_ZelPopup;
extern TForm_Color* Form_Color;
extern TForm_latlon* form_latlon;

// Creates the four windows in their order (after the main window, which becomes their parent).
void createDialogs(QWidget* mainWindow, const DialogLinks& links);
