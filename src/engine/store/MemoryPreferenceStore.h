#pragma once

#include <utility>

#include "engine/store/PreferenceStore.h"

namespace engine {

// A store that persists nowhere, for tests and tools; counts the saves that wrote.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    MemoryPreferenceStore() = default;
    // Starts with these values, unchanged (nothing to save until a write).
    explicit MemoryPreferenceStore(PreferenceMap values) { Load(std::move(values)); }

    // Number of Save calls that had changes to write.
    int WriteCount() const { return writeCount_; }

  protected:
    bool Write(const PreferenceMap& values) override;

  private:
    int writeCount_ = 0;
};

}  // namespace engine
