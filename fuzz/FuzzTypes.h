/*
 * Gives scene text more to set and call than the game's components offer. Reflect publishes the
 * probe's members by name, and RegisterFuzzTypes adds the probe to the shared type registry beside
 * the game's types, which has to happen before a scene that names it is loaded.
 */
#pragma once
// The component types the scene fuzzer loads: the game's own, plus one with the
// field kinds the game does not use yet (sprites, lists, component references).

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/media/Sprite.h"

namespace fuzz {

struct FuzzProbe : engine::Component {
    FF_COMPONENT(FuzzProbe)
  public:
    int count = 0;
    std::string label;
    engine::Color tint;
    engine::Rect area;
    std::vector<engine::Vec2> points;
    engine::SpriteRef sprite;
    // Refers to the probe's own type, so a scene can try links between probes.
    engine::Ref<FuzzProbe> peer;
    engine::SceneEvent onHit;

    // These methods cover no argument, string, int, bool and float. Only SetCount changes state.
    void Hit() {}
    void HitWith(std::string) {}
    void SetCount(int c) { count = c; }
    void SetOn(bool) {}
    void SetLevel(float) {}

    static void Reflect(engine::TypeBuilder<FuzzProbe>& t) {
        t.Field("count", &FuzzProbe::count)
            .Field("label", &FuzzProbe::label)
            .Field("tint", &FuzzProbe::tint)
            .Field("area", &FuzzProbe::area)
            .Field("points", &FuzzProbe::points)
            .Field("sprite", &FuzzProbe::sprite)
            .Field("peer", &FuzzProbe::peer)
            .Field("onHit", &FuzzProbe::onHit)
            .Method("Hit", &FuzzProbe::Hit)
            .Method("HitWith", &FuzzProbe::HitWith)
            .Method("SetCount", &FuzzProbe::SetCount)
            .Method("SetOn", &FuzzProbe::SetOn)
            .Method("SetLevel", &FuzzProbe::SetLevel);
    }
};

inline void RegisterFuzzTypes() {
    RegisterAllTypes();
    engine::TypeRegistry::Instance().Register<FuzzProbe>();
}

}  // namespace fuzz
