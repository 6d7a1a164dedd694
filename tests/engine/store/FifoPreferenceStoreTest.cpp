// A FIFO where the preference file should be: set aside, never waited on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/store/PreferenceFile.h"

namespace engine {
namespace {

using test::TempFolder;
using test::WriteFile;

// Names are sorted because a directory iterator gives no fixed order, and the test compares the
// whole list.
std::vector<std::string> FilesIn(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilePreferenceStore, AFifoInPlaceOfTheFileIsSetAsideWithoutBlocking) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    // Opening a FIFO for plain reading blocks until a writer appears. Nothing writes to this one,
    // so a load that waited would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    WriteFile(path + ".bak", EncodePreferences({{"Coins", 4}}));
    LogCapture log;
    FilePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("Coins"), 4);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("is damaged (not a regular file)"), std::string::npos);
    // The FIFO itself was renamed to the corrupt-1 name. No new prefs.json appears, since loading
    // from the backup writes nothing.
    EXPECT_EQ(FilesIn(folder),
              (std::vector<std::string>{"prefs.json.bak", "prefs.json.corrupt-1"}));
}

}  // namespace
}  // namespace engine
