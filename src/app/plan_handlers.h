#pragma once
// The plan's state: its points, the "Plan de vol" page's table and departure time, the text page,
// and the plan's buttons on the top tool bar (plan_handlers.cpp, plan_edit_handlers.cpp,
// print_handlers.cpp).
#include "plan/plan_point.h"

#include <functional>
#include <memory>

class GridView;
class PlanUndo;
class QLineEdit;
class QMenu;
class QPrinter;
class QTextEdit;
class QToolButton;
class QWidget;

struct PlanPage {
    zephal::PlanList PlanPoints;
    bool gPlanBuilt = false;

    QToolButton *btnLoadPln = nullptr, *btnSavePln = nullptr, *btnClearPln = nullptr, *btnPrintPln = nullptr;
    QWidget* PanelPLN = nullptr;
    QLineEdit *edHeure = nullptr, *edMinute = nullptr;
    GridView* PLNgrid = nullptr;
    QMenu* pmPLNgrid = nullptr;
    QTextEdit* rePLN = nullptr;  // "Plan de vol (texte)"
    // The print dialog; false when cancelled. Tests put a PDF file in its place.
    std::function<bool(QPrinter&)> runPrintDialog;
    // The plan's undo stack and saved state (plan_undo.cpp); the plan's changes end with its note.
    std::unique_ptr<PlanUndo> planUndo;
};
