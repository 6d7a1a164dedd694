#pragma once
// Links and file names that come from scene data or settings files: which ones
// may leave the game.

#include <string>
#include <string_view>

// True for an https address with a host, or the store app's own "market://" link;
// false for any other scheme, and for addresses with spaces or control characters.
bool IsAllowedLink(std::string_view url);

// The scheme of a link ("" when it has none), shortened for a log line.
std::string LinkScheme(std::string_view url);

// A file name without folders: not empty, no '/' or '\\', not "." or "..", no control characters.
bool IsBareFileName(std::string_view name);
