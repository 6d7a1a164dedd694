#pragma once
// Text inside addresses handed to the platform: percent-encoding, and the
// "file://" address of a shared file.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// RFC 3986 percent-encoding: every byte but the unreserved ones (and '/' when
// keepSlashes) becomes %XX.
std::string PercentEncode(std::string_view text, bool keepSlashes = false);

// The text behind %XX escapes; nothing for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text);

// "file://" followed by the percent-encoded absolute path.
std::string FileAddress(std::string_view path);

// The path of a "file://" address; nothing for another address or a broken escape.
std::optional<std::string> FilePath(std::string_view address);

}  // namespace platform
