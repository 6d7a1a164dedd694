// A process killed at any instant of a save must leave a store that loads
// cleanly and holds at least every value whose save had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/store/PreferenceFile.h"

namespace engine {
namespace {

// Counts up from the stored counter, saving each value and reporting it on
// the pipe once Save has returned. Runs until killed.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    FilePreferenceStore store(path);
    for (int counter = store.GetInt("counter");;) {
        ++counter;
        store.SetInt("counter", counter);
        store.SetString("padding", std::string(static_cast<size_t>(counter % 4096), 'p'));
        if (!store.Save()) _exit(2);
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(3);
    }
}

// Reads one acknowledged value; false once the child is gone and the pipe is drained.
bool ReadAcknowledged(int readFd, int& value) {
    return read(readFd, &value, sizeof value) == sizeof value;
}

// Runs once in the temp folder, where syncing to disk makes up most of a
// save (as on a device), and once in RAM, where syncing is free and the
// kills land evenly over the writes, links and renames.
class KilledDuringSaves : public testing::TestWithParam<const char*> {};

TEST_P(KilledDuringSaves, StoreStaysCompleteAndKeepsAcknowledgedValues) {
    const std::filesystem::path parent =
        *GetParam() ? GetParam() : std::filesystem::temp_directory_path();
    if (!std::filesystem::is_directory(parent)) GTEST_SKIP() << parent << " does not exist";
    test::TempFolder folder(parent);
    const std::string path = folder.File("prefs.json");
    std::mt19937 random(20240611u);
    // How many saves to let through before the kill (0: during start-up or
    // the first save), then a delay of up to about one save, measured as the
    // test goes, so the kill lands anywhere in a save however slow the disk is.
    std::uniform_int_distribution<int> savesBeforeKill(0, 6);
    std::uniform_real_distribution<double> partOfASave(0.0, 1.5);
    std::chrono::microseconds saveTime(500);
    int stored = 0;

    for (int iteration = 0; iteration < 30; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        close(fds[1]);
        int acknowledged = stored;
        auto previous = std::chrono::steady_clock::now();
        for (int n = savesBeforeKill(random); n > 0 && ReadAcknowledged(fds[0], acknowledged);
             --n) {
            auto now = std::chrono::steady_clock::now();
            saveTime = std::chrono::duration_cast<std::chrono::microseconds>(now - previous);
            previous = now;
        }
        std::this_thread::sleep_for(saveTime * partOfASave(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        while (ReadAcknowledged(fds[0], acknowledged)) {
        }
        close(fds[0]);

        LogCapture log;
        FilePreferenceStore store(path);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        stored = store.GetInt("counter");
        // Either the last acknowledged value, or the one whose save was cut short.
        EXPECT_GE(stored, acknowledged);
        EXPECT_LE(stored, acknowledged + 1);
        ASSERT_EQ(store.GetString("padding").size(), static_cast<size_t>(stored % 4096));
        // The backup is always a complete older version.
        const std::string backup = test::ReadFile(path + ".bak");
        if (!backup.empty()) {
            DecodedPreferences decoded = DecodePreferences(backup);
            ASSERT_TRUE(decoded.ok) << decoded.problem;
            EXPECT_LE(std::get<int>(decoded.values.at("counter")), stored);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FilePreferenceStore, KilledDuringSaves, testing::Values("", "/dev/shm"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return *param.param ? "InRam" : "OnDisk";
                         });

}  // namespace
}  // namespace engine
