#pragma once
// zel.ini: the program's own settings beside its executable.
#include "data/layer_switches.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zephal {

class IniFile;

// The 21 configurable map colours, in the order section Color is read (0x00BBGGRR values).
enum PenIndex : int {
    Pen_Back, Pen_MemoBack, Pen_Vor, Pen_Ndb, Pen_Ils, Pen_Airport, Pen_AirwayH, Pen_AirwayL, Pen_WptE,
    Pen_WptT, Pen_WptV, Pen_Ctr, Pen_Map, Pen_Grid, Pen_Sidstar, Pen_Text, Pen_PopText, Pen_PopTitle,
    Pen_ScfLoad, Pen_ScfCoverage, Pen_PLN, PenColourCount
};
using PenColours = std::array<std::uint32_t, PenColourCount>;

struct ZelSettings {
    LayerSwitches sw;
    double ViewLeft = -180.0, ViewRight = 180.0, ViewTop = 90.0, ViewBottom = -90.0;
    int ZoomLevel = 1;
    int Magnification = 1;
    std::string MapFileName = "world5000s.Map";
    bool OptAirways = false;
    bool ShowPanelSup = false;
    bool ShowCaptions = true;
    std::string LastAircraft;  // [Aircraft] last
    std::string FlyDir;        // [Directory] FlyDir
    std::string WetterboxDir;  // [Directory] WetterboxDir
    PenColours colours{};      // defaults set by defaultColours()
    int LangIndex = 0;         // [Language] langue
    // [View] the main window as it was left: splitter, the upper panel's height over the map (0: the
    // first window's); winWidth and winHeight (0: the design size); winLeft and winTop (absent: the
    // window is centred on the screen); winMax, the window was left maximised (the size and place
    // are then those it goes back to).
    int SupPanelHeight = 0;
    int WinWidth = 0, WinHeight = 0;
    std::optional<int> WinLeft, WinTop;
    bool WinMaximized = false;
    // [Tools]: where the tool bar's tools reach out. Read only; absent keys keep these defaults.
    std::string MetarHost = "tgftp.nws.noaa.gov";          // MetarHost: anonymous FTP, cycles folder
    int MetarPort = 21;                                    // MetarPort
    std::string ChartHost = "www.sia.aviation-civile.gouv.fr";  // ChartHost: the charts' web site
    int NetTimeout = 30;         // NetTimeout: seconds a silent server is waited for
    std::string TextEditor = "xdg-open";  // TextEditor: program the "Editer" button starts with the file

    bool operator==(const ZelSettings&) const = default;
};

PenColours defaultColours();
// Reads sections View, Aircraft, Directory, Color and Language in that order; decSep is the
// user's decimal separator for the Float keys.
ZelSettings readSettings(const IniFile& ini, char decSep);
// The destroy handler's writes: View, then Aircraft, then Color, key by key.
void writeSettings(IniFile& ini, const ZelSettings& s, char decSep);

// The zoom levels the map supports; a stored mag outside them is brought inside by readSettings.
constexpr int MinZoomLevel = 1;
constexpr int MaxZoomLevel = 18;

// The keys written on their own: [directory] Flydir / Wetterboxdir after the start-up folder
// prompts, [language] langue by the language box. They change ini in memory; the caller saves.
void writeFlyDir(IniFile& ini, const std::string& dir);
void writeWetterboxDir(IniFile& ini, const std::string& dir);
void writeLangIndex(IniFile& ini, int langIndex);

}  // namespace zephal
