/*
 * Loads scenes from JSON text and checks that fields are filled in before components wake, so that
 * settings such as playOnAwake act on loaded values. The fixture registers the engine types and
 * adds a clip to the audio library before a load, because scenes refer to both by name. The tests
 * then inspect the woken components, step the engine to see them run, and check the error text for
 * a clip name that isn't found.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

// Enums appear as numbers: wrapMode 1 is Loop, property 1 moves Panel's y and property 5 turns
// Spike about z. The spin keys carry two extra numbers, 180, equal to the 360 degrees over 2 s of
// a straight line, so the turn is steady. Panel's clip leaves out its length and wrap mode and
// relies on the defaults.
constexpr const char* kScene = R"({
  "sprites": {"dot": {"primitives": [{"kind": "glow"}]}},
  "objects": [
    {"name": "Spike", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "dot", "color": [1, 0, 0], "sortingOrder": 3,
                                            "size": [2, 1]}},
      {"type": "Animation", "fields": {"defaultClip": "spin", "playAutomatically": true,
        "clips": [{"name": "spin", "length": 2, "wrapMode": 1, "bindings": [
          {"property": 5, "curve": {"keys": [[0, 0, 180, 180], [2, 360, 180, 180]]}}]}]}}]},
    {"name": "Finger", "components": [
      {"type": "ParticleSystem", "fields": {"rateOverDistance": 5, "burst": 2, "lifetime": 0.4,
        "startColor": [0, 1, 1, 1], "gravity": [0, -1], "maxParticles": 64, "playOnAwake": true,
        "sprite": "dot"}}]},
    {"name": "Panel", "components": [
      {"type": "Animator", "fields": {"defaultState": "In", "states": [
        {"name": "In", "speed": 2, "clip": {"name": "in", "bindings": [
          {"property": 1, "curve": {"keys": [[0, -3], [1, 0]]}}]}}]}}]},
    {"name": "Music", "components": [
      {"type": "AudioSource", "fields": {"clip": "music", "loop": true, "volume": 0.6,
                                         "playOnAwake": true}}]}
  ]
})";

class MediaSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        auto music = std::make_shared<AudioClip>();
        music->name = "music";
        // Silent samples are enough, since the tests read playback state and not sound. The clip
        // has to be added before Load, which looks names up as it reads.
        music->samples.assign(44100, 0.0f);
        engine.audio().AddClip(music);
    }
    LoadResult Load(std::string_view json) {
        return LoadSceneFromString(engine, json, "media.json", [this](std::string_view name) {
            return engine.audio().FindClip(name);
        });
    }
    // Gives null when no object has the path, so tests assert on the pointer before using it.
    template <class T>
    T* At(const char* path) {
        GameObject* go = engine.scene().FindByPath(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Engine engine;
};

TEST_F(MediaSceneTest, FieldsLoadAndComponentsWakeWithThem) {
    LoadResult result = Load(kScene);
    ASSERT_TRUE(result.ok) << testing::PrintToString(result.errors);

    auto* sprite = At<SpriteRenderer>("Spike");
    ASSERT_TRUE(sprite && sprite->sprite);
    EXPECT_EQ(sprite->sprite->name, "dot");
    // The scene gives three colour numbers; alpha is filled in as 1.
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(sprite->sortingOrder, 3);
    EXPECT_EQ(sprite->size, (Vec2{2, 1}));

    // No frame has been stepped yet, so these checks show the effect of waking alone: the clip
    // plays, the burst of 2 is out and Panel already has its first pose at y -3.
    auto* spin = At<Animation>("Spike");
    ASSERT_TRUE(spin);
    EXPECT_TRUE(spin->IsPlaying("spin"));
    EXPECT_EQ(spin->GetState("spin")->wrapMode, WrapMode::Loop);

    auto* trail = At<ParticleSystem>("Finger");
    ASSERT_TRUE(trail);
    EXPECT_TRUE(trail->isPlaying());
    EXPECT_EQ(trail->ParticleCount(), 2u);
    EXPECT_FLOAT_EQ(trail->rateOverDistance, 5);
    EXPECT_EQ(trail->gravity, (Vec2{0, -1}));
    EXPECT_EQ(trail->maxParticles, 64);
    EXPECT_TRUE(trail->sprite);

    auto* panel = At<Animator>("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->CurrentState(), "In");
    EXPECT_FLOAT_EQ(engine.scene().FindByPath("Panel")->transform().localPosition().y, -3);

    auto* music = At<AudioSource>("Music");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, engine.audio().FindClip("music"));
    EXPECT_FLOAT_EQ(music->volume, 0.6f);

    // Half a second in two frames. Spike turns 180 degrees a second and reaches 90. Panel runs at
    // speed 2, covers a full second of its curve and arrives at 0. The music is heard from 0 in
    // its first frame, so its time is one frame behind.
    engine.step(0.25f);
    engine.step(0.25f);
    EXPECT_NEAR(engine.scene().FindByPath("Spike")->transform().eulerAngles().z, 90, 1e-3f);
    EXPECT_FLOAT_EQ(engine.scene().FindByPath("Panel")->transform().localPosition().y, 0);
    EXPECT_DOUBLE_EQ(music->time(), 0.25);
}

TEST_F(MediaSceneTest, UnknownAudioClipNamesTheField) {
    LoadResult result = Load(R"({"objects": [{"name": "Sfx", "components": [
        {"type": "AudioSource", "fields": {"clip": "boom"}}]}]})");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    // Looks for the part that names object, component, field and cause, and leaves open what else
    // the message holds.
    EXPECT_NE(result.errors[0].find("Sfx: AudioSource.clip: unknown audio clip \"boom\""),
              std::string::npos)
        << result.errors[0];
}

}  // namespace
}  // namespace engine
