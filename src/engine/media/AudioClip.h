#pragma once
// Audio clips (mono float samples) and the mixing snapshot a sound back end
// reads. Playing state lives in the engine and follows the clip length, so it
// is right even with no sound device.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    double Length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// One playing sound as the engine sees it at the end of a frame.
struct MixVoice {
    uint64_t id = 0;  // stable while the same playback goes on
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // seconds into the clip
    float volume = 1;
    bool loop = false;
};

}  // namespace engine
