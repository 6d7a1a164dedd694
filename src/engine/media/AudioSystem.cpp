/*
 * Holds the clip library and turns the list of playing sources into the frame's voices. Sources
 * add and remove themselves through Play and Stop. EndFrame first advances those that have not
 * moved this frame, then rebuilds the voice list from whatever is still playing.
 */
#include "engine/media/AudioSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/media/AudioSource.h"

namespace engine {

AudioSystem::~AudioSystem() {
    // Sources that outlive the system are marked stopped, so their destructors do not call back
    // into it.
    for (AudioSource* source : playing_) {
        source->playing_ = false;
        source->system_ = nullptr;
    }
}

void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name == name) return clip;
    return nullptr;
}

void AudioSystem::Add(AudioSource* source) {
    playing_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    auto it = std::find(playing_.begin(), playing_.end(), source);
    if (it != playing_.end()) playing_.erase(it);
}

void AudioSystem::EndFrame() {
    const Time& time = engine_.time();
    // Advancing may stop a source, which takes it out of the list.
    for (size_t i = 0; i < playing_.size();) {
        AudioSource* source = playing_[i];
        source->Advance(time.frameCount, time.unscaledDeltaTime);
        // When Advance stops the source, the next one slides into slot i, so the index moves on
        // only if the slot still holds the same source.
        if (i < playing_.size() && playing_[i] == source) ++i;
    }
    voices_.clear();
    const float gain = muted_ ? 0 : volume_;
    for (AudioSource* source : playing_) {
        // From here on the source may advance, which first happens in the following frame.
        source->reported_ = true;
        float v = std::clamp(source->volume, 0.0f, 1.0f) * gain;
        voices_.push_back({source->voiceId_, source->clip, source->position_, v, source->loop});
    }
}

}  // namespace engine
