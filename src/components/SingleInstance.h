#pragma once
// The single-instance rule of the game's controllers: the first component to
// wake takes the slot; a later one destroys its own scene object.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

// True when self holds the slot (now or already); false for a duplicate, whose
// object is on its way out.
template <class T>
bool ClaimInstance(engine::Ref<T>& slot, T& self) {
    if (!slot) slot = &self;
    if (slot.Get() == &self) return true;
    self.scene().Destroy(&self.gameObject());
    return false;
}
