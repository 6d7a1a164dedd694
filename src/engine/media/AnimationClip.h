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
class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// What one curve drives.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    ScaleUniform,
    RotationZ,
    ColorAlpha,
    Active
};

// Positions, scales and rotation are local values; ColorAlpha drives the
// colour of a SpriteRenderer and of a UI graphic on the target; Active shows
// the target while the curve is at 0.5 or above and hides it below.
struct AnimationBinding {
    std::string path;  // child path below the animated object ("Eyes/Left"); empty = the object
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
    static void Reflect(RecordBuilder<AnimationBinding>& r);
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationBinding> bindings;
    static void Reflect(RecordBuilder<AnimationClip>& r);
};

// Where in a clip of this length the playing time falls (Once and ClampForever
// hold the ends, Loop wraps, PingPong runs back and forth).
float WrapTime(WrapMode mode, float time, float length);
// Writes the clip's values at time (seconds into the clip) to root and its children;
// bindings whose path names no child are skipped.
void SampleClip(GameObject& root, const AnimationClip& clip, float time);

// The playing state of one clip. Once stops at the clip's end and leaves its
// last values; Loop, PingPong and ClampForever play until stopped.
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
    std::string defaultClip;  // played by Play() and on enable when playAutomatically
    bool playAutomatically = false;

    static void Reflect(TypeBuilder<Animation>& t);

    // Plays the named clip from its start (its values at time 0 apply at once), stopping
    // the others. False when there is none.
    bool Play(std::string_view clipName);
    bool Play() { return Play(defaultClip); }
    void Stop();
    bool IsPlaying(std::string_view clipName) const;
    bool isPlaying() const;
    // Every clip's state (speed, wrap mode), in clip order; the level tables set all
    // speeds. A state is made for each clip the first time it is needed (the object may
    // not have woken yet) and keeps its speed from then on.
    std::vector<AnimationState>& States();
    AnimationState* GetState(std::string_view clipName);

    void Awake() override;
    void OnEnable() override;
    // Advances the playing clip by the scaled frame time times its speed.
    void Update() override;

  private:
    const AnimationClip* FindClip(std::string_view clipName) const;
    void EnsureStates();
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
    std::string defaultState;  // played on enable

    static void Reflect(TypeBuilder<Animator>& t);
    // Plays the named state's clip from its start (its values at time 0 apply at once);
    // an unknown name leaves the current state playing.
    void Play(std::string_view stateName);
    const std::string& CurrentState() const { return current_; }
    void OnEnable() override;
    // Advances the current state by the scaled frame time times its speed.
    void Update() override;

  private:
    const State* Current() const;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
