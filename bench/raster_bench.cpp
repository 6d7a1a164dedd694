// Software rasterizer at the game's portrait size: a frame's worth of quads
// and a line of text, as the headless back end and screen captures draw it.

#include <benchmark/benchmark.h>

#include "engine/media/Font.h"
#include "engine/media/Shapes.h"
#include "engine/media/SoftwareRasterizer.h"
#include "engine/media/Text.h"

namespace engine {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// 300 quads spread over the screen (sizes and turns vary, a third of them translucent),
// then one line of text.
void BuildFrame(DrawList& list, const Font& font) {
    list.Reset(kWidth, kHeight, Color{0.08f, 0.1f, 0.18f, 1});
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>((i * 97) % kWidth);
        float y = static_cast<float>((i * 53) % kHeight);
        float size = 16 + static_cast<float>(i % 7) * 8;
        Color color{0.3f + 0.002f * i, 0.6f, 0.9f, i % 3 == 0 ? 0.5f : 1.0f};
        AddRotatedQuad(list, {x, y}, {size, size * 0.75f}, static_cast<float>(i * 11 % 360), color);
    }
    AddText(list, font, "Score 1234   Best 5678", {0, 40, kWidth, 80}, 48, Color::White(),
            TextAnchor::MiddleCenter);
}

// Loads the default font; false (with the benchmark skipped) when it is missing.
bool LoadFont(benchmark::State& state, Font& font, TextureStore& textures) {
    if (font.Load(FF_SOURCE_DIR "/assets/" + std::string(Font::kDefaultFile), textures))
        return true;
    state.SkipWithError("font not found");
    return false;
}

void BM_RasterizeFrame(benchmark::State& state) {
    TextureStore textures;
    Font font;
    if (!LoadFont(state, font, textures)) return;
    DrawList list;
    BuildFrame(list, font);
    SoftwareRasterizer raster;
    for (auto _ : state) {
        raster.Render(list, textures);
        benchmark::DoNotOptimize(raster.Pixels().data());
    }
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
}
BENCHMARK(BM_RasterizeFrame)->Unit(benchmark::kMillisecond);

void BM_BuildFrame(benchmark::State& state) {
    TextureStore textures;
    Font font;
    if (!LoadFont(state, font, textures)) return;
    DrawList list;
    for (auto _ : state) {
        BuildFrame(list, font);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
