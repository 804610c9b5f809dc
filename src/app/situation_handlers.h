#pragma once
// The "Options" page and the situation files' options: the simulator's start-up mode, the plan
// options, the start heading, the Persistent World button (situation_handlers.cpp).
#include "plan/situation_writer.h"

#include <functional>

class QComboBox;
class QListWidget;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

struct OptionsPage {
    bool OptSkyvane = false, OptPersistentWorld = false, OptPinpost = false;
    double gStartHeading = 0;  // radians
    int StartupOption = 0;     // [UI] StartupOptions of the simulator's FLY.INI
    std::function<zephal::SaveClock()> saveClock;  // the local time of a save; tests fix it

    QToolButton* btnPersitentWorld = nullptr;
    QWidget* PanelOptions = nullptr;
    QComboBox* cbFlyStartup = nullptr;
    QListWidget* clbOptions = nullptr;
    QLineEdit* lblnertial = nullptr;
    QSpinBox* UpDown1 = nullptr;
};
