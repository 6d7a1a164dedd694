/*
 * Points XDG_DATA_HOME at a scratch folder and checks that the SDL data folder is created below
 * it, with a trailing slash on the returned path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/SdlSystem.h"

namespace {

TEST(SdlSystem, DataFolderIsCreatedUnderTheUserDataHome) {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time apart.
    fs::path home = fs::temp_directory_path() / ("sdl_prefs_" + std::to_string(getpid()));
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::string folder = backends::sdl::DataFolder("Maker", "Game");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, (home / "Maker" / "Game").string() + "/");
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(home);
}

}  // namespace
