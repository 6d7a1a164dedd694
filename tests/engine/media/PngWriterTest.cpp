/*
 * Writes small generated images as PNG files into a temporary directory made for each test, then
 * checks that size and pixels survive and that failures add nothing. Pattern supplies the bytes,
 * and the fixture creates and removes the directory. The result is decoded by both ReadPng and
 * stb_image, so a mistake shared by the writer and its own reader still shows.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "UniqueName.h"
#include "engine/media/PngWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              test::UniqueName(std::string("png_test_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers would upset the tests, which check how many entries the directory holds.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    // Wraps at 256: byte 7 is 7 * 37 + 1 = 260, stored as 4.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + i / 7);
    return rgba;
}

TEST_F(PngWriterTest, RoundTripsPixelsAndLeavesNoTemporaryFile) {
    std::string path = (dir / "screenshot.png").string();
    std::vector<uint8_t> first = Pattern(7, 5);
    ASSERT_TRUE(WritePng(path, 7, 5, first.data()));
    std::vector<uint8_t> second = Pattern(3, 9);
    // Patterns of different sizes start with the same bytes, so the second image would be a prefix
    // of the first. Flipping byte 0 from 0 to 255 tells them apart.
    second[0] ^= 0xFF;
    ASSERT_TRUE(WritePng(path, 3, 9, second.data()));  // replaces the first

    int w = 0, h = 0;
    ASSERT_TRUE(ReadPngSize(path, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 9);
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(data, data + w * h * 4), second);
    stbi_image_free(data);

    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadPng(path, w, h, read));
    EXPECT_EQ(read, second);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PngWriterTest, FailuresReturnFalseAndWriteNothing) {
    std::vector<uint8_t> rgba = Pattern(2, 2);
    EXPECT_FALSE(WritePng((dir / "missing" / "a.png").string(), 2, 2, rgba.data()));
    EXPECT_FALSE(WritePng((dir / "a.png").string(), 0, 2, rgba.data()));
    EXPECT_FALSE(WritePng((dir / "a.png").string(), 2, 2, nullptr));
    EXPECT_TRUE(EncodePng(-1, 2, rgba.data()).empty());
    // Has to come before text.png is created below.
    EXPECT_TRUE(fs::is_empty(dir));

    int w = 0, h = 0;
    EXPECT_FALSE(ReadPngSize((dir / "none.png").string(), w, h));
    // The temporary stream closes at the end of this statement, so the text is written out before
    // it is read.
    std::ofstream((dir / "text.png").string()) << "not an image";
    EXPECT_FALSE(ReadPngSize((dir / "text.png").string(), w, h));
    std::vector<uint8_t> read;
    EXPECT_FALSE(ReadPng((dir / "text.png").string(), w, h, read));
}

}  // namespace
}  // namespace engine
