#pragma once
// The one error an operation the user started stops with: a numbered message of the table, shown
// as it stands. Readers of outside input return a value or a reason instead (docs/design.md).
#include <stdexcept>
#include <string>

namespace zephal {

struct UserError : std::runtime_error {
    // Message no as it stands.
    explicit UserError(int no);
    // Message no with its "%s" / "%d" filled in by arg.
    UserError(int no, const std::string& arg);
    // The same, with detail (an operating-system reason) on a line of its own when there is one.
    UserError(int no, const std::string& arg, const std::string& detail);

    int message;  // the number in the table (msg::...)
};

}  // namespace zephal
