#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameAudio.h"
#include "engine/Engine.h"

namespace {

struct ClipCase {
    const char* name;
    double minSeconds, maxSeconds;
};

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(GameAudioTest, MakesTheGameClipsNormalisedAndRepeatable) {
    engine::Engine a, b;
    AddGameAudioClips(a.audio());
    AddGameAudioClips(b.audio());
    const ClipCase cases[] = {{"music", 8, 16}, {"die", 0.5, 0.7}, {"milestone", 0.3, 1}};
    EXPECT_EQ(a.audio().Clips().size(), std::size(cases));
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = a.audio().FindClip(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        float peak = Peak(clip->samples);
        EXPECT_GE(peak, 0.7f);
        EXPECT_LE(peak, 0.95f);
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](float v) { return std::isfinite(v); }));
        EXPECT_EQ(clip->samples, b.audio().FindClip(c.name)->samples);
        // One-shots begin and end in silence (no click).
        if (std::string(c.name) != "music") {
            EXPECT_LT(std::fabs(clip->samples.front()), 0.01f);
            EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
        }
    }
}

TEST(GameAudioTest, MusicLoopsWithoutAJump) {
    engine::Engine e;
    AddGameAudioClips(e.audio());
    const std::vector<float>& s = e.audio().FindClip("music")->samples;
    // The wrap from the last sample to the first is no bigger a step than the tune's own.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f);
}

// A front end may add the sounds first and make them over several frames: the
// clips it added have their final lengths at once, stay silent until made, and end
// with the very samples of a making in one go.
TEST(GameAudioTest, SoundsMadeLaterAreTheSameSounds) {
    engine::Engine now, later;
    AddGameAudioClips(now.audio());
    SoundMaker maker;
    AddGameAudioClips(later.audio(), &maker);
    const char* names[] = {"music", "die", "milestone"};
    auto silentNames = [&] {
        std::string silent;
        for (const char* name : names) {
            auto clip = later.audio().FindClip(name);
            EXPECT_EQ(clip->samples.size(), now.audio().FindClip(name)->samples.size()) << name;
            if (Peak(clip->samples) == 0) silent += std::string(silent.empty() ? "" : " ") + name;
        }
        return silent;
    };
    EXPECT_EQ(silentNames(), "music die milestone");
    std::vector<std::string> afterEachPiece;
    while (!maker.Step()) afterEachPiece.push_back(silentNames());
    ASSERT_GT(afterEachPiece.size(), 4u);
    // The effects first, one a piece; the music only with the last piece.
    EXPECT_EQ(afterEachPiece[0], "music milestone");
    EXPECT_EQ(afterEachPiece[1], "music");
    EXPECT_EQ(afterEachPiece.back(), "music");
    EXPECT_EQ(silentNames(), "");
    EXPECT_TRUE(maker.Done());
    EXPECT_TRUE(maker.Step());
    for (const char* name : names)
        EXPECT_EQ(later.audio().FindClip(name)->samples, now.audio().FindClip(name)->samples)
            << name;
}

}  // namespace
