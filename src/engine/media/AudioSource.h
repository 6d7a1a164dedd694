#pragma once
// Plays an audio clip. The engine keeps the playing state from the clip length
// (real time), so isPlaying is right even with no sound device; a sound back
// end mixes what AudioSystem::Voices reports.

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"

namespace engine {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
    FF_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    static void Reflect(TypeBuilder<AudioSource>& t);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    double time() const { return position_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    double position_ = 0;
    uint64_t voiceId_ = 0;
};

}  // namespace engine
