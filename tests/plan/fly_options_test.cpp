/*
 * Checks that writeStartupOption sets the StartupOptions line in FLY.INI, keeps the file's own
 * line ends, and refuses a read-only file without touching its content. Each case works in its own
 * scratch folder and compares the whole file, so a change to any other line fails too.
 */
#include "plan/fly_options.h"

#include "data/file_read.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zephal {
namespace {

namespace fs = std::filesystem;

TEST(FlyIni, TheSimulatorsLineEndsStay) {
    struct Case {
        const char* what;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"LF, no final line end", "[Graphics]\nWidth=1024\n[UI]\nStartupOptions=1", "[Graphics]\nWidth=1024\n[UI]\nStartupOptions=3"},
        {"CR CR LF, key added", "[UI]\r\r\nLanguage=FR\r\r\n[Sound]\r\r\n", "[UI]\r\r\nLanguage=FR\r\r\nStartupOptions=3\r\r\n[Sound]\r\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("flyini_ends");
        fs::create_directories(dir.file("SYSTEM"));
        // Binary mode stops the stream from translating the line ends under test. The temporary
        // stream closes at the end of this statement, so the text is on disk before the writer
        // opens the file.
        std::ofstream(dir.file("SYSTEM/FLY.INI"), std::ios::binary) << c.in;
        std::string error;
        ASSERT_TRUE(writeStartupOption(dir.path(), 3, &error)) << error;
        EXPECT_EQ(readWholeFile(dir.file("SYSTEM/FLY.INI")), c.out);
    }
}

TEST(FlyIni, AReadOnlyFileIsRefusedAndKept) {
    ScratchDir dir("flyini_ro");
    writeFlyIni(dir.path(), 1);
    const std::string file = dir.file("SYSTEM/FLY.INI");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    std::string error;
    EXPECT_FALSE(writeStartupOption(dir.path(), 4, &error));
    EXPECT_NE(error.find("FLY.INI"), std::string::npos) << error;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readWholeFile(file), "[UI]\r\nStartupOptions=1\r\n");
}

}  // namespace
}  // namespace zephal
