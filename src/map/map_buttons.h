#pragma once
// The map tool bar's buttons, top to bottom, and what a click on each does to the switches.
#include "data/layer_switches.h"

#include <array>

namespace zephal {

enum class MapButton : int {
    ZoomIn,
    ZoomOut,
    NDB,
    VOR,
    Airport,
    ILS,
    Marker,
    ID,
    Nom,
    Freq,
    Plan,
    Map,
    Grid,
    Nomwpt,
    WPTroute,
    WPTterm,
    WPTvfr,
    Lway,
    Hway,
    Metar,
    ScfView,
    Boundary,
    TxtBtn,
    Taxiway,
    ATC,
    TraceOn,
    Count
};

enum class ButtonAction : int { ZoomIn, ZoomOut, Toggle, Metar, Captions };

struct MapButtonInfo {
    MapButton id;
    const char* objectName;
    const char* caption;  // "" for none
    const char* hint;     // "" for none
    ButtonAction action;
    bool check;  // a check button: a click flips its pressed state
};

inline constexpr int MapButtonCount = static_cast<int>(MapButton::Count);
const std::array<MapButtonInfo, MapButtonCount>& mapButtons();

// The Show flag a button stands for; nullptr for the zoom and captions buttons.
bool* layerSwitch(LayerSwitches& sw, MapButton b);
inline bool layerSwitch(const LayerSwitches& sw, MapButton b) {
    bool* p = layerSwitch(const_cast<LayerSwitches&>(sw), b);
    return p && *p;
}

// The shared toggle handler: inverts the button's flag; returns whether a flag changed.
bool toggleLayer(LayerSwitches& sw, MapButton b);

// The METAR switch: the flag inverted, and off with a warning when the METAR file is missing.
struct MetarSwitch {
    bool show;
    bool warnMissing;
};
MetarSwitch toggleMetar(bool show, bool metarFileExists);

// Widths of the map tool bar with and without captions, and the captions button's picture.
struct ToolBarLayout {
    int panelWidth, buttonWidth, barWidth, picture;
};
ToolBarLayout toolBarLayout(bool captions);

}  // namespace zephal
