#include "services/ServiceSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace {

struct Store {
    std::string path;  // set at start to the asset folder's settings/services.json
    std::optional<ServiceSettings> loaded;
};

Store& TheStore() {
    static Store store;
    return store;
}

void Fail(const std::string& path, const std::string& why) {
    engine::Log::Write("Service settings " + path + ": " + why + "; using empty defaults");
}

// Reads key into out when present; false when present with the wrong type.
template <class T>
bool ReadKey(const nlohmann::json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if constexpr (std::is_same_v<T, float>) {
        if (!it->is_number()) return false;
    } else {
        if (!it->is_string()) return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

const ServiceSettings& ServiceSettings::Get() {
    Store& store = TheStore();
    if (!store.loaded) store.loaded = Load(store.path);
    return *store.loaded;
}

void ServiceSettings::SetPath(std::string path) {
    Store& store = TheStore();
    store.path = std::move(path);
    store.loaded.reset();
}

ServiceSettings ServiceSettings::Load(const std::string& path) {
    engine::JsonReading reading = engine::ReadJsonFile(path);
    if (!reading.ok()) {
        engine::Log::Write("Service settings " + reading.error + "; using empty defaults");
        return {};
    }
    const nlohmann::json& json = reading.value;
    if (!json.is_object()) {
        Fail(path, "is not a JSON object");
        return {};
    }
    ServiceSettings settings;
    const std::pair<const char*, std::string*> texts[] = {
        {"storeId", &settings.storeId},
        {"storeWebPage", &settings.storeWebPage},
        {"privacyPolicyUrl", &settings.privacyPolicyUrl},
        {"pageId", &settings.pageId},
        {"pageLink", &settings.pageLink},
        {"shareBody", &settings.shareBody},
        {"probeUrl", &settings.probeUrl},
    };
    for (const auto& [key, out] : texts) {
        if (!ReadKey(json, key, *out)) {
            Fail(path, std::string("\"") + key + "\" is not a text");
            return {};
        }
    }
    if (!ReadKey(json, "probeDelay", settings.probeDelay)) {
        Fail(path, "\"probeDelay\" is not a number");
        return {};
    }
    return settings;
}
