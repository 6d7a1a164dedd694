// The browser entry point. main() loads the game and returns; the page keeps
// it alive and steps it on every animation frame. The page (web/page.js)
// reads a small status record and, under ?manualframes (tests only), drives
// the frames itself with chosen timestamps instead of requestAnimationFrame.
//
// Query options: ?seed=N (the obstacle sequence; a new one per visit
// otherwise), ?log (echo the debug log to the console), ?manualframes.

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/web/WebGame.h"
#include "backends/web/PageMark.h"
#include "engine/core/Log.h"
#include "settings/VibrateUtils.h"

namespace {

std::unique_ptr<WebGame> gGame;
WebStatus gStatus{};
bool gManualFrames = false;
bool gFirstFrameShown = false;

// clang-format off
// The value of a query option: null when absent, "" when given without a value.
EM_JS(char*, ff_page_option, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
});

EM_JS(void, ff_page_console, (const char* line), { console.log(UTF8ToString(line)); });

EM_JS(void, ff_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, ff_page_fail, (const char* reason), {
    if (Module.onFail) Module.onFail(UTF8ToString(reason));
});
// clang-format on

bool Option(const char* name, std::string* value = nullptr) {
    char* text = ff_page_option(name);
    if (!text) return false;
    if (value) *value = text;
    std::free(text);
    return true;
}

uint64_t SeedOption() {
    std::string text;
    if (Option("seed", &text)) {
        char* end = nullptr;
        unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
        if (!text.empty() && end && *end == '\0') return seed;
        engine::Log::Write("Web: ignoring the seed \"" + text + "\" (not a whole number)");
    }
    return (uint64_t(std::random_device{}()) << 32) | std::random_device{}();
}

void RunFrame(double timestampMs) {
    gGame->Frame(timestampMs);
    if (!gFirstFrameShown) {
        gGame->FillStatus(gStatus);
        if (gStatus[static_cast<size_t>(WebStatusField::Presented)] > 0) {
            gFirstFrameShown = true;
            backends::web::PageMark("first-frame");
            ff_page_first_frame();
        }
    }
}

EM_BOOL OnAnimationFrame(double timestampMs, void*) {
    RunFrame(timestampMs);
    return EM_TRUE;
}

}  // namespace

// Refreshes the status record; returns its number of fields (WebStatusField order).
extern "C" EMSCRIPTEN_KEEPALIVE int ff_web_status() {
    if (!gGame) return 0;
    gGame->FillStatus(gStatus);
    return static_cast<int>(gStatus.size());
}

// One field of the status record as last refreshed.
extern "C" EMSCRIPTEN_KEEPALIVE double ff_web_status_value(int field) {
    return field >= 0 && field < static_cast<int>(gStatus.size())
               ? gStatus[static_cast<size_t>(field)]
               : 0;
}

// One frame at the given timestamp; only under ?manualframes. False otherwise.
extern "C" EMSCRIPTEN_KEEPALIVE int ff_web_frame(double timestampMs) {
    if (!gGame || !gManualFrames) return 0;
    RunFrame(timestampMs);
    return 1;
}

// The game's vibrator, for the browser tests (no part of the game vibrates by
// itself): count off/on milliseconds repeating from index repeat (-1: once);
// count 0 vibrates for the given milliseconds; count -1 cancels.
extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_vibrate(const double* pattern, int count, int repeat,
                                                    double milliseconds) {
    if (count < 0) return VibrateUtils::Cancel();
    if (count == 0) return VibrateUtils::Vibrate(static_cast<int64_t>(milliseconds));
    std::vector<int64_t> offOn;
    for (int i = 0; i < count; ++i) offOn.push_back(static_cast<int64_t>(pattern[i]));
    VibrateUtils::Vibrate(offOn, repeat);
}

#ifdef FF_WEB_MEASURE
// Steps frames with the draw list built but not drawn (figures only).
extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_measure_steps(int frames) {
    if (gGame) gGame->StepWithoutDrawing(frames);
}
#endif

int main() {
    backends::web::PageMark("main");
    if (Option("log")) {
        engine::Log::AddListener([](std::string_view line) {
            std::string text(line);
            ff_page_console(text.c_str());
        });
    }
    gManualFrames = Option("manualframes");
    WebOptions options;
    options.seed = SeedOption();
    std::string error;
    gGame = WebGame::Start(options, error);
    if (!gGame) {
        engine::Log::Write("Web: cannot start: " + error);
        ff_page_fail(error.c_str());
        return 0;
    }
    if (!gManualFrames) {
        // The first picture goes up now rather than at the next animation frame.
        RunFrame(emscripten_get_now());
        emscripten_request_animation_frame_loop(&OnAnimationFrame, nullptr);
    }
    return 0;
}
