/*
 * Runs a FilePreferenceStore against real files in a temporary folder and checks memory, disk and
 * log together. The constructor loads, falling back from prefs.json to prefs.json.bak, so files
 * and the LogCapture must be in place before a store is built. Setters change memory only, and
 * Save turns the old file into the backup and puts a new one in its place. What reached the disk
 * is checked by building a second store on the same path or by reading the bytes directly.
 * Obstacles such as folders, symlink loops and missing permissions stand in for real I/O failures.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/store/PreferenceFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Comparing bits tells -0.0f from 0.0f, which == treats as equal.
std::uint32_t Bits(float f) {
    return engine::BitCast<std::uint32_t>(f);
}

// Sorted, because a directory iterator gives no fixed order and callers compare against literal
// lists.
std::vector<std::string> FilesIn(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilePreferenceStore, RoundTripKeepsEveryValueExactly) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    // Values that a careless text form would change: 0.1f has no exact binary form, 1e-45f becomes
    // the smallest subnormal, and 16777217 is 2^24 + 1, which already rounds to 16777216.0f when
    // compiled, so that is the value that must come back.
    const std::vector<float> floats = {
        0.1f,
        -0.0f,
        1e-45f,
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        16777217.0f,
    };
    // Strings holding a NUL are built with an explicit length, because the constructor taking only
    // a pointer would stop at the first NUL: "nul\0key" is 7 characters, not 3.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"", "empty key"},
        {"empty value", ""},
        {"../../etc/passwd", "a key that looks like a path"},
        {"quotes", "\"quoted\" \\back\\slash\\ /slash/"},
        {"controls", std::string("line\nfeed\ttab\r\x01\x1f", 15)},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"unicode é ü 中文", "emoji 🎮 and 𝄞 outside the basic plane"},
        {"long", std::string(100000, 'x')},
    };
    {
        // The inner scope destroys the writing store before the reading one is built, so the
        // values checked below can only have come from disk.
        FilePreferenceStore store(path);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("zero", 0);
        for (size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        for (const auto& [key, value] : texts) store.SetString(key, value);
        ASSERT_TRUE(store.Save());
    }
    // A first save has no earlier file to keep, so there is no backup, and the temporary file must
    // be gone as well.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"prefs.json"});

    // Created before the store, since loading happens in the constructor and its messages would
    // otherwise be missed.
    LogCapture log;
    FilePreferenceStore store(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    // GetInt would return 0 for a missing key too, so only HasKey shows that the zero was stored.
    EXPECT_TRUE(store.HasKey("zero"));
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i))), Bits(floats[i])) << i;
    }
    // The default "missing" separates a stored empty string from a key that was lost.
    for (const auto& [key, value] : texts) EXPECT_EQ(store.GetString(key, "missing"), value) << key;
    // f0 holds a float, and a read as another type gives the default instead of converting.
    EXPECT_EQ(store.GetString("f0", "not text"), "not text");
}

TEST(FilePreferenceStore, SaveReplacesTheFileAndKeepsThePreviousOneAsBackup) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    FilePreferenceStore store(path);
    // With no change pending, Save reports success without touching the disk.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(FilesIn(folder).empty()) << "nothing is written before a change";

    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    const std::string first = ReadFile(path);
    store.SetInt("Coins", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    // Compared as bytes with the first save: the backup is the previous file itself, not a newly
    // encoded copy.
    EXPECT_EQ(ReadFile(path + ".bak"), first);
    EXPECT_EQ(DecodePreferences(ReadFile(path)).values, (PreferenceMap{{"Coins", 2}}));

    // A save without changes leaves the file as it is.
    struct stat before {};
    // A real save puts a new file in place of the old one, which would change the inode number.
    // Equal inodes therefore prove that setting Coins to 2 again wrote nothing, which comparing
    // contents could not show.
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    store.SetInt("Coins", 2);
    EXPECT_TRUE(store.Save());
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);

    // Clearing counts as a change and must be written. The backup still holds Coins = 2 at this
    // point, so finding no key also shows that a valid but empty file is used as it is and does
    // not trigger a fallback.
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(FilePreferenceStore(path).HasKey("Coins"));
}

// What loading makes of each combination of file and backup.
TEST(FilePreferenceStore, LoadingRecoversFromDamagedOrMissingFiles) {
    const std::string good = EncodePreferences({{"Coins", 5}});
    const std::string older = EncodePreferences({{"Coins", 4}});
    // Half a document leaves its braces open, so it fails as JSON before any checksum is compared.
    const std::string truncated = good.substr(0, good.size() / 2);
    // Once crashed every start while the checksum was computed, so it was never set aside.
    const std::string deep = R"({"format":1,"crc32":"00000000","entries":{"bestScore":)" +
                             std::string(60000, '[') + std::string(60000, ']') + "}}";
    std::string flipped = good;
    // The searched text is 8 characters long, so offset 7 is the digit: 5 becomes 7. The result is
    // still well-formed JSON with a plausible value, and only the checksum can tell. The search
    // depends on the encoder writing one space after the colon.
    flipped[flipped.find("\"int\": 5") + 7] = '7';

    // A nullopt means the file is not created, while an empty string creates a file of zero bytes,
    // which counts as damaged and not as missing.
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> backup;
        int coins;                       // -1: the store starts empty
        const char* log;                 // "" for none; {0} is the folder
        std::vector<std::string> files;  // the folder afterwards
    };
    // Where the main file was damaged or missing, prefs.json is absent afterwards: loading renames
    // damaged files but writes no replacement, which waits for the next save. The oversized case
    // is 2 << 20 = 2097152 bytes, twice the limit of 1048576.
    const std::vector<Case> cases = {
        {"first launch", std::nullopt, std::nullopt, -1, "", {}},
        {"good file", good, older, 5, "", {"prefs.json", "prefs.json.bak"}},
        {"truncated file",
         truncated,
         older,
         4,
         "Preferences file \"{0}/prefs.json\" is damaged (truncated or not JSON); restored from "
         "its backup \"{0}/prefs.json.bak\", damaged file kept as \"{0}/prefs.json.corrupt-1\"",
         {"prefs.json.bak", "prefs.json.corrupt-1"}},
        {"flipped file",
         flipped,
         older,
         4,
         "Preferences file \"{0}/prefs.json\" is damaged (checksum mismatch); restored from its "
         "backup \"{0}/prefs.json.bak\", damaged file kept as \"{0}/prefs.json.corrupt-1\"",
         {"prefs.json.bak", "prefs.json.corrupt-1"}},
        {"both damaged",
         truncated,
         flipped,
         -1,
         "Preferences file \"{0}/prefs.json\" is damaged (truncated or not JSON) and so is its "
         "backup (checksum mismatch); starting with empty preferences, damaged file kept as "
         "\"{0}/prefs.json.corrupt-1\", damaged backup kept as \"{0}/prefs.json.bak.corrupt-1\"",
         {"prefs.json.bak.corrupt-1", "prefs.json.corrupt-1"}},
        {"deeply nested entry",
         deep,
         older,
         4,
         "Preferences file \"{0}/prefs.json\" is damaged (arrays and objects nest deeper than 8 "
         "levels); restored from its backup \"{0}/prefs.json.bak\", damaged file kept as "
         "\"{0}/prefs.json.corrupt-1\"",
         {"prefs.json.bak", "prefs.json.corrupt-1"}},
        {"far too large",
         std::string(2 << 20, '['),
         std::nullopt,
         -1,
         "Preferences file \"{0}/prefs.json\" is damaged (larger than 1048576 bytes) and has no "
         "backup; starting with empty preferences, damaged file kept as "
         "\"{0}/prefs.json.corrupt-1\"",
         {"prefs.json.corrupt-1"}},
        {"damaged without backup",
         std::string(),
         std::nullopt,
         -1,
         "Preferences file \"{0}/prefs.json\" is damaged (empty file) and has no backup; starting "
         "with empty preferences, damaged file kept as \"{0}/prefs.json.corrupt-1\"",
         {"prefs.json.corrupt-1"}},
        {"backup only",
         std::nullopt,
         older,
         4,
         "Preferences file \"{0}/prefs.json\" is missing; loaded its backup "
         "\"{0}/prefs.json.bak\"",
         {"prefs.json.bak"}},
        {"damaged backup only",
         std::nullopt,
         truncated,
         -1,
         "Preferences file \"{0}/prefs.json\" is missing and its backup is damaged (truncated or "
         "not JSON); starting with empty preferences, damaged backup kept as "
         "\"{0}/prefs.json.bak.corrupt-1\"",
         {"prefs.json.bak.corrupt-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("prefs.json");
        if (c.file) WriteFile(path, *c.file);
        if (c.backup) WriteFile(path + ".bak", *c.backup);

        LogCapture log;
        FilePreferenceStore store(path);
        // Neither copy holds -1, so getting it back means the store really started without the
        // key.
        EXPECT_EQ(store.GetInt("Coins", -1), c.coins);
        // Tests the first character, so an empty text selects the branch that expects no log line.
        if (*c.log) {
            // Comparing the whole list also requires that exactly one line was logged, with {0}
            // replaced by this case's folder.
            EXPECT_EQ(log.Lines(), std::vector<std::string>{FormatText(c.log, {folder.Path()})});
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
        // Both lists are in sorted order, so expected names must be written that way:
        // prefs.json.bak.corrupt-1 comes before prefs.json.corrupt-1.
        EXPECT_EQ(FilesIn(folder), c.files);
        // The damaged copies are kept byte for byte.
        if (c.file && fs::exists(path + ".corrupt-1")) {
            EXPECT_EQ(ReadFile(path + ".corrupt-1"), *c.file);
        }
        if (c.backup && fs::exists(path + ".bak.corrupt-1")) {
            EXPECT_EQ(ReadFile(path + ".bak.corrupt-1"), *c.backup);
        }
    }
}

// Nothing is saved in the loop, so each round finds the same backup and a newly damaged main file.
// The number in the name must move on to a free one: round 2 finds corrupt-1 taken and uses
// corrupt-2.
TEST(FilePreferenceStore, DamagedFilesSetAsideNeverReplaceEarlierOnes) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    WriteFile(path + ".bak", EncodePreferences({{"Coins", 4}}));
    for (int n = 1; n <= 3; ++n) {
        WriteFile(path, "damage " + std::to_string(n));
        LogCapture log;
        FilePreferenceStore store(path);
        EXPECT_EQ(store.GetInt("Coins"), 4);
        ASSERT_EQ(log.Lines().size(), 1u);
        // The closing quote is part of the search, so corrupt-1 cannot be satisfied by a longer
        // number such as corrupt-10.
        EXPECT_NE(log.Lines()[0].find("prefs.json.corrupt-" + std::to_string(n) + "\""),
                  std::string::npos);
    }
    // Checked after all three rounds, so that a later rename overwriting an earlier copy would
    // show.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(ReadFile(path + ".corrupt-" + std::to_string(n)), "damage " + std::to_string(n));
    }
}

TEST(FilePreferenceStore, RecoveredStoreSavesWithoutLosingTheGoodBackup) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    const std::string backup = EncodePreferences({{"Coins", 4}});
    // An unfinished document, so the store has to start from the backup.
    WriteFile(path, "{\"format\":1,");
    WriteFile(path + ".bak", backup);
    {
        FilePreferenceStore store(path);
        store.SetInt("Share", 1);
        ASSERT_TRUE(store.Save());
    }
    // The damaged file was moved away during loading, so this save had no previous prefs.json to
    // turn into a backup. Had it still been there, it would have replaced the only good copy.
    EXPECT_EQ(ReadFile(path + ".bak"), backup);
    // The new file must hold the value recovered from the backup together with the one set
    // afterwards.
    FilePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("Coins"), 4);
    EXPECT_EQ(store.GetInt("Share"), 1);
}

TEST(FilePreferenceStore, FailedSaveKeepsTheChangesAndRetries) {
    TempFolder folder;
    // The data folder does not exist yet, so the temporary file cannot be created beside the
    // target.
    const std::string path = folder.File("data/prefs.json");
    LogCapture log;
    FilePreferenceStore store(path);
    // The log is compared as a whole further down, so it also shows that loading from a missing
    // folder is silent, like a first launch.
    store.SetInt("Coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // One line for the whole run of failures, not one per frame.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "Could not save preferences to \"" + path +
                               "\" (creating the temporary file: No such file or directory)"});
    EXPECT_EQ(store.GetInt("Coins"), 3);

    fs::create_directory(folder.File("data"));
    // No setter is called in between: the change from before the failures is still pending and is
    // written as soon as the folder exists.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilePreferenceStore(path).GetInt("Coins"), 3);
}

TEST(FilePreferenceStore, AFolderWhereTheBackupGoesDoesNotStopTheSave) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    FilePreferenceStore store(path);
    store.SetInt("Coins", 1);
    // There must be a saved file first, because only a later save has something to back up.
    ASSERT_TRUE(store.Save());
    // The folder has content, so neither renaming a file onto it nor a plain remove can clear it
    // out of the way.
    fs::create_directories(path + ".bak/blocker");

    LogCapture log;
    for (int coins = 2; coins <= 3; ++coins) {
        store.SetInt("Coins", coins);
        EXPECT_TRUE(store.Save());
        // Read through a fresh store to show that the new value reached the disk although the
        // backup step failed.
        EXPECT_EQ(FilePreferenceStore(path).GetInt("Coins"), coins);
    }
    // Said once; the folder is left as it is.
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 only matches at the start, making this a prefix test. The system's
    // reason follows the bracket and is left open.
    EXPECT_EQ(
        log.Lines()[0].rfind("Could not keep the preferences backup \"" + path + ".bak\" (", 0),
        0u);
    EXPECT_TRUE(fs::is_directory(path + ".bak/blocker"));
    // A failed backup must not leave the temporary file behind either.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Fails the same way for root, so it runs in CI too.
TEST(FilePreferenceStore, AFolderWhereTheTemporaryFileGoesFailsTheSaveAndKeepsTheFile) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    FilePreferenceStore store(path);
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    const std::string saved = ReadFile(path);
    // A folder at the temporary file's name makes creating it fail while prefs.json itself stays
    // readable.
    fs::create_directories(path + ".tmp/blocker");
    int told = 0;
    store.SetFailureListener([&told] { ++told; });

    LogCapture log;
    store.SetInt("Coins", 2);
    EXPECT_FALSE(store.Save());
    // Saving is asked for twice, yet the listener count and the log below stay at one: a run of
    // failures is reported once.
    EXPECT_FALSE(store.SaveIfDue(0.5));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Could not save preferences to \"" + path +
                                                    "\" (creating the temporary file: Is a "
                                                    "directory)"});
    // The new content goes to the temporary file first, so failing there leaves the old file's
    // bytes as they were.
    EXPECT_EQ(ReadFile(path), saved);

    fs::remove_all(path + ".tmp");
    // SaveIfDue takes the time as an argument, so the test can pass the retry delay without
    // sleeping.
    EXPECT_TRUE(store.SaveIfDue(PreferenceStore::kRetrySeconds));
    EXPECT_EQ(FilePreferenceStore(path).GetInt("Coins"), 2);
}

// A copy that cannot be read is not damage: nothing is moved, renamed or replaced.
TEST(FilePreferenceStore, AFileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
    struct Case {
        const char* name;
        const char* unreadable;  // the copy that cannot be read
        bool asRoot;             // whether the case works for root
    };
    // A symlink loop fails to open for every user, while missing read permission does not stop
    // root. That is why only the last case depends on who runs the test.
    const Case cases[] = {
        {"file in a symlink loop", "prefs.json", true},
        {"backup in a symlink loop", "prefs.json.bak", true},
        {"file without read permission", "prefs.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves on to the next case instead of skipping the test, so the symlink cases still count
        // when run as root.
        if (!c.asRoot && geteuid() == 0) continue;
        TempFolder folder;
        const std::string path = folder.File("prefs.json");
        const std::string locked = folder.File(c.unreadable);
        if (c.asRoot) {
            // A link pointing to itself: opening it can never reach a file, but it is still listed
            // under its name.
            fs::create_symlink(locked, locked);
        } else {
            WriteFile(locked, EncodePreferences({{"Coins", 9}}));
            fs::permissions(locked, fs::perms::none);
        }
        // Taken before the store is built, so a rename during loading would show up in the
        // comparison at the end.
        std::vector<std::string> before = FilesIn(folder);

        LogCapture log;
        FilePreferenceStore store(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].rfind("Preferences file \"" + locked + "\" cannot be read (", 0),
                  0u);
        EXPECT_TRUE(log.Lines()[0].ends_with(
            "it is left as it is and preferences are kept in memory only"));
        store.SetInt("Coins", 1);
        // Saving must be refused, not just postponed: a new file here would replace or shadow data
        // that may be intact. Reads and writes in memory go on working.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("Coins"), 1);
        EXPECT_EQ(FilesIn(folder), before);
    }
}

TEST(FilePreferenceStore, ReadOnlyFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    FilePreferenceStore store(path);
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    // Without write permission no file can be created or renamed in the folder, but existing files
    // can still be opened.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);

    LogCapture log;
    store.SetInt("Coins", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Could not save preferences to \"" + path +
                                       "\" (creating the temporary file: Permission denied)"});
    // Loading needs no write access, so the value of the last successful save is still found.
    EXPECT_EQ(FilePreferenceStore(path).GetInt("Coins"), 1);

    // The checks since the folder was locked are EXPECTs, which do not end the test, so this line
    // is reached even when one of them fails.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilePreferenceStore(path).GetInt("Coins"), 2);
}

}  // namespace
}  // namespace engine
