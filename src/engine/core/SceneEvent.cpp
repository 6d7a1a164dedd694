/*
 * Runs the calls of a scene event and converts them from and to JSON. Read checks each call
 * against its target object and the type registry while loading, so mistakes are reported with the
 * index of the call. What it stores are names, and Invoke looks up component and method again each
 * time, because the target may have changed since. Write produces the array that Read accepts.
 */
#include "engine/core/SceneEvent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SceneEvent::Invoke() const {
    // Events that call each other in a loop would otherwise recurse until the stack runs out.
    constexpr int kMaxDepth = 32;
    // One counter per thread, shared by all events, so a loop through several events is caught as
    // well as one that calls itself. With 32 calls running, the next nested one is logged and
    // skipped.
    thread_local int depth = 0;
    if (depth >= kMaxDepth) {
        Log::Write("Scene event skipped: events call each other more than 32 deep");
        return;
    }
    // Lowers the counter on every way out, including an exception thrown by a call or listener.
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& x) : d(++x) {}
        ~DepthGuard() { --d; }
    } guard(depth);
    // Copy: a call may change this event (for example by destroying its owner).
    auto snapshot = calls;
    // A listener added during this run is first called by the next Invoke.
    auto listeners = listeners_;
    for (const auto& call : snapshot) {
        // Looked up when its turn comes, not beforehand, so an earlier call in the list can remove
        // the target of a later one.
        GameObject* go = call.target.Get();
        if (!go) continue;
        Component* c = go->GetComponentByTypeName(call.component);
        const TypeInfo* type = TypeRegistry::Instance().Find(call.component);
        if (!c || !type) continue;
        if (const MethodInfo* m = type->FindMethod(call.method)) m->Invoke(*c, call.arg);
    }
    for (const auto& l : listeners) l();
}

// Checks the JSON type before converting, so get does not throw on a mismatch. Returns an empty
// string on success, otherwise the reason, to which Read adds the position and method.
static std::string ReadArg(const nlohmann::json& j, size_t kind, EventArg& out) {
    switch (kind) {
        case 0:
            if (!j.is_null()) return "this method takes no argument";
            out = std::monostate{};
            return {};
        case 1:
            if (!j.is_boolean()) return "expected a boolean argument";
            out = j.get<bool>();
            return {};
        case 2:
            if (!codec_detail::FitsInt(j)) return "expected an integer argument that fits 32 bits";
            out = j.get<int>();
            return {};
        case 3:
            if (!codec_detail::IsFiniteNumber(j))
                return "expected a number argument within float range";
            out = j.get<float>();
            return {};
        default:
            if (!j.is_string()) return "expected a string argument";
            out = j.get<std::string>();
            return {};
    }
}

// Builds the calls in a local list and assigns it at the end, so any error leaves v as it was.
// Errors start with the index, as in "[0]: Play: this method takes no argument".
std::string FieldCodec<SceneEvent>::Read(const nlohmann::json& j, SceneEvent& v, LoadContext& ctx) {
    if (!j.is_array()) return "expected an array of calls";
    std::vector<SceneEventCall> calls;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string where = "[" + std::to_string(i) + "]: ";
        if (!e.is_object() || !e.contains("target") || !e.contains("component") ||
            !e.contains("method"))
            return where + "a call needs \"target\", \"component\" and \"method\"";
        // Unknown keys are refused, so a misspelt "arg" is reported instead of being taken as a
        // missing argument.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
                it.key() != "arg")
                return where + "unknown key \"" + it.key() + "\"";
        if (!e["component"].is_string() || !e["method"].is_string())
            return where + "\"component\" and \"method\" must be strings";
        SceneEventCall call;
        std::string err;
        GameObject* go = ResolvePath(e["target"], ctx, err);
        if (!go) return where + err;
        call.target = go;
        call.component = e["component"].get<std::string>();
        call.method = e["method"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(call.component);
        if (!type) return where + "unknown component type \"" + call.component + "\"";
        if (!go->GetComponentByTypeName(call.component))
            return where + "target \"" + e["target"].get<std::string>() + "\" has no " +
                   call.component;
        const MethodInfo* m = type->FindMethod(call.method);
        if (!m) return where + call.component + " has no bindable method \"" + call.method + "\"";
        // A missing "arg" is read as null, which suits a method without an argument and gives a
        // type error for the others.
        static const nlohmann::json kNoArg;
        auto arg = e.find("arg");
        err = ReadArg(arg == e.end() ? kNoArg : *arg, m->argKind, call.arg);
        if (!err.empty()) return where + call.method + ": " + err;
        calls.push_back(std::move(call));
    }
    v.calls = std::move(calls);
    return {};
}

nlohmann::json FieldCodec<SceneEvent>::Write(const SceneEvent& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& c : v.calls) {
        nlohmann::json e{{"target", PathForWrite(c.target.Get())},
                         {"component", c.component},
                         {"method", c.method}};
        // A call without an argument gets no "arg" key, which Read turns back into an empty
        // argument.
        std::visit(
            [&](const auto& x) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>)
                    e["arg"] = x;
            },
            c.arg);
        a.push_back(e);
    }
    return a;
}

}  // namespace engine
