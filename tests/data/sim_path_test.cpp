/*
 * Checks how a path written with backslashes and in another case is matched to the files on disk,
 * against a small tree holding only System/fly.ini. Each test gets a new tree, and the expected
 * paths carry the on-disk spelling where a match exists.
 */
#include "data/sim_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using zephal::simPath;

class SimPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zephal_simpath_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // The folder name depends only on the run's seed, so a leftover AUTOSAVE.SIT or METAR
        // folder could otherwise change the results.
        fs::remove_all(root);
        fs::create_directories(root / "System");
        std::ofstream(root / "System" / "fly.ini") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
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
