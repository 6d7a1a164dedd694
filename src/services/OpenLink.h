#pragma once

#include <string>

// Hands a link to the platform's link opener. An empty link opens nothing, and
// nothing happens on a platform without one.
void OpenLink(const std::string& url);
