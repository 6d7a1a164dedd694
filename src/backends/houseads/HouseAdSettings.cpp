#include "backends/houseads/HouseAdSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace backends::houseads {

namespace {

using nlohmann::json;

bool ReadSeconds(const json& doc, const char* key, bool allowZero, double& out,
                 std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        (!allowZero && it->get<double>() == 0)) {
        error = std::string("\"") + key + "\" must be a number of seconds" +
                (allowZero ? " >= 0" : " > 0");
        return false;
    }
    out = it->get<double>();
    return true;
}

bool ReadCopy(const json& doc, const char* key, HouseAdCopy& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + key + "\" must be an object with \"title\" and \"body\"";
        return false;
    }
    for (auto [field, target] : {std::pair{"title", &out.title}, std::pair{"body", &out.body}}) {
        auto value = it->find(field);
        if (value == it->end()) continue;
        if (!value->is_string()) {
            error = std::string("\"") + key + "." + field + "\" must be text";
            return false;
        }
        *target = value->get<std::string>();
    }
    return true;
}

}  // namespace

bool ParseHouseAdSettings(const std::string& text, const std::string& where,
                          HouseAdSettings& settings, std::string& error) {
    engine::JsonReading reading = engine::ReadJsonText(text, where);
    if (!reading.ok()) {
        error = where + ": not a JSON object (" + reading.error + ")";
        return false;
    }
    const json& doc = reading.value;
    if (!doc.is_object()) {
        error = where + ": not a JSON object";
        return false;
    }
    HouseAdSettings read = settings;
    std::string problem;
    bool ok = ReadSeconds(doc, "loadSeconds", true, read.loadSeconds, problem) &&
              ReadSeconds(doc, "fadeInSeconds", true, read.fadeInSeconds, problem) &&
              ReadSeconds(doc, "closeDelaySeconds", true, read.closeDelaySeconds, problem) &&
              ReadSeconds(doc, "rewardSeconds", false, read.rewardSeconds, problem) &&
              ReadCopy(doc, "banner", read.banner, problem) &&
              ReadCopy(doc, "interstitial", read.interstitial, problem) &&
              ReadCopy(doc, "rewardedVideo", read.rewardedVideo, problem);
    if (!ok) {
        error = where + ": " + problem;
        return false;
    }
    settings = std::move(read);
    return true;
}

bool LoadHouseAdSettings(const std::string& path, HouseAdSettings& settings, std::string& error) {
    engine::TextReading file = engine::ReadTextFile(path, engine::InputLimits{}.maxBytes);
    if (!file.ok()) {
        error = file.error;
        return false;
    }
    return ParseHouseAdSettings(file.text, path, settings, error);
}

}  // namespace backends::houseads
