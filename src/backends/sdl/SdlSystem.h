#pragma once
// Small desktop services: the app's data folder and opening links.

#include <string>

namespace backends::sdl {

// The per-user writable folder for this app, created if missing, ending in a
// path separator; empty when the system has none.
std::string DataFolder(const std::string& org, const std::string& app);

// Asks the desktop to open url in its browser. Gives no result: on Linux the
// call succeeds whether or not a browser opened.
void OpenUrl(const std::string& url);

}  // namespace backends::sdl
