#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A front end may add the music first and make it over several frames: the clip
// it added has the final length at once, stays silent until the last piece, and
// ends with the very samples of a making in one go.
TEST(GameAudioTest, MusicMadeLaterIsTheSameMusic) {
    engine::Engine now, later;
    AddGameAudioClips(now.audio());
    MusicMaker maker;
    AddGameAudioClips(later.audio(), &maker);
    auto clip = later.audio().FindClip("music");
    ASSERT_EQ(clip, maker.Clip());
    const std::vector<float>& made = now.audio().FindClip("music")->samples;
    int pieces = 0;
    while (!maker.Step()) {
        ++pieces;
        EXPECT_EQ(clip->samples.size(), made.size());
        EXPECT_EQ(Peak(clip->samples), 0.0f) << "after piece " << pieces;
    }
    EXPECT_GT(pieces, 2);
    EXPECT_TRUE(maker.Done());
    EXPECT_TRUE(maker.Step());
    EXPECT_EQ(clip->samples, made);
    EXPECT_EQ(later.audio().FindClip("die")->samples, now.audio().FindClip("die")->samples);
}

}  // namespace
