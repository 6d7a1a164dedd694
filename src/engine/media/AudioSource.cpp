/*
 * Keeps the playback clock of a sound and converts clip references to and from JSON by name. Play
 * takes a fresh voice id and registers the source with the audio system, which then lists it in
 * each snapshot until Stop removes it. Both Update and the system's EndFrame drive Advance, and
 * per-playback flags make sure the position moves at most once a frame.
 */
#include "engine/media/AudioSource.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/media/AudioSystem.h"

namespace engine {

std::string FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& j,
                                                               std::shared_ptr<const AudioClip>& v,
                                                               LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return codec_detail::Expect("an audio clip name (string) or null", j);
    std::string name = j.get<std::string>();
    // A context with no lookup function ends in the same error as an unknown name; on either error
    // v keeps its old value.
    auto found = ctx.findAudioClip ? ctx.findAudioClip(name) : nullptr;
    if (!found) return "unknown audio clip \"" + name + "\"";
    v = std::move(found);
    return {};
}

nlohmann::json FieldCodec<std::shared_ptr<const AudioClip>>::Write(
    const std::shared_ptr<const AudioClip>& v) {
    if (!v) return nullptr;
    return v->name;
}

AudioSource::~AudioSource() {
    // The system clears playing_ and system_ when it is destroyed first, so Remove is never called
    // on a dead system from here.
    if (playing_ && system_) system_->Remove(this);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    if (!system_) system_ = &engine().audio();
    position_ = 0;
    voiceId_ = system_->NextVoiceId();
    reported_ = false;
    // A restart keeps the source's place in the playing list; adding it again would list it twice
    // and produce two voices.
    if (!playing_) {
        playing_ = true;
        system_->Add(this);
    }
}

void AudioSource::Stop() {
    position_ = 0;
    if (!playing_) return;
    playing_ = false;
    system_->Remove(this);
}

void AudioSource::Advance(uint64_t frame, float dt) {
    // Update and EndFrame may both call this in one frame, and advancedFrame_ drops the second
    // call. Until a snapshot has listed the playback the position stays at 0, so the first voice
    // reported starts at the beginning.
    if (!playing_ || !reported_ || advancedFrame_ == frame) return;
    advancedFrame_ = frame;
    position_ += dt;
    // A null or empty clip gives length 0, which stops the source even when looping and keeps fmod
    // from dividing by zero. A looping 2 s clip at 2.5 s wraps to 0.5 s, keeping the excess.
    double length = clip ? clip->Length() : 0;
    if (position_ < length) return;
    if (loop && length > 0)
        position_ = std::fmod(position_, length);
    else
        Stop();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    const Time& t = engine().time();
    Advance(t.frameCount, t.unscaledDeltaTime);
}

}  // namespace engine
