/*
 * Turns the engine's per-frame voice list into stereo sound. Submit matches the list to a fixed
 * set of slots by id and decides what starts, continues or fades; Mix then advances the sounding
 * slots and adds them into the output buffer. The two share the slots' state: Submit marks a voice
 * as Stopping, and Mix frees it once its fade reaches zero. Cursors count clip samples, so clips
 * of different rates can play together.
 */
#include "backends/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace backends::audio {

namespace {

double ClipLength(const engine::AudioClip& clip) {
    return double(clip.samples.size());
}

// The engine's position in clip samples, wrapped into the clip when looping.
double ReportedCursor(const engine::MixVoice& voice) {
    // Seconds times rate gives samples, and a negative position counts as the start. At 2.5 s in a
    // looping one-second clip of 44100 Hz, 110250 wraps to 22050.
    double cursor = std::max(0.0, voice.position) * voice.clip->sampleRate;
    double length = ClipLength(*voice.clip);
    if (voice.loop && length > 0) cursor = std::fmod(cursor, length);
    return cursor;
}

// Stops exactly on the target instead of passing it, so a fade ends at a gain of zero that
// MixVoice can test for.
float Approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate), rampStep_(float(1.0 / (kRampSeconds * sampleRate))) {}

void Mixer::Submit(const std::vector<engine::MixVoice>& voices) {
    for (Voice& voice : voices_) voice.seen = false;
    for (const engine::MixVoice& from : voices) {
        Voice* voice = from.clip ? Find(from.id) : nullptr;
        if (!voice) continue;
        // A voice listed again while it fades out carries on from its current gain.
        if (voice->state == State::Stopping) voice->state = State::Playing;
        voice->volume = from.volume;
        voice->loop = from.loop;
        Resync(*voice, from);
        voice->seen = true;
    }
    // Stop the voices that ended before starting new ones, so they can take
    // over the slots of fading voices.
    for (Voice& voice : voices_) {
        if (voice.seen) continue;
        if (voice.state == State::Playing) voice.state = State::Stopping;
        // A finished voice keeps its slot while the engine still lists its id. Freed earlier, it
        // would be taken for a new sound and started again by the loop below.
        if (voice.state == State::Finished) voice.state = State::Free;
    }
    for (const engine::MixVoice& from : voices) {
        if (!from.clip || Find(from.id)) continue;
        if (Voice* slot = FreeSlot()) Start(*slot, from);
    }
    // Clips are released here, never on the audio thread.
    for (Voice& voice : voices_)
        if (voice.state == State::Free) voice.clip.reset();
}

void Mixer::SetMuted(bool muted) {
    masterTarget_ = muted ? 0.0f : 1.0f;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& voice : voices_)
        if (voice.state == State::Playing || voice.state == State::Stopping)
            MixVoice(voice, out, frames);
    for (int f = 0; f < 2 * frames; f += 2) {
        // Advances once per stereo frame, so both channels get the same gain. Clamping comes after
        // the sum because several voices together can exceed full scale.
        master_ = Approach(master_, masterTarget_, rampStep_);
        out[f] = std::clamp(out[f] * master_, -1.0f, 1.0f);
        out[f + 1] = std::clamp(out[f + 1] * master_, -1.0f, 1.0f);
    }
}

int Mixer::SoundingVoices() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.state == State::Playing || v.state == State::Stopping;
    }));
}

Mixer::Voice* Mixer::Find(uint64_t id) {
    for (Voice& voice : voices_)
        if (voice.state != State::Free && voice.id == id) return &voice;
    return nullptr;
}

Mixer::Voice* Mixer::FreeSlot() {
    for (Voice& voice : voices_)
        if (voice.state == State::Free) return &voice;
    // Out of slots: cut a voice that is fading out anyway.
    for (Voice& voice : voices_)
        if (voice.state == State::Stopping) return &voice;
    return nullptr;
}

void Mixer::Start(Voice& voice, const engine::MixVoice& from) {
    voice.id = from.id;
    voice.clip = from.clip;
    voice.cursor = ReportedCursor(from);
    voice.step = double(from.clip->sampleRate) / sampleRate_;
    voice.volume = from.volume;
    // Joining a sound midway fades in; a sound from its start keeps its attack.
    voice.gain = from.position > 0 ? 0.0f : from.volume;
    voice.loop = from.loop;
    voice.seen = true;
    // An empty clip, or a one-shot already past its end, begins as Finished: it holds the slot,
    // but MixVoice never reads its samples.
    voice.state = voice.cursor < ClipLength(*from.clip) ? State::Playing : State::Finished;
}

void Mixer::Resync(Voice& voice, const engine::MixVoice& from) const {
    double length = ClipLength(*voice.clip);
    if (length <= 0) return;
    double reported = ReportedCursor(from);
    double drift = std::abs(voice.cursor - reported);
    // Across the loop's seam the shorter way counts: in a loop of 1000 samples, cursors 990 and 10
    // are 20 apart, not 980.
    if (voice.loop) {
        drift = std::fmod(drift, length);
        drift = std::min(drift, length - drift);
    }
    if (drift <= kResyncSeconds * voice.clip->sampleRate) return;
    voice.cursor = reported;
    if (voice.state == State::Finished && voice.cursor < length) voice.state = State::Playing;
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) const {
    const std::vector<float>& samples = voice.clip->samples;
    const size_t count = samples.size();
    const double length = double(count);
    for (int f = 0; f < frames; ++f) {
        voice.gain =
            Approach(voice.gain, voice.state == State::Stopping ? 0.0f : voice.volume, rampStep_);
        if (voice.state == State::Stopping && voice.gain <= 0) {
            voice.state = State::Free;
            return;
        }
        if (voice.cursor >= length) {
            if (!voice.loop) {
                voice.state = voice.state == State::Stopping ? State::Free : State::Finished;
                return;
            }
            voice.cursor = std::fmod(voice.cursor, length);
        }
        size_t i = size_t(voice.cursor);
        float frac = float(voice.cursor - double(i));
        float a = samples[i];
        // The last sample blends into the first in a loop and is held in a one-shot. A cursor of
        // 2.25 mixes three quarters of sample 2 with one quarter of sample 3.
        float b = i + 1 < count ? samples[i + 1] : (voice.loop ? samples[0] : a);
        float value = (a + (b - a) * frac) * voice.gain;
        out[2 * f] += value;
        out[2 * f + 1] += value;
        voice.cursor += voice.step;
    }
}

}  // namespace backends::audio
