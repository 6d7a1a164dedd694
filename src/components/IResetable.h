#pragma once
// Something that can be put back in its default state, and the transform that
// the reset acts on.

namespace engine {
class Transform;
}

class IResetable {
  public:
    virtual ~IResetable() = default;
    // Returns the object to its default state.
    virtual void ResetToDefault() = 0;
    // The transform the reset restores (read-only).
    virtual engine::Transform* Transform() const = 0;
};
