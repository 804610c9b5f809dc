#include "data/sim_path.h"

#include "support/sim_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using zephal::simPath;

// Each test its own folder: tests run in parallel processes.
class SimPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "System");
        std::ofstream(root / "System" / "fly.ini") << "x";
    }
    zephal::ScratchDir scratch{"zephal_simpath"};
    fs::path root = scratch.path();
};

TEST_F(SimPathTest, ResolvesEachComponentWithoutRegardToCase) {
    struct Case { const char* rel; fs::path expected; };
    const Case cases[] = {
        {"SYSTEM\\FLY.INI", fs::path("System") / "fly.ini"},
        {"\\system\\Fly.Ini", fs::path("System") / "fly.ini"},
        {"SYSTEM/FLY.INI", fs::path("System") / "fly.ini"},
        // What does not exist is kept as written, so the path also serves to create the file.
        {"SYSTEM\\AUTOSAVE.SIT", fs::path("System") / "AUTOSAVE.SIT"},
        {"METAR\\METAR.TXT", fs::path("METAR") / "METAR.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        EXPECT_EQ(fs::path(simPath(root.string(), c.rel)), root / c.expected);
    }
}

TEST_F(SimPathTest, EmptyFolderStandsForTheRoot) {
    // Only the root is compared.
    EXPECT_EQ(fs::path(simPath("", "SYSTEM\\WAYPOINT.POD")).root_path(), fs::path("/"));
}
