/*
 * Draws an engine draw list with OpenGL ES 2.0 and can read the picture back. Create compiles the
 * shaders and makes the buffers; Render clears, has BuildDraws recast the list's 32-bit indices as
 * 16-bit runs, uploads vertices and indices, then issues one draw per run with its texture and
 * clip. Textures are copied to GL on first use and again when their version changes. ReadPixels
 * and Capture use the size set by the last Render. A GL context must be current throughout,
 * destruction included.
 */
#include "backends/gles2/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/media/PngWriter.h"

namespace backends::gles2 {

namespace {

constexpr GLuint kPosition = 0, kUv = 1, kColor = 2;
// The widest gap between the lowest and highest vertex of one draw that a 16-bit index can still
// express.
constexpr uint32_t kMaxSpan = std::numeric_limits<uint16_t>::max();

static_assert(sizeof(engine::Vertex) == 20, "vertex layout is uploaded as is");

// Maps pixels with the origin at the top left to clip space. With a width of 800 the x scale is
// 0.0025, so x = 0 gives -1, 400 gives 0 and 800 gives 1; y is flipped because clip space points
// up.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x * u_scale.x - 1.0, 1.0 - a_position.y * u_scale.y, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Returns 0 on failure, with the driver's log in error when the caller passed one; the failed
// shader is already deleted.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    if (error) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    }
    glDeleteShader(shader);
    return 0;
}

// While a buffer is bound, GL takes the pointer argument of its attribute and draw calls as a byte
// offset into that buffer.
const void* ByteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    // On failure the destructor releases whatever Init had created so far, which is why it checks
    // each name for zero.
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

bool GlRenderer::Init(std::string* error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertex) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Locations take effect only at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kUv, "a_uv");
    glBindAttribLocation(program_, kColor, "a_color");
    glLinkProgram(program_);
    // Only marks the shaders for deletion: they stay attached and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) {
            char log[1024] = {};
            glGetProgramInfoLog(program_, sizeof log, nullptr, log);
            *error = std::string("shader link: ") + log;
        }
        return false;
    }
    // glUniform1i writes to the program in use, so this comes first. Sampler 0 matches the
    // GL_TEXTURE0 unit that Render selects.
    glUseProgram(program_);
    scaleLocation_ = glGetUniformLocation(program_, "u_scale");
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    return true;
}

GlRenderer::~GlRenderer() {
    for (const GlTexture& texture : textures_)
        if (texture.name) glDeleteTextures(1, &texture.name);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (program_) glDeleteProgram(program_);
}

void GlRenderer::Render(const engine::DrawList& list, const engine::TextureStore& textures) {
    stats_ = {};
    width_ = std::max(0, list.width);
    height_ = std::max(0, list.height);
    if (width_ == 0 || height_ == 0) return;

    glViewport(0, 0, width_, height_);
    // The scissor also limits glClear, and the last draw of the previous frame may have left it
    // on.
    glDisable(GL_SCISSOR_TEST);
    const engine::Color& clear = list.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);

    BuildDraws(list);
    if (draws_.empty()) return;

    glUseProgram(program_);
    glUniform2f(scaleLocation_, 2.0f / float(width_), 2.0f / float(height_));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: half-transparent over
    // opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(engine::Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Uploads the rebuilt indices, not the list's own; the offsets in draws_ refer to this array.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glActiveTexture(GL_TEXTURE0);

    // No draw has this base, so the first one always sets the attribute pointers.
    uint32_t base = std::numeric_limits<uint32_t>::max();
    for (const Draw& draw : draws_) {
        // ES 2.0 has no draw call with a base vertex, so the base is moved into the attribute
        // offsets, and only when it changes.
        if (draw.baseVertex != base) {
            base = draw.baseVertex;
            SetAttributes(base);
        }
        BindTexture(draw.texture, textures);
        if (draw.clip.Enabled()) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts rows from the bottom.
            glScissor(draw.clip.x, height_ - draw.clip.y - draw.clip.height, draw.clip.width,
                      draw.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(draw.indexCount), GL_UNSIGNED_SHORT,
                       ByteOffset(draw.firstIndex * sizeof(uint16_t)));
        ++stats_.drawCalls;
    }
}

// Splits each batch into runs of whole triangles whose vertices lie within kMaxSpan of each other.
// Order is kept, since blending depends on it, and batches are never merged.
void GlRenderer::BuildDraws(const engine::DrawList& list) {
    indices_.clear();
    draws_.clear();
    const size_t vertexCount = list.vertices.size();
    const uint32_t indexCount = uint32_t(list.indices.size());
    for (const engine::DrawBatch& batch : list.batches) {
        uint32_t begin = std::min(batch.firstIndex, indexCount);
        uint32_t end = std::min(begin + batch.indexCount, indexCount);
        // Drops an incomplete last triangle: 8 indices become 6.
        end -= (end - begin) % 3;
        // These extremes stand for an empty run: the first triangle replaces both and is measured
        // by its own span alone.
        uint32_t start = begin, low = std::numeric_limits<uint32_t>::max(), high = 0;
        for (uint32_t t = begin; t < end; t += 3) {
            const uint32_t* tri = &list.indices[t];
            uint32_t triLow = std::min({tri[0], tri[1], tri[2]});
            uint32_t triHigh = std::max({tri[0], tri[1], tri[2]});
            // Out of range, or corners too far apart for 16-bit indices: the
            // engine never writes such a triangle, so it is dropped.
            if (triHigh >= vertexCount || triHigh - triLow > kMaxSpan) {
                AddDraw(list, batch, start, t, low);
                start = t + 3;
                low = std::numeric_limits<uint32_t>::max();
                high = 0;
                continue;
            }
            // The triangle would stretch the run too far, so the run closes and a new one begins
            // with it. If the run starts at vertex 0, a triangle on 65534 to 65536 spans 65536,
            // one too many; in its own run it becomes 0 to 2.
            if (std::max(high, triHigh) - std::min(low, triLow) > kMaxSpan) {
                AddDraw(list, batch, start, t, low);
                start = t;
                low = triLow;
                high = triHigh;
                continue;
            }
            low = std::min(low, triLow);
            high = std::max(high, triHigh);
        }
        AddDraw(list, batch, start, end, low);
    }
}

// Base is the lowest vertex of the run, so each difference fits in 16 bits. Empty ranges are
// ignored, which lets BuildDraws close a run without checking it.
void GlRenderer::AddDraw(const engine::DrawList& list, const engine::DrawBatch& batch,
                         uint32_t begin, uint32_t end, uint32_t base) {
    if (end <= begin) return;
    Draw draw{uint32_t(indices_.size()), end - begin, base, batch.texture, batch.clip};
    for (uint32_t i = begin; i < end; ++i) indices_.push_back(uint16_t(list.indices[i] - base));
    draws_.push_back(draw);
}

// The pointers attach to the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// vertex buffer must be bound first.
void GlRenderer::SetAttributes(uint32_t baseVertex) {
    const GLsizei stride = sizeof(engine::Vertex);
    const size_t origin = size_t(baseVertex) * sizeof(engine::Vertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(origin + offsetof(engine::Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(origin + offsetof(engine::Vertex, u)));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          ByteOffset(origin + offsetof(engine::Vertex, r)));
}

void GlRenderer::BindTexture(engine::TextureId id, const engine::TextureStore& textures) {
    if (id >= textures.Count()) id = engine::kWhiteTexture;
    const engine::Texture& source = textures.Get(id);
    // Growing may move the entries, so the reference is taken only afterwards.
    if (id >= textures_.size()) textures_.resize(id + 1);
    GlTexture& texture = textures_[id];
    if (!texture.name) glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // Width 0 marks an entry never uploaded, whatever its version says; uploads are at least 1 by
    // 1.
    if (texture.width != 0 && texture.version == source.version) return;

    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    // A texture without enough pixels for its size becomes one white texel, so GL does not read
    // past the data and the shape shows its plain vertex colour.
    const bool valid = source.width > 0 && source.height > 0 &&
                       source.rgba.size() >= size_t(source.width) * size_t(source.height) * 4;
    const int w = valid ? source.width : 1, h = valid ? source.height : 1;
    const uint8_t* pixels = valid ? source.rgba.data() : kWhite;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Same size: the existing storage is refilled, and the wrap modes set earlier still hold.
    if (texture.width == w && texture.height == h) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // ES 2.0 samples non-power-of-two textures only when clamped and unmipped.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The first upload must set the filter, because GL's default expects mipmaps and the texture
    // has none.
    if (texture.width == 0 || texture.linear != source.linearFilter) {
        const GLint filter = source.linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        texture.linear = source.linearFilter;
    }
    texture.width = w;
    texture.height = h;
    texture.version = source.version;
    ++stats_.textureUploads;
}

// Swaps rows in pairs from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while row 2
// stays.
void GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) const {
    const size_t row = size_t(width_) * 4;
    rgba.resize(row * size_t(height_));
    if (rgba.empty()) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's first row is the bottom one.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(rgba.begin() + ptrdiff_t(size_t(y) * row),
                         rgba.begin() + ptrdiff_t(size_t(y + 1) * row),
                         rgba.begin() + ptrdiff_t(size_t(height_ - 1 - y) * row));
    // Makes the picture opaque, whatever alpha the framebuffer held.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool GlRenderer::Capture(const std::string& path) {
    ReadPixels(capture_);
    return engine::WritePng(path, width_, height_, capture_.data());
}

}  // namespace backends::gles2
