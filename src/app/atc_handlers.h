#pragma once
// The "ATC" page: the ground routes' list, the route editor and its point table, the parkings and
// the taxi hover (atc_handlers.cpp, taxiway_handlers.cpp).
#include "data/taxiway.h"
#include "tools/atc_routes.h"

#include <functional>
#include <memory>

class GridView;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QObject;
class QToolBar;
class QToolButton;

struct AtcPage {
    zephal::AtcWays atcWays;            // the lines of lbATCways, in its order
    zephal::ParkingList gParkings;      // the parkings of the airport in edAirport
    zephal::TaxiHoverState gHoverTaxi;  // gHoverTaxiIndex, gHoverTaxiLat, gHoverTaxiLon
    zephal::TaxiTables taxi;            // gTaxiNodes, gTaxiEdges: the network of the airport read last
    // The coordinate dialog's stand-in for tests (false: cancelled).
    std::function<bool(double& lat, double& lon)> positionDialog;
    // The context of the page's connections: it goes with the window's members, so that no signal of
    // a closing window (the airport field losing the focus) reaches a handler.
    std::unique_ptr<QObject> atcSignals;
    // The upper panel's height before the page raised it (0: not raised).
    int atcRaisedFrom = 0;

    QListWidget* lbATCways = nullptr;
    GridView* ATCgrid = nullptr;
    QMenu *pmATCgrid = nullptr, *pmATCways = nullptr;
    QToolBar* ToolBarATC = nullptr;
    QToolButton *btnLoadATC = nullptr, *btnSaveATC = nullptr, *btnAddATCway = nullptr, *btnEraseATC = nullptr;
    QLineEdit *edAirport = nullptr, *edRunway = nullptr, *edParkName = nullptr, *edheading = nullptr;
    QComboBox *cbArrDep = nullptr, *cbPattern = nullptr;
};
