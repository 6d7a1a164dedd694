#pragma once
// The engine's audio: clips by name, the sources that are playing, and the
// voices a sound back end mixes. Each playing source moves on by the
// unscaled frame time once per frame (not in the frame it starts), in its
// Update or, when that did not run, in EndFrame; EndFrame then lists one
// voice per playing source, in the order they started.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/media/AudioClip.h"

namespace engine {

class Engine;
class AudioSource;

class AudioSystem {
  public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Adds a clip, replacing one of the same name (sources keep what they hold).
    void AddClip(std::shared_ptr<const AudioClip> clip);
    // The clip of that name, or nullptr.
    std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& Clips() const { return clips_; }

    // Silences every voice (sources go on playing, so isPlaying does not change).
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }
    // Listener volume: multiplies every source's volume (0..1).
    void SetVolume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    float Volume() const { return volume_; }

    // Called by Engine::step after rendering: catches up sources whose Update did not
    // run and rebuilds Voices().
    void EndFrame();
    // This frame's voices; volume already carries the listener volume and mute.
    const std::vector<MixVoice>& Voices() const { return voices_; }
    // Sources playing now, in the order they started.
    const std::vector<AudioSource*>& PlayingSources() const { return playing_; }

  private:
    friend class AudioSource;
    uint64_t NextVoiceId() { return ++lastVoiceId_; }
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    Engine& engine_;
    std::vector<std::shared_ptr<const AudioClip>> clips_;
    std::vector<AudioSource*> playing_;
    std::vector<MixVoice> voices_;
    uint64_t lastVoiceId_ = 0;
    bool muted_ = false;
    float volume_ = 1;
};

}  // namespace engine
