#pragma once
// Text values by key in the browser's storage (localStorage), or a stand-in in
// tests. Every call may fail: private modes, a full quota or disabled storage
// throw in the browser, and the reason comes back as text.

#include <string>

namespace backends::web {

class KeyValueStorage {
  public:
    enum class Read { Found, Missing, Failed };

    virtual ~KeyValueStorage() = default;
    // The value under key into value; on Failed, value holds the reason.
    virtual Read Get(const std::string& key, std::string& value) = 0;
    // Stores value under key; false with the reason in error when the storage refused.
    virtual bool Set(const std::string& key, const std::string& value, std::string& error) = 0;
    // Removes what is stored under key (nothing there is no failure).
    virtual bool Remove(const std::string& key, std::string& error) = 0;
};

}  // namespace backends::web
