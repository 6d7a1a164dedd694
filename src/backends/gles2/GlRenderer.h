#pragma once
// Draws the engine's DrawList with OpenGL ES 2.0: GLSL ES 1.00, no vertex
// array objects, nothing past ES 2.0 core, so the same code serves WebGL 1.
// One vertex and one index upload per frame, one draw call per batch, scissor
// for clip rectangles, straight-alpha source-over blending as the software
// rasterizer does. Needs no SDL: only a current GL context.

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/DrawList.h"
#include "engine/media/TextureStore.h"

namespace backends::gles2 {

// What the last Render did, for tests and the performance overlay.
struct RenderStats {
    int drawCalls = 0;
    int textureUploads = 0;
};

class GlRenderer {
  public:
    // Compiles the shaders and makes the buffers in the current context; null
    // with the reason in error on failure.
    static std::unique_ptr<GlRenderer> Create(std::string* error = nullptr);
    // Frees the GL objects: destroy it while its context is still current.
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Clears to the list's colour and draws its batches in order into a
    // list.width x list.height viewport; uploads textures new or changed since.
    void Render(const engine::DrawList& list, const engine::TextureStore& textures);
    // Reads the last rendered frame back, rows top-down, RGBA with alpha 255.
    // Call before the swap.
    void ReadPixels(std::vector<uint8_t>& rgba) const;
    // Writes the last rendered frame to a PNG file; false if that fails.
    // Call before the swap.
    bool Capture(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const RenderStats& Stats() const { return stats_; }

  private:
    struct GlTexture {
        GLuint name = 0;
        uint32_t version = 0;
        int width = 0, height = 0;  // 0 until first upload
        bool linear = false;
    };
    // A batch, or part of one: ES 2.0 indices are 16 bits, so vertices are
    // addressed from a base the attribute pointers start at.
    struct Draw {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        uint32_t baseVertex = 0;
        engine::TextureId texture = engine::kWhiteTexture;
        engine::ClipRect clip;
    };

    GlRenderer() = default;
    bool Init(std::string* error);
    void BuildDraws(const engine::DrawList& list);
    void AddDraw(const engine::DrawList& list, const engine::DrawBatch& batch, uint32_t begin,
                 uint32_t end, uint32_t base);
    void SetAttributes(uint32_t baseVertex);
    void BindTexture(engine::TextureId id, const engine::TextureStore& textures);

    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint scaleLocation_ = -1;
    int width_ = 0, height_ = 0;
    std::vector<uint16_t> indices_;
    std::vector<Draw> draws_;
    std::vector<GlTexture> textures_;
    std::vector<uint8_t> capture_;
    RenderStats stats_;
};

}  // namespace backends::gles2
