#pragma once
// Integer, float and text values by key, kept in memory. Writes mark the
// store changed; SaveIfDue (called at the end of every frame) hands the whole
// set to the back end only when something changed, so an idle frame costs one
// flag test. After a failed save it waits for the next change (at least
// kMinRetrySeconds later) or for kRetrySeconds before trying again, so a full
// disk or a read-only folder is not hit with a write every frame. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored value; its type is the type it was last written with.
using PreferenceValue = std::variant<int, float, std::string>;
// Every stored value by key, in key order.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The integer under key, or defaultValue when absent or of another type.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // The float under key, or defaultValue when absent or of another type.
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // The text under key, or defaultValue when absent or of another type.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Stores an integer under key, replacing any value of any type.
    void SetInt(const std::string& key, int value);
    // Stores a float under key, replacing any value of any type. NaN and
    // infinity are refused (logged, nothing changes): no read could trust them.
    void SetFloat(const std::string& key, float value);
    // Stores a text under key, replacing any value of any type.
    void SetString(const std::string& key, const std::string& value);

    // Whether key holds a value of any type.
    bool HasKey(const std::string& key) const;
    // Removes the value under key, if any.
    void DeleteKey(const std::string& key);
    // Removes every value.
    void DeleteAll();
    // Every value, in key order.
    const PreferenceMap& Values() const { return values_; }

    // Persists the values now if they changed since the last successful save.
    // Returns false when the back end failed; the values stay changed.
    bool Save() { return !changed_ || Persist(); }
    // Save as the frame loop calls it, now being the seconds since start:
    // after a failure, only once a retry is due.
    bool SaveIfDue(double now);
    // Changes that no save has persisted yet.
    bool HasUnsavedChanges() const { return changed_; }
    // Called once, at the first save that fails, so the player can be told
    // that scores cannot be kept.
    void SetFailureListener(std::function<void()> listener) {
        failureListener_ = std::move(listener);
    }

    static constexpr double kMinRetrySeconds = 1.0;
    static constexpr double kRetrySeconds = 30.0;

  protected:
    PreferenceStore() = default;

    // Replaces the values with ones read from the back end, unchanged.
    void Load(PreferenceMap values);
    // Writes every value to the back end; returns false on failure.
    virtual bool Write(const PreferenceMap& values) = 0;

  private:
    void Put(const std::string& key, PreferenceValue value);
    void MarkChanged();
    bool Persist();

    PreferenceMap values_;
    bool changed_ = false;
    // Backing off after a failed save: since when, and whether values changed since.
    bool backingOff_ = false;
    bool changedSinceFailure_ = false;
    double failedAt_ = 0;
    bool toldOfFailure_ = false;
    std::function<void()> failureListener_;
};

}  // namespace engine
