#include "backends/houseads/HouseAdSettings.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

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
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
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
    // stdio rather than streams: the web build stays smaller.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return ParseHouseAdSettings(text, path, settings, error);
}

}  // namespace backends::houseads
