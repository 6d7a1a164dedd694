/*
 * Keeps preferences as an encoded document under one storage key, with the document before it
 * under a backup key. The constructor runs Open, which loads the current entry or else the backup,
 * and which leaves readFailed_ set if storage could not be read. Write then replaces the backup
 * before the current entry, using the text remembered in current_. Open and Write share
 * currentIsGood_, which says whether current_ may become the backup, while failing_ and
 * lastAttempt_ pace the attempts after a failed write.
 */
#include "backends/web/StoragePreferenceStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/store/PreferenceFile.h"

namespace backends::web {

StoragePreferenceStore::StoragePreferenceStore(KeyValueStorage& storage, std::string key,
                                               Clock clock)
    : storage_(storage), key_(std::move(key)), backupKey_(key_ + ".bak"), clock_(std::move(clock)) {
    Open();
}

StoragePreferenceStore::Entry StoragePreferenceStore::ReadEntry(const std::string& key) {
    Entry entry;
    // On a failed read, entry.text holds the storage's reason instead of a document, and Open logs
    // it as such.
    switch (storage_.Get(key, entry.text)) {
        case KeyValueStorage::Read::Missing:
            return entry;
        case KeyValueStorage::Read::Failed:
            entry.state = State::Failed;
            return entry;
        case KeyValueStorage::Read::Found:
            break;
    }
    engine::DecodedPreferences decoded = engine::DecodePreferences(entry.text);
    entry.state = decoded.ok ? State::Good : State::Damaged;
    entry.values = std::move(decoded.values);
    entry.problem = std::move(decoded.problem);
    return entry;
}

void StoragePreferenceStore::Open() {
    Entry current = ReadEntry(key_);
    // The backup is read only when the current entry is missing or damaged. Otherwise it stays a
    // default Entry, whose state is Missing.
    Entry backup = current.state == State::Good || current.state == State::Failed
                       ? Entry{}
                       : ReadEntry(backupKey_);
    if (current.state == State::Failed || backup.state == State::Failed) {
        readFailed_ = true;
        engine::Log::Format(
            "Browser storage is unavailable ({0}); preferences are kept for this session only",
            {current.state == State::Failed ? current.text : backup.text});
        return;
    }
    if (current.state == State::Good) {
        Load(std::move(current.values));
        current_ = std::move(current.text);
        currentIsGood_ = true;
        return;
    }
    // Nothing stored yet: the values stay empty and currentIsGood_ stays false, so the first write
    // makes no backup.
    if (current.state == State::Missing && backup.state == State::Missing) return;

    // This comes before the restore below, because the restore writes the backup's text over key_.
    std::string currentFate =
        current.state == State::Damaged ? ", damaged entry " + KeepAside(current.text) : "";
    if (backup.state == State::Good) {
        Load(std::move(backup.values));
        std::string error;
        // The backup's values are loaded whether or not this write succeeds. If it fails,
        // currentIsGood_ stays false, so the next Write does not put a text that is not under key_
        // into the backup.
        if (storage_.Set(key_, backup.text, error)) {
            current_ = backup.text;
            currentIsGood_ = true;
        }
        if (current.state == State::Missing) {
            engine::Log::Format("Preferences entry \"{0}\" is missing; loaded its backup \"{1}\"",
                                {key_, backupKey_});
        } else {
            engine::Log::Format(
                "Preferences entry \"{0}\" is damaged ({1}); restored from its backup \"{2}\"{3}",
                {key_, current.problem, backupKey_, currentFate});
        }
        return;
    }
    std::string backupFate =
        backup.state == State::Damaged ? ", damaged backup " + KeepAside(backup.text) : "";
    if (current.state == State::Missing) {
        engine::Log::Format(
            "Preferences entry \"{0}\" is missing and its backup is damaged ({1}); starting with "
            "empty preferences{2}",
            {key_, backup.problem, backupFate});
    } else if (backup.state == State::Missing) {
        engine::Log::Format(
            "Preferences entry \"{0}\" is damaged ({1}) and has no backup; starting with empty "
            "preferences{2}",
            {key_, current.problem, currentFate});
    } else {
        engine::Log::Format(
            "Preferences entry \"{0}\" is damaged ({1}) and so is its backup ({2}); starting with "
            "empty preferences{3}{4}",
            {key_, current.problem, backup.problem, currentFate, backupFate});
    }
}

// Stores a damaged document under the first free "<key>.corrupt-<n>" and says
// where it went, for the log.
std::string StoragePreferenceStore::KeepAside(const std::string& damagedText) {
    std::string error;
    for (int n = 1;; ++n) {
        std::string target = key_ + ".corrupt-" + std::to_string(n);
        std::string existing;
        KeyValueStorage::Read read = storage_.Get(target, existing);
        // Names already taken are passed over, so an earlier kept copy is not replaced: with
        // corrupt-1 and corrupt-2 present, the text goes to corrupt-3.
        if (read == KeyValueStorage::Read::Found) continue;
        if (read == KeyValueStorage::Read::Failed) return "left in place (" + existing + ")";
        if (!storage_.Set(target, damagedText, error)) return "left in place (" + error + ")";
        return "kept as \"" + target + "\"";
    }
}

bool StoragePreferenceStore::Write(const engine::PreferenceMap& values) {
    // What is stored was never seen: replacing it could lose it.
    if (readFailed_) return false;
    double now = clock_();
    // After a failure at 10.0 seconds, a call at 10.4 returns false without touching storage, and
    // one at 11.0 tries again. While writes succeed there is no wait.
    if (failing_ && now - lastAttempt_ < kRetrySeconds) return false;
    lastAttempt_ = now;

    std::string text = engine::EncodePreferences(values);
    std::string error;
    // The backup goes first: if the write of key_ then fails, both keys hold the last saved
    // document. Without a good current text this step is skipped, which leaves an existing backup
    // as it is.
    if (currentIsGood_ && !storage_.Set(backupKey_, current_, error))
        return Fail("keeping the backup", error);
    if (!storage_.Set(key_, text, error)) return Fail("writing", error);
    // Updated only after storage took the text, so current_ matches what is under key_ and can
    // serve as the next backup.
    current_ = std::move(text);
    currentIsGood_ = true;
    failing_ = false;
    return true;
}

bool StoragePreferenceStore::Fail(const std::string& step, const std::string& error) {
    // Only the first failure in a row is logged; a successful Write clears failing_ and so lets a
    // later failure be logged again.
    if (!failing_) {
        engine::Log::Format(
            "Could not save preferences to browser storage \"{0}\" ({1}: {2}); keeping them in "
            "memory and retrying",
            {key_, step, error});
    }
    failing_ = true;
    return false;
}

}  // namespace backends::web
