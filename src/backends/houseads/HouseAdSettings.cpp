/*
 * Overlays the values of a settings file on the defaults a HouseAdSettings is built with; the path
 * form opens a reader and then goes through the same code.
 */
#include "backends/houseads/HouseAdSettings.h"

namespace backends::houseads {

namespace {

void ReadCopy(engine::SettingsReader& file, const char* key, HouseAdCopy& out) {
    engine::SettingsReader section = file.Section(key);
    section.Text("title", out.title);
    section.Text("body", out.body);
}

}  // namespace

// The fade may be 0 because CardOpacity checks for it, while RewardProgress divides by
// rewardSeconds, so its lower limit must stay above 0.
HouseAdSettings ReadHouseAdSettings(engine::SettingsReader& file) {
    HouseAdSettings settings;
    file.Number("loadSeconds", settings.loadSeconds, 0, 3600);
    file.Number("fadeInSeconds", settings.fadeInSeconds, 0, 60);
    file.Number("closeDelaySeconds", settings.closeDelaySeconds, 0, 60);
    // A video of no length would end before it is seen.
    file.Number("rewardSeconds", settings.rewardSeconds, 0.1, 600);
    ReadCopy(file, "banner", settings.banner);
    ReadCopy(file, "interstitial", settings.interstitial);
    ReadCopy(file, "rewardedVideo", settings.rewardedVideo);
    return settings;
}

HouseAdSettings LoadHouseAdSettings(const std::string& path) {
    engine::SettingsReader file = engine::SettingsReader::FromFile(path);
    return ReadHouseAdSettings(file);
}

}  // namespace backends::houseads
