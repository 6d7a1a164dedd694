/*
 * Each operation fetches the one cached device pointer and forwards to it; with a null pointer it
 * does nothing.
 */
#include "settings/VibrateUtils.h"

#include <mutex>

#include "platform/Services.h"
#include "platform/Vibrator.h"

platform::Vibrator* VibrateUtils::vibrator() {
    static std::once_flag acquired;
    static platform::Vibrator* device = nullptr;
    // First calls may come from several threads at once; the lookup runs exactly once.
    std::call_once(acquired, [] { device = platform::Current().vibrator; });
    // A plain read is enough: call_once makes the stored pointer visible to every thread that
    // returns from it, and services installed later are not noticed.
    return device;
}

void VibrateUtils::Vibrate() {
    if (platform::Vibrator* device = vibrator()) device->Vibrate();
}

void VibrateUtils::Vibrate(int64_t milliseconds) {
    if (platform::Vibrator* device = vibrator()) device->Vibrate(milliseconds);
}

void VibrateUtils::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    if (platform::Vibrator* device = vibrator()) device->Vibrate(pattern, repeat);
}

void VibrateUtils::Cancel() {
    if (platform::Vibrator* device = vibrator()) device->Cancel();
}

bool VibrateUtils::HasVibrator() {
    platform::Vibrator* device = vibrator();
    return device && device->HasVibrator();
}
