/*
 * Applies a stored placement to the object and reads that placement from it for capture.
 * ResetToDefault makes sure the transform is filled, writes the values, and then tells its
 * listeners.
 */
#include "components/Reset.h"

void Reset::Awake() {
    if (!_transform) UpdateTransform();
}

void Reset::UpdateTransform() {
    if (!_transform) _transform = &transform();
}

void Reset::ResetToDefault() {
    // An object that was never active has not run Awake yet.
    if (!_transform) UpdateTransform();
    UpdateValues();
    // Fired after the values are written and before the deactivation below, so listeners find the
    // object already in place.
    OnReset.Invoke();
    if (IsDisableOnReset) gameObject().SetActive(false);
}

void Reset::UpdateValues() {
    // The parent comes first, because a local position counts from whichever parent the object has
    // when it is set.
    if (engine::GameObject* parent = Parent.Get())
        _transform->SetParent(&parent->transform(), true);
    if (IsUseLocalSpace)
        _transform->SetLocalPosition(LocalPosition);
    else
        _transform->SetPosition(Position);
    _transform->SetLocalScale(Scale);
    _transform->SetRotation(Rotation);
}

void Reset::Capture() {
    const engine::Transform& t = transform();
    LocalPosition = t.localPosition();
    Position = t.position();
    Rotation = t.rotation();
    Scale = t.localScale();
}

std::vector<std::string> Reset::CapturedFields() const {
    // These names must match the ones Reflect registers for the four fields Capture writes.
    return {"LocalPosition", "Position", "Rotation", "Scale"};
}

void Reset::Reflect(engine::TypeBuilder<Reset>& t) {
    t.Field("IsDisableOnReset", &Reset::IsDisableOnReset)
        .Field("IsUseLocalSpace", &Reset::IsUseLocalSpace)
        .Field("OnReset", &Reset::OnReset)
        .Field("Position", &Reset::Position)
        .Field("LocalPosition", &Reset::LocalPosition)
        .Field("Rotation", &Reset::Rotation)
        .Field("Scale", &Reset::Scale)
        .Field("Parent", &Reset::Parent)
        .Method("ResetToDefault", &Reset::ResetToDefault)
        .Method("UpdateTransform", &Reset::UpdateTransform);
}
