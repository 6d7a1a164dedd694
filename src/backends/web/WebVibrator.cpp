#include "backends/web/WebVibrator.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// Module.ffVibration holds the repeat timer, so a new call or Cancel stops it.
EM_JS(void, ff_vibrate, (const double* pattern, int count, int repeat), {
    var state = Module.ffVibration || (Module.ffVibration = {timer : null});
    clearTimeout(state.timer);
    state.timer = null;
    if (typeof navigator.vibrate != 'function') return;
    var offOn = Array.from(HEAPF64.subarray(pattern >> 3, (pattern >> 3) + count));
    // The browser's lists start with a vibration: an even index (an off time) gets a 0 in front.
    function play(from) {
        var part = offOn.slice(from);
        if (from % 2 == 0) part.unshift(0);
        navigator.vibrate(part);
        if (repeat < 0) return;
        var total = part.reduce(
            function(a, b) { return a + b; }, 0);
        if (total > 0)
            state.timer = setTimeout(
                function() { play(repeat); }, total);
    }
    play(0);
});

EM_JS(void, ff_vibrate_stop, (), {
    if (Module.ffVibration) clearTimeout(Module.ffVibration.timer);
    if (typeof navigator.vibrate == 'function') navigator.vibrate(0);
});

EM_JS(int, ff_has_vibrator, (), { return typeof navigator.vibrate == 'function' ? 1 : 0; });

namespace backends::web {

void WebVibrator::Vibrate(int64_t milliseconds) {
    // One on time: an off time of 0 first, played once.
    const double pattern[] = {0, static_cast<double>(std::max<int64_t>(milliseconds, 0))};
    ff_vibrate(pattern, 2, -1);
}

void WebVibrator::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    std::vector<double> offOn;
    offOn.reserve(pattern.size());
    for (int64_t ms : pattern) offOn.push_back(static_cast<double>(std::max<int64_t>(ms, 0)));
    if (repeat >= static_cast<int32_t>(offOn.size())) repeat = -1;
    ff_vibrate(offOn.data(), static_cast<int>(offOn.size()), repeat);
}

void WebVibrator::Cancel() {
    ff_vibrate_stop();
}

bool WebVibrator::HasVibrator() {
    return ff_has_vibrator() != 0;
}

}  // namespace backends::web
