#pragma once
// The tables, the plan and the simulator's files hold Windows-1252 text; Qt's controls hold Unicode.
#include "data/text_codec.h"

#include <QString>

#include <string>
#include <string_view>

inline QString fromCp1252(std::string_view bytes) { return QString::fromStdString(zephal::cp1252ToUtf8(bytes)); }

// Characters without a Windows-1252 byte become "?".
inline std::string toCp1252(const QString& text) { return zephal::utf8ToCp1252(text.toStdString()); }
