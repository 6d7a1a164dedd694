#pragma once
// Integer, float and text values by key, kept in memory. Writes mark the
// store changed; Save (called at the end of every frame) hands the whole set
// to the back end only when something changed, so an idle frame costs one
// flag test. Main thread only.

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
    // Stores a float under key, replacing any value of any type.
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

    // Persists the values if they changed since the last successful save.
    // Returns false when the back end failed; the values stay changed, so
    // the next call tries again.
    bool Save() { return !changed_ || Persist(); }

  protected:
    PreferenceStore() = default;

    // Replaces the values with ones read from the back end, unchanged.
    void Load(PreferenceMap values);
    // Writes every value to the back end; returns false on failure.
    virtual bool Write(const PreferenceMap& values) = 0;

  private:
    void Put(const std::string& key, PreferenceValue value);
    bool Persist();

    PreferenceMap values_;
    bool changed_ = false;
};

}  // namespace engine
