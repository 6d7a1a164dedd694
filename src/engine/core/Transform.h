#pragma once
// Placement of a scene object: local position, rotation (unit quaternion) and
// scale relative to the parent; world values are derived through the parent
// chain. Euler angles follow Quat::Euler (degrees, z then x then y).
//
// World values are cached: a change marks the object and its subtree stale, and
// each world value is rebuilt on its next read, once per change, by the same
// arithmetic as a walk up the chain would do (same results to the bit).

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/QuatFactor.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Invalidate(kMatrix | kInverse | kPosition);
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        Invalidate(kTurned);
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Invalidate(kMatrix | kInverse | kScale);
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    // World reads: the cached value when fresh (inline, the common case), else rebuilt.
    Vec3 position() const { return Fresh(kPosition) ? position_ : RebuildPosition(); }
    void SetPosition(Vec3 p);
    Quat rotation() const { return Fresh(kRotation) ? rotation_ : RebuildRotation(); }
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return Fresh(kEuler) ? euler_ : RebuildEuler(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    // Product of the local scales up the chain (exact without rotated, non-uniform parents).
    Vec3 lossyScale() const { return Fresh(kScale) ? scale_ : RebuildScale(); }

    const Mat4& localToWorldMatrix() const { return Fresh(kMatrix) ? world_ : RebuildMatrix(); }
    const Mat4& worldToLocalMatrix() const { return Fresh(kInverse) ? inverse_ : RebuildInverse(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const {
        return worldToLocalMatrix().MultiplyPoint(world);
    }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-attaches under parent (nullptr: the scene root). With worldPositionStays the
    // world position, rotation and scale are kept and the local values recomputed;
    // otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Find(std::string_view childName) const;

    // Moves by v along the own axes (Self) or the world axes.
    void Translate(Vec3 v, Space space = Space::Self);
    // Turns by Euler angles about the own axes (Self) or the world axes. Inline:
    // pieces turn every frame, and a steady turn needs only the product.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self) {
        // Same bits in, same quaternion out: the sine and cosine are needed only for a new turn.
        if (std::memcmp(&eulerDegrees, &lastTurnDegrees_, sizeof eulerDegrees) != 0)
            RememberTurn(eulerDegrees);
        if (space == Space::Self) {
            localRotation_ = lastTurn_.ApplyNormalized(localRotation_);
            Invalidate(kTurned);
        } else {
            SetRotation(lastTurn_.quat() * rotation());
        }
    }
    // Turns the placement about the line through point along axis.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

  private:
    friend class Scene;
    // Which cached world values need rebuilding. A stale value on an object
    // means the same value is stale on its whole subtree, so marking can stop
    // at an object already wholly stale.
    enum Stale : uint8_t {
        kMatrix = 1,
        kInverse = 2,
        kPosition = 4,
        kRotation = 8,
        kEuler = 16,
        kScale = 32,
        kAll = 63,
        kTurned = kMatrix | kInverse | kRotation | kEuler,
    };
    // Marks the given values stale here (a local change leaves the others as
    // they are) and every value stale below.
    void Invalidate(uint8_t own) {
        stale_ |= own;
        if (!children_.empty()) InvalidateChildren();
    }
    void InvalidateChildren();
    void InvalidateSubtree() {
        if (stale_ != kAll) Invalidate(kAll);
    }
    void RememberTurn(Vec3 eulerDegrees);
    bool Fresh(Stale value) const { return !(stale_ & value); }
    Vec3 RebuildPosition() const;
    Quat RebuildRotation() const;
    Vec3 RebuildEuler() const;
    Vec3 RebuildScale() const;
    const Mat4& RebuildMatrix() const;
    const Mat4& RebuildInverse() const;

    // What a turn and a point query touch comes first, close together.
    GameObject& owner_;
    mutable uint8_t stale_ = kAll;
    Quat localRotation_;
    // The last turn given to Rotate and its quaternion (zero turns to identity): a
    // piece turning at a steady rate asks for the same one every frame.
    Vec3 lastTurnDegrees_;
    QuatFactor lastTurn_;
    std::vector<Transform*> children_;
    mutable Vec3 position_;
    mutable Vec3 scale_;
    mutable Quat rotation_;

    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    mutable Vec3 euler_;
    mutable Mat4 world_;
    mutable Mat4 inverse_;
};

}  // namespace engine
