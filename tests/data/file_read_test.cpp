#include "data/file_read.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

TEST(TextLines, EveryLineEndSplitsAndBytesBecomeUtf8) {
    struct Case {
        std::string_view bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"\n\r\n\r", {"", "", ""}},  // empty lines count; CR LF is one end, LF CR two
        {"\n\r", {"", ""}},
        {"caf\xE9 \x80", {"café €"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(textLines(c.bytes), c.lines);
    }
}

}  // namespace
}  // namespace zephal
