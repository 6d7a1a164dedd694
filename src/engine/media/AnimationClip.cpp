/*
 * Plays keyframed clips by writing curve values into an object and its descendants. Both
 * components work the same way each frame: they add scaled frame time to a running clock, fold it
 * into the clip with WrapTime, and hand the result to SampleClip, which finds each target by path
 * and sets one property. Animation keeps a list of states parallel to its clips, and EnsureStates
 * must bring the two into step before they are indexed together. Animator remembers just one state
 * name and one clock.
 */
#include "engine/media/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/scene/CurveCodec.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The child at a path of names separated by '/' ("" is root itself).
GameObject* FindChild(GameObject& root, std::string_view path) {
    // "Eyes/Left" looks for Eyes among the direct children of root, then for Left among the
    // children of Eyes. A name that is not found makes at null, which ends the walk.
    Transform* at = &root.transform();
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at ? &at->gameObject() : nullptr;
}

void SetAlpha(GameObject& target, float alpha) {
    for (const auto& c : target.components()) {
        if (c->IsDestroyed()) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) s->color.a = alpha;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = alpha;
    }
}

void ApplyValue(GameObject& target, AnimatedProperty property, float v) {
    Transform& t = target.transform();
    // The current values are read first so that a curve replaces one component and keeps the
    // others; separate X and Y bindings on one target therefore combine.
    Vec3 p = t.localPosition(), s = t.localScale();
    switch (property) {
        case AnimatedProperty::PositionX:
            t.SetLocalPosition({v, p.y, p.z});
            break;
        case AnimatedProperty::PositionY:
            t.SetLocalPosition({p.x, v, p.z});
            break;
        case AnimatedProperty::ScaleX:
            t.SetLocalScale({v, s.y, s.z});
            break;
        case AnimatedProperty::ScaleY:
            t.SetLocalScale({s.x, v, s.z});
            break;
        case AnimatedProperty::ScaleUniform:
            // Uniform covers x and y; z keeps its value.
            t.SetLocalScale({v, v, s.z});
            break;
        case AnimatedProperty::RotationZ: {
            Vec3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, v});
            break;
        }
        case AnimatedProperty::ColorAlpha:
            SetAlpha(target, v);
            break;
        case AnimatedProperty::Active:
            // SetActive is called just when the state flips, not on each sample.
            if (bool active = v >= 0.5f; target.activeSelf() != active) target.SetActive(active);
            break;
    }
}

float Mod(float x, float period) {
    // fmod keeps the sign of x, so a negative remainder is shifted up by one period: -0.5 with
    // period 2 gives 1.5. Clips played backwards depend on this.
    float m = std::fmod(x, period);
    return m < 0 ? m + period : m;
}

}  // namespace

void AnimationBinding::Reflect(RecordBuilder<AnimationBinding>& r) {
    r.Field("path", &AnimationBinding::path)
        .Field("property", &AnimationBinding::property)
        .Field("curve", &AnimationBinding::curve);
}

void AnimationClip::Reflect(RecordBuilder<AnimationClip>& r) {
    r.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Field("bindings", &AnimationClip::bindings);
}

float WrapTime(WrapMode mode, float time, float length) {
    // Written as a negated comparison so that a NaN length is caught along with zero and negative
    // ones.
    if (!(length > 0) || !std::isfinite(time)) return 0;
    switch (mode) {
        case WrapMode::Loop:
            return Mod(time, length);
        case WrapMode::PingPong: {
            // One full cycle is there and back, twice the length. With length 2, time 3 gives m =
            // 3 and falls at 4 - 3 = 1 on the way back.
            float m = Mod(time, 2 * length);
            return m <= length ? m : 2 * length - m;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

void SampleClip(GameObject& root, const AnimationClip& clip, float time) {
    // Bindings apply in list order, so when two drive the same property of one target the later
    // one wins. Time goes to the curves as given; callers wrap it beforehand.
    for (const AnimationBinding& b : clip.bindings)
        if (GameObject* target = FindChild(root, b.path))
            ApplyValue(*target, b.property, b.curve.Evaluate(time));
}

// Animation ------------------------------------------------------------------

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.Field("clips", &Animation::clips)
        .Field("defaultClip", &Animation::defaultClip)
        .Field("playAutomatically", &Animation::playAutomatically);
}

// Makes states_ match clips by name and position. On a mismatch the list is rebuilt, and a clip
// whose name was known keeps its speed, time, playing flag and wrap mode, even if it moved. New
// clips start stopped at speed 1 with the clip's own wrap mode. A rebuild replaces the storage, so
// pointers from GetState do not outlive it.
void Animation::EnsureStates() {
    bool same = states_.size() == clips.size();
    for (size_t i = 0; same && i < clips.size(); ++i) same = states_[i].name == clips[i].name;
    if (same) return;
    std::vector<AnimationState> next;
    next.reserve(clips.size());
    for (const AnimationClip& clip : clips) {
        auto old = std::find_if(states_.begin(), states_.end(),
                                [&](const AnimationState& s) { return s.name == clip.name; });
        next.push_back(
            old != states_.end() ? *old : AnimationState{clip.name, 1, 0, false, clip.wrapMode});
    }
    states_ = std::move(next);
}

const AnimationClip* Animation::FindClip(std::string_view clipName) const {
    for (const AnimationClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

std::vector<AnimationState>& Animation::States() {
    EnsureStates();
    return states_;
}

AnimationState* Animation::GetState(std::string_view clipName) {
    EnsureStates();
    for (AnimationState& s : states_)
        if (s.name == clipName) return &s;
    return nullptr;
}

bool Animation::Play(std::string_view clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (!clip) return false;
    EnsureStates();
    for (AnimationState& s : states_) {
        // The other clips are stopped and rewound in the same pass. An unknown name has already
        // returned, leaving whatever was playing untouched.
        s.playing = s.name == clipName;
        s.time = 0;
    }
    SampleClip(gameObject(), *clip, 0);
    return true;
}

// The animated objects keep the values last sampled; nothing is put back.
void Animation::Stop() {
    for (AnimationState& s : states_) {
        s.playing = false;
        s.time = 0;
    }
}

bool Animation::IsPlaying(std::string_view clipName) const {
    // Reads the states as they stand without syncing them, so a clip that has no state yet counts
    // as not playing.
    for (const AnimationState& s : states_)
        if (s.name == clipName) return s.playing;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const AnimationState& s) { return s.playing; });
}

void Animation::Awake() {
    EnsureStates();
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    // Clips may have been changed since the last frame, and the loop below pairs states_[i] with
    // clips[i].
    EnsureStates();
    const float dt = engine().time().deltaTime;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.playing) continue;
        const AnimationClip& clip = clips[i];
        s.time += dt * s.speed;
        // The end depends on direction: forward play ends at the length, backward play at 0. At
        // length 1, a step from 0.98 to 1.03 ends the clip, yet it is still sampled below at the
        // clamped time 1, so the final pose is exact.
        bool ended =
            s.wrapMode == WrapMode::Once && (s.speed >= 0 ? s.time >= clip.length : s.time <= 0);
        if (ended) s.playing = false;
        // Sampling may deactivate this object; nothing below touches the state afterwards.
        SampleClip(gameObject(), clip, WrapTime(s.wrapMode, s.time, clip.length));
    }
}

// Animator -------------------------------------------------------------------

void Animator::State::Reflect(RecordBuilder<State>& r) {
    r.Field("name", &State::name).Field("clip", &State::clip).Field("speed", &State::speed);
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("states", &Animator::states).Field("defaultState", &Animator::defaultState);
}

// Looked up by name on each use, so no pointer into states is held while that list may change.
// Null makes Update do nothing.
const Animator::State* Animator::Current() const {
    for (const State& s : states)
        if (s.name == current_) return &s;
    return nullptr;
}

void Animator::Play(std::string_view stateName) {
    auto it = std::find_if(states.begin(), states.end(),
                           [&](const State& s) { return s.name == stateName; });
    if (it == states.end()) return;
    // Playing the state that is already current restarts it.
    current_ = it->name;
    time_ = 0;
    SampleClip(gameObject(), it->clip, 0);
}

// Each enable starts the default state afresh, whichever state was current before.
void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const State* s = Current();
    if (!s) return;
    // The clock itself is not wrapped or stopped; a Once clip goes on being sampled at its end,
    // which holds its last values.
    time_ += engine().time().deltaTime * s->speed;
    SampleClip(gameObject(), s->clip, WrapTime(s->clip.wrapMode, time_, s->clip.length));
}

}  // namespace engine
