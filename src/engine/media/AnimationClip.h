#pragma once
// Keyframed clips that animate properties of an object and its children, and
// the legacy Animation component that plays them by name with a per-state
// speed and wrap mode.

#include <string>
#include <vector>

#include "engine/core/Codecs.h"
#include "engine/core/Component.h"
#include "engine/media/AnimationCurve.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// What one curve drives.
enum class AnimatedProperty {
    PositionX, PositionY, ScaleX, ScaleY, ScaleUniform, RotationZ, ColorAlpha, Active
};

struct AnimationBinding {
    std::string path;  // child path below the animated object; empty = the object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationBinding> bindings;
};

// The playing state of one clip.
struct AnimationState {
    std::string name;
    float speed = 1;
    float time = 0;
    bool playing = false;
    WrapMode wrapMode = WrapMode::Once;
};

class Animation : public Component {
    FF_COMPONENT(Animation)
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;        // played by Play() and on enable when playAutomatically
    bool playAutomatically = false;

    static void Reflect(TypeBuilder<Animation>& t);

    // Plays the named clip from its start, stopping the others. False when there is none.
    bool Play(std::string_view clipName);
    bool Play() { return Play(defaultClip); }
    void Stop();
    bool IsPlaying(std::string_view clipName) const;
    bool isPlaying() const;
    // Every clip's state (speed, wrap mode); the level tables set all speeds.
    std::vector<AnimationState>& States();
    AnimationState* GetState(std::string_view clipName);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply(const AnimationClip& clip, float time);
    std::vector<AnimationState> states_;
};

// An animator: named states, each playing one clip ("SlideIn", "SlideOut").
class Animator : public Component {
    FF_COMPONENT(Animator)
public:
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1;
        static void Reflect(RecordBuilder<State>& r);
    };
    std::vector<State> states;
    std::string defaultState;

    static void Reflect(TypeBuilder<Animator>& t);
    void Play(std::string_view stateName);
    const std::string& CurrentState() const { return current_; }
    void OnEnable() override;
    void Update() override;

private:
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
