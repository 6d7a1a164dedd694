#pragma once
// Shared set-up for tests that draw into a list and read pixels back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "engine/media/DrawList.h"
#include "engine/media/SoftwareRasterizer.h"
#include "engine/media/TextureStore.h"

namespace engine {

using Rgba = std::array<uint8_t, 4>;

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty while x1 < x0
    int count = 0;
    bool Empty() const { return count == 0; }
};

class RasterFixture : public ::testing::Test {
  protected:
    void Begin(int w, int h, Color clear = Color::Black()) { list.Reset(w, h, clear); }
    void Render() { raster.Render(list, textures); }
    std::array<uint8_t, 4> At(int x, int y) const { return raster.Pixel(x, y); }

    // Bounds and count of the pixels that differ from the clear colour in some
    // channel by at least atLeast: 1 for any touch, 128 for pixels a smoothed
    // edge covers at least half way (a hard edge would have lit just those).
    PixelBox Lit(int atLeast = 1) const {
        auto clear = DrawList::ToBytes(list.clearColor);
        PixelBox box{raster.Width(), raster.Height(), -1, -1, 0};
        for (int y = 0; y < raster.Height(); ++y) {
            for (int x = 0; x < raster.Width(); ++x) {
                Rgba p = At(x, y);
                int most = 0;
                for (size_t i = 0; i < 4; ++i) most = std::max(most, std::abs(p[i] - clear[i]));
                if (most < atLeast) continue;
                ++box.count;
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
        }
        return box;
    }

    DrawList list;
    TextureStore textures;
    SoftwareRasterizer raster;
};

}  // namespace engine
