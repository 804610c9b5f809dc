#pragma once
// The "Waypoint DEX" page: the user waypoint lists (wptdex_handlers.cpp), and the hidden table of the
// trace tool (weather_handlers.cpp).

class GridView;
class QToolBar;
class QToolButton;

struct DexPage {
    QToolBar* ToolBar2 = nullptr;
    GridView* WPTDEXGrid = nullptr;
    GridView* TraceGrid = nullptr;  // the trace tool's table, hidden below the list
    QToolButton *btnOpenDEX = nullptr, *btnSaveDEX = nullptr, *btnClearDEX = nullptr, *btnDEXRefreshPLN = nullptr;
};
