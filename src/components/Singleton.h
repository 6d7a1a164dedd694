#pragma once
// Base of components of which the game keeps exactly one live instance that any
// part can reach without a reference. The first instance to be created
// registers itself and survives scene loads; later copies destroy their own
// scene object. Reading Instance() finds (or, failing that, creates) it.

#include <string>

#include "components/SingleInstance.h"
#include "engine/Engine.h"

template <class T>
class Singleton : public engine::Component {
  public:
    // The registered component; searched for, or created on a new object named
    // after T, while the slot is empty.
    static T* Instance() {
        if (!instance_) {
            engine::Scene& scene = engine::Engine::Current()->scene();
            instance_ = scene.FindObjectOfType<T>();
            if (!instance_) {
                engine::GameObject* go = scene.CreateGameObject(std::string(T::kTypeName));
                instance_ = go->template AddComponent<T>();
            }
        }
        return instance_.Get();
    }

    // Creation step. Derived components that extend it call this first; their own
    // work then runs in every case (first instance or duplicate).
    void Awake() override {
        bool first = !instance_;
        if (ClaimInstance(instance_, static_cast<T&>(*this)) && first)
            scene().DontDestroyOnLoad(&gameObject());
    }

  private:
    static inline engine::Ref<T> instance_;
};
