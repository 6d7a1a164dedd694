#pragma once
// The browser's folder of recorded runs: texts under keys of their own in the
// page's storage, beside (never touching) the preference document.
//
// Keys, for a prefix P: "P.run-<n>" with n counting up (the newest kRunsKept
// kept), "P.best" (the run of the latest new best score) and "P" itself, the
// index: {"next": n, "runs": [[n, size], ...] oldest first, "best": size}.
// The runs together stay within a budget of characters far below a browser's
// storage quota, so recording never fills the storage the scores are saved in:
// the oldest runs make room for a new one, and a run too long for the budget
// is refused. A refused or failed save changes nothing already kept.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "backends/web/KeyValueStorage.h"

namespace backends::web {

class StorageReplayStore {
  public:
    static constexpr size_t kRunsKept = 20;
    // Characters for every kept run and the best together (browsers allow an
    // origin about five million).
    static constexpr size_t kDefaultBudget = 2'000'000;

    // storage must outlive the store.
    StorageReplayStore(KeyValueStorage& storage, std::string prefix,
                       size_t budget = kDefaultBudget);

    // Keeps text as the next run (and as the best when best). False with error
    // when the storage failed or the run is too long to keep.
    bool Save(const std::string& text, bool best, std::string& error);

  private:
    struct Index {
        long next = 1;
        std::vector<std::pair<long, size_t>> runs;  // number, characters
        size_t best = 0;                            // characters; 0: none kept
    };

    bool ReadIndex(Index& index, std::string& error);
    long FirstFreeRun();
    std::string RunKey(long n) const;

    KeyValueStorage& storage_;
    std::string prefix_;
    size_t budget_;
};

}  // namespace backends::web
