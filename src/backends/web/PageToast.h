#pragma once
// The page's toast: one line of text over the game for two seconds.

#include <string>

namespace backends::web {

// Defines Module.ffToast for the page's scripts; safe to call again.
void InstallPageToast();
void ShowPageToast(const std::string& text);

}  // namespace backends::web
