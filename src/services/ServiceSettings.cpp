/*
 * Keeps one copy of the settings for the whole program. The first Get loads it from the stored
 * path, and later calls return the same object. SetPath changes the path and drops the copy, which
 * makes the next Get load again.
 */
#include "services/ServiceSettings.h"

#include <optional>
#include <utility>

#include "engine/core/SettingsReader.h"

namespace {

struct Store {
    std::string path;  // set at start to the asset folder's settings/services.json
    std::optional<ServiceSettings> loaded;
};

// Built on the first call, so static initialisers in other source files can already use it.
Store& TheStore() {
    static Store store;
    return store;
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
    // Ends the life of the object earlier Get calls returned, so no reference may be kept across
    // SetPath.
    store.loaded.reset();
}

ServiceSettings ServiceSettings::Load(const std::string& path) {
    engine::SettingsReader file = engine::SettingsReader::FromFile(path);
    ServiceSettings settings;
    file.Text("storeId", settings.storeId);
    file.Text("storeWebPage", settings.storeWebPage);
    file.Text("privacyPolicyUrl", settings.privacyPolicyUrl);
    file.Text("pageId", settings.pageId);
    file.Text("pageLink", settings.pageLink);
    file.Text("shareBody", settings.shareBody);
    file.Text("probeUrl", settings.probeUrl);
    // Shorter pauses would have the probe ask the network every few frames.
    file.Number("probeDelay", settings.probeDelay, kMinProbeDelay, kMaxProbeDelay);
    return settings;
}
