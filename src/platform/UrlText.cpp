/*
 * Escapes raw bytes as percent codes and reads them back, and builds file addresses on that pair.
 */
#include "platform/UrlText.h"

#include <cctype>

namespace platform {

namespace {

constexpr std::string_view kFile = "file://";
constexpr std::string_view kHex = "0123456789ABCDEF";

// The parameter is unsigned because isalnum is undefined for the negative values a plain char may
// hold.
bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    auto at = kHex.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string PercentEncode(std::string_view text, bool keepSlashes) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (Unreserved(byte) || (keepSlashes && c == '/')) {
            out += c;
        } else {
            // The high four bits pick the first digit and the low four the second: a space, 32,
            // becomes %20.
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "%4" i + 2 equals the size 2, so the escape is
        // broken.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string FileAddress(std::string_view path) {
    return std::string(kFile) + PercentEncode(path, true);
}

std::optional<std::string> FilePath(std::string_view address) {
    if (!address.starts_with(kFile)) return std::nullopt;
    return PercentDecode(address.substr(kFile.size()));
}

}  // namespace platform
