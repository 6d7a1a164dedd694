#include "engine/store/PreferenceFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonReader.h"
#include "engine/core/StdCompat.h"

namespace engine {

// Document layout:
//   {"format": 1, "crc32": "<8 hex digits>", "entries": {KEY: ENTRY, ...}}
// ENTRY is {"int": N}, {"text": "..."} or {"float": READABLE, "bits": "<8 hex digits>"}.
// "bits" is the IEEE-754 binary32 pattern and is what a read uses, so every
// float (NaN payloads and -0 included) comes back exactly; "float" is only
// for people reading the file. The checksum is the CRC-32 of the compact
// dump of "entries".

namespace {
using nlohmann::json;

constexpr int kFormat = 1;
// Entries nest three deep; anything deeper is damage.
constexpr InputLimits kLimits{kMaxPreferenceFileBytes, 8};

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

std::uint32_t Crc32(std::string_view bytes) {
    static constexpr auto kTable = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char b : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string Hex32(std::uint32_t value) {
    char buffer[8];
    for (int i = 7; i >= 0; --i, value >>= 4) buffer[i] = "0123456789abcdef"[value & 0xFu];
    return std::string(buffer, 8);
}

bool ParseHex32(const json& field, std::uint32_t& out) {
    if (!field.is_string()) return false;
    const std::string& text = field.get_ref<const std::string&>();
    // Lower case only, so that every spelling of a value is a different text.
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return error == std::errc() && end == text.data() + text.size();
}

// Text that is not valid UTF-8 is stored with replacement characters rather
// than failing the save.
std::string Dump(const json& value, int indent = -1) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

json EncodeEntry(const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) return {{"int", *i}};
    if (const float* f = std::get_if<float>(&value)) {
        return {{"float", static_cast<double>(*f)}, {"bits", Hex32(BitCast<std::uint32_t>(*f))}};
    }
    return {{"text", std::get<std::string>(value)}};
}

bool DecodeEntry(const json& entry, PreferenceValue& out) {
    if (!entry.is_object()) return false;
    if (entry.size() == 1 && entry.contains("int")) {
        const json& i = entry["int"];
        if (!i.is_number_integer()) return false;
        if (i.is_number_unsigned()) {
            auto n = i.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(n);
            return true;
        }
        auto n = i.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(n);
        return true;
    }
    if (entry.size() == 1 && entry.contains("text")) {
        if (!entry["text"].is_string()) return false;
        out = entry["text"].get<std::string>();
        return true;
    }
    std::uint32_t bits = 0;
    if (entry.size() == 2 && entry.contains("float") && entry.contains("bits") &&
        ParseHex32(entry["bits"], bits)) {
        // The store never writes NaN or infinity: such an entry was not written by us.
        float value = BitCast<float>(bits);
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }
    return false;
}

DecodedPreferences Refuse(std::string problem) {
    DecodedPreferences result;
    result.problem = std::move(problem);
    return result;
}
}  // namespace

std::string EncodePreferences(const PreferenceMap& values) {
    json entries = json::object();
    for (const auto& [key, value] : values) entries[key] = EncodeEntry(value);
    json document = {{"format", kFormat}, {"crc32", Hex32(Crc32(Dump(entries)))}};
    document["entries"] = std::move(entries);
    return Dump(document, 1) + "\n";
}

DecodedPreferences DecodePreferences(std::string_view text) {
    if (text.empty()) return Refuse("empty file");
    JsonReading reading = ReadJsonText(text, "preferences", kLimits);
    if (reading.problem == InputProblem::TooLarge || reading.problem == InputProblem::TooDeep) {
        return Refuse(reading.message);
    }
    if (!reading.ok()) return Refuse("truncated or not JSON");
    const json& document = reading.value;
    if (!document.is_object() || !document.contains("format") ||
        !document["format"].is_number_integer()) {
        return Refuse("no format version");
    }
    if (document["format"].get<std::int64_t>() != kFormat) {
        return Refuse("unknown format version " + Dump(document["format"]));
    }
    std::uint32_t crc = 0;
    if (!document.contains("crc32") || !ParseHex32(document["crc32"], crc))
        return Refuse("no checksum");
    if (!document.contains("entries") || !document["entries"].is_object())
        return Refuse("no entries");
    const json& entries = document["entries"];
    if (Crc32(Dump(entries)) != crc) return Refuse("checksum mismatch");

    DecodedPreferences result;
    for (const auto& [key, entry] : entries.items()) {
        PreferenceValue value;
        if (!DecodeEntry(entry, value)) return Refuse("bad entry " + JsonPreview(json(key)));
        result.values.emplace(key, std::move(value));
    }
    result.ok = true;
    return result;
}

}  // namespace engine
