/*
 * Saves recorded runs under numbered keys, with a separate copy of the best one and an index of
 * numbers and sizes. Save reads the index afresh, stores the run, stores the best copy if asked,
 * drops the oldest runs until count and budget fit, and writes the index last. No index is held
 * between calls, so storage is the only state. A missing or damaged index is replaced by one that
 * numbers on from the first free run key.
 */
#include "backends/web/StorageReplayStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace backends::web {

StorageReplayStore::StorageReplayStore(KeyValueStorage& storage, std::string prefix, size_t budget)
    : storage_(storage), prefix_(std::move(prefix)), budget_(budget) {}

std::string StorageReplayStore::RunKey(long n) const {
    return prefix_ + ".run-" + std::to_string(n);
}

// The first run number with nothing stored under it: a lost index never makes a
// new run replace an old one.
long StorageReplayStore::FirstFreeRun() {
    std::string ignored;
    long n = 1;
    while (storage_.Get(RunKey(n), ignored) == KeyValueStorage::Read::Found) ++n;
    return n;
}

bool StorageReplayStore::ReadIndex(Index& index, std::string& error) {
    std::string text;
    switch (storage_.Get(prefix_, text)) {
        case KeyValueStorage::Read::Failed:
            error = "cannot read the index of recorded runs: " + text;
            return false;
        case KeyValueStorage::Read::Missing:
            index.next = FirstFreeRun();
            return true;
        case KeyValueStorage::Read::Found:
            break;
    }
    // The parsed value is tested field by field before use, because text that is valid JSON can
    // still have the wrong shape.
    engine::JsonReading read = engine::ReadJsonText(text, prefix_, {64 * 1024, 4});
    const nlohmann::json& v = read.value;
    bool sound = read.ok() && v.is_object() && v.contains("next") &&
                 v["next"].is_number_integer() && v["next"].get<long>() >= 1 &&
                 v.contains("runs") && v["runs"].is_array() && v.contains("best") &&
                 v["best"].is_number_unsigned();
    if (sound) {
        index.next = v["next"].get<long>();
        index.best = v["best"].get<size_t>();
        for (const nlohmann::json& run : v["runs"]) {
            if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() ||
                !run[1].is_number_unsigned()) {
                sound = false;
                break;
            }
            index.runs.emplace_back(run[0].get<long>(), run[1].get<size_t>());
        }
    }
    if (!sound) {
        // The runs themselves are untouched; numbering goes on after them.
        engine::Log::Write("Replays: the index of recorded runs was damaged and is started again");
        // Clears any runs the loop had already added before it met a bad one. The best copy's size
        // is then measured from its stored text, so it still counts against the budget.
        index = {};
        index.next = FirstFreeRun();
        std::string best;
        if (storage_.Get(prefix_ + ".best", best) == KeyValueStorage::Read::Found)
            index.best = best.size();
    }
    return true;
}

bool StorageReplayStore::Save(const std::string& text, bool best, std::string& error) {
    // A best run is stored twice, under its number and as the best. With the default budget of
    // 2,000,000, a run of 1,200,000 characters fits as an ordinary run but is refused as a best
    // one, needing 2,400,000.
    size_t needed = text.size() * (best ? 2 : 1);
    if (needed > budget_) {
        error = "the run is too long to keep in the browser (" + std::to_string(text.size()) +
                " characters)";
        return false;
    }
    Index index;
    if (!ReadIndex(index, error)) return false;
    long n = index.next;
    if (!storage_.Set(RunKey(n), text, error)) return false;
    index.runs.emplace_back(n, text.size());
    index.next = n + 1;
    // A failed best copy does not end the save: the run itself is stored by now and must still get
    // into the index. The failure is reported at the end.
    bool bestKept = true;
    std::string bestError;
    if (best) {
        bestKept = storage_.Set(prefix_ + ".best", text, bestError);
        if (bestKept) index.best = text.size();
    }

    // Example with the default budget: 21 runs and a best of 100,000 characters each. One run goes
    // for the count, leaving 2,100,000 in use; one more goes for the budget, leaving exactly
    // 2,000,000, which is allowed.
    auto used = [&index] {
        size_t total = index.best;
        for (const auto& run : index.runs) total += run.second;
        return total;
    };
    // The newest run stays: the budget was checked for it above.
    while (index.runs.size() > 1 && (index.runs.size() > kRunsKept || used() > budget_)) {
        std::string removeError;
        // A run that could not be removed stays at the front of the index, so the next save counts
        // it and tries again.
        if (!storage_.Remove(RunKey(index.runs.front().first), removeError)) break;
        index.runs.erase(index.runs.begin());
    }

    nlohmann::json runs = nlohmann::json::array();
    for (const auto& run : index.runs) runs.push_back({run.first, run.second});
    nlohmann::json document = {{"next", index.next}, {"runs", runs}, {"best", index.best}};
    if (!storage_.Set(prefix_, document.dump(), error)) return false;
    if (!bestKept) {
        error = "the best run was not kept: " + bestError;
        return false;
    }
    return true;
}

}  // namespace backends::web
