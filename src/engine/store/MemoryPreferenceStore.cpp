/*
 * Reports success for each save and keeps only a count.
 */
#include "engine/store/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::Write(const PreferenceMap&) {
    ++writeCount_;
    return true;
}

}  // namespace engine
