#pragma once
// The moving map's state: the view, the background map, the layer tool bar on PanelBtn, the map
// itself and what the pointer does over it (map_handlers.cpp, map_toolbar.cpp, hover_handlers.cpp).
#include "map/hover.h"
#include "map/paint.h"
#include "map/view.h"

#include <QPoint>

#include <vector>

class CarteWidget;
class QMenu;
class QObject;
class QToolBar;
class QToolButton;
class QWidget;

struct MapPage {
    zephal::MapView view;
    std::vector<float> MapPoints;  // the background map's lon/lat pairs
    zephal::Pen SavedPen;          // kept across paints, as the canvas pen is
    zephal::MapHooks mapHooks;     // trace, procedure preview, scenery limits, taxiways, user waypoints

    QWidget* PanelCarte = nullptr;
    CarteWidget* Carte = nullptr;
    QMenu* pmPLNCentre = nullptr;

    // The layer tool bar
    QWidget* PanelBtn = nullptr;
    QToolBar* tbBtn = nullptr;
    QToolButton *btnZoomIn = nullptr, *btnZoomOut = nullptr, *btnNDB = nullptr, *btnVOR = nullptr,
                *btnAirport = nullptr, *btnILS = nullptr, *btnMarker = nullptr, *btnID = nullptr, *btnNom = nullptr,
                *btnFreq = nullptr, *btnPlan = nullptr, *btnMap = nullptr, *btnGrid = nullptr, *btnNomwpt = nullptr,
                *btnWPTroute = nullptr, *btnWPTterm = nullptr, *btnWPTvfr = nullptr, *btnLway = nullptr,
                *btnHway = nullptr, *btnMetar = nullptr, *btnScfView = nullptr, *btnBoundary = nullptr,
                *btnTxtBtn = nullptr, *btnTaxiway = nullptr, *btnATC = nullptr, *btnTraceOn = nullptr;
    QObject* mapSender = nullptr;  // the toggle whose click runs btnNDBClick

    // The pointer: hover pop-up, measuring, the crosshair of a table click
    zephal::HoverState hover;  // HoverAirport, HoverNavaid, HoverWaypoint, HoverUserPoint
    std::vector<zephal::PopupLine> popupLines;  // the pop-up's lines of the last move
    int gWptCounter = 1;                        // number of the next user point
    bool Measuring = false;
    QPoint MeasureStart, MeasureEnd;  // pixels of Carte
    bool gCrossDrawn = false;
    int gCrossX = 0, gCrossY = 0;  // the crosshair's pixel while gCrossDrawn
};
