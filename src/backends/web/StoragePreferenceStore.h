#pragma once
// The preference store of the browser: the checksummed preference document
// (PreferenceFile) under one storage key, with the same promise as the file
// store: a change counts as saved only once the storage took it, and a damaged
// entry never costs the values.
//
// Keys: "<key>" holds the current document, "<key>.bak" the one before it (set
// before every replacement). Loading refuses a damaged document: it is kept
// aside under the first free "<key>.corrupt-<n>" and the backup is restored.
// Storage that fails leaves the game on the values in memory with one log
// line: writes are retried at most once per retry interval, and when even
// reading failed nothing is ever written (what is stored could not be seen,
// so it must not be replaced).

#include <functional>
#include <string>

#include "backends/web/KeyValueStorage.h"
#include "engine/store/PreferenceStore.h"

namespace backends::web {

class StoragePreferenceStore : public engine::PreferenceStore {
  public:
    // Monotonic seconds (any origin): paces the retries of failed writes.
    using Clock = std::function<double()>;
    static constexpr double kRetrySeconds = 1.0;

    // Loads the store kept under key; a missing entry is a first visit (empty store).
    // storage must outlive the store.
    StoragePreferenceStore(KeyValueStorage& storage, std::string key, Clock clock);

    // Storage failed (reading, or the last write) and the values live in memory only.
    bool MemoryOnly() const { return readFailed_ || failing_; }

  protected:
    bool Write(const engine::PreferenceMap& values) override;

  private:
    enum class State { Missing, Good, Damaged, Failed };
    struct Entry {
        State state = State::Missing;
        std::string text;  // the document (Good, Damaged) or the storage's reason (Failed)
        engine::PreferenceMap values;
        std::string problem;
    };

    Entry ReadEntry(const std::string& key);
    void Open();
    std::string KeepAside(const std::string& damagedText);
    bool Fail(const std::string& step, const std::string& error);

    KeyValueStorage& storage_;
    std::string key_, backupKey_;
    Clock clock_;
    // The text under key_, when it is one this store read or wrote (it becomes the backup).
    std::string current_;
    bool currentIsGood_ = false;
    bool readFailed_ = false;
    bool failing_ = false;
    double lastAttempt_ = 0;
};

}  // namespace backends::web
