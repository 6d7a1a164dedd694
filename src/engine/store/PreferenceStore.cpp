/*
 * Holds typed values in a map and decides when they go to the back end. Accepted writes go through
 * Put, which, like the deletes, calls MarkChanged only if the map really changed. SaveIfDue weighs
 * those flags against the time of the last failure, and Persist calls Write and updates the flags
 * from its result.
 */
#include "engine/store/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"

namespace engine {

namespace {
template <typename T>
T Read(const PreferenceMap& values, const std::string& key, const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null for another type, so an int 3 read as a float yields the default, not 3.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

// Floats compare by bits so that NaN equals itself and -0 differs from 0.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // Must come first: std::get<float>(b) below throws if b holds another type.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return BitCast<std::uint32_t>(*fa) == BitCast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}
}  // namespace

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return Read(values_, key, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(values_, key, defaultValue);
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    return Read(values_, key, defaultValue);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Format("Preference \"{0}\" not stored: not a finite number", {key});
        return;
    }
    Put(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) MarkChanged();
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    MarkChanged();
}

void PreferenceStore::Load(PreferenceMap values) {
    values_ = std::move(values);
    changed_ = false;
}

// Writing the value already held changes nothing, so a game that sets the
// same value every frame does not rewrite the file every frame.
void PreferenceStore::Put(const std::string& key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else if (!SameValue(it->second, value)) {
        // Assigning the variant may change the held type too, for example from int 1 to text "1".
        it->second = std::move(value);
    } else {
        return;
    }
    MarkChanged();
}

void PreferenceStore::MarkChanged() {
    changed_ = true;
    // Kept apart from changed_, which stays set through a failure; this one is cleared there, so
    // only later edits shorten the wait.
    changedSinceFailure_ = true;
}

bool PreferenceStore::SaveIfDue(double now) {
    if (!changed_) return true;
    if (backingOff_) {
        double waited = now - failedAt_;
        // After a failure at 10 s, a later change allows a retry from 11 s; without one it waits
        // until 40 s.
        bool due = waited >= kRetrySeconds || (changedSinceFailure_ && waited >= kMinRetrySeconds);
        if (!due) return false;
    }
    if (Persist()) return true;
    failedAt_ = now;
    return false;
}

bool PreferenceStore::Persist() {
    if (!Write(values_)) {
        backingOff_ = true;
        changedSinceFailure_ = false;
        if (!toldOfFailure_) {
            // Set before the call, so a listener that saves again is not called a second time.
            toldOfFailure_ = true;
            if (failureListener_) failureListener_();
        }
        return false;
    }
    changed_ = false;
    backingOff_ = false;
    return true;
}

}  // namespace engine
