#pragma once
// What the small windows take from the main window, handed to them when they are made instead of
// their reaching for the window.
#include "data/settings.h"

#include <functional>
#include <string>

namespace zephal {
class Prompts;
}

struct DialogLinks {
    zephal::Prompts& prompts;
    char decSep = '.';                      // the user's decimal separator
    zephal::PenColours* colours = nullptr;  // the map's pens, which the colour dialog edits
    std::function<void()> coloursApplied;   // shows the map in the pens just applied
    std::function<void(const std::string& name)> enterResult;  // the calculator's point into the plan
};
