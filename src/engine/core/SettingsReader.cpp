/*
 * Wraps a parsed JSON object and copies its values into fields that already hold their defaults.
 * Both ways in, file and text, meet in FromReading, which substitutes an empty object when the
 * input is unusable, so that later lookups simply find nothing. Sections are readers of their own
 * that share one list of problems with their parent.
 */
#include "engine/core/SettingsReader.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Settings files are a few hundred bytes of flat keys and small sections.
InputLimits Limits() {
    InputLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxDepth = 16;
    return limits;
}

// Gives up to six significant digits without trailing zeros, such as "0.5" or "1"; used in
// messages, not for values.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

SettingsReader::SettingsReader(nlohmann::json doc, std::string name, std::string prefix,
                               std::shared_ptr<std::vector<std::string>> problems)
    : doc_(std::move(doc)),
      name_(std::move(name)),
      prefix_(std::move(prefix)),
      problems_(std::move(problems)) {}

SettingsReader SettingsReader::FromFile(const std::string& path) {
    return FromReading(ReadJsonFile(path, Limits()), path);
}

SettingsReader SettingsReader::FromText(std::string_view text, std::string name) {
    // A separate statement, because name must be read here before the next line moves it away.
    JsonReading reading = ReadJsonText(text, name, Limits());
    return FromReading(std::move(reading), std::move(name));
}

SettingsReader SettingsReader::FromReading(JsonReading reading, std::string name) {
    auto problems = std::make_shared<std::vector<std::string>>();
    bool ok = reading.ok() && reading.value.is_object();
    if (!ok) {
        problems->push_back((reading.ok() ? name + ": not a JSON object" : reading.error) +
                            "; using the defaults");
        Log::Write(problems->back());
    }
    return SettingsReader(ok ? std::move(reading.value) : nlohmann::json::object(), std::move(name),
                          "", problems);
}

const nlohmann::json* SettingsReader::Find(std::string_view key) const {
    auto it = doc_.find(key);
    return it == doc_.end() ? nullptr : &*it;
}

// The field still holds its default here, so callers pass its current value as fallback. A typical
// line is: settings.json: "audio.volume" must be a number from 0 to 1; using the default 0.5.
void SettingsReader::Refuse(std::string_view key, std::string_view why, std::string_view fallback) {
    problems_->push_back(name_ + ": \"" + prefix_ + std::string(key) + "\" " + std::string(why) +
                         "; using the default " + std::string(fallback));
    Log::Write(problems_->back());
}

void SettingsReader::Text(std::string_view key, std::string& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_string()) return Refuse(key, "must be text", "\"" + out + "\"");
    out = value->get<std::string>();
}

void SettingsReader::Flag(std::string_view key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_boolean()) return Refuse(key, "must be true or false", out ? "true" : "false");
    out = value->get<bool>();
}

void SettingsReader::Number(std::string_view key, double& out, double min, double max) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    // NAN stands for a value of another type, so one check refuses it together with numbers out of
    // range. The isfinite test is needed, as NAN compares false with both limits.
    double number = value->is_number() ? value->get<double>() : NAN;
    if (!std::isfinite(number) || number < min || number > max)
        return Refuse(key, "must be a number from " + NumberText(min) + " to " + NumberText(max),
                      NumberText(out));
    out = number;
}

// On a refusal wide still holds the old value, and float to double and back is exact. An accepted
// value cannot round past the limits, since they are floats themselves.
void SettingsReader::Number(std::string_view key, float& out, float min, float max) {
    double wide = out;
    Number(key, wide, min, max);
    out = static_cast<float>(wide);
}

// The prefix grows with depth, for example "audio." and then "audio.music.". A missing section
// reads as empty without a message; one of the wrong type is refused once, and its keys then keep
// their defaults.
SettingsReader SettingsReader::Section(std::string_view key) {
    const nlohmann::json* value = Find(key);
    std::string prefix = prefix_ + std::string(key) + ".";
    if (value && value->is_object()) return SettingsReader(*value, name_, prefix, problems_);
    if (value) Refuse(key, "must be an object", "values");
    return SettingsReader(nlohmann::json::object(), name_, prefix, problems_);
}

}  // namespace engine
