/*
 * Checks links and file names by their text alone, without opening or resolving anything. A link
 * passes by its prefix and, for https, by the host part that follows; the scheme helper only
 * prepares text for a log line.
 */
#include "services/LinkText.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kStoreApp = "market://details?";

// The prefix must be given in lower case, since only the text's characters are lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool HasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control
        // character.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

bool IsAllowedLink(std::string_view url) {
    if (HasSpaceOrControl(url)) return false;
    if (StartsWithNoCase(url, kStoreApp)) return true;
    if (!StartsWithNoCase(url, kHttps)) return false;
    std::string_view rest = url.substr(kHttps.size());
    // The host ends at the first '/', '?' or '#', so an '@' after that is accepted: "a/b@c" gives
    // host "a", while "a@b/c" gives "a@b" and is refused.
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // A host, and no user part that could dress another host up as this one.
    return !host.empty() && host.find('@') == std::string_view::npos;
}

std::string LinkScheme(std::string_view url) {
    constexpr size_t kMaxShown = 24;
    size_t colon = url.find(':');
    // Without a colon the length is 0 and the result is empty.
    std::string scheme(
        url.substr(0, std::min(colon == std::string_view::npos ? 0 : colon, kMaxShown)));
    for (char& c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            c = '?';
    return scheme;
}

// Unlike in links, a space is allowed: "my shot.png" passes.
bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos &&
           !std::any_of(name.begin(), name.end(), [](char c) {
               auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7f;
           });
}
