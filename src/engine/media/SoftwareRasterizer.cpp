/*
 * Fills a draw list's triangles into an RGBA byte image with plain CPU loops. Render clears the
 * image, then sets up a clip box, a Sampler and a TriangleFill for a batch, and the fill writes
 * straight into the pixel buffer. Draw snaps a triangle to integer coordinates, finds the pixels
 * whose centres it covers and hands their weights to Shade, which relies on the state SetUp stored
 * for that triangle. Coverage is decided in int64_t and colour in float, so rounding in the
 * colours can't open a gap between neighbours.
 */
#include "engine/media/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kSubBits = 8;  // vertex positions snap to 1/256 pixel
constexpr int64_t kOne = int64_t{1} << kSubBits;
constexpr int64_t kHalf = kOne / 2;
// Keeps every edge-function product well inside 64 bits.
constexpr float kMaxCoord = 1 << 20;

struct Box {
    int x0, y0, x1, y1;  // half-open pixel range
};

// Texture access for one batch; a 1x1 (or missing) texture is a constant.
class Sampler {
  public:
    Sampler(const TextureStore& store, TextureId id) {
        if (id < store.Count()) {
            const Texture& t = store.Get(id);
            if (t.width > 0 && t.height > 0 &&
                t.rgba.size() >= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4)
                texture_ = &t;
        }
        // No usable texture means white, and white times the vertex colour over 255 leaves that
        // colour as it is. Clearing texture_ is what makes Constant() true, so Sample, which
        // dereferences it, must be called only when Constant() is false.
        if (!texture_ || (texture_->width == 1 && texture_->height == 1)) {
            const uint8_t* p = texture_ ? texture_->rgba.data() : kWhite;
            for (int i = 0; i < 4; ++i) constant_[i] = p[i];
            texture_ = nullptr;
        }
    }

    bool Constant() const { return texture_ == nullptr; }
    const float* ConstantTexel() const { return constant_; }

    // Texel at (u, v) as 0..255 floats.
    void Sample(float u, float v, float out[4]) const {
        const Texture& t = *texture_;
        float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
        if (!t.linearFilter) {
            // The float clamp comes before the cast because converting a float outside int's range
            // is undefined. The int clamp then repeats the border texel: with width 4, u = 1 gives
            // 4 and ends at texel 3.
            int x = std::clamp(static_cast<int>(std::floor(std::clamp(u * w, -1.0f, w))), 0,
                               t.width - 1);
            int y = std::clamp(static_cast<int>(std::floor(std::clamp(v * h, -1.0f, h))), 0,
                               t.height - 1);
            const uint8_t* p = Texel(x, y);
            for (int i = 0; i < 4; ++i) out[i] = p[i];
            return;
        }
        // Texel centres lie at half units, hence the shift: with width 2, u = 0.25 gives fx = 0
        // and texel 0 alone, while u = 0.5 gives fx = 0.5 and an even mix of texels 0 and 1.
        float fx = std::clamp(u * w - 0.5f, -1.0f, w);
        float fy = std::clamp(v * h - 0.5f, -1.0f, h);
        float x0f = std::floor(fx), y0f = std::floor(fy);
        float tx = fx - x0f, ty = fy - y0f;
        int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
        int xa = std::clamp(x0, 0, t.width - 1), xb = std::clamp(x0 + 1, 0, t.width - 1);
        int ya = std::clamp(y0, 0, t.height - 1), yb = std::clamp(y0 + 1, 0, t.height - 1);
        const uint8_t* p00 = Texel(xa, ya);
        const uint8_t* p10 = Texel(xb, ya);
        const uint8_t* p01 = Texel(xa, yb);
        const uint8_t* p11 = Texel(xb, yb);
        for (int i = 0; i < 4; ++i) {
            float top = p00[i] + (p10[i] - p00[i]) * tx;
            float bottom = p01[i] + (p11[i] - p01[i]) * tx;
            out[i] = top + (bottom - top) * ty;
        }
    }

  private:
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

    const uint8_t* Texel(int x, int y) const {
        return texture_->rgba.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(texture_->width) +
                static_cast<size_t>(x)) *
                   4;
    }

    const Texture* texture_ = nullptr;
    float constant_[4] = {255, 255, 255, 255};
};

// Rounds to nearest; clamping first keeps 255 + 0.5 at 255 after truncation instead of going out
// of range.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Source-over with straight alpha: src in 0..255, alpha in 0..1.
void Blend(uint8_t* dst, const float src[3], float alpha) {
    float keep = 1 - alpha;
    dst[0] = ToByte(src[0] * alpha + dst[0] * keep);
    dst[1] = ToByte(src[1] * alpha + dst[1] * keep);
    dst[2] = ToByte(src[2] * alpha + dst[2] * keep);
    dst[3] = ToByte(255 * alpha + dst[3] * keep);
}

struct Edge {
    int64_t stepX, stepY;  // change per pixel to the right and per row down
    int64_t bias;          // 0 on top and left edges (they own pixels exactly on them), else -1
};

// Edge from a to b; inside points of a positively wound triangle have E > 0, so E + bias >= 0
// selects the pixels it covers.
Edge MakeEdge(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    int64_t dx = bx - ax, dy = by - ay;
    // With y down and positive winding, a left edge runs upwards (dy < 0) and a top edge runs
    // right. Neighbours walk a shared edge in opposite directions, so just one of them gets bias 0
    // and a centre exactly on it is drawn once.
    bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    return {-dy * kOne, dx * kOne, topLeft ? 0 : -1};
}

// Twice the signed area of a, b, p in snapped units. Coordinates within 2^20 pixels become at most
// 2^28, differences 2^29 and products 2^58, which int64_t holds.
int64_t EdgeAt(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division truncates towards zero, which would put -1 / 256 at 0; here (1 + 255) / 256 = 1
    // is negated to -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool Finite(const Vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v) &&
           std::fabs(v.x) <= kMaxCoord && std::fabs(v.y) <= kMaxCoord;
}

// Fills the triangles of one batch. It keeps the pixel pointer and a reference to the sampler, so
// both must outlive it, and the buffer must not be resized meanwhile.
class TriangleFill {
  public:
    TriangleFill(uint8_t* pixels, int width, const Sampler& sampler)
        : pixels_(pixels), width_(width), sampler_(sampler) {}

    void Draw(const Vertex* v0, const Vertex* v1, const Vertex* v2, const Box& clip) {
        if (!Finite(*v0) || !Finite(*v1) || !Finite(*v2)) return;
        int64_t x[3], y[3];
        const Vertex* v[3] = {v0, v1, v2};
        for (int i = 0; i < 3; ++i) {
            x[i] = static_cast<int64_t>(std::nearbyint(v[i]->x * static_cast<float>(kOne)));
            y[i] = static_cast<int64_t>(std::nearbyint(v[i]->y * static_cast<float>(kOne)));
        }
        int64_t area = EdgeAt(x[0], y[0], x[1], y[1], x[2], y[2]);
        if (area == 0) return;
        // Swapping two vertices turns a negative winding positive, so both windings are drawn. v
        // is swapped along with x and y so that colours and uv stay with their corners.
        if (area < 0) {
            std::swap(x[1], x[2]);
            std::swap(y[1], y[2]);
            std::swap(v[1], v[2]);
            area = -area;
        }

        Box box;
        // First column whose centre is at or right of the leftmost corner, a ceiling division: for
        // 400 (about 1.56 pixels), (400 - 128 + 255) / 256 = 2, since column 1 has its centre at
        // 384. The far side rounds down and adds 1 for the half-open end.
        box.x0 = static_cast<int>(std::max<int64_t>(
            clip.x0, FloorDiv(std::min({x[0], x[1], x[2]}) - kHalf + kOne - 1, kOne)));
        box.y0 = static_cast<int>(std::max<int64_t>(
            clip.y0, FloorDiv(std::min({y[0], y[1], y[2]}) - kHalf + kOne - 1, kOne)));
        box.x1 = static_cast<int>(
            std::min<int64_t>(clip.x1, FloorDiv(std::max({x[0], x[1], x[2]}) - kHalf, kOne) + 1));
        box.y1 = static_cast<int>(
            std::min<int64_t>(clip.y1, FloorDiv(std::max({y[0], y[1], y[2]}) - kHalf, kOne) + 1));
        if (box.x0 >= box.x1 || box.y0 >= box.y1) return;

        // w[i] weighs vertex i: the edge opposite it.
        Edge edges[3] = {MakeEdge(x[1], y[1], x[2], y[2]), MakeEdge(x[2], y[2], x[0], y[0]),
                         MakeEdge(x[0], y[0], x[1], y[1])};
        int64_t px = int64_t{box.x0} * kOne + kHalf, py = int64_t{box.y0} * kOne + kHalf;
        // Each edge function is evaluated in full just once, at the first pixel centre, and then
        // stepped by integer additions, which stay exact across the whole box.
        int64_t rowStart[3] = {EdgeAt(x[1], y[1], x[2], y[2], px, py) + edges[0].bias,
                               EdgeAt(x[2], y[2], x[0], y[0], px, py) + edges[1].bias,
                               EdgeAt(x[0], y[0], x[1], y[1], px, py) + edges[2].bias};
        // Interpolation weights drop the bias again.
        for (int i = 0; i < 3; ++i) bias_[i] = edges[i].bias;
        SetUp(v, static_cast<float>(area));

        for (int row = box.y0; row < box.y1; ++row) {
            int64_t w0 = rowStart[0], w1 = rowStart[1], w2 = rowStart[2];
            uint8_t* dst = pixels_ + (static_cast<size_t>(row) * static_cast<size_t>(width_) +
                                      static_cast<size_t>(box.x0)) *
                                         4;
            for (int col = box.x0; col < box.x1; ++col, dst += 4) {
                // The OR is negative as soon as one operand has its sign bit set, so one
                // comparison tests all three edges.
                if ((w0 | w1 | w2) >= 0) Shade(dst, w1 - bias_[1], w2 - bias_[2]);
                w0 += edges[0].stepX;
                w1 += edges[1].stepX;
                w2 += edges[2].stepX;
            }
            for (int i = 0; i < 3; ++i) rowStart[i] += edges[i].stepY;
        }
    }

  private:
    // Stores values as vertex 0 plus differences towards the other two, so Shade needs just two
    // weights. The area is above zero here, since Draw has already flipped or dropped other
    // triangles.
    void SetUp(const Vertex* const v[3], float area) {
        invArea_ = 1.0f / area;
        const Vertex& a = *v[0];
        const Vertex& b = *v[1];
        const Vertex& c = *v[2];
        base_[0] = a.r, base_[1] = a.g, base_[2] = a.b, base_[3] = a.a, base_[4] = a.u,
        base_[5] = a.v;
        float bv[6] = {float(b.r), float(b.g), float(b.b), float(b.a), b.u, b.v};
        float cv[6] = {float(c.r), float(c.g), float(c.b), float(c.a), c.u, c.v};
        for (int i = 0; i < 6; ++i) {
            d1_[i] = bv[i] - base_[i];
            d2_[i] = cv[i] - base_[i];
        }
        flatColor_ = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b &&
                     a.b == c.b && a.a == b.a && a.a == c.a;
        // One colour and a constant texel give the same source at every pixel, so it's worked out
        // once. Alpha is a product of two 0..255 values, hence the double division: 128 with a
        // texel of 255 gives about 0.502.
        flat_ = flatColor_ && sampler_.Constant();
        if (flat_) {
            const float* t = sampler_.ConstantTexel();
            for (int i = 0; i < 3; ++i) flatSrc_[i] = base_[i] * t[i] / 255.0f;
            flatAlpha_ = base_[3] * t[3] / (255.0f * 255.0f);
            for (int i = 0; i < 3; ++i) flatBytes_[i] = ToByte(flatSrc_[i]);
            flatBytes_[3] = 255;
        }
    }

    void Shade(uint8_t* dst, int64_t w1, int64_t w2) {
        if (flat_) {
            if (flatAlpha_ >= 1) {
                std::memcpy(dst, flatBytes_, 4);
            } else if (flatAlpha_ > 0) {
                Blend(dst, flatSrc_, flatAlpha_);
            }
            return;
        }
        // w1 and w2 over the doubled area are the shares of vertices 1 and 2; vertex 0 gets the
        // rest through base_.
        float b1 = static_cast<float>(w1) * invArea_;
        float b2 = static_cast<float>(w2) * invArea_;
        float color[4];
        for (int i = 0; i < 4; ++i)
            color[i] = flatColor_ ? base_[i] : base_[i] + b1 * d1_[i] + b2 * d2_[i];
        float texel[4];
        if (sampler_.Constant()) {
            std::memcpy(texel, sampler_.ConstantTexel(), sizeof texel);
        } else {
            sampler_.Sample(base_[4] + b1 * d1_[4] + b2 * d2_[4],
                            base_[5] + b1 * d1_[5] + b2 * d2_[5], texel);
        }
        float src[3] = {color[0] * texel[0] / 255.0f, color[1] * texel[1] / 255.0f,
                        color[2] * texel[2] / 255.0f};
        float alpha = color[3] * texel[3] / (255.0f * 255.0f);
        if (alpha >= 1) {
            dst[0] = ToByte(src[0]);
            dst[1] = ToByte(src[1]);
            dst[2] = ToByte(src[2]);
            dst[3] = 255;
        } else if (alpha > 0) {
            Blend(dst, src, alpha);
        }
    }

    uint8_t* pixels_;
    int width_;
    const Sampler& sampler_;
    int64_t bias_[3] = {};
    float invArea_ = 0;
    float base_[6] = {}, d1_[6] = {}, d2_[6] = {};
    bool flat_ = false, flatColor_ = false;
    float flatSrc_[3] = {}, flatAlpha_ = 0;
    uint8_t flatBytes_[4] = {};
};

}  // namespace

void SoftwareRasterizer::Render(const DrawList& list, const TextureStore& textures) {
    width_ = std::max(0, list.width);
    height_ = std::max(0, list.height);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    auto clear = DrawList::ToBytes(list.clearColor);
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], clear.data(), 4);
    if (width_ == 0 || height_ == 0) return;

    const size_t vertexCount = list.vertices.size();
    for (const DrawBatch& batch : list.batches) {
        Box clip{0, 0, width_, height_};
        if (batch.clip.Enabled()) {
            clip.x0 = std::max(clip.x0, batch.clip.x);
            clip.y0 = std::max(clip.y0, batch.clip.y);
            // The sum is taken in 64 bits so that a large x plus width can't overflow int before
            // it's cut to the image.
            clip.x1 = static_cast<int>(
                std::min<int64_t>(clip.x1, int64_t{batch.clip.x} + batch.clip.width));
            clip.y1 = static_cast<int>(
                std::min<int64_t>(clip.y1, int64_t{batch.clip.y} + batch.clip.height));
            if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
        }
        Sampler sampler(textures, batch.texture);
        TriangleFill fill(pixels_.data(), width_, sampler);
        size_t first = std::min<size_t>(batch.firstIndex, list.indices.size());
        size_t end = std::min<size_t>(first + batch.indexCount, list.indices.size());
        // One or two indices left over at the end of the range form no triangle and are skipped;
        // an index out of range drops only its own triangle.
        for (size_t i = first; i + 3 <= end; i += 3) {
            uint32_t a = list.indices[i], b = list.indices[i + 1], c = list.indices[i + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            fill.Draw(&list.vertices[a], &list.vertices[b], &list.vertices[c], clip);
        }
    }
}

std::array<uint8_t, 4> SoftwareRasterizer::Pixel(int x, int y) const {
    // Before the first Render both sizes are 0, so any position gives zeros.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
