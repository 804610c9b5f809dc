#pragma once
// The simulator's Persistent World save (SYSTEM\autosave.sit) as the simulator writes it: a user
// object with its position, aircraft and heading, no departure time and, after a fresh flight, no
// plan; its lines end with LF in some saves and with CR CR LF in others.
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

struct AutosaveShape {
    std::string lat = "49 21' 42.40\"N", lon = "0 09' 48.45\"E";  // Deauville
    std::string nfo = "C172.NFO";
    bool plan = false;     // a plan object of one waypoint, as a save of a planned flight holds
    bool skyvane = false;  // the weather script's two lines after the first line
};

std::vector<std::string> simulatorAutosave(const AutosaveShape& shape = {});

// Every line followed by eol ("\n", "\r\n", "\r\r\n").
std::string joinWith(const std::vector<std::string>& lines, std::string_view eol);

// The lines joined with eol into path, its folder created.
void writeTextFile(const std::string& path, const std::vector<std::string>& lines, std::string_view eol);

}  // namespace zephal
