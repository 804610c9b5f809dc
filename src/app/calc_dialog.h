#pragma once
// The navigation calculator's window: a point at a radial and distance from a result row, or at
// the crossing of radials from two rows. It stays above the main window without blocking it.
#include "dialog_links.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm_Calc : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Calc(const DialogLinks& links, QWidget* parent = nullptr);

    // Radians; Lat1 == 0 means that no origin is chosen.
    double Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0;
    double Dist = 0;  // nautical miles as typed, radians after a calculation
    // The last result in arc-seconds; empty when there is none ("no result" is no position).
    std::optional<double> ResLat, ResLon;
    double MagVar1 = 0, MagVar2 = 0;  // degrees
    int Radial1 = 0, Radial2 = 0;

    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QLineEdit *edWPT1 = nullptr, *edRadial = nullptr, *edDist = nullptr;
    QLineEdit *edWPT2 = nullptr, *edRadial_from = nullptr, *edRadial_To = nullptr;
    QLabel *lblNom = nullptr, *lblFrom = nullptr, *lblTo = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

    void Button1Click();  // point at radial and distance
    void Button2Click();  // intersection of two radials
    void Button3Click();  // "Quitter"
    void FormClose();
    // Shows one group and its button, hides the other.
    void showGroup(int group);
    void clearPoints() { Lat1 = Lon1 = Lat2 = Lon2 = 0; }

    void reject() override;  // Escape closes the window like its close box

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    DialogLinks links_;
};
