#pragma once
// The desktop sound output: one SDL stereo float device at 44.1 kHz fed by our
// Mixer. Opening never fails: without a device it falls back to SDL's "dummy"
// driver, and without that it runs silent.

#include <SDL.h>

#include <string>
#include <vector>

#include "backends/audio/AudioOutput.h"
#include "backends/audio/Mixer.h"
#include "engine/media/AudioClip.h"

namespace backends::sdl {

class SdlAudio : public audio::AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;

    // Opens the default device, else the dummy driver, else stays silent.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Hands this frame's voices to the mixer.
    void Submit(const std::vector<engine::MixVoice>& voices) override;
    void SetMuted(bool muted) override;
    // Stops or resumes the device's playback.
    void SetPaused(bool paused) override;

    // False when running silent.
    bool IsOpen() const { return device_ != 0; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty when silent.
    const std::string& Driver() const { return driver_; }

  private:
    static void Callback(void* self, Uint8* stream, int length);
    bool OpenDevice();

    audio::Mixer mixer_{kSampleRate};
    SDL_AudioDeviceID device_ = 0;
    std::string driver_;
    bool subsystem_ = false;  // SDL_InitSubSystem succeeded
    bool direct_ = false;     // SDL_AudioInit("dummy") succeeded
};

}  // namespace backends::sdl
