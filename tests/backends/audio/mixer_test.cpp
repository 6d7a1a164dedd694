/*
 * Checks the audio mixer by submitting voices, mixing a few frames and comparing the samples with
 * values worked out from the clip. A voice is given as id, clip, position in seconds, volume and
 * loop flag. Submit hands over the complete list of sounds that should be playing, and Mix then
 * advances the mixer's own cursors, so the outcome depends on how the two calls alternate. The id
 * ties a voice to its earlier submissions: a known one continues, a new one starts and a missing
 * one fades out.
 */
#include "backends/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using backends::audio::Mixer;
using engine::AudioClip;
using engine::MixVoice;

// Sample i holds i / count / 2, so a value tells the cursor that produced it.
std::shared_ptr<const AudioClip> Ramp(int count, int rate = 44100) {
    // Values stay below 0.5, so one ramp at full volume never reaches the clamp. With 44100
    // samples neighbours differ by about 1.1e-5, which is why a tolerance of 1e-6 can tell one
    // cursor position from the next.
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    for (int i = 0; i < count; ++i) clip->samples.push_back(float(i) / float(count) * 0.5f);
    return clip;
}

std::shared_ptr<const AudioClip> Constant(float value, int count = 44100) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(size_t(count), value);
    return clip;
}

// Left channel of the next frames; checks the right one matches.
std::vector<float> Mix(Mixer& mixer, int frames) {
    // Prefilled with 99, far outside full scale, so a frame that Mix failed to write shows up in
    // the caller's checks.
    std::vector<float> stereo(size_t(frames) * 2, 99.0f);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
        EXPECT_EQ(stereo[size_t(2 * f)], stereo[size_t(2 * f + 1)]) << "frame " << f;
        left.push_back(stereo[size_t(2 * f)]);
    }
    return left;
}

// The inverse of Ramp: the value expected at a cursor, given the same count the clip was built
// with.
float RampValue(double cursor, int count) {
    return float(cursor / count * 0.5);
}

TEST(Mixer, NewVoiceStartsAtReportedPositionWithShortFadeIn) {
    Mixer mixer;
    // Half a second into the clip is sample 22050, where the ramp is already 0.25. A first output
    // under 0.01 can therefore only come from the fade, which must be over by frame 300, about 7
    // ms later.
    auto clip = Ramp(44100);
    mixer.Submit({{7, clip, 0.5, 1, false}});
    auto out = Mix(mixer, 400);
    EXPECT_LT(out[0], 0.01f);  // joins midway: fades in instead of clicking
    EXPECT_NEAR(out[300], RampValue(22050 + 300, 44100), 1e-6);
}

TEST(Mixer, VoiceFromItsStartKeepsItsAttack) {
    Mixer mixer;
    // Position 0 means nothing was skipped, so the first frame must already be at full level; a
    // fade here would soften the start of the sound.
    mixer.Submit({{1, Constant(0.5f), 0, 1, false}});
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
}

TEST(Mixer, ContinuingVoiceResyncsOnlyPastTheDriftLimit) {
    struct Case {
        double reported;  // seconds, while the mixer's own cursor is at 1000 samples
        double expectedCursor;
    } cases[] = {
        {1000 / 44100.0 + 0.05, 1000},  // 50 ms off: keep our cursor
        {1000 / 44100.0 - 0.09, 1000},
        {1000 / 44100.0 + 0.2, 1000 + 0.2 * 44100},  // 200 ms off: follow the engine
    };
    // Mixing 1000 frames puts the mixer's cursor at 1000 before the engine reports its own
    // position. In the second case that position is negative, about -0.067 s, and is still within
    // the limit. In the third the cursor jumps to 1000 + 8820 = 9820 and plays at full level at
    // once, with no new fade-in.
    for (const Case& c : cases) {
        Mixer mixer;
        auto clip = Ramp(44100);
        mixer.Submit({{1, clip, 0, 1, false}});
        Mix(mixer, 1000);
        mixer.Submit({{1, clip, c.reported, 1, false}});
        EXPECT_NEAR(Mix(mixer, 1)[0], RampValue(std::round(c.expectedCursor), 44100), 1e-6)
            << "reported " << c.reported;
    }
}

TEST(Mixer, LoopDriftIsMeasuredAcrossTheWrap) {
    Mixer mixer;
    auto clip = Ramp(44100);
    // 0.98 s is sample 43218; 1764 frames later the cursor is at 44982, which wraps to 882, or
    // 0.02 s. Plain subtraction from the reported 1.0 s would give 0.98 s of drift and force a
    // resync, while round the loop the two are 20 ms apart.
    mixer.Submit({{1, clip, 0.98, 1, true}});
    Mix(mixer, 1764);  // 40 ms: our cursor wrapped to 882
    // The engine says 1.0 s, i.e. just after the wrap: 20 ms off, no resync.
    mixer.Submit({{1, clip, 1.0, 1, true}});
    EXPECT_NEAR(Mix(mixer, 1)[0], RampValue(882, 44100), 1e-6);
}

TEST(Mixer, LoopingVoiceWrapsAndOneShotEnds) {
    for (bool loop : {true, false}) {
        Mixer mixer;
        auto clip = Ramp(100);
        mixer.Submit({{1, clip, 0, 1, loop}});
        // 250 frames take the 100-sample loop through two and a half passes, so both wraps are
        // covered. The one-shot must be silent from frame 100 on and no longer count as sounding.
        auto out = Mix(mixer, 250);
        for (int f = 0; f < 250; ++f) {
            float expected = loop ? RampValue(f % 100, 100) : (f < 100 ? RampValue(f, 100) : 0);
            ASSERT_NEAR(out[size_t(f)], expected, 1e-6) << "loop " << loop << " frame " << f;
        }
        EXPECT_EQ(mixer.SoundingVoices(), loop ? 1 : 0);
    }
}

TEST(Mixer, FinishedVoiceStillReportedDoesNotRestart) {
    Mixer mixer;
    auto clip = Constant(0.5f, 1000);
    mixer.Submit({{1, clip, 0, 1, false}});
    // The clip ends after 1000 of these 1200 frames. The mixer has to remember that id 1 is
    // finished, or the report below would replay its last 10 samples.
    Mix(mixer, 1200);
    // The engine's clock lags the mixer a little and still lists the sound.
    mixer.Submit({{1, clip, 990 / 44100.0, 1, false}});
    for (float v : Mix(mixer, 100)) ASSERT_EQ(v, 0.0f);
}

TEST(Mixer, MissingIdFadesOutQuicklyAndFreesItsSlot) {
    Mixer mixer;
    // Looping keeps the clip from ending by itself, so the silence below can only come from the
    // fade.
    mixer.Submit({{1, Constant(0.5f), 0, 1, true}});
    Mix(mixer, 100);
    mixer.Submit({});
    auto out = Mix(mixer, 1000);
    EXPECT_GT(out[0], 0.45f);  // no step to zero
    // The ramp length in frames, plus two for rounding. Until then the level may hold or fall but
    // never rise, and from there on it must be exactly zero.
    const int fade = int(Mixer::kRampSeconds * 44100) + 2;
    for (int f = 1; f < 1000; ++f) {
        ASSERT_LE(out[size_t(f)], out[size_t(f - 1)]) << f;
        if (f >= fade) {
            ASSERT_EQ(out[size_t(f)], 0.0f) << f;
        }
    }
    EXPECT_EQ(mixer.SoundingVoices(), 0);
}

TEST(Mixer, VoicesSumWithVolumeAndClampToFullScale) {
    Mixer mixer;
    mixer.Submit({{1, Constant(0.5f), 0, 0.5f, true}, {2, Constant(0.25f), 0, 1, true}});
    // 0.5 × 0.5 + 0.25 = 0.5. The third voice below would bring the sum to 1.4, which is clamped
    // to 1.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
    mixer.Submit({{1, Constant(0.5f), 0, 0.5f, true},
                  {2, Constant(0.25f), 0, 1, true},
                  {3, Constant(0.9f), 0, 1, true}});
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 1.0f);
}

TEST(Mixer, MuteFadesEverythingAndUnmuteBringsItBack) {
    Mixer mixer;
    mixer.Submit({{1, Constant(0.5f), 0, 1, true}});
    mixer.SetMuted(true);
    auto muted = Mix(mixer, 1000);
    EXPECT_GT(muted[0], 0.45f);
    EXPECT_EQ(muted[999], 0.0f);
    // No second Submit is needed: the voice stays in the mixer while muted, and 1000 frames are
    // enough for the level to return in full.
    mixer.SetMuted(false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1000)[999], 0.5f);
}

TEST(Mixer, ClipAtAnotherRateIsResampled) {
    Mixer mixer;
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 22050;
    for (int i = 0; i < 10; ++i) clip->samples.push_back(0.05f * float(i));
    mixer.Submit({{1, clip, 0, 1, false}});
    auto out = Mix(mixer, 24);
    // At half the output rate the cursor moves half a sample per frame, so frame 5 lies midway
    // between samples 2 and 3: 0.025 × 5 = 0.125. The loop stops before the last sample, beyond
    // which there is no neighbour to interpolate with.
    for (int f = 0; f < 18; ++f) ASSERT_NEAR(out[size_t(f)], 0.025f * float(f), 1e-6) << f;
    EXPECT_EQ(out[20], 0.0f);  // 10 samples at half rate last 20 frames
}

TEST(Mixer, MoreVoicesThanSlotsAreDroppedSafely) {
    Mixer mixer;
    // With equal, quiet voices the mixed level tells how many are sounding.
    auto clip = Constant(0.001f);
    std::vector<MixVoice> voices;
    for (uint64_t id = 1; id <= Mixer::kMaxVoices + 10; ++id)
        voices.push_back({id, clip, 0, 1, true});
    mixer.Submit(voices);
    EXPECT_EQ(mixer.SoundingVoices(), Mixer::kMaxVoices);
    // Replacing them all: the fading ones give up their slots to the new sounds.
    for (auto& v : voices) v.id += 1000;
    mixer.Submit(voices);
    EXPECT_EQ(mixer.SoundingVoices(), Mixer::kMaxVoices);
    // A sum of exactly kMaxVoices shares shows that the new voices play at full level and that
    // nothing is left of the replaced ones.
    EXPECT_NEAR(Mix(mixer, 1)[0], Mixer::kMaxVoices * 0.001f, 1e-4);
}

}  // namespace
