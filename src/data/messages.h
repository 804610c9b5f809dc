#pragma once
// The program's numbered messages, in French, keyed by their numbers; a loaded language module
// replaces them.
#include <string>
#include <string_view>
#include <vector>

namespace zephal {

// UTF-8 text of message no (the built-in French unless a language module replaced it); "" if unknown.
const std::string& Msg(int no);
// Message no with its "%s" / "%d" filled in.
std::string MsgFormat(int no, const std::string& arg);
// The built-in French text of message no, whatever module is loaded; "" if unknown.
const std::string& frenchMsg(int no);
// Every message number of the built-in table, ascending.
const std::vector<int>& messageNumbers();

// Texts the program shows without a message number (format strings filled by Format), keyed by
// name: "hitCount" "%d réponses", "aircraftNotInstalled", "noAircraft", "scfFileError",
// "scfCount". UTF-8; the built-in French unless the language module's [Texts] section replaces
// them; "" for an unknown key.
const std::string& Txt(std::string_view key);
const std::string& frenchTxt(std::string_view key);
// Every key of the built-in table, in order.
std::vector<std::string> textKeys();

}  // namespace zephal
