#pragma once
// The "Outils" page and the tool bar's tools: the scenery panel, METAR, the weather tool, charts,
// the trace (scenery_handlers.cpp, weather_handlers.cpp, the globe tile of map_toolbar.cpp).
#include "tools/scenery.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class GridView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class QUrl;
class QWidget;

struct ToolsPage {
    std::vector<zephal::TScf> gScfTab;  // element i belongs to row i of advSCF
    std::optional<std::vector<std::string>> gMetarList;  // absent when METAR.TXT was missing at start
    // The shell's opening of a chart's address; tests put a stand-in here.
    std::function<bool(const QUrl&)> openAddress;

    // The scenery panel
    GridView *advSCF = nullptr, *ScfDetail = nullptr;
    QWidget *PanelSCFBtn = nullptr, *PanelSCFCenter = nullptr;
    QPushButton *btnScfLoad = nullptr, *btnClearScf = nullptr, *btnAllScf = nullptr, *btnEditScf = nullptr,
                *btnAnalysePOD = nullptr, *btnSelScf = nullptr, *btnCentreScf = nullptr;
    QLabel* lblScfCount = nullptr;
    QCheckBox* cbLoad = nullptr;
    QLineEdit *ScfLatMax = nullptr, *ScfLonMax = nullptr, *ScfLatMin = nullptr, *ScfLonMin = nullptr,
              *edDelta = nullptr;
    QSpinBox* UpDown2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QStatusBar* StatusBarGT = nullptr;
    QLabel* StatusBarGTPanels[2] = {};
    QCheckBox* cbGT = nullptr;  // "Globe Tile"

    // The tool bar's tools
    QToolButton *btnMETAR_ = nullptr, *btnWetterbox = nullptr, *btnSIA = nullptr, *btnTrace = nullptr;
    QComboBox* cbSIA = nullptr;
};
