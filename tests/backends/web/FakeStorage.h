/*
 * Keeps entries in a plain map that outlives the stores built on it, so opening a second store
 * acts as a new visit. Tests switch the failure flags between calls and look into the map
 * directly.
 */
#pragma once
// localStorage as the tests need it: entries, and the ways a browser refuses.

#include <map>
#include <set>
#include <string>

#include "backends/web/KeyValueStorage.h"

class FakeStorage : public backends::web::KeyValueStorage {
  public:
    std::map<std::string, std::string> entries;
    bool readsThrow = false;
    bool writesThrow = false;
    std::set<std::string> refusedKeys;  // writes under these keys throw
    int sets = 0;

    Read Get(const std::string& key, std::string& value) override {
        if (readsThrow) {
            // Get has no error parameter, so the reason for a failure travels in value.
            value = "SecurityError: The operation is insecure.";
            return Read::Failed;
        }
        auto it = entries.find(key);
        if (it == entries.end()) return Read::Missing;
        value = it->second;
        return Read::Found;
    }
    bool Set(const std::string& key, const std::string& value, std::string& error) override {
        // Counted before the refusal, so sets tells how many writes were tried, not how many
        // succeeded.
        ++sets;
        if (writesThrow || refusedKeys.count(key)) {
            error = "QuotaExceededError: The quota has been exceeded.";
            return false;
        }
        entries[key] = value;
        return true;
    }
    bool Remove(const std::string& key, std::string& error) override {
        // refusedKeys does not apply to removal.
        if (writesThrow) {
            error = "SecurityError: The operation is insecure.";
            return false;
        }
        entries.erase(key);
        return true;
    }
};
