/*
 * Holds the local placement as the source and derives world values from it on demand. World
 * setters convert through the parent's current values into local ones, then mark the caches stale.
 * Each rebuild asks the parent for its cached value, which may itself be rebuilt in turn up to the
 * root, and clears just its own stale bit. Reparenting goes through the same setters once the
 * links have moved.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::InvalidateChildren() {
    // Every rebuild leaves something fresh in the parent, so a wholly stale object has no fresh
    // value below it; InvalidateSubtree relies on that to stop early.
    for (Transform* child : children_) child->InvalidateSubtree();
}

const Mat4& Transform::RebuildMatrix() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    stale_ &= ~kMatrix;
    return world_;
}

const Mat4& Transform::RebuildInverse() const {
    inverse_ = localToWorldMatrix().AffineInverse();
    stale_ &= ~kInverse;
    return inverse_;
}

Vec3 Transform::RebuildPosition() const {
    position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    stale_ &= ~kPosition;
    return position_;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::RebuildRotation() const {
    rotation_ = parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
    stale_ &= ~kRotation;
    return rotation_;
}

Vec3 Transform::RebuildEuler() const {
    euler_ = rotation().EulerAngles();
    stale_ &= ~kEuler;
    return euler_;
}

void Transform::SetRotation(Quat q) {
    q = q.Normalized();
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q;
    Invalidate(kTurned);
}

Vec3 Transform::RebuildScale() const {
    scale_ = parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
    stale_ &= ~kScale;
    return scale_;
}

// A zero divisor gives 0 instead of infinity or NaN: world scale 2 under a parent scale of 4
// becomes 0.5, under a parent scale of 0 it becomes 0.
static Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return y == 0 ? 0 : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at parent itself, so attaching an object to itself is refused too.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values must be read before the links change, because afterwards they would be derived
    // through the new parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Invalidate(kAll);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        SetLocalScale(parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale);
    }
    owner_.OnHierarchyActiveChanged(wasActive);
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.name == childName) return c;
    return nullptr;
}

void Transform::Translate(Vec3 v, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * v : v));
}

void Transform::RememberTurn(Vec3 eulerDegrees) {
    lastTurn_ = QuatFactor(Quat::Euler(eulerDegrees));
    lastTurnDegrees_ = eulerDegrees;
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

}  // namespace engine
