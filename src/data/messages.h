#pragma once
// The program's numbered messages, in French, keyed by their numbers; a loaded language module
// replaces them.
#include <string>

namespace zephal {

// UTF-8 text of message no (the built-in French unless a language module replaced it); "" if unknown.
const std::string& Msg(int no);
// Message no with its "%s" / "%d" filled in.
std::string MsgFormat(int no, const std::string& arg);

}  // namespace zephal
