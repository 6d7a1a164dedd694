// Desktop back end costs: a game frame through the GL ES 2 renderer at the
// portrait size (needs an X display: run under xvfb-run), and the sound
// mixer with a busy scene's voices. Counters are ratios to the real-time
// budget: above 1 means faster than needed.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "backends/audio/Mixer.h"
#include "backends/gles2/GlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/media/Font.h"
#include "engine/media/Shapes.h"
#include "engine/media/Text.h"

namespace backends::sdl {
namespace {

using audio::Mixer;
using gles2::GlRenderer;

constexpr int kWidth = 540, kHeight = 960;

// 300 quads over the screen (a third translucent), then one line of text.
void BuildFrame(engine::DrawList& list, const engine::Font& font) {
    list.Reset(kWidth, kHeight, engine::Color{0.08f, 0.1f, 0.18f, 1});
    for (int i = 0; i < 300; ++i) {
        float x = float((i * 97) % kWidth);
        float y = float((i * 53) % kHeight);
        float size = 16 + float(i % 7) * 8;
        engine::Color color{0.3f + 0.002f * float(i), 0.6f, 0.9f, i % 3 == 0 ? 0.5f : 1.0f};
        engine::AddRotatedQuad(list, {x, y}, {size, size * 0.75f}, float(i * 11 % 360), color);
    }
    engine::AddText(list, font, "Score 1234   Best 5678", {0, 40, kWidth, 80}, 48,
                    engine::Color::White(), engine::TextAnchor::MiddleCenter);
}

void BM_GlFrame(benchmark::State& state) {
    std::string error;
    auto window = SdlWindow::Open("gl_bench", kWidth, kHeight, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = GlRenderer::Create(&error);
    engine::TextureStore textures;
    engine::Font font;
    if (!renderer ||
        !font.Load(FF_SOURCE_DIR "/assets/" + std::string(engine::Font::kDefaultFile), textures)) {
        state.SkipWithError("no renderer or font");
        return;
    }
    engine::DrawList list;
    BuildFrame(list, font);
    for (auto _ : state) {
        renderer->Render(list, textures);
        glFinish();  // count the GPU's work, not just the submission
        window->Swap();
    }
    // Frames drawn per 60 Hz frame slot of wall time.
    state.counters["budget_ratio"] =
        benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    renderer.reset();
}
BENCHMARK(BM_GlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MixVoices(benchmark::State& state) {
    const int voices = int(state.range(0));
    auto clip = std::make_shared<engine::AudioClip>();
    for (int i = 0; i < 44100; ++i) clip->samples.push_back(float(i % 100) / 100.0f - 0.5f);
    std::vector<engine::MixVoice> list;
    for (int i = 0; i < voices; ++i) list.push_back({uint64_t(i + 1), clip, 0.01 * i, 0.1f, true});
    Mixer mixer;
    mixer.Submit(list);
    std::vector<float> buffer(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Seconds of sound mixed per second of CPU time.
    state.counters["realtime_ratio"] = benchmark::Counter(
        double(state.iterations()) * 1024.0 / 44100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixVoices)->Arg(4)->Arg(16)->Arg(Mixer::kMaxVoices);

}  // namespace
}  // namespace backends::sdl
