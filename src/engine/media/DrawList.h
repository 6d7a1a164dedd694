#pragma once
// What a back end renders each frame: indexed triangles in screen pixels
// (origin top left, y down), grouped into batches by texture and clip
// rectangle. The engine fills it (world through the camera, then UI, then the
// immediate-mode overlay); back ends only upload and draw it, in batch order.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Texture 0 is a 1x1 white texel (solid colour); other ids come from TextureStore.
using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

struct Vertex {
    float x = 0, y = 0;  // screen pixels
    float u = 0, v = 0;  // texture coordinates 0..1
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Pixel rectangle; width 0 means no clipping.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ClipRect&) const = default;
    constexpr bool Enabled() const { return width > 0 && height > 0; }
};

struct DrawBatch {
    TextureId texture = kWhiteTexture;
    ClipRect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
  public:
    int width = 0, height = 0;  // target size in pixels
    Color clearColor = Color::Black();
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;  // filled by the Add functions below

    // Keeps capacity so steady frames allocate nothing.
    void Reset(int w, int h, Color clear) {
        width = w;
        height = h;
        clearColor = clear;
        vertices.clear();
        indices.clear();
        batches.clear();
        texture_ = kWhiteTexture;
        clip_ = {};
        batchMatches_ = false;
    }

    void SetTexture(TextureId t) {
        texture_ = t;
        batchMatches_ = false;
    }
    void SetClip(ClipRect c) {
        clip_ = c;
        batchMatches_ = false;
    }
    TextureId Texture() const { return texture_; }
    ClipRect Clip() const { return clip_; }

    // Adds vertices and returns the index of the first one.
    uint32_t AddVertex(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }

    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        Batch().indexCount += 3;
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }

    // Room for count more vertices, to be written in place; returns the first.
    Vertex* AddVertices(size_t count) {
        const size_t at = vertices.size();
        vertices.resize(at + count);
        return vertices.data() + at;
    }

    // Room for count more indices (a multiple of three: whole triangles) in the
    // current batch, to be written in place; returns the first.
    uint32_t* AddIndices(size_t count) {
        if (count == 0) return indices.data() + indices.size();
        Batch().indexCount += static_cast<uint32_t>(count);
        const size_t at = indices.size();
        indices.resize(at + count);
        return indices.data() + at;
    }

    // Four corners in order (a quad split along a-c).
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        uint32_t i = AddVertex(a);
        AddVertex(b);
        AddVertex(c);
        AddVertex(d);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i, i + 2, i + 3);
    }

    // Appends vertices and the triangles between them, given as indices counted
    // from the first of these vertices.
    void AddMesh(const std::vector<Vertex>& meshVertices,
                 const std::vector<uint32_t>& meshIndices) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
        if (meshIndices.empty()) return;
        Batch().indexCount += static_cast<uint32_t>(meshIndices.size());
        const size_t at = indices.size();
        indices.resize(at + meshIndices.size());
        for (size_t i = 0; i < meshIndices.size(); ++i) indices[at + i] = meshIndices[i] + base;
    }

    // Axis-aligned solid or textured rectangle.
    void AddRect(float x, float y, float w, float h, Color color, float u0 = 0, float v0 = 0,
                 float u1 = 1, float v1 = 1) {
        auto c = ToBytes(color);
        AddQuad({x, y, u0, v0, c[0], c[1], c[2], c[3]}, {x + w, y, u1, v0, c[0], c[1], c[2], c[3]},
                {x + w, y + h, u1, v1, c[0], c[1], c[2], c[3]},
                {x, y + h, u0, v1, c[0], c[1], c[2], c[3]});
    }

    static std::array<uint8_t, 4> ToBytes(Color c);

    // How far the list is filled, to go back to later.
    struct Mark {
        size_t vertices = 0, indices = 0, batches = 0;
        uint32_t lastBatchIndexCount = 0;
        TextureId texture = kWhiteTexture;
        ClipRect clip;
    };
    Mark Filled() const {
        return {vertices.size(), indices.size(),
                batches.size(),  batches.empty() ? 0 : batches.back().indexCount,
                texture_,        clip_};
    }
    // Drops everything added since mark was taken (additions only: what was
    // there before must not have been changed).
    void TruncateTo(const Mark& mark) {
        vertices.resize(mark.vertices);
        indices.resize(mark.indices);
        batches.resize(mark.batches);
        if (!batches.empty()) batches.back().indexCount = mark.lastBatchIndexCount;
        texture_ = mark.texture;
        clip_ = mark.clip;
        batchMatches_ = false;
    }

  private:
    // The last batch takes the next triangle when it has the current texture and
    // clip; that is checked again only after one of them was set.
    DrawBatch& Batch() {
        if (!batchMatches_) {
            if (batches.empty() || batches.back().texture != texture_ ||
                !(batches.back().clip == clip_))
                batches.push_back({texture_, clip_, static_cast<uint32_t>(indices.size()), 0});
            batchMatches_ = true;
        }
        return batches.back();
    }

    TextureId texture_ = kWhiteTexture;
    ClipRect clip_;
    bool batchMatches_ = false;
};

inline std::array<uint8_t, 4> DrawList::ToBytes(Color c) {
    auto b = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace engine
