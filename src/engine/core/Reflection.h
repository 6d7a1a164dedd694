#pragma once
// Component types register their scene-configured fields and their bindable
// methods once. The scene loader fills fields by name through these entries,
// copies of objects copy them, and scene events call the methods.
//
//   struct Blink : Component {
//       FF_COMPONENT(Blink)
//   public:
//       float period = 1;
//       void Toggle();
//       static void Reflect(TypeBuilder<Blink>& t) {
//           t.Field("period", &Blink::period).Method("Toggle", &Blink::Toggle);
//       }
//   };
//   TypeRegistry::Instance().Register<Blink>();

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/JsonReader.h"

namespace engine {

class GameObject;

// The optional argument of a bound method.
using EventArg = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldInfo {
    std::string name;
    // Fills the field from JSON; returns an error text, empty on success.
    std::function<std::string(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(const Component&, Component&)> copy;
    std::function<void(Component&, const ObjectRemap&)> remap;
};

struct MethodInfo {
    std::string name;
    // Which argument kind the method takes (index into EventArg; 0 = none).
    size_t argKind = 0;
    std::function<void(Component&, const EventArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<F>::Write(static_cast<const T&>(c).*member);
        };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.remap = [member](Component& c, const ObjectRemap& map) {
            RefRemap<F>::Apply(static_cast<T&>(c).*member, map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A number field that the scene may set only within [min, max]; a value
    // outside is refused like a value of the wrong type, and the field keeps its value.
    template <class F>
    requires std::is_arithmetic_v<F> TypeBuilder& Field(std::string name, F T::*member, F min,
                                                        F max) {
        Field(std::move(name), member);
        info_.fields.back().read = [member, min, max](Component& c, const nlohmann::json& j,
                                                      LoadContext& ctx) {
            F value{};
            std::string error = FieldCodec<F>::Read(j, value, ctx);
            if (!error.empty()) return error;
            if (value < min || value > max) {
                return "must be between " + nlohmann::json(min).dump() + " and " +
                       nlohmann::json(max).dump() + ", got " + JsonPreview(j);
            }
            static_cast<T&>(c).*member = value;
            return std::string();
        };
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*method)()) {
        return AddMethod(std::move(name), 0, [method](Component& c, const EventArg&) {
            (static_cast<T&>(c).*method)();
        });
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        constexpr size_t kind = std::is_same_v<Arg, bool>    ? 1
                                : std::is_same_v<Arg, int>   ? 2
                                : std::is_same_v<Arg, float> ? 3
                                                             : 4;
        static_assert(kind != 4 || std::is_same_v<Arg, std::string>,
                      "bindable methods take nothing, bool, int, float or std::string");
        return AddMethod(std::move(name), kind, [method](Component& c, const EventArg& arg) {
            (static_cast<T&>(c).*method)(std::get<kind>(arg));
        });
    }

  private:
    TypeBuilder& AddMethod(std::string name, size_t kind,
                           std::function<void(Component&, const EventArg&)> fn) {
        info_.methods.push_back({std::move(name), kind, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    // Registers T once (later calls are no-ops); T provides static Reflect(TypeBuilder<T>&).
    template <class T>
    void Register() {
        std::string name(T::kTypeName);
        if (types_.count(name)) return;
        TypeInfo info;
        info.name = name;
        info.create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
        types_.emplace(name, std::move(info));
    }

    // Registers each of Ts, in order.
    template <class... Ts>
    void RegisterAll() {
        (Register<Ts>(), ...);
    }

    const TypeInfo* Find(std::string_view name) const;
    // Copies every registered field of from into to (same type).
    void CopyFields(const Component& from, Component& to) const;
    // Points the references of every registered field through map.
    void RemapFields(Component& component, const ObjectRemap& map) const;

  private:
    std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace engine
