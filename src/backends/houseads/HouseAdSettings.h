#pragma once
// What the house-ad service shows and how long things take, read from a small
// JSON settings file so the desktop and web builds share one configuration.

#include <string>

#include "engine/core/SettingsReader.h"

namespace backends::houseads {

// The words on one advertisement.
struct HouseAdCopy {
    std::string title;
    std::string body;  // lines split at '\n'
};

struct HouseAdSettings {
    double loadSeconds = 2;  // a placement is ready this long after start and after each show
    // A full-screen card fades in over this time: what happened just before it (a
    // death, its sound) stays visible and audible for a moment.
    double fadeInSeconds = 0.8;
    double closeDelaySeconds = 2;  // a card's close (or skip) button appears this long after Show
    double rewardSeconds = 5;      // the rewarded video's length, from the end of the fade
    HouseAdCopy banner{"More games from the Fingerfall team", ""};
    HouseAdCopy interstitial{"Skyward Drift", "Tilt through the clouds.\nFree to play."};
    HouseAdCopy rewardedVideo{"Thanks for watching!", "Your run goes on when the video ends."};
};

// Reads the settings through the settings reader's policy: keys the file lacks
// keep their defaults, a bad value is logged and keeps its default.
HouseAdSettings ReadHouseAdSettings(engine::SettingsReader& file);
// The same from the file at path.
HouseAdSettings LoadHouseAdSettings(const std::string& path);

}  // namespace backends::houseads
