#pragma once
// The procedures: the "SID STAR" page's tree and the "Création SID STAR " editor
// (sidstar_handlers.cpp).
#include "tools/sidstar.h"

class GridView;
class QButtonGroup;
class QGroupBox;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

struct SidStarPage {
    zephal::SidStarTable SidStarTab;  // every procedure file of the SidStar folder
    int gSidRowCount = 1;             // the editor's row after the last one in use

    QTreeWidget* tvSidStar = nullptr;
    QGroupBox* rgSidStar = nullptr;
    QButtonGroup* rgSidStarButtons = nullptr;
    QPushButton* btnAddSIDPLN = nullptr;
    QMenu* pmSidStar = nullptr;
    QToolBar* ToolBar3 = nullptr;
    GridView* SIDSTARgrid = nullptr;
    QWidget* pnlSIDSTAR = nullptr;
    QToolButton *btnOpenSID = nullptr, *btnSaveSID = nullptr, *btnClearSID = nullptr, *btnRefreshSID = nullptr;
};
