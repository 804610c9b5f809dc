#pragma once
// The simulator's start-up mode in its FLY.INI, and the start heading of the "Options" page.
#include <string>
#include <string_view>

namespace zephal {

// Section "UI", key "StartupOptions" of SYSTEM\fly.ini := index, every other line kept; the file
// is replaced in one step. False (errorText set, file unchanged) when it cannot be written.
bool writeStartupOption(const std::string& flyDir, int index, std::string* errorText = nullptr);

// The heading text (degrees, the locale's separator; 0 when no number) in radians, in (-pi, pi]
// for 0..360.
double headingFromText(std::string_view text, char decSep);

}  // namespace zephal
