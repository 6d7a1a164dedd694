#pragma once

#include <string>

// Hands a link to the platform's link opener. An empty link opens nothing, a
// link that is neither https nor the store's page is refused with a log line,
// and nothing happens on a platform without an opener.
void OpenLink(const std::string& url);
