#pragma once
// The sound mixer behind the desktop and web audio back ends, free of SDL: driven on a plain
// buffer: it follows the engine's voice list frame by frame and mixes mono
// clips into interleaved stereo float. Not thread-safe: the owner serialises
// Submit/SetMuted against Mix.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/media/AudioClip.h"

namespace backends::audio {

class Mixer {
  public:
    static constexpr int kMaxVoices = 64;
    // A continuing voice is moved to the engine's position only past this drift.
    static constexpr double kResyncSeconds = 0.1;
    // Stops, mute and volume changes ramp over this time to avoid clicks.
    static constexpr double kRampSeconds = 0.005;

    explicit Mixer(int sampleRate = 44100);

    // Follows this frame's voices: new ids start at their reported position,
    // known ids keep their own cursor, ids missing from the list fade out.
    void Submit(const std::vector<engine::MixVoice>& voices);
    // Fades the whole output to silence, or back.
    void SetMuted(bool muted);
    // Writes `frames` interleaved stereo frames (L R) to out; never allocates.
    void Mix(float* out, int frames);

    // Voices still producing sound, fading ones included.
    int SoundingVoices() const;
    int SampleRate() const { return sampleRate_; }

  private:
    enum class State : uint8_t { Free, Playing, Stopping, Finished };
    struct Voice {
        State state = State::Free;
        uint64_t id = 0;
        std::shared_ptr<const engine::AudioClip> clip;
        double cursor = 0;  // in clip samples
        double step = 1;    // clip samples per output frame
        float volume = 1;
        float gain = 0;  // ramps toward volume (or 0 when stopping)
        bool loop = false;
        bool seen = false;
    };

    Voice* Find(uint64_t id);
    Voice* FreeSlot();
    void Start(Voice& voice, const engine::MixVoice& from);
    void Resync(Voice& voice, const engine::MixVoice& from) const;
    void MixVoice(Voice& voice, float* out, int frames) const;

    int sampleRate_;
    float rampStep_;
    float master_ = 1, masterTarget_ = 1;
    std::array<Voice, kMaxVoices> voices_;
};

}  // namespace backends::audio
