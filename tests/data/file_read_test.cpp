#include "data/file_read.h"

#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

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

// A reader with a size cap never takes more than it asks for, however large the file.
TEST(TextLines, TheFirstLinesEndIsTheFilesOwn) {
    struct Case {
        const char* text;
        const char* end;
    };
    const Case cases[] = {{"a\r\nb\n", "\r\n"}, {"a\r\r\nb", "\r\r\n"}, {"a\nb\r\n", "\n"}, {"a\rb", "\r"},
                          {"a\r\rb", "\r"},     {"a\r\n\nb", "\r\n"},  {"\nb", "\n"},         {"no end", "|"},
                          {"", "|"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(firstLineEnd(c.text, "|"), c.end);
    }
}

TEST(FileRead, ACappedReadStopsAtItsCap) {
    ScratchDir dir("read_cap");
    const std::string file = dir.file("ATCways.txt");
    std::ofstream(file, std::ios::binary) << "LFPG;26R;d;P1;0;0;\r\n";
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);  // sparse: no room taken on the disk
    const std::optional<std::string> head = readFileUpTo(file, (16u << 20) + 1);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->size(), (16u << 20) + 1);
    EXPECT_EQ(head->substr(0, 20), "LFPG;26R;d;P1;0;0;\r\n");
    EXPECT_EQ(readFileUpTo(file, 4), "LFPG");
    std::filesystem::resize_file(file, 20);
    EXPECT_EQ(readFileUpTo(file, 1000), "LFPG;26R;d;P1;0;0;\r\n");
    EXPECT_EQ(readWholeFile(file), "LFPG;26R;d;P1;0;0;\r\n");
    EXPECT_EQ(readFileUpTo(dir.path(), 1000), std::nullopt);  // a folder is no file
}

// A file longer than its size says (a /proc file reports 0; another may grow while it is read)
// still gives no more than the cap, whichever cap.
TEST(FileRead, ACapHoldsForAFileLongerThanItsSize) {
    struct Case {
        const char* path;
        std::size_t longerThan;
        std::vector<std::size_t> caps;
        bool steady;  // the same bytes on every read
    };
    // Both sizes read 0. /proc/cpuinfo holds many kilobytes, as a file that grows between its size
    // being taken and its bytes being read; its figures may change from one read to the next.
    const Case cases[] = {
        {"/proc/self/cmdline", 20, {1, 10, 20, 4095}, true},
        {"/proc/cpuinfo", 100, {3, 6, 50, 5000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<std::string> whole = readWholeFile(c.path);
        ASSERT_TRUE(whole);
        ASSERT_GT(whole->size(), c.longerThan);
        for (std::size_t cap : c.caps) {
            SCOPED_TRACE(cap);
            const std::optional<std::string> head = readFileUpTo(c.path, cap);
            ASSERT_TRUE(head);
            if (c.steady) {
                EXPECT_EQ(*head, whole->substr(0, std::min(cap, whole->size())));
                continue;
            }
            EXPECT_LE(head->size(), cap);
            if (whole->size() > cap + 100) {
                EXPECT_EQ(head->size(), cap);  // the rest's figures may change
            }
            EXPECT_EQ(head->substr(0, 50), whole->substr(0, std::min<std::size_t>(cap, 50)));
        }
    }
}

// A text read piece by piece splits as the whole text does: every text of up to seven bytes of
// "a", CR and LF, cut at every length.
TEST(TextLines, TheSettledStartOfATextSplitsAsTheWholeText) {
    const char alphabet[] = {'a', '\r', '\n'};
    for (int len = 0; len <= 7; ++len) {
        int count = 1;
        for (int k = 0; k < len; ++k) count *= 3;
        for (int code = 0; code < count; ++code) {
            std::string text;
            for (int k = 0, c = code; k < len; ++k, c /= 3) text += alphabet[c % 3];
            const std::vector<std::string_view> whole = lineViews(text);
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                const std::string_view prefix = std::string_view(text).substr(0, cut);
                const std::size_t settled = settledLinesEnd(prefix);
                ASSERT_LE(settled, cut);
                const std::vector<std::string_view> part = lineViews(prefix.substr(0, settled));
                ASSERT_LE(part.size(), whole.size()) << testing::PrintToString(text) << " cut " << cut;
                for (std::size_t i = 0; i < part.size(); ++i)
                    ASSERT_EQ(part[i], whole[i]) << testing::PrintToString(text) << " cut " << cut;
                // The settled start ends where the next line of the whole text begins.
                if (part.size() < whole.size()) {
                    ASSERT_EQ(whole[part.size()].data(), text.data() + settled) << testing::PrintToString(text);
                }
                // A line end of LF is never held back.
                if (cut > 0 && prefix.back() == '\n') {
                    ASSERT_EQ(settled, cut);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zephal
