#pragma once
// Renders a draw list on the CPU into an RGBA8 image, for headless runs,
// screen captures and tests. Vertices are snapped to 1/256 pixel and pixel
// centres are tested with exact integer edge functions under the top-left
// rule, so triangles that share an edge neither overlap nor leave a gap.
// Colour and uv are interpolated linearly; textures are sampled bilinearly
// when their linearFilter is set (nearest otherwise), clamped at the edges,
// and multiplied by the vertex colour; the result is blended source-over.
// The same list always gives the same bytes.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/media/DrawList.h"
#include "engine/media/TextureStore.h"

namespace engine {

class SoftwareRasterizer {
  public:
    // Clears to list.clearColor, then draws every batch in order, into an image of
    // list.width x list.height. Triangles with an index out of range, a coordinate that is
    // not finite or lies over 2^20 pixels away, or a texture id the store lacks (drawn
    // white) are handled without failing.
    void Render(const DrawList& list, const TextureStore& textures);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA8, rows top to bottom, Width() * Height() * 4 bytes.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // One pixel as RGBA (zeros outside the image).
    std::array<uint8_t, 4> Pixel(int x, int y) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
