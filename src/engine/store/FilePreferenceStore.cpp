#include "engine/store/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceFile.h"

namespace engine {

namespace {
// Unreadable: there but not readable by us (permissions, an I/O error). Not
// damage: it may hold the player's scores, so it is neither moved nor replaced.
enum class FileState { Missing, Good, Damaged, Unreadable };

struct FileReading {
    FileState state = FileState::Missing;
    PreferenceMap values;
    std::string problem;
};

FileReading ReadStoreFile(const std::string& path) {
    TextReading file = ReadTextFile(path, kMaxPreferenceFileBytes);
    switch (file.problem) {
        case InputProblem::None:
            break;
        case InputProblem::Missing:
            return {};
        case InputProblem::NoAccess:
        case InputProblem::Unreadable:
            return {FileState::Unreadable, {}, std::move(file.message)};
        default:
            return {FileState::Damaged, {}, std::move(file.message)};
    }
    DecodedPreferences decoded = DecodePreferences(file.text);
    if (!decoded.ok) return {FileState::Damaged, {}, std::move(decoded.problem)};
    return {FileState::Good, std::move(decoded.values), {}};
}

// Renames a damaged file to the first free "<file>.corrupt-<n>" and returns
// what became of it, for the log.
std::string MoveAside(const std::string& file) {
    for (int n = 1;; ++n) {
        std::string target = file + ".corrupt-" + std::to_string(n);
        struct stat info;
        if (::lstat(target.c_str(), &info) == 0) continue;
        if (errno != ENOENT || std::rename(file.c_str(), target.c_str()) != 0) {
            return std::string("left in place (") + std::strerror(errno) + ")";
        }
        return "kept as \"" + target + "\"";
    }
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes backup another name of the current file, so that replacing the file
// leaves the previous version in place. Where the file system has no hard
// links the file is renamed instead; the backup is then the only copy until
// the new file is renamed in, which loading handles.
bool KeepAsBackup(const std::string& file, const std::string& backup) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return false;
    if (::link(file.c_str(), backup.c_str()) == 0 || errno == ENOENT) return true;
    return std::rename(file.c_str(), backup.c_str()) == 0 || errno == ENOENT;
}

// Some file systems cannot sync a folder (EINVAL); there is nothing more to do there.
bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path)
    : path_(std::move(path)),
      backupPath_(path_ + ".bak"),
      tempPath_(path_ + ".tmp"),
      folder_(FolderOf(path_)) {
    Open();
}

void FilePreferenceStore::Open() {
    FileReading file = ReadStoreFile(path_);
    if (file.state == FileState::Good) {
        Load(std::move(file.values));
        fileIsGood_ = true;
        return;
    }
    FileReading backup = ReadStoreFile(backupPath_);
    if (file.state == FileState::Unreadable || backup.state == FileState::Unreadable) {
        bool fileUnreadable = file.state == FileState::Unreadable;
        if (backup.state == FileState::Good) Load(std::move(backup.values));
        unreadable_ = fileUnreadable ? path_ : backupPath_;
        Log::Format(
            "Preferences file \"{0}\" cannot be read ({1}); it is left as it is and preferences "
            "are kept in memory only",
            {unreadable_, fileUnreadable ? file.problem : backup.problem});
        return;
    }
    if (file.state == FileState::Missing) {
        if (backup.state == FileState::Good) {
            Load(std::move(backup.values));
            Log::Format("Preferences file \"{0}\" is missing; loaded its backup \"{1}\"",
                        {path_, backupPath_});
        } else if (backup.state == FileState::Damaged) {
            Log::Format(
                "Preferences file \"{0}\" is missing and its backup is damaged ({1}); starting "
                "with empty preferences, damaged backup {2}",
                {path_, backup.problem, MoveAside(backupPath_)});
        }
        return;
    }
    if (backup.state == FileState::Good) {
        Load(std::move(backup.values));
        Log::Format(
            "Preferences file \"{0}\" is damaged ({1}); restored from its backup \"{2}\", damaged "
            "file {3}",
            {path_, file.problem, backupPath_, MoveAside(path_)});
    } else if (backup.state == FileState::Missing) {
        Log::Format(
            "Preferences file \"{0}\" is damaged ({1}) and has no backup; starting with empty "
            "preferences, damaged file {2}",
            {path_, file.problem, MoveAside(path_)});
    } else {
        Log::Format(
            "Preferences file \"{0}\" is damaged ({1}) and so is its backup ({2}); starting with "
            "empty preferences, damaged file {3}, damaged backup {4}",
            {path_, file.problem, backup.problem, MoveAside(path_), MoveAside(backupPath_)});
    }
}

bool FilePreferenceStore::Write(const PreferenceMap& values) {
    // Replacing a file we could not read might throw away the player's scores.
    if (!unreadable_.empty())
        return Fail("keeping them in memory only", unreadable_ + " cannot be read");
    const std::string text = EncodePreferences(values);
    int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("creating the temporary file", errno);
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(tempPath_.c_str());
        return Fail("writing the temporary file", error);
    }
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(tempPath_.c_str());
        return Fail("writing the temporary file", error);
    }
    if (fileIsGood_) {
        // Without a backup the rename below still replaces the file in one step.
        if (!KeepAsBackup(path_, backupPath_) && !backupWarned_) {
            backupWarned_ = true;
            Log::Format("Could not keep the preferences backup \"{0}\" ({1}); saving without it",
                        {backupPath_, std::strerror(errno)});
        }
        // Until the new file is in, the backup may be the only copy: a retry must not replace it.
        fileIsGood_ = false;
    }
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        int error = errno;
        ::unlink(tempPath_.c_str());
        return Fail("replacing the file", error);
    }
    fileIsGood_ = true;
    if (!SyncFolder(folder_)) return Fail("syncing the folder", errno);
    failing_ = false;
    return true;
}

bool FilePreferenceStore::Fail(const char* step, int error) {
    return Fail(step, std::strerror(error));
}

bool FilePreferenceStore::Fail(const char* step, const std::string& reason) {
    if (!failing_) {
        Log::Format("Could not save preferences to \"{0}\" ({1}: {2})", {path_, step, reason});
    }
    failing_ = true;
    return false;
}

}  // namespace engine
