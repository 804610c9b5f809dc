#pragma once
// The program's numbered messages, in French, keyed by their numbers; a loaded language module
// replaces them.
#include <string>
#include <vector>

namespace zephal {

// The question before unsaved plan changes are dropped, and its three answers' captions.
inline constexpr int MsgPlanChanged = 65320, MsgYes = 65321, MsgNo = 65322, MsgCancel = 65323;

// UTF-8 text of message no (the built-in French unless a language module replaced it); "" if unknown.
const std::string& Msg(int no);
// Message no with its "%s" / "%d" filled in.
std::string MsgFormat(int no, const std::string& arg);
// The built-in French text of message no, whatever module is loaded; "" if unknown.
const std::string& frenchMsg(int no);
// Every message number of the built-in table, ascending.
const std::vector<int>& messageNumbers();


}  // namespace zephal
