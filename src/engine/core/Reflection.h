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
#include "engine/core/ErasedConstant.h"
#include "engine/core/JsonReader.h"

namespace engine {

class GameObject;

// The optional argument of a bound method.
using EventArg = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldInfo {
    std::string name;
    // Fills the field from JSON; returns an error text, empty on success.
    std::string Read(Component& c, const nlohmann::json& j, LoadContext& ctx) const {
        return reader(*this, c, j, ctx);
    }
    nlohmann::json Write(const Component& c) const { return writer(*this, c); }
    void Copy(const Component& from, Component& to) const { copier(*this, from, to); }
    void Remap(Component& c, const ObjectRemap& map) const { remapper(*this, c, map); }

    // Filled in by TypeBuilder: the member, a number field's bounds, and the
    // operations on them.
    ErasedConstant member, min, max;
    std::string (*reader)(const FieldInfo&, Component&, const nlohmann::json&,
                          LoadContext&) = nullptr;
    nlohmann::json (*writer)(const FieldInfo&, const Component&) = nullptr;
    void (*copier)(const FieldInfo&, const Component&, Component&) = nullptr;
    void (*remapper)(const FieldInfo&, Component&, const ObjectRemap&) = nullptr;
};

struct MethodInfo {
    std::string name;
    // Which argument kind the method takes (index into EventArg; 0 = none).
    size_t argKind = 0;
    void Invoke(Component& c, const EventArg& arg) const { invoker(*this, c, arg); }

    // Filled in by TypeBuilder: the method and how to call it.
    ErasedConstant method;
    void (*invoker)(const MethodInfo&, Component&, const EventArg&) = nullptr;
};

struct TypeInfo {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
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
        using Member = F T::*;
        FieldInfo& f = info_.fields.emplace_back();
        f.name = std::move(name);
        f.member = ErasedConstant(member);
        f.reader = [](const FieldInfo& self, Component& c, const nlohmann::json& j,
                      LoadContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T&>(c).*self.member.As<Member>(), ctx);
        };
        f.writer = [](const FieldInfo& self, const Component& c) {
            return FieldCodec<F>::Write(static_cast<const T&>(c).*self.member.As<Member>());
        };
        f.copier = [](const FieldInfo& self, const Component& from, Component& to) {
            const Member m = self.member.As<Member>();
            static_cast<T&>(to).*m = static_cast<const T&>(from).*m;
        };
        f.remapper = [](const FieldInfo& self, Component& c, const ObjectRemap& map) {
            RefRemap<F>::Apply(static_cast<T&>(c).*self.member.As<Member>(), map);
        };
        return *this;
    }

    // A number field that the scene may set only within [min, max]; a value
    // outside is refused like a value of the wrong type, and the field keeps its value.
    template <class F>
    requires std::is_arithmetic_v<F> TypeBuilder& Field(std::string name, F T::*member, F min,
                                                        F max) {
        Field(std::move(name), member);
        FieldInfo& f = info_.fields.back();
        f.min = ErasedConstant(min);
        f.max = ErasedConstant(max);
        f.reader = [](const FieldInfo& self, Component& c, const nlohmann::json& j,
                      LoadContext& ctx) {
            F value{};
            std::string error = FieldCodec<F>::Read(j, value, ctx);
            if (!error.empty()) return error;
            const F low = self.min.As<F>(), high = self.max.As<F>();
            if (value < low || value > high) {
                return "must be between " + nlohmann::json(low).dump() + " and " +
                       nlohmann::json(high).dump() + ", got " + JsonPreview(j);
            }
            static_cast<T&>(c).*self.member.As<F T::*>() = value;
            return std::string();
        };
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*method)()) {
        using Bound = void (T::*)();
        return AddMethod(std::move(name), 0, ErasedConstant(method),
                         [](const MethodInfo& self, Component& c, const EventArg&) {
                             (static_cast<T&>(c).*self.method.As<Bound>())();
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
        using Bound = void (T::*)(A);
        return AddMethod(std::move(name), kind, ErasedConstant(method),
                         [](const MethodInfo& self, Component& c, const EventArg& arg) {
                             (static_cast<T&>(c).*self.method.As<Bound>())(std::get<kind>(arg));
                         });
    }

  private:
    TypeBuilder& AddMethod(std::string name, size_t kind, ErasedConstant method,
                           void (*invoker)(const MethodInfo&, Component&, const EventArg&)) {
        MethodInfo& m = info_.methods.emplace_back();
        m.name = std::move(name);
        m.argKind = kind;
        m.method = method;
        m.invoker = invoker;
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
        info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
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
