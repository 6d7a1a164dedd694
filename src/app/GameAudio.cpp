#include "app/GameAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

using Wave = std::vector<float>;

int Samples(double seconds) {
    return static_cast<int>(seconds * kRate);
}
double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}
// Per-sample factor of an exponential decay that falls to 1/e in tau seconds.
double DecayFactor(double tau) {
    return std::exp(-1.0 / (tau * kRate));
}

// Ramps the first `attack` samples in and the last `release` out, so every sound
// starts and ends at silence: no clicks, and notes that wrap round the loop join
// seamlessly.
void Fade(Wave& w, int attack, int release) {
    const int n = int(w.size());
    for (int i = 0; i < std::min(attack, n); ++i) w[size_t(i)] *= float(i) / float(attack);
    for (int i = 0; i < std::min(release, n); ++i)
        w[size_t(n - 1 - i)] *= std::min(1.0f, float(i) / float(release));
}

// Deterministic white noise in -1..1 (xorshift).
class Noise {
  public:
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_ = 0x9E3779B9u;
};

// Sine by recurrence: one multiply-add per sample.
class Sine {
  public:
    explicit Sine(double hz) {
        double w = kTwoPi * hz / kRate;
        k_ = 2 * std::cos(w);
        y1_ = std::sin(-w);
        y2_ = std::sin(-2 * w);
    }
    float Next() {
        double y = k_ * y1_ - y2_;
        y2_ = y1_;
        y1_ = y;
        return float(y);
    }

  private:
    double k_, y1_, y2_;
};

// Plucked bell tone: a decaying sine with a faster-decaying octave for the attack.
Wave Pluck(double hz, double seconds, double tau, float brightness) {
    Wave w(size_t(Samples(seconds)));
    const int n = int(w.size());
    Sine base(hz), octave(2 * hz);
    double k = DecayFactor(tau), kOctave = DecayFactor(tau / 3), e = 1, eOctave = 1;
    for (int i = 0; i < n; ++i) {
        w[size_t(i)] = float(e) * base.Next() + brightness * float(eOctave) * octave.Next();
        e *= k;
        eOctave *= kOctave;
    }
    Fade(w, Samples(0.003), Samples(0.02));
    return w;
}

// Round bass: a triangle wave, softened by a one-pole low-pass, decaying.
Wave Bass(double hz, double seconds) {
    Wave w(size_t(Samples(seconds)));
    const int n = int(w.size());
    double phase = 0, e = 1, k = DecayFactor(0.3);
    float smooth = 0;
    for (int i = 0; i < n; ++i) {
        float tri = float(4 * std::fabs(phase - 0.5) - 1);
        smooth += 0.25f * (tri - smooth);
        w[size_t(i)] = smooth * float(e);
        phase += hz / kRate;
        phase -= std::floor(phase);
        e *= k;
    }
    Fade(w, Samples(0.005), Samples(0.03));
    return w;
}

// Soft pad: a sine that swells in and fades out.
Wave Pad(double hz, double seconds) {
    Wave w(size_t(Samples(seconds)));
    const int n = int(w.size());
    Sine s(hz);
    for (int i = 0; i < n; ++i) w[size_t(i)] = s.Next();
    Fade(w, Samples(0.4), Samples(0.5));
    return w;
}

// Kick: a sine whose pitch drops fast, with a short body.
Wave Kick() {
    Wave w(size_t(Samples(0.3)));
    const int n = int(w.size());
    double phase = 0, sweep = 1, body = 1;
    const double kSweep = DecayFactor(0.03), kBody = DecayFactor(0.12);
    for (int i = 0; i < n; ++i) {
        phase += (45 + 75 * sweep) / kRate;
        w[size_t(i)] = float(std::sin(kTwoPi * phase) * body);
        sweep *= kSweep;
        body *= kBody;
    }
    Fade(w, Samples(0.002), Samples(0.02));
    return w;
}

// Snare: bright noise (first difference) over a short low tone.
Wave Snare(Noise& noise) {
    Wave w(size_t(Samples(0.22)));
    const int n = int(w.size());
    Sine body(190);
    double e = 1, k = DecayFactor(0.07), eBody = 1, kBody = DecayFactor(0.04);
    float previous = 0;
    for (int i = 0; i < n; ++i) {
        float x = noise.Next();
        float v = 0.6f * (x - previous) * float(e) + 0.5f * body.Next() * float(eBody);
        previous = x;
        w[size_t(i)] = v;
        e *= k;
        eBody *= kBody;
    }
    Fade(w, Samples(0.001), Samples(0.02));
    return w;
}

// Hi-hat: a tick of bright noise.
Wave Hat(Noise& noise) {
    Wave w(size_t(Samples(0.07)));
    const int n = int(w.size());
    double e = 1, k = DecayFactor(0.018);
    float previous = 0;
    for (int i = 0; i < n; ++i) {
        float x = noise.Next();
        w[size_t(i)] = (x - previous) * float(e);
        previous = x;
        e *= k;
    }
    Fade(w, Samples(0.0005), Samples(0.01));
    return w;
}

// Adds wave into out from start on, wrapping past the end (the loop's tail
// rings on into its beginning).
void MixAt(Wave& out, const Wave& wave, size_t start, float gain) {
    start %= out.size();
    size_t first = std::min(wave.size(), out.size() - start);
    for (size_t i = 0; i < first; ++i) out[start + i] += gain * wave[i];
    for (size_t i = first; i < wave.size(); ++i) out[(i - first) % out.size()] += gain * wave[i];
}

void Normalise(Wave& w, float peak) {
    float max = 0;
    for (float v : w) max = std::max(max, std::fabs(v));
    if (max > 0)
        for (float& v : w) v *= peak / max;
}

// Eight bars in A minor at 126 beats a minute (a sixteenth is a whole 5250 samples).
struct Bar {
    int bass;                  // root, MIDI note
    std::array<int, 3> chord;  // pad voicing, MIDI notes
};
constexpr std::array<Bar, 8> kBars = {{{45, {57, 60, 64}},    // Am
                                       {41, {57, 60, 65}},    // F
                                       {48, {55, 60, 64}},    // C
                                       {43, {55, 59, 62}},    // G
                                       {45, {57, 60, 64}},    // Am
                                       {41, {57, 60, 65}},    // F
                                       {38, {57, 62, 65}},    // Dm
                                       {40, {56, 59, 64}}}};  // E, leading home
constexpr int kStepsPerBar = 16;
constexpr size_t kStep = 5250;
// Which arpeggio tone (chord an octave up, then its root two octaves up) each step plays.
constexpr std::array<int, 16> kArpFirstHalf = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3};
constexpr std::array<int, 16> kArpSecondHalf = {3, 2, 1, 2, 0, 1, 2, 3, 3, 2, 1, 0, 1, 2, 3, 2};
// Bass steps and their interval above the root.
constexpr std::array<std::array<int, 2>, 6> kBassLine = {
    {{0, 0}, {3, 0}, {6, 12}, {8, 0}, {11, 7}, {14, 12}}};

constexpr double kDieSeconds = 0.6;
constexpr double kMilestoneSeconds = 0.75;

// A falling, wavering tone over a dull noisy hit.
Wave Die() {
    Wave w(size_t(Samples(kDieSeconds)));
    const int n = int(w.size());
    Noise noise;
    Sine vibrato(6);
    const double fall = std::pow(90.0 / 620.0, 1.0 / (kDieSeconds * kRate)),
                 kHit = DecayFactor(0.045);
    double hz = 620, phase = 0, hitLevel = 1;
    float hit = 0;
    for (int i = 0; i < n; ++i) {
        phase += hz * (1 + 0.02 * vibrato.Next()) / kRate;
        phase -= std::floor(phase);
        double s = std::sin(kTwoPi * phase);
        double tone = s + 0.3 * (3 * s - 4 * s * s * s);  // plus its third harmonic
        double left = 1 - double(i) / n;
        hit += 0.3f * (noise.Next() - hit);
        w[size_t(i)] = float(0.6 * tone * left * std::sqrt(left) + 1.6 * hit * hitLevel);
        hz *= fall;
        hitLevel *= kHit;
    }
    Fade(w, Samples(0.002), Samples(0.01));
    Normalise(w, 0.9f);
    return w;
}

// Three quick rising bell notes (B5, E6, B6).
Wave Milestone() {
    Wave out(size_t(Samples(kMilestoneSeconds)), 0.0f);
    const std::array<int, 3> notes = {83, 88, 95};
    for (size_t k = 0; k < notes.size(); ++k)
        MixAt(out, Pluck(MidiHz(notes[k]), 0.6, 0.2, 0.35f), size_t(Samples(0.07 * double(k))),
              k + 1 == notes.size() ? 1.0f : 0.7f);
    Normalise(out, 0.8f);
    return out;
}

std::shared_ptr<engine::AudioClip> SilentClip(std::string name, size_t samples) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->samples.assign(samples, 0.0f);
    return clip;
}

}  // namespace

// Made a bar at a time: the bars mix into one buffer in order, and the peak is
// normalised once all are in, so the bytes match a making in one go.
struct SoundMaker::Score {
    Wave out = Wave(kBars.size() * kStepsPerBar * kStep, 0.0f);
    Noise noise;
    Wave kick = Kick(), snare = Snare(noise), hat = Hat(noise);
    std::map<int, Wave> plucks, basses, pads;  // one rendering per pitch
    size_t nextBar = 0;

    void MixBar(size_t b) {
        auto cached = [](std::map<int, Wave>& cache, int note, auto make) -> const Wave& {
            auto it = cache.find(note);
            if (it == cache.end()) it = cache.emplace(note, make(MidiHz(note))).first;
            return it->second;
        };
        const double barSeconds = double(kStepsPerBar * kStep) / kRate;
        const Bar& bar = kBars[b];
        const size_t barStart = b * kStepsPerBar * kStep;
        for (int note : bar.chord)
            MixAt(out, cached(pads, note, [&](double hz) { return Pad(hz, barSeconds + 0.4); }),
                  barStart, 0.10f);
        for (auto [step, interval] : kBassLine)
            MixAt(out, cached(basses, bar.bass + interval, [](double hz) { return Bass(hz, 0.3); }),
                  barStart + size_t(step) * kStep, 0.55f);
        const auto& arp = b < kBars.size() / 2 ? kArpFirstHalf : kArpSecondHalf;
        for (int step = 0; step < kStepsPerBar; ++step) {
            int tone = arp[size_t(step)];
            int note = tone < 3 ? bar.chord[size_t(tone)] + 12 : bar.chord[0] + 24;
            float accent = step % 4 == 0 ? 1.0f : 0.7f;
            MixAt(out, cached(plucks, note, [](double hz) { return Pluck(hz, 0.4, 0.15, 0.3f); }),
                  barStart + size_t(step) * kStep, 0.26f * accent);
        }
        // Soft drums: kick on one and three (and a pickup every other bar), snare on two
        // and four, closed hats on the eighths; a short fill closes the loop.
        for (int step : {0, 8}) MixAt(out, kick, barStart + size_t(step) * kStep, 0.6f);
        if (b % 2 == 1) MixAt(out, kick, barStart + 10 * kStep, 0.4f);
        for (int step : {4, 12}) MixAt(out, snare, barStart + size_t(step) * kStep, 0.3f);
        if (b + 1 == kBars.size())
            for (int step : {14, 15}) MixAt(out, snare, barStart + size_t(step) * kStep, 0.18f);
        for (int step = 0; step < kStepsPerBar; step += 2)
            MixAt(out, hat, barStart + size_t(step) * kStep, step % 4 == 2 ? 0.14f : 0.09f);
    }
};

SoundMaker::SoundMaker()
    : music_(SilentClip("music", kBars.size() * kStepsPerBar * kStep)),
      die_(SilentClip("die", size_t(Samples(kDieSeconds)))),
      milestone_(SilentClip("milestone", size_t(Samples(kMilestoneSeconds)))) {}

SoundMaker::~SoundMaker() = default;

std::vector<std::shared_ptr<const engine::AudioClip>> SoundMaker::Clips() const {
    return {music_, die_, milestone_};
}

bool SoundMaker::Step() {
    if (done_) return true;
    if (!dieMade_) {
        die_->samples = Die();
        dieMade_ = true;
    } else if (!milestoneMade_) {
        milestone_->samples = Milestone();
        milestoneMade_ = true;
    } else if (!score_) {
        score_ = std::make_unique<Score>();
    } else if (score_->nextBar < kBars.size()) {
        score_->MixBar(score_->nextBar++);
    } else {
        Normalise(score_->out, 0.8f);
        music_->samples.swap(score_->out);
        score_.reset();
        done_ = true;
    }
    return done_;
}

void SoundMaker::Finish() {
    while (!Step()) {
    }
}

void AddGameAudioClips(engine::AudioSystem& audio, SoundMaker* laterSounds) {
    std::optional<SoundMaker> now;
    if (!laterSounds) now.emplace().Finish();
    for (auto& clip : (laterSounds ? *laterSounds : *now).Clips()) audio.AddClip(clip);
}
