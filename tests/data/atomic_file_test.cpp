#include "data/atomic_file.h"

#include "data/file_read.h"
#include "support/file_limit.h"
#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace zephal {
namespace {

namespace fs = std::filesystem;

void put(const std::string& p, const std::string& bytes) {
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::size_t entries(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

std::set<std::string> names(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// A child process that saves path and stops once its temporary file holds the bytes; its pid.
pid_t saveStoppedPartWay(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        static int signalFd;
        signalFd = ready[1];
        atomicWriteHook = [](const std::string&) {
            const char c = 'r';
            if (::write(signalFd, &c, 1) != 1) ::_exit(2);
            for (;;) ::pause();
        };
        writeFileAtomic(path, "half a save\r\n");
        ::_exit(3);  // the hook was never called
    }
    ::close(ready[1]);
    char c = 0;
    const bool stopped = child > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (!stopped && child > 0) ::waitpid(child, nullptr, 0);
    return stopped ? child : -1;
}

TEST(AtomicFile, ALinkStaysAndTheFileItNamesIsReplaced) {
    struct Case {
        const char* what;
        const char* link;        // the path written, in the folder "sim"
        const char* linkTarget;  // what it points at ("@" stands for the scratch folder)
        const char* second;      // a second link in the chain, or nullptr
        const char* file;        // the file that ends up replaced
        bool fileExists;
    };
    const Case cases[] = {
        {"relative", "sim/FLY.INI", "fly.real", nullptr, "sim/fly.real", true},
        {"absolute, another folder", "sim/FLY.INI", "@/elsewhere/fly.ini", nullptr, "elsewhere/fly.ini", true},
        {"a chain of two", "sim/FLY.INI", "../mid/link2", "../elsewhere/fly.ini", "elsewhere/fly.ini", true},
        {"to a file not yet there", "sim/FLY.INI", "../elsewhere/new.ini", nullptr, "elsewhere/new.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("atomic_link");
        fs::create_directories(dir.file("sim"));
        fs::create_directories(dir.file("mid"));
        fs::create_directories(dir.file("elsewhere"));
        if (c.fileExists) put(dir.file(c.file), "old\r\n");
        std::string target = c.linkTarget;
        if (target[0] == '@') target = dir.path() + target.substr(1);
        fs::create_symlink(target, dir.file(c.link));
        if (c.second) fs::create_symlink(c.second, dir.file("mid/link2"));

        std::string error;
        ASSERT_TRUE(writeFileAtomic(dir.file(c.link), "new\r\n", &error)) << error;
        EXPECT_TRUE(fs::is_symlink(dir.file(c.link)));
        EXPECT_EQ(fs::read_symlink(dir.file(c.link)).string(), target);
        EXPECT_EQ(readWholeFile(dir.file(c.file)), "new\r\n");
        EXPECT_EQ(readWholeFile(dir.file(c.link)), "new\r\n");
        // No temporary file is left in either folder.
        EXPECT_EQ(entries(dir.file("sim")), std::string(c.file).rfind("sim/", 0) == 0 ? 2u : 1u);
        EXPECT_EQ(entries(dir.file("elsewhere")), std::string(c.file).rfind("elsewhere/", 0) == 0 ? 1u : 0u);
    }
}

TEST(AtomicFile, AFileWithoutWriteBitIsRefused) {
    // Mode bits, not the kernel's check: the refusal holds for root too.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                                 fs::perms::none}) {
        ScratchDir dir("atomic_ro");
        const std::string file = dir.file("ATCways.txt");
        put(file, "old\r\n");
        fs::permissions(file, mode);
        std::string error;
        EXPECT_FALSE(writeFileAtomic(file, "new\r\n", &error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readWholeFile(file), "old\r\n");
        EXPECT_EQ(entries(dir.path()), 1u);
    }
    // Through a link, the file's mode counts.
    ScratchDir dir("atomic_ro_link");
    put(dir.file("real.sit"), "old");
    fs::permissions(dir.file("real.sit"), fs::perms::owner_read);
    fs::create_symlink("real.sit", dir.file("autosave.sit"));
    EXPECT_FALSE(writeFileAtomic(dir.file("autosave.sit"), "new"));
    fs::permissions(dir.file("real.sit"), fs::perms::owner_all);
    EXPECT_EQ(readWholeFile(dir.file("real.sit")), "old");
}

TEST(AtomicFile, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNoTemporary) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        ScratchDir dir("atomic_fsize");
        const std::string file = dir.file("autosave.sit");
        if (existing) put(file, "old contents\r\n");
        std::string error;
        {
            FileSizeLimit limit(4096);
            EXPECT_FALSE(writeFileAtomic(file, std::string(64 * 1024, 'x'), &error));
        }
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(entries(dir.path()), existing ? 1u : 0u);
        if (existing) {
            EXPECT_EQ(readWholeFile(file), "old contents\r\n");
        }
    }
}

// kill -9 during a save: the file stays whole, the temporary file left beside it is known by its
// name, and the next save of that file removes it, while a save still writing keeps its own.
TEST(AtomicFile, ASaveKilledPartWayLeavesNoLitterAfterTheNextSave) {
    ScratchDir dir("atomic_kill");
    const std::string file = dir.file("FLY.INI");
    put(file, "old\r\n");
    // Left by a killed save of another file: that file's next save removes it, not this one's.
    const std::string otherTemp = atomicTempPrefix("ATCways.txt") + "a1B2c3";
    put(dir.file(otherTemp), "other");

    const pid_t child = saveStoppedPartWay(file);
    ASSERT_GT(child, 0);
    std::set<std::string> during = names(dir.path());
    ASSERT_EQ(during.size(), 3u);
    during.erase("FLY.INI");
    during.erase(otherTemp);
    const std::string childTemp = *during.begin();
    EXPECT_EQ(childTemp.rfind(atomicTempPrefix("FLY.INI"), 0), 0u) << childTemp;
    EXPECT_EQ(childTemp, ".FLY.INI.zephal-tmp-" + childTemp.substr(childTemp.size() - 6));

    // A save while the child is still writing leaves the child's file alone.
    std::string error;
    ASSERT_TRUE(writeFileAtomic(file, "meanwhile\r\n", &error)) << error;
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"FLY.INI", otherTemp, childTemp}));

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readWholeFile(file), "meanwhile\r\n");  // whole
    EXPECT_EQ(readWholeFile(dir.file(childTemp)), "half a save\r\n");

    ASSERT_TRUE(writeFileAtomic(file, "new\r\n", &error)) << error;
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"FLY.INI", otherTemp}));
    EXPECT_EQ(readWholeFile(file), "new\r\n");
    ASSERT_TRUE(writeFileAtomic(dir.file("ATCways.txt"), "routes\r\n", &error)) << error;
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"FLY.INI", "ATCways.txt"}));
}

}  // namespace
}  // namespace zephal
