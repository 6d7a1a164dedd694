#pragma once
// Puts its scene object back at the start placement stored with the scene. The
// capture tool records the placement from the authored scene; the running game
// only restores it.

#include <string>
#include <vector>

#include "components/IResetable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/scene/Capturable.h"

class Reset : public engine::Component, public IResetable, public engine::ICapturable {
    FF_COMPONENT(Reset)
  public:
    bool IsDisableOnReset = false;
    bool IsUseLocalSpace = false;
    engine::SceneEvent OnReset;
    engine::Vec3 Position;
    engine::Vec3 LocalPosition;
    engine::Quat Rotation;
    // Captured like the rest; one, not zero, so an uncaptured reset keeps the object visible.
    engine::Vec3 Scale = engine::Vec3::One();
    // Parent to re-attach to on reset; none leaves the parent as it is.
    engine::Ref<engine::GameObject> Parent;

    // The own object's transform, once filled (at creation or by the first reset).
    engine::Transform* Transform() const override { return _transform; }
    // Restores the placement, fires OnReset, then deactivates the object if configured.
    void ResetToDefault() override;
    // Fills Transform with the own object's transform if it is unset.
    void UpdateTransform();

    // Reads local position, world position, world rotation and local scale.
    void Capture() override;
    std::vector<std::string> CapturedFields() const override;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Reset>& t);

  private:
    // Steps of ResetToDefault without the event and the deactivation.
    void UpdateValues();

    engine::Transform* _transform = nullptr;
};
