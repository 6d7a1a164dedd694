#pragma once
// A scene event: an ordered list of calls configured in scene data (target
// object, component type, method, optional argument), plus listeners added
// from code. Invoke runs the calls in order, then the listeners.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

struct SceneEventCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    EventArg arg;
};

class SceneEvent {
  public:
    std::vector<SceneEventCall> calls;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // Calls whose target object or component no longer exists are skipped.
    void Invoke() const;
    size_t Count() const { return calls.size() + listeners_.size(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldCodec<SceneEvent> {
    static std::string Read(const nlohmann::json& j, SceneEvent& v, LoadContext& ctx);
    static nlohmann::json Write(const SceneEvent& v);
};

template <>
struct RefRemap<SceneEvent> {
    static void Apply(SceneEvent& v, const ObjectRemap& map) {
        for (SceneEventCall& call : v.calls) RefRemap<Ref<GameObject>>::Apply(call.target, map);
    }
};

}  // namespace engine
