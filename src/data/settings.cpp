/*
 * Moves the program's settings between an IniFile and a ZelSettings. Reading gives an absent key
 * its default and replaces view, window, zoom and timeout values that are out of range. Writing
 * hands the fields back one key at a time in a fixed order, which is not quite the order of
 * reading. One table ties each layer switch to its two key names and serves both directions. The
 * two folders and the language are stored by small functions of their own, and section Tools is
 * read without being written.
 */
#include "data/settings.h"

#include "data/ini_file.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zephal {

namespace {

// Section View's switches: the name read, the name the destroy handler writes, the member.
struct SwitchKey {
    const char* read;
    // The two spellings may differ in letter case, as "planning" and "Planning" do, so a stored
    // value is found again only if IniFile matches key names without regard to case.
    const char* written;
    // A pointer to member lets one loop reach whichever bool the entry names, so a new table entry
    // is read without further code.
    bool LayerSwitches::*member;
};

// In the order they are read.
const SwitchKey kSwitches[] = {
    {"showGrid", "ShowGrid", &LayerSwitches::ShowGrid},
    {"showMaps", "ShowMaps", &LayerSwitches::ShowMaps},
    {"planning", "Planning", &LayerSwitches::ShowPlan},
    {"vor", "vor", &LayerSwitches::ShowVor},
    {"ils", "Ils", &LayerSwitches::ShowIls},
    {"ndb", "ndb", &LayerSwitches::ShowNdb},
    {"airport", "Airport", &LayerSwitches::ShowAirport},
    {"Taxiway", "Taxiway", &LayerSwitches::ShowTaxiway},
    {"marker", "Marker", &LayerSwitches::ShowMarker},
    {"obstruct", "obstruct", &LayerSwitches::ShowObstruct},
    {"namewpt", "namewpt", &LayerSwitches::ShowNameWpt},
    {"WaypointE", "WaypointE", &LayerSwitches::ShowWaypointE},
    {"WaypointT", "WaypointT", &LayerSwitches::ShowWaypointT},
    {"WaypointV", "WaypointV", &LayerSwitches::ShowWaypointV},
    {"hiway", "hiway", &LayerSwitches::ShowHiway},
    {"loway", "loway", &LayerSwitches::ShowLoway},
    {"idway", "idway", &LayerSwitches::ShowIdway},
    {"name", "name", &LayerSwitches::ShowName},
    {"id", "id", &LayerSwitches::ShowId},
    {"freq", "freq", &LayerSwitches::ShowFreq},
    {"bdry", "bdry", &LayerSwitches::ShowBoundary},
    {"metar", "metar", &LayerSwitches::ShowMetar},
    {"showAirportZones", "showAirportZones", &LayerSwitches::ShowAirportZones},
    {"LargeSymbols", "LargeSymbols", &LayerSwitches::LargeSymbols},
};

// Finds an entry by its read name, comparing the text and not the pointers. The reference is into
// the static table, so it does not go stale.
const SwitchKey& switchKey(const char* read) {
    for (const SwitchKey& k : kSwitches)
        if (std::string_view(k.read) == read) return k;
    return kSwitches[0];  // not reached: every name below is in the table
}

// Section Color's keys in PenIndex order (the read order).
const char* const kColourKeys[PenColourCount] = {
    "Back", "MemoBack", "Vor", "Ndb", "Ils", "Airport", "AirwayH", "AirwayL", "WptE", "WptT", "WptV",
    "Ctr", "Map", "Grid", "Sidstar", "Text", "PopText", "PopTitle", "ScfLoad", "ScfCoverage", "PLN",
};

// The destroy handler writes ScfCoverage before ScfLoad.
const PenIndex kColourWriteOrder[PenColourCount] = {
    Pen_Back, Pen_MemoBack, Pen_Vor, Pen_Ndb, Pen_Ils, Pen_Airport, Pen_AirwayH, Pen_AirwayL,
    Pen_WptE, Pen_WptT, Pen_WptV, Pen_Ctr, Pen_Map, Pen_Grid, Pen_Sidstar, Pen_Text, Pen_PopText,
    Pen_PopTitle, Pen_ScfCoverage, Pen_ScfLoad, Pen_PLN,
};

constexpr const char* kView = "View";

// Edges not the wrong way round, around a centre of the world (arc-seconds; the start rebuilds
// the spans from the centre, so only it must be a place, and a box of no size names one).
bool validExtents(double left, double right, double top, double bottom) {
    // Only the middle is held to the world, so an edge may lie beyond it: left 600000 and right
    // 690000 meet at 645000 and pass, while 600000 and 700000 meet at 650000, past 648000 (180
    // degrees), and fail.
    const double cLat = (top + bottom) / 2, cLon = (left + right) / 2;
    return std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom) &&
           left <= right && bottom <= top && cLat >= -324000 && cLat <= 324000 && cLon >= -648000 && cLon <= 648000;
}

}  // namespace

PenColours defaultColours() {
    PenColours c{};  // black
    c[Pen_Back] = 16777215;
    c[Pen_MemoBack] = 16777215;
    // Red sits in the low byte, so 16711680 (0xFF0000) is pure blue, 32768 (0x008000) a darker
    // green and 255 pure red.
    c[Pen_Vor] = 16711680;
    c[Pen_Ndb] = 32768;
    c[Pen_Ils] = 255;
    c[Pen_Airport] = 255;
    c[Pen_AirwayH] = 16711680;
    c[Pen_PopTitle] = 16711680;
    return c;
}

ZelSettings readSettings(const IniFile& ini, char decSep) {
    ZelSettings s;
    // A default-built LayerSwitches supplies the fallbacks, so a switch's default is set in one
    // place, the struct.
    const LayerSwitches defaults;
    for (const SwitchKey& k : kSwitches) s.sw.*k.member = ini.readBool(kView, k.read, defaults.*k.member);

    const ZelSettings fresh;
    s.ViewLeft = ini.readFloat(kView, "left", fresh.ViewLeft, decSep);
    s.ViewRight = ini.readFloat(kView, "right", fresh.ViewRight, decSep);
    s.ViewTop = ini.readFloat(kView, "top", fresh.ViewTop, decSep);
    s.ViewBottom = ini.readFloat(kView, "bottom", fresh.ViewBottom, decSep);
    // One bad edge discards all four, since a mix of stored and default edges would be a box that
    // was never shown. Left 500 with right 100 drops a good top and bottom too.
    if (!validExtents(s.ViewLeft, s.ViewRight, s.ViewTop, s.ViewBottom)) {
        s.ViewLeft = fresh.ViewLeft;
        s.ViewRight = fresh.ViewRight;
        s.ViewTop = fresh.ViewTop;
        s.ViewBottom = fresh.ViewBottom;
    }
    // The map has no levels beyond these: the grid spacing becomes 0 past the last one.
    s.ZoomLevel = std::clamp(ini.readInteger(kView, "mag", 1), MinZoomLevel, MaxZoomLevel);
    s.Magnification = ini.readInteger(kView, "mag2", 1);
    s.MapFileName = ini.readString(kView, "Map", "world5000s.Map");
    s.OptAirways = ini.readBool(kView, "airway", false);
    s.ShowPanelSup = ini.readBool(kView, "carte", false);
    s.ShowCaptions = ini.readBool(kView, "btncaption", true);
    // Sizes that no screen holds are no sizes: the design's stands instead.
    auto size = [&](const char* key) {
        // 0 stands for an absent key and for a refused value alike: 250 is kept, while -5 and
        // 200000 become 0.
        const int v = ini.readInteger(kView, key, 0);
        return v > 0 && v <= 100000 ? v : 0;
    };
    s.SupPanelHeight = size("splitter");
    s.WinWidth = size("winWidth");
    s.WinHeight = size("winHeight");
    auto place = [&](const char* key) -> std::optional<int> {
        // Absence is tested first because 0 and negative numbers are real positions, as on a
        // screen to the left of the main one.
        if (!ini.value(kView, key)) return std::nullopt;
        // The fallback lies outside the accepted range, so a key that is there but yields the
        // fallback counts as no position. A fallback of 0 would pass for the screen's edge.
        const int v = ini.readInteger(kView, key, INT_MIN);
        if (v < -100000 || v > 100000) return std::nullopt;
        return v;
    };
    s.WinLeft = place("winLeft");
    s.WinTop = place("winTop");
    s.WinMaximized = ini.readBool(kView, "winMax", false);

    s.LastAircraft = ini.readString("Aircraft", "last", "");
    s.FlyDir = ini.readString("Directory", "FlyDir", "");
    s.WetterboxDir = ini.readString("Directory", "WetterboxDir", "");

    const PenColours def = defaultColours();
    // kColourKeys follows PenIndex, so i picks the key, the default and the slot alike. An entry
    // out of step would give one pen another's colour.
    for (int i = 0; i < PenColourCount; ++i)
        s.colours[i] = static_cast<std::uint32_t>(
            ini.readInteger("Color", kColourKeys[i], static_cast<int>(def[i])));

    s.LangIndex = ini.readInteger("Language", "langue", 0);

    const ZelSettings d;
    s.MetarHost = ini.readString("Tools", "MetarHost", d.MetarHost);
    s.MetarPort = ini.readInteger("Tools", "MetarPort", d.MetarPort);
    s.ChartHost = ini.readString("Tools", "ChartHost", d.ChartHost);
    // A stored 0 becomes 1 second and 1000 becomes 600.
    s.NetTimeout = std::clamp(ini.readInteger("Tools", "NetTimeout", d.NetTimeout), 1, 600);
    s.TextEditor = ini.readString("Tools", "TextEditor", d.TextEditor);
    return s;
}

// Values go out as they stand in s: the range checks are made on reading, not here.
void writeSettings(IniFile& ini, const ZelSettings& s, char decSep) {
    auto sw = [&](const char* read) {
        const SwitchKey& k = switchKey(read);
        ini.writeBool(kView, k.written, s.sw.*k.member);
    };
    // These are the table's read names in writing order: WaypointT comes before WaypointE and id
    // before name, and "bdry" and "metar" follow further down. A switch added to the table is
    // saved only once it is named here too.
    for (const char* name : {"showGrid", "showMaps", "planning", "vor", "ils", "ndb", "airport", "Taxiway",
                             "marker", "obstruct", "namewpt", "WaypointT", "WaypointE", "WaypointV", "hiway",
                             "loway", "idway", "id", "name", "freq", "showAirportZones", "LargeSymbols"})
        sw(name);
    ini.writeFloat(kView, "left", s.ViewLeft, decSep);
    ini.writeFloat(kView, "right", s.ViewRight, decSep);
    ini.writeFloat(kView, "top", s.ViewTop, decSep);
    ini.writeFloat(kView, "bottom", s.ViewBottom, decSep);
    ini.writeInteger(kView, "mag", s.ZoomLevel);
    ini.writeInteger(kView, "mag2", s.Magnification);
    ini.writeBool(kView, "airway", s.OptAirways);
    sw("bdry");
    sw("metar");
    ini.writeString(kView, "Map", s.MapFileName);
    ini.writeBool(kView, "carte", s.ShowPanelSup);
    ini.writeBool(kView, "btncaption", s.ShowCaptions);
    if (s.SupPanelHeight > 0) ini.writeInteger(kView, "splitter", s.SupPanelHeight);
    // Width and height are stored as a pair, and the maximised flag goes with them, as it needs a
    // size to go back to.
    if (s.WinWidth > 0 && s.WinHeight > 0) {
        ini.writeInteger(kView, "winWidth", s.WinWidth);
        ini.writeInteger(kView, "winHeight", s.WinHeight);
        ini.writeBool(kView, "winMax", s.WinMaximized);
    }
    // readSettings can yield one coordinate without the other, and half a position is not written.
    // The test is for presence, as 0 is a valid coordinate.
    if (s.WinLeft && s.WinTop) {
        ini.writeInteger(kView, "winLeft", *s.WinLeft);
        ini.writeInteger(kView, "winTop", *s.WinTop);
    }

    ini.writeString("Aircraft", "last", s.LastAircraft);

    // Each entry picks both the key and the colour, so this list sets the order of the keys and
    // not which colour a key gets.
    for (PenIndex i : kColourWriteOrder)
        ini.writeInteger("Color", kColourKeys[i], static_cast<int>(s.colours[i]));
}

// writeSettings leaves the folders out, so a changed FlyDir in a ZelSettings reaches ini only
// through this call.
void writeFlyDir(IniFile& ini, const std::string& dir) { ini.writeString("directory", "Flydir", dir); }

void writeWetterboxDir(IniFile& ini, const std::string& dir) {
    ini.writeString("directory", "Wetterboxdir", dir);
}

void writeLangIndex(IniFile& ini, int langIndex) { ini.writeInteger("language", "langue", langIndex); }

}  // namespace zephal
