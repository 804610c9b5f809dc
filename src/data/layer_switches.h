#pragma once
// The map's layer switches (the Show flags) and the other view options kept in zel.ini.

namespace zephal {

struct LayerSwitches {
    // Stored in zel.ini, section View.
    bool ShowGrid = true;
    bool ShowMaps = true;
    bool ShowPlan = false;
    bool ShowVor = false;
    bool ShowIls = false;
    bool ShowNdb = false;
    bool ShowAirport = false;
    bool ShowTaxiway = false;
    bool ShowMarker = false;
    bool ShowObstruct = false;
    bool ShowNameWpt = false;
    bool ShowWaypointE = false;
    bool ShowWaypointT = false;
    bool ShowWaypointV = false;
    bool ShowHiway = false;
    bool ShowLoway = false;
    bool ShowIdway = false;
    bool ShowName = false;
    bool ShowId = false;
    bool ShowFreq = false;
    bool ShowBoundary = false;
    bool ShowMetar = false;
    bool ShowAirportZones = false;
    bool LargeSymbols = true;
    // Not stored: False at every start.
    bool ShowTrace = false;
    bool ShowScf = false;
    bool ShowAtc = false;
    bool ShowSidStar = false;

    bool operator==(const LayerSwitches&) const = default;
};

}  // namespace zephal
