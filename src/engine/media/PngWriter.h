#pragma once
// PNG files for screen captures and tests.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG bytes of an RGBA8 image (rows top to bottom); empty on bad arguments.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba);
// Writes the image next to path under a temporary name, then renames it over path, so a
// reader sees the old file or the whole new one; false if anything fails.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);
// Reads the size from a PNG header; false if the file is missing or not a PNG.
bool ReadPngSize(const std::string& path, int& width, int& height);
// Decodes a PNG into RGBA8; false if the file is missing or not a PNG.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine
