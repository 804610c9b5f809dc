/*
 * Describes the map tool bar as a constant table and turns clicks into new switch values. A
 * button's action in the table tells the caller which path to take: a Toggle goes to toggleLayer,
 * which finds the flag through layerSwitch and inverts it in place, while METAR goes to
 * toggleMetar, which writes nothing and hands back the new value to store. No state is kept here;
 * the flags live in the caller's LayerSwitches.
 */
#include "map/map_buttons.h"

namespace zephal {

const std::array<MapButtonInfo, MapButtonCount>& mapButtons() {
    using B = MapButton;
    using A = ButtonAction;
    // Rows stand in the order of MapButton, so a row's index equals its id's number, for example 2
    // for NDB; keep the two in step. The array size comes from MapButton::Count, and a row left
    // out would still compile, leaving a zeroed last entry with null strings. Accents are written
    // as UTF-8 bytes.
    static const std::array<MapButtonInfo, MapButtonCount> table = {{
        {B::ZoomIn, "btnZoomIn", "ZOOM", "", A::ZoomIn, false},
        {B::ZoomOut, "btnZoomOut", "ZOOM", "", A::ZoomOut, false},
        {B::NDB, "btnNDB", "NDB", "Voir les NDB", A::Toggle, true},
        {B::VOR, "btnVOR", "VOR", "Voir les VOR", A::Toggle, true},
        {B::Airport, "btnAirport", "AIRPORT", "Voir les a\xC3\xA9roports", A::Toggle, true},
        {B::ILS, "btnILS", "ILS", "Voir les ILS", A::Toggle, true},
        {B::Marker, "btnMarker", "MARKER", "Voir les Marker", A::Toggle, true},
        {B::ID, "btnID", "ID", "Voir les indicatifs OACI", A::Toggle, true},
        {B::Nom, "btnNom", "NOM", "Voir les noms", A::Toggle, true},
        {B::Freq, "btnFreq", "FREQ", "Voir les fr\xC3\xA9quences", A::Toggle, true},
        {B::Plan, "btnPlan", "PLN", "Vor le plan de vol", A::Toggle, true},
        {B::Map, "btnMap", "MAP", "Voir la carte", A::Toggle, true},
        {B::Grid, "btnGrid", "GRID", "Voir la grille", A::Toggle, true},
        {B::Nomwpt, "btnNomwpt", "ID WPT", "Voir le nom des waypoints", A::Toggle, true},
        {B::WPTroute, "btnWPTroute", "ROUTE", "Voir les waypoints \"En route\"", A::Toggle, true},
        {B::WPTterm, "btnWPTterm", "TERM", "Voir les waypoints terminaux", A::Toggle, true},
        {B::WPTvfr, "btnWPTvfr", "VFR", "Voir les points VFR", A::Toggle, true},
        {B::Lway, "btnLway", "LOW", "Voir les voies a\xC3\xA9riennes basses altitudes", A::Toggle, true},
        {B::Hway, "btnHway", "HIGH", "Voir les voies a\xC3\xA9riennes hautes altitudes", A::Toggle, true},
        {B::Metar, "btnMetar", "METAR", "Affiche les METAR", A::Metar, true},
        {B::ScfView, "btnScfView", "SCF", "Voir les limites des *.scf", A::Toggle, true},
        {B::Boundary, "btnBoundary", "ZONES", "Voir les espaces a\xC3\xA9riens contr\xC3\xB4l\xC3\xA9s", A::Toggle, true},
        {B::TxtBtn, "btnTxtBtn", "", "Elargir la barre des boutons", A::Captions, false},
        {B::Taxiway, "btnTaxiway", "TAXI", "Voir le trac\xC3\xA9 des taxiways (TMS)", A::Toggle, true},
        {B::ATC, "btnATC", "ATC", "Voir le trac\xC3\xA9 des taxiways (BGR)", A::Toggle, true},
        {B::TraceOn, "btnTraceOn", "TRACE", "Voir la trace de votre vol", A::Toggle, true},
    }};
    return table;
}

// The pointer leads into sw itself, so writing through it changes the caller's switches, and it is
// good only as long as sw lives. A new layer button needs a case here, or it falls to the default
// and toggleLayer leaves it alone.
bool* layerSwitch(LayerSwitches& sw, MapButton b) {
    switch (b) {
    case MapButton::NDB: return &sw.ShowNdb;
    case MapButton::VOR: return &sw.ShowVor;
    case MapButton::Airport: return &sw.ShowAirport;
    case MapButton::ILS: return &sw.ShowIls;
    case MapButton::Marker: return &sw.ShowMarker;
    case MapButton::ID: return &sw.ShowId;
    case MapButton::Nom: return &sw.ShowName;
    case MapButton::Freq: return &sw.ShowFreq;
    case MapButton::Plan: return &sw.ShowPlan;
    case MapButton::Map: return &sw.ShowMaps;
    case MapButton::Grid: return &sw.ShowGrid;
    case MapButton::Nomwpt: return &sw.ShowNameWpt;
    case MapButton::WPTroute: return &sw.ShowWaypointE;
    case MapButton::WPTterm: return &sw.ShowWaypointT;
    case MapButton::WPTvfr: return &sw.ShowWaypointV;
    case MapButton::Lway: return &sw.ShowLoway;
    case MapButton::Hway: return &sw.ShowHiway;
    case MapButton::Metar: return &sw.ShowMetar;
    case MapButton::ScfView: return &sw.ShowScf;
    case MapButton::Boundary: return &sw.ShowBoundary;
    case MapButton::Taxiway: return &sw.ShowTaxiway;
    case MapButton::ATC: return &sw.ShowAtc;
    case MapButton::TraceOn: return &sw.ShowTrace;
    default: return nullptr;
    }
}

bool toggleLayer(LayerSwitches& sw, MapButton b) {
    // This has to precede the lookup: layerSwitch does know ShowMetar, and the flag would flip
    // without the test for the METAR file.
    if (b == MapButton::Metar) return false;  // its own handler
    bool* flag = layerSwitch(sw, b);
    if (!flag) return false;
    *flag = !*flag;
    return true;
}

MetarSwitch toggleMetar(bool show, bool metarFileExists) {
    // A missing file forces the layer off whatever show was; with the file present, show = false
    // gives {true, false}.
    if (!metarFileExists) return {false, true};
    return {!show, false};
}

ToolBarLayout toolBarLayout(bool captions) {
    return captions ? ToolBarLayout{81, 76, 76, 1} : ToolBarLayout{31, 25, 25, 2};
}

}  // namespace zephal
