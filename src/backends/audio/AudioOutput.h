#pragma once
// A sound output fed by the engine's voice list once per frame: SDL's audio
// device on the desktop, Web Audio in the browser.

#include <vector>

#include "engine/media/AudioClip.h"

namespace backends::audio {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // This frame's voices; called once per frame on the main thread.
    virtual void Submit(const std::vector<engine::MixVoice>& voices) = 0;
    // Fades all sound out (an ad card is up) or back in.
    virtual void SetMuted(bool muted) = 0;
    // Stops or resumes playback (application pause, hidden page).
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace backends::audio
