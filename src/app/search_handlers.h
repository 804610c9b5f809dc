#pragma once
// The search pane: the search box, its buttons and the result table (search_handlers.cpp).

class GridView;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

struct SearchPage {
    QWidget* PanelID = nullptr;
    QToolBar* ToolBar4 = nullptr;
    QToolButton *tbtnOACI = nullptr, *tbtnNAME = nullptr;
    QLineEdit* cbID = nullptr;
    QLabel* Label14 = nullptr;
    GridView* findGrid = nullptr;
    QMenu* pmFindGrid = nullptr;
};
