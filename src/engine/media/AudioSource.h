#pragma once
// Plays an audio clip. The engine keeps the playing state from the clip length
// (real time), so isPlaying is right even with no sound device; a sound back
// end mixes what AudioSystem::Voices reports.

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioClipCodec.h"

namespace engine {

template <class T>
class TypeBuilder;
class AudioSystem;

class AudioSource : public Component {
    FF_COMPONENT(AudioSource)
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;  // play whenever the source is enabled

    AudioSource() = default;
    ~AudioSource() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

    // Plays the clip from its start, restarting it when playing. Nothing without a clip
    // or while the source is not active and enabled.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (0 when stopped).
    double time() const { return position_; }
    // Identifies this playback in AudioSystem::Voices (a new one for every Play).
    uint64_t VoiceId() const { return voiceId_; }

    void OnEnable() override;
    // Disabling the source or deactivating its object stops it.
    void OnDisable() override;
    // Moves the playback on by the unscaled frame time.
    void Update() override;

  private:
    friend class AudioSystem;
    // Once per frame, and only after the back end has been told of the playback.
    void Advance(uint64_t frame, float dt);

    AudioSystem* system_ = nullptr;
    bool playing_ = false;
    bool reported_ = false;  // listed in a voice snapshot since the last Play
    double position_ = 0;
    uint64_t voiceId_ = 0;
    uint64_t advancedFrame_ = 0;
};

}  // namespace engine
