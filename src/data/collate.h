#pragma once
// The order in which a user reads names stored in Windows-1252: accented letters beside their base
// letter (ligatures and "ß" spelt out), letter case ignored; names equal on that are ordered by their
// bytes, so the order is total and the same on every machine.
#include <string_view>

namespace zephal {

// <0, 0 or >0 as a comes before, with or after b.
int collate(std::string_view a, std::string_view b);
inline bool collateLess(std::string_view a, std::string_view b) { return collate(a, b) < 0; }

}  // namespace zephal
