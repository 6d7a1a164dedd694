/*
 * Opens a stereo float device and lets SDL pull samples from mixer_ through a callback, while the
 * game hands over voices and the mute state under the device lock. subsystem_ and direct_ record
 * which way audio was initialised, because each has its own matching shutdown call. When device_
 * is 0, Submit, SetMuted and SetPaused do nothing.
 */
#include "backends/sdl/SdlAudio.h"

#include <string>

#include "backends/sdl/QuietStderr.h"
#include "engine/core/Log.h"

namespace backends::sdl {

SdlAudio::SdlAudio() {
    std::string reason;
    {
        QuietStderr quiet;
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (subsystem_ && OpenDevice()) return;
        // Copied now because the SDL calls of the fallback can overwrite SDL's error text.
        reason = SDL_GetError();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    direct_ = SDL_AudioInit("dummy") == 0;
    bool dummy = direct_ && OpenDevice();
    // One line, whatever happened: the game plays on without sound either way.
    engine::Log::Format(dummy ? "Audio: no device ({0}), playing to the dummy driver"
                              : "Audio: no device ({0}), running silent",
                        {reason});
}

SdlAudio::~SdlAudio() {
    // The device closes first, which ends the callbacks before mixer_ is destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (direct_) SDL_AudioQuit();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // No format changes allowed: SDL converts for the hardware, the mixer stays simple.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // SDL opens a device paused; the callback is first asked for sound from here on.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
    // SDL holds the device lock here, which Submit and SetMuted take too.
    auto* audio = static_cast<SdlAudio*>(self);
    // length is in bytes and a stereo float frame takes 8, so 8192 bytes make 1024 frames.
    audio->mixer_.Mix(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

void SdlAudio::Submit(const std::vector<engine::MixVoice>& voices) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Submit(voices);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetMuted(bool muted) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetMuted(muted);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace backends::sdl
