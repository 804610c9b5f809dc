/*
 * Looks the text up at construction, so that what() holds the finished message and code that
 * catches it can still read the number.
 */
#include "data/user_error.h"

#include "data/messages.h"

namespace zephal {

UserError::UserError(int no) : std::runtime_error(Msg(no)), message(no) {}

UserError::UserError(int no, const std::string& arg) : std::runtime_error(MsgFormat(no, arg)), message(no) {}

UserError::UserError(int no, const std::string& arg, const std::string& detail)
    : std::runtime_error(MsgFormat(no, arg) + (detail.empty() ? "" : "\r\n" + detail)), message(no) {}

}  // namespace zephal
