/*
 * Ties C++ members to the names that scene files use, through the Reflect functions. Tests must
 * call the registration function before they load a scene that uses these types. Waking a Probe
 * adds its object's name to a shared list, which gives tests the wake order; nothing here empties
 * that list, so its users have to.
 */
#pragma once
// Component types the scene tests load: one with a field of every kind the
// loader must handle, and one that the capture tool captures.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Capturable.h"
#include "engine/scene/CurveCodec.h"

namespace scenetest {

// A static inside an inline function is a single object across all sources that include this
// header, so components and tests see the same list.
inline std::vector<std::string>& AwakeOrder() {
    static std::vector<std::string> order;
    return order;
}

struct Probe : engine::Component {
    FF_COMPONENT(Probe)
  public:
    // The loader test expects 7 and \"default\" where a file leaves these fields out, so changing
    // them here breaks it.
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    engine::Vec3 offset;
    engine::Color tint;
    std::vector<int> numbers;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> peer;
    engine::SceneEvent onPoke;
    engine::SpriteRef sprite;
    engine::AnimationCurve curve;
    // These two are left out of Reflect, so a scene file cannot set them and only the methods
    // below change them.
    int pokes = 0;
    int lastAmount = 0;

    void Poke() { ++pokes; }
    void PokeBy(int amount) { lastAmount = amount; }
    void Awake() override { AwakeOrder().push_back(gameObject().name); }

    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("numbers", &Probe::numbers)
            .Field("other", &Probe::other)
            .Field("peer", &Probe::peer)
            .Field("onPoke", &Probe::onPoke)
            .Field("sprite", &Probe::sprite)
            .Field("curve", &Probe::curve)
            .Method("Poke", &Probe::Poke)
            .Method("PokeBy", &Probe::PokeBy);
    }
};

// Captures its object's world position into "where".
struct Marker : engine::Component, engine::ICapturable {
    FF_COMPONENT(Marker)
  public:
    engine::Vec3 where;
    std::string note;

    void Capture() override { where = transform().position(); }
    // The text must match the name given in Reflect. The note field is not listed, so it is not
    // captured.
    std::vector<std::string> CapturedFields() const override { return {"where"}; }

    static void Reflect(engine::TypeBuilder<Marker>& t) {
        t.Field("where", &Marker::where).Field("note", &Marker::note);
    }
};

inline void RegisterSceneTestTypes() {
    engine::TypeRegistry::Instance().Register<Probe>();
    engine::TypeRegistry::Instance().Register<Marker>();
}

}  // namespace scenetest
