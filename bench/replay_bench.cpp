// Saving and reading a recorded session: what the end of a run costs in the
// window (the whole session so far is written), and the file's size.

#include <benchmark/benchmark.h>

#include "app/replay/ReplayFile.h"

namespace {

// Ten minutes at 60 frames per second: the menus idle, the runs with a moving finger.
Replay TenMinuteSession() {
    Replay r;
    r.scene = "scenes/main.json";
    r.sceneHash = SceneHash("scene");
    r.result = {{"state", "OVER"}};
    r.frames.resize(36000);
    for (size_t i = 0; i < r.frames.size(); ++i) {
        ReplayFrame& f = r.frames[i];
        f.dt = i % 9 == 0 ? 0.0171f : 1.0f / 60.0f;
        if (i % 1200 < 240) continue;  // four seconds of menu in every twenty
        engine::PointerEvent e;
        e.type = engine::PointerEventType::Move;
        e.x = 270.5f + static_cast<float>(i % 301) * 0.75f;
        e.y = 800.25f - static_cast<float>(i % 97);
        f.events.push_back(e);
    }
    return r;
}

void BM_EncodeTenMinuteSession(benchmark::State& state) {
    Replay r = TenMinuteSession();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = EncodeReplay(r);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytesPerFrame"] = static_cast<double>(bytes) / 36000.0;
}
BENCHMARK(BM_EncodeTenMinuteSession)->Unit(benchmark::kMillisecond);

// What the recorder does: each frame's entry as it comes, then the file at the run's end.
void BM_RecordFrame(benchmark::State& state) {
    Replay r = TenMinuteSession();
    ReplayFrameText text;
    size_t i = 0;
    for (auto _ : state) text.Add(r.frames[i++ % r.frames.size()]);
}
BENCHMARK(BM_RecordFrame);

void BM_SaveRecordedTenMinuteSession(benchmark::State& state) {
    Replay r = TenMinuteSession();
    ReplayFrameText text;
    for (const ReplayFrame& f : r.frames) text.Add(f);
    r.frames.clear();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeReplay(r, text));
}
BENCHMARK(BM_SaveRecordedTenMinuteSession)->Unit(benchmark::kMillisecond);

void BM_DecodeTenMinuteSession(benchmark::State& state) {
    std::string text = EncodeReplay(TenMinuteSession());
    for (auto _ : state) {
        Replay r;
        std::string error;
        benchmark::DoNotOptimize(DecodeReplay(text, r, error));
    }
}
BENCHMARK(BM_DecodeTenMinuteSession)->Unit(benchmark::kMillisecond);

}  // namespace
