/*
 * Checks how AudioSource and AudioSystem share playback: sources start and stop, and the system
 * advances them as the engine steps and lists the playing ones as voices. A source is heard from 0
 * in the frame it starts in, so after n frames its time is (n - 1) * kDt, and most expected
 * numbers follow from that. The last two tests cover clips found by name, first in the library
 * itself and then through the reflected clip field.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"

namespace engine {
namespace {

// Exact in binary, so times can be compared for equality. A clip of 0.5 s lasts four of these
// frames.
constexpr float kDt = 0.125f;

// Half a second of sound (a tiny sample rate keeps it small).
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds = 0.5) {
    // The sample count is cut to a whole number, so lengths should be multiples of 0.125 s: 0.5 *
    // 8 gives 4 samples.
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 8;
    clip->samples.assign(size_t(seconds * 8), 0.5f);
    return clip;
}

class AudioTest : public ::testing::Test {
  protected:
    AudioSource* Source(const char* name, std::shared_ptr<const AudioClip> clip) {
        auto* s = engine.scene().CreateGameObject(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    AudioSystem& audio() { return engine.audio(); }

    Engine engine;
};

TEST_F(AudioTest, NonLoopingSourceStopsByItselfAtTheClipLength) {
    AudioSource* s = Source("die", Clip("die"));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Step(1);  // the frame it starts in: heard from 0
    EXPECT_DOUBLE_EQ(s->time(), 0);
    // Four frames in all put the time at 3 * 0.125 = 0.375. The fifth brings it to 0.5, the clip
    // length, where the source stops and its time goes back to 0.
    Step(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.375);
    Step(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0);
    EXPECT_TRUE(audio().Voices().empty());
}

TEST_F(AudioTest, LoopingSourceWrapsAndKeepsPlaying) {
    AudioSource* s = Source("music", Clip("music"));
    s->loop = true;
    s->Play();
    // Seven frames are worth six of playback, 0.75 s, which wraps past 0.5 to 0.25.
    Step(7);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
    Step(40);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, AdvancesWithUnscaledTime) {
    // Game time stands still at scale 0, yet the source keeps the same timetable as at normal
    // speed: 0.375 after four frames, stopped after five.
    engine.time().timeScale = 0;
    AudioSource* s = Source("s", Clip("s"));
    s->Play();
    Step(4);
    EXPECT_DOUBLE_EQ(s->time(), 0.375);
    Step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, StopDisableAndDeactivationStopTheSource) {
    AudioSource* s = Source("s", Clip("s"));
    s->Play();
    // Two frames leave the time at 0.125, so the 0 read after Stop is a real reset.
    Step(2);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0);
    s->Play();
    // Disabling the component and deactivating its object both stop playback at once, with no step
    // in between.
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // refused while disabled
    EXPECT_FALSE(s->isPlaying());
    s->SetEnabled(true);
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    Step(1);
    EXPECT_TRUE(audio().Voices().empty());
}

TEST_F(AudioTest, PlayOnAwakeAndNoClip) {
    GameObject* go = engine.scene().CreateGameObject("music");
    // Kept inactive until the clip and playOnAwake are set, since activation triggers the
    // automatic start.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Clip("music");
    s->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    AudioSource* silent = Source("silent", nullptr);
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
}

TEST_F(AudioTest, VoicesSnapshotListsPlayingSourcesWithTheirVolume) {
    AudioSource* music = Source("music", Clip("music", 10));
    music->loop = true;
    music->volume = 0.5f;
    AudioSource* die = Source("die", Clip("die"));
    music->Play();
    // die starts two frames after music, so in the third frame music is at 0.25 while die is heard
    // from 0.
    Step(2);
    die->Play();
    Step(1);
    const std::vector<MixVoice>& voices = audio().Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].id, music->VoiceId());
    EXPECT_EQ(voices[0].clip, music->clip);
    EXPECT_DOUBLE_EQ(voices[0].position, 0.25);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_EQ(voices[1].id, die->VoiceId());
    EXPECT_DOUBLE_EQ(voices[1].position, 0);
    EXPECT_FALSE(voices[1].loop);

    // The id belongs to one playback and not to the source, so an id kept from before a Play no
    // longer matches.
    uint64_t first = die->VoiceId();
    die->Play();  // a restart is a new playback
    EXPECT_NE(die->VoiceId(), first);
    // The system volume multiplies the source's own, 0.5 * 0.5 = 0.25. Muting brings the voices to
    // 0 but leaves them playing and listed.
    audio().SetVolume(0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(audio().Voices()[0].volume, 0.25f);
    audio().SetMuted(true);
    Step(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(audio().Voices()[0].volume, 0);
    EXPECT_FLOAT_EQ(audio().Voices()[1].volume, 0);

    // Steady frames reuse the list.
    const MixVoice* storage = audio().Voices().data();
    // The restarted die is at 0.25 of its 0.5 s here, so the list still holds two voices and has
    // no reason to change size.
    Step(1);
    EXPECT_EQ(audio().Voices().data(), storage);
}

TEST_F(AudioTest, DestroyedSourceLeavesThePlayingList) {
    // Ten seconds long, so that the source can't have left the lists by reaching its end.
    AudioSource* s = Source("s", Clip("s", 10));
    s->Play();
    Step(1);
    engine.scene().Destroy(&s->gameObject());
    Step(2);
    EXPECT_TRUE(audio().PlayingSources().empty());
    EXPECT_TRUE(audio().Voices().empty());
}

TEST_F(AudioTest, ClipLibraryFindsByNameAndReplaces) {
    // The third clip takes the place of the first, which has the same name: two clips remain and
    // the length found is 2.
    audio().AddClip(Clip("music", 1));
    audio().AddClip(Clip("die"));
    audio().AddClip(Clip("music", 2));
    EXPECT_EQ(audio().Clips().size(), 2u);
    ASSERT_TRUE(audio().FindClip("music"));
    EXPECT_DOUBLE_EQ(audio().FindClip("music")->Length(), 2);
    EXPECT_EQ(audio().FindClip("nope"), nullptr);
}

TEST_F(AudioTest, ClipFieldReadsANameFromTheLibrary) {
    engine::RegisterEngineTypes();
    audio().AddClip(Clip("die"));
    const FieldInfo* field = TypeRegistry::Instance().Find("AudioSource")->FindField("clip");
    ASSERT_TRUE(field);
    LoadContext ctx;
    // The field is stored as a name, and this callback turns the name into a clip during Read.
    ctx.findAudioClip = [this](std::string_view name) { return audio().FindClip(name); };
    AudioSource s;
    EXPECT_EQ(field->Read(s, "die", ctx), "");
    EXPECT_EQ(s.clip, audio().FindClip("die"));
    EXPECT_EQ(field->Write(s), "die");
    // An unknown name and a value of the wrong type give an error text. Null is valid and clears
    // the clip.
    EXPECT_EQ(field->Read(s, "nope", ctx), "unknown audio clip \"nope\"");
    EXPECT_EQ(field->Read(s, nullptr, ctx), "");
    EXPECT_EQ(s.clip, nullptr);
    EXPECT_NE(field->Read(s, 3, ctx), "");
}

}  // namespace
}  // namespace engine
