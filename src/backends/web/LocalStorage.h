#pragma once
// The page's localStorage. Reaching it throws in some browsers (SecurityError
// with storage disabled, QuotaExceededError when full or in private modes):
// every such failure comes back as a failed call with the error's name and message.

#include "backends/web/KeyValueStorage.h"

namespace backends::web {

class LocalStorage : public KeyValueStorage {
  public:
    Read Get(const std::string& key, std::string& value) override;
    bool Set(const std::string& key, const std::string& value, std::string& error) override;
    bool Remove(const std::string& key, std::string& error) override;
};

}  // namespace backends::web
