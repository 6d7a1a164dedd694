#pragma once
// Where the game's assets (scenes, settings, font) are, resolved once at start:
// the --assets flag, else the FINGERFALL_ASSETS environment variable, else an
// "assets" folder next to the executable (under node: the script) or in one of its
// parent folders (a build tree finds the source tree's). The browser build preloads /assets.

#include <optional>
#include <string>

// The asset folder, or nullopt with error saying where it was looked for.
std::optional<std::string> ResolveAssetFolder(const std::string& flag, std::string& error);
