#pragma once
// Windows-1252, the code page of the text files the program reads and writes, to and from UTF-8.
#include <string>
#include <string_view>

namespace zephal {

// Every byte maps to a character; the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 controls of the same value, so nothing is lost on a round trip.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 byte, and malformed UTF-8, become "?".
std::string utf8ToCp1252(std::string_view text);

}  // namespace zephal
