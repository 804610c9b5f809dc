#pragma once
// The "Waypoint DEX" page: the user waypoint lists (wptdex_handlers.cpp).

class GridView;
class QToolBar;
class QToolButton;

struct DexPage {
    QToolBar* ToolBar2 = nullptr;
    GridView* WPTDEXGrid = nullptr;
    QToolButton *btnOpenDEX = nullptr, *btnSaveDEX = nullptr, *btnClearDEX = nullptr, *btnDEXRefreshPLN = nullptr;
};
