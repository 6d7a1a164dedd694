/*
 * Encodes RGBA8 pixels to PNG in memory and moves PNG files to and from disk through the stb image
 * libraries. WritePng builds on EncodePng, whose empty result stands for failure. Both readers
 * check the file signature through IsPng first, because stb_image also accepts other formats.
 */
#include "engine/media/PngWriter.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool IsPng(const std::string& path) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t head[8] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> png;
    // The row stride passed below is width * 4 as an int, so a wider image would overflow it.
    if (width <= 0 || height <= 0 || !rgba || width > std::numeric_limits<int>::max() / 4)
        return png;
    // The callback may already have appended bytes before a failure, and a partial image must not
    // look like success.
    if (!stbi_write_png_to_func(&AppendBytes, &png, width, height, 4, rgba, width * 4)) png.clear();
    return png;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) return false;
    // A distinct temporary per call, so two writers of the same path never share one.
    static std::atomic<unsigned> counter{0};
    std::string temp = path + ".tmp" + std::to_string(counter++);
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose runs even after a short write, and its result counts because buffered bytes may only
    // reach the disk there.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool ReadPngSize(const std::string& path, int& width, int& height) {
    int channels = 0;
    return IsPng(path) && stbi_info(path.c_str(), &width, &height, &channels) == 1;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!IsPng(path)) return false;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below uses 4 and not channels.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
