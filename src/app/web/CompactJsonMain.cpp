// Build step of the page: writes a JSON asset without its layout for the
// page's data (the laid-out file stays the source people edit).
//   fingerfall_compact_json SOURCE OUTPUT
// Exit code 1, with the reader's message, when the source is not JSON.

#include <cstdio>
#include <string>

#include "engine/core/CompactJson.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fingerfall_compact_json SOURCE OUTPUT\n");
        return 2;
    }
    const std::string source = argv[1], output = argv[2];
    engine::InputLimits limits;
    engine::TextReading file = engine::ReadTextFile(source, limits.maxBytes);
    if (!file.ok()) {
        std::fprintf(stderr, "%s\n", file.error.c_str());
        return 1;
    }
    engine::CompactJson compact = engine::CompactJsonText(file.text, source, limits);
    if (!compact.ok()) {
        std::fprintf(stderr, "%s\n", compact.error.c_str());
        return 1;
    }
    std::FILE* out = std::fopen(output.c_str(), "wb");
    bool written =
        out && std::fwrite(compact.text.data(), 1, compact.text.size(), out) == compact.text.size();
    if (out && std::fclose(out) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "%s: cannot write the file\n", output.c_str());
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
