// libFuzzer target: any bytes given to the scene loader must end in a clean
// load or a clean refusal, with no crash, hang or sanitizer report. A scene
// that loads is also stepped a few frames, so its components wake and run.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTypes.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        fuzz::RegisterFuzzTypes();
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)registered;
    engine::Engine engine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LoadResult result = engine::LoadSceneFromString(engine, text, "fuzz.json");
    if (result.ok != result.errors.empty()) __builtin_trap();
    if (result.ok)
        for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
    return 0;
}
