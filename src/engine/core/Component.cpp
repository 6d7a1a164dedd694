/*
 * Turns enable requests into lifecycle callbacks and ties routines to their component. SetEnabled
 * records the wish in enabled_, while enabledState_ tells whether OnEnable was delivered; in a
 * loading scene or on an inactive object only the wish changes. Calls that reach the scene or
 * engine need AttachTo first.
 */
#include "engine/core/Component.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scene& Component::scene() const {
    return gameObject_->scene();
}

void Component::AttachTo(GameObject& object) {
    gameObject_ = &object;
    transform_ = &object.transform();
    engine_ = &object.engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || scene().IsLoading() || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enabledState_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        enabledState_ = true;
        OnEnable();
        scene().QueueStart(this);
    } else if (!enabled && enabledState_) {
        // Cleared before the callback, so code run by OnDisable already sees isActiveAndEnabled()
        // as false.
        enabledState_ = false;
        OnDisable();
        StopAllRoutines();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || destroyPending_) {
        Log::Write("Routine not started: \"" + gameObject_->name + "\" is inactive");
        return {};
    }
    // Keyed by Id(), the same key StopAllRoutines uses.
    return engine().routines().Start(Id(), std::move(routine));
}

void Component::StopAllRoutines() {
    engine().routines().StopAll(Id());
}

}  // namespace engine
