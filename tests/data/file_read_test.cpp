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
        {"a\r\r\nb\r\r\n", {"a", "b"}},        // the simulator's saves: CR CR LF is one end
        {"a\r\rb", {"a", "", "b"}},              // two lone CRs are two ends
        {"a\r\r\r\nb", {"a", "", "b"}},          // CR, then CR CR LF
        {"48 30'\n<geop>\n", {"48 30'", "<geop>"}},  // no end takes a byte of the next line
        {"x\r", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(textLines(c.bytes), c.lines);
        EXPECT_EQ(countLines(c.bytes), c.lines.size());
    }
}

}  // namespace
}  // namespace zephal
