#pragma once
// The preference store of a device: one JSON file in the app's data folder.
//
// Save writes the whole store to "<file>.tmp", syncs it, keeps the current
// file as "<file>.bak" (hard link, or rename where links are not supported)
// and renames the new file over the old one, then syncs the folder. At every
// instant the file or its backup is complete, so a crash or power loss loses
// at most the last save. Loading refuses damaged copies: a damaged file is
// moved aside as "<file>.corrupt-<n>" (never replacing an earlier one) and
// the backup is used; the log says what happened. A copy that exists but
// cannot be read (permissions) is not damage: it is left alone, and the store
// keeps its values in memory only, so that no save replaces it. A folder or
// other obstacle where the backup goes does not stop a save: the file is then
// replaced without a backup.

#include <string>

#include "engine/store/PreferenceStore.h"

namespace engine {

class FilePreferenceStore : public PreferenceStore {
  public:
    // Loads the store kept at path; a missing file is a first launch (empty store).
    explicit FilePreferenceStore(std::string path);

    // The file this store lives in.
    const std::string& Path() const { return path_; }

  protected:
    bool Write(const PreferenceMap& values) override;

  private:
    void Open();
    bool Fail(const char* step, int error);
    bool Fail(const char* step, const std::string& reason);

    std::string path_;
    std::string backupPath_;
    std::string tempPath_;
    std::string folder_;
    // The file on disk is one this store read or wrote, so it may become the backup.
    bool fileIsGood_ = false;
    // The last save failed and was logged; later failures stay quiet until a save works.
    bool failing_ = false;
    // A copy of the store that could not be read; saves never touch the files then.
    std::string unreadable_;
    bool backupWarned_ = false;
};

}  // namespace engine
