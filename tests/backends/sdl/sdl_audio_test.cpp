/*
 * Runs the SDL audio output without needing a sound card. An environment variable picks the driver
 * before each device opens: an unknown name forces the fallback, and SDL's disk driver writes the
 * mix to a file that is read back as floats.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backends/sdl/SdlAudio.h"
#include "engine/core/Log.h"

namespace {

using backends::sdl::SdlAudio;

// Sets SDL's audio driver choice for the life of one test.
class DriverEnv {
  public:
    // Must be created before the SdlAudio it is meant for, since the driver is chosen on opening.
    explicit DriverEnv(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverEnv() { unsetenv("SDL_AUDIODRIVER"); }
};

// A constant level makes the expected output known without regard to timing or playback position.
std::shared_ptr<const engine::AudioClip> Constant(float value) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(4410, value);
    return clip;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(SdlAudio, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    DriverEnv env("no-such-driver");
    engine::LogCapture log;
    SdlAudio audio;
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.Driver(), "dummy");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].rfind("Audio: no device", 0), 0u) << log.Lines()[0];
    audio.Submit({{1, Constant(0.5f), 0, 1, true}});
    Sleep(30);
    audio.SetMuted(true);
    audio.Submit({});
}

TEST(SdlAudio, DefaultDriverAlwaysEndsUpOpen) {
    SdlAudio audio;
    EXPECT_TRUE(audio.IsOpen()) << "driver '" << audio.Driver() << "'";
}

TEST(SdlAudio, DeviceReceivesTheMixAndMuteSilencesIt) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sdl_audio_" + std::to_string(getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // Leaving this block closes the device, so the file is complete before it is read.
        DriverEnv env("disk");
        SdlAudio audio;
        ASSERT_EQ(audio.Driver(), "disk");
        audio.Submit({{1, Constant(0.25f), 0, 1, true}});
        Sleep(250);
        audio.SetMuted(true);
        Sleep(250);
    }
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float value = 0;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) samples.push_back(value);
    std::filesystem::remove(file);
    // Also keeps the start index of the tail loop below from wrapping under zero.
    ASSERT_GT(samples.size(), 2048u);

    size_t full = 0;
    for (float s : samples) {
        ASSERT_LE(std::abs(s), 0.25f + 1e-6f);
        if (std::abs(s - 0.25f) < 1e-6f) ++full;
    }
    // 4410 floats are 0.05 s of stereo, well under the 0.25 s played, which leaves room for a slow
    // start.
    EXPECT_GT(full, 4410u) << "stereo float 44.1 kHz at the clip's level";
    // The last buffer was mixed well after the mute.
    for (size_t i = samples.size() - 2048; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0.0f);
}

}  // namespace
