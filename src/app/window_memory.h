#pragma once
// The main window's place, size and split between the upper panel and the map, from one run to
// the next (zel.ini, section View).
#include "data/settings.h"

class TFormZelView;

// At start: the stored size (within the screen), the stored place when the window then lies on a
// screen, and the stored height of the upper panel.
void restoreWindowLayout(TFormZelView& w, const zephal::ZelSettings& s);
// At the end: the window as the pilot left it. The upper panel's height is the one of the plan's
// page, not a height another page raised it to.
void keepWindowLayout(const TFormZelView& w, zephal::ZelSettings& s);
