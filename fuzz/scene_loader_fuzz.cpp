// libFuzzer target: any bytes given to the scene loader, with every component
// type of the game registered, must end in a clean load or a clean refusal,
// with no crash, hang or sanitizer report. A scene that loads and passes the
// game's own checks is stepped a few frames with a finger pressed and lifted,
// so its components wake and run.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTypes.h"
#include "app/GameAudio.h"
#include "app/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "run/GameController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The sounds are made once; their clips outlive every engine.
    static engine::Engine* clips = [] {
        fuzz::RegisterFuzzTypes();
        engine::Log::SetEcho(false);
        auto* e = new engine::Engine();
        AddGameAudioClips(e->audio());
        return e;
    }();
    HeadlessServices services;
    engine::Engine engine;
    services.Attach(engine);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LoadResult result = engine::LoadSceneFromString(
        engine, text, "fuzz.json",
        [](std::string_view name) { return clips->audio().FindClip(name); });
    if (result.ok != result.errors.empty()) __builtin_trap();
    if (!result.ok || !GameController::ValidateScene(engine.scene()).empty()) return 0;
    engine::PointerEvent press;
    press.type = engine::PointerEventType::Down;
    press.x = 540;
    press.y = 1080;
    for (int i = 0; i < 4; ++i) {
        if (i == 1) engine.QueuePointerEvent(press);
        if (i == 3) {
            press.type = engine::PointerEventType::Up;
            engine.QueuePointerEvent(press);
        }
        engine.step(1.0f / 60.0f);
    }
    return 0;
}
