/*
 * Converts field values to and from JSON, and repoints references after a tree is copied. The
 * compiler picks a FieldCodec by field type; those for vectors and records call the codecs of
 * their elements or members, so nested data is handled by recursion. Read returns an empty string
 * on success and otherwise an error text, to which each enclosing level adds its index or field
 * name in front. RefRemap walks the same structure to reach references at any depth. The parts
 * that need the full GameObject are defined at the end, after its header is included.
 */
#pragma once
// How a field type reads from and writes to scene JSON. Specialise FieldCodec
// for new field types (next to the type); records with a static
// Reflect(RecordBuilder<T>&) and enums work without one.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ErasedConstant.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

// What a codec may ask of the loader: objects by path, named assets.
struct LoadContext {
    std::function<GameObject*(std::string_view path)> findObject;
    // Named assets: nullptr when there is none of that name.
    std::function<std::shared_ptr<const struct Sprite>(std::string_view name)> findSprite;
    std::function<std::shared_ptr<const struct AudioClip>(std::string_view name)> findAudioClip;
};

// Declared without a body, so a field type that has no codec fails to compile. The second
// parameter exists for the specialisations below that are chosen by a condition, such as enums and
// records.
template <class T, class = void>
struct FieldCodec;

// The objects and components of a copied tree, each to its copy: a copy's
// references into its own tree are pointed at the copy, others stay as they are.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

// How a field type points its references through an ObjectRemap; types
// without references do nothing.
template <class T, class = void>
struct RefRemap {
    // A new type that holds references needs its own specialisation; otherwise it lands here and
    // its references keep pointing at the source tree.
    static void Apply(T&, const ObjectRemap&) {}
};

namespace codec_detail {
// Gives texts such as "expected a boolean, got string".
inline std::string Expect(const char* what, const nlohmann::json& j) {
    return std::string("expected ") + what + ", got " + j.type_name();
}
// Finite and within float range (fields are floats: 1e39 would become infinity).
inline bool IsFiniteNumber(const nlohmann::json& j) {
    // The type test must come first, since get<double> throws on a value that is not a number. A
    // NaN fails the comparison and is refused as well.
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}
// A whole number that fits an int (unsigned JSON numbers above 2^63 included).
inline bool FitsInt(const nlohmann::json& j) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a long long would
    // become -1 and seem to fit.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= unsigned(INT32_MAX);
    if (!j.is_number_integer()) return false;
    long long x = j.get<long long>();
    return x >= INT32_MIN && x <= INT32_MAX;
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static std::string Read(const nlohmann::json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) return codec_detail::Expect("a boolean", j);
        // Assigned only after the check, so a failed read leaves the field's old value. The int,
        // float and string codecs do the same.
        v = j.get<bool>();
        return {};
    }
    static nlohmann::json Write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static std::string Read(const nlohmann::json& j, int& v, LoadContext&) {
        // Tests how the number is stored, not its value: 3.0 in a file is parsed as floating point
        // and refused.
        if (!j.is_number_integer()) return codec_detail::Expect("an integer", j);
        if (!codec_detail::FitsInt(j)) return "integer out of range";
        v = j.get<int>();
        return {};
    }
    static nlohmann::json Write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static std::string Read(const nlohmann::json& j, float& v, LoadContext&) {
        if (!codec_detail::IsFiniteNumber(j)) return codec_detail::Expect("a finite number", j);
        v = j.get<float>();
        return {};
    }
    // The float is widened to double, so 0.1f appears in a file as 0.10000000149011612; reading
    // that gives back the same float.
    static nlohmann::json Write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const nlohmann::json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) return codec_detail::Expect("a string", j);
        v = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

// Fixed-size float tuples: [x, y], [x, y, z], [x, y, z, w], colours [r, g, b, a?].
template <class T, size_t N, size_t Min = N>
struct FloatTupleCodec {
    static std::string Read(const nlohmann::json& j, T& v, LoadContext&) {
        // Elements from Min up to N may be left out and then keep what v held: [1, 2] read into a
        // Vec3 sets x and y and leaves z.
        if (!j.is_array() || j.size() < Min || j.size() > N)
            return "expected an array of " + std::to_string(N) + " numbers";
        // The loop indexes from the first member, so T must hold its N floats one after another in
        // the order of the JSON array.
        float* out;
        if constexpr (std::is_same_v<T, Color>)
            out = &v.r;
        else
            out = &v.x;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!codec_detail::IsFiniteNumber(j[i]))
                return "expected an array of " + std::to_string(N) + " numbers";
            // Stored as soon as it is checked: if element 1 is bad, element 0 has already been
            // written.
            out[i] = j[i].get<float>();
        }
        return {};
    }
    static nlohmann::json Write(const T& v) {
        const float* in;
        if constexpr (std::is_same_v<T, Color>)
            in = &v.r;
        else
            in = &v.x;
        nlohmann::json a = nlohmann::json::array();
        // Writes all N numbers, so a colour read from three comes back out with four.
        for (size_t i = 0; i < N; ++i) a.push_back(in[i]);
        return a;
    }
};
template <>
struct FieldCodec<Vec2> : FloatTupleCodec<Vec2, 2> {};
template <>
struct FieldCodec<Vec3> : FloatTupleCodec<Vec3, 3, 2> {};
template <>
struct FieldCodec<Quat> : FloatTupleCodec<Quat, 4> {};
template <>
struct FieldCodec<Color> : FloatTupleCodec<Color, 4, 3> {};
template <>
struct FieldCodec<Rect> : FloatTupleCodec<Rect, 4> {};

// Enums are stored by number: renaming an enumerator keeps existing files valid, while renumbering
// changes what they mean.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string Read(const nlohmann::json& j, T& v, LoadContext&) {
        if (!j.is_number_integer()) return codec_detail::Expect("an integer (enumeration)", j);
        if (!codec_detail::FitsInt(j)) return "enumeration value out of range";
        v = static_cast<T>(j.get<int>());
        return {};
    }
    static nlohmann::json Write(T v) { return static_cast<int>(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) return codec_detail::Expect("an array", j);
        // Filled apart from v, so a bad element leaves the old vector whole. Elements start out
        // value-initialised, so parts missing from the JSON get defaults and not the old element's
        // values.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldCodec<T>::Read(j[i], out[i], ctx);
            // A string at index 2 of a bool list gives "[2]: expected a boolean, got string".
            if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
        }
        v = std::move(out);
        return {};
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
};

template <class T>
struct RefRemap<std::vector<T>> {
    static void Apply(std::vector<T>& v, const ObjectRemap& map) {
        // Works on the elements in place; for types without references each call does nothing.
        for (T& e : v) RefRemap<T>::Apply(e, map);
    }
};

template <class T>
struct RefRemap<Ref<T>> {
    static void Apply(Ref<T>& v, const ObjectRemap& map) {
        // Looks up the current target. One outside the copied tree is not in the map, so the
        // reference stays as it is.
        auto it = map.find(v.Get());
        // The cast is unchecked and relies on the map pairing each object with a copy of the same
        // type.
        if (it != map.end()) v = static_cast<T*>(it->second);
    }
};

// References are object paths ("Canvas/Score"); a component reference takes
// the first component of that type on the object. null means none.
GameObject* ResolvePath(const nlohmann::json& j, LoadContext& ctx, std::string& err);
std::string PathForWrite(const GameObject* object);
// Only declared here, because its body needs the complete GameObject; the definition follows the
// include at the end.
template <class T>
T* FirstComponentOf(GameObject& object);

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        // An explicit null clears the reference, whereas a record field missing from the JSON
        // keeps its value.
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        std::string err;
        GameObject* go = ResolvePath(j, ctx, err);
        // ResolvePath has to fill err whenever it returns nullptr, since an empty text would count
        // as success.
        if (!go) return err;
        if constexpr (std::is_same_v<T, GameObject>) {
            v = go;
        } else {
            T* c = FirstComponentOf<T>(*go);
            if (!c) return "object \"" + j.get<std::string>() + "\" has no " + TypeLabel();
            v = c;
        }
        return {};
    }
    static nlohmann::json Write(const Ref<T>& v);
    static std::string TypeLabel() {
        // Lets a reference to a type without kTypeName, an interface for instance, still compile
        // and give a readable error.
        if constexpr (requires { T::kTypeName; })
            return std::string(T::kTypeName);
        else
            return "component of the required type";
    }
};

// Records: plain structs with static Reflect(RecordBuilder<T>&).
template <class T>
class RecordBuilder {
  public:
    // One field of a record with its type erased, so that fields of different types fit in one
    // vector. The three function pointers know the real type and recover the member pointer from
    // the entry passed to them.
    struct Entry {
        std::string name;
        std::string Read(T& r, const nlohmann::json& j, LoadContext& ctx) const {
            return reader(*this, r, j, ctx);
        }
        nlohmann::json Write(const T& r) const { return writer(*this, r); }
        void Remap(T& r, const ObjectRemap& map) const { remapper(*this, r, map); }

        ErasedConstant member;
        std::string (*reader)(const Entry&, T&, const nlohmann::json&, LoadContext&) = nullptr;
        nlohmann::json (*writer)(const Entry&, const T&) = nullptr;
        void (*remapper)(const Entry&, T&, const ObjectRemap&) = nullptr;
    };

    template <class F>
    RecordBuilder& Field(std::string name, F T::*member) {
        using Member = F T::*;
        Entry& e = entries_.emplace_back();
        e.name = std::move(name);
        e.member = ErasedConstant(member);
        // Captures nothing, which lets it convert to a plain function pointer; the member
        // therefore comes in through self. As must name exactly the type stored in e.member above.
        e.reader = [](const Entry& self, T& r, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<F>::Read(j, r.*self.member.template As<Member>(), ctx);
        };
        e.writer = [](const Entry& self, const T& r) {
            return FieldCodec<F>::Write(r.*self.member.template As<Member>());
        };
        e.remapper = [](const Entry& self, T& r, const ObjectRemap& map) {
            RefRemap<F>::Apply(r.*self.member.template As<Member>(), map);
        };
        return *this;
    }
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// Chosen when T::Reflect accepts a RecordBuilder<T>. A component's Reflect that takes only a
// TypeBuilder does not match.
template <class T>
struct FieldCodec<T, std::void_t<decltype(T::Reflect(std::declval<RecordBuilder<T>&>()))>> {
    static const RecordBuilder<T>& Builder() {
        // Built on first use and then shared by Read, Write and the remapping, so T::Reflect runs
        // once for this list.
        static RecordBuilder<T> b = [] {
            RecordBuilder<T> r;
            T::Reflect(r);
            return r;
        }();
        return b;
    }
    static std::string Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        if (!j.is_object()) return codec_detail::Expect("an object", j);
        // Checks all names before reading a value, so a misspelt field is reported while v is
        // still unchanged.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto& e : Builder().Entries()) known |= e.name == it.key();
            if (!known) return "unknown field \"" + it.key() + "\"";
        }
        // Fields are read in the order Reflect lists them, not in file order. The first failure
        // ends the read, and fields before it keep their new values.
        for (auto& e : Builder().Entries()) {
            auto it = j.find(e.name);
            if (it == j.end()) continue;
            std::string err = e.Read(v, *it, ctx);
            if (!err.empty()) return e.name + ": " + err;
        }
        return {};
    }
    static nlohmann::json Write(const T& v) {
        nlohmann::json o = nlohmann::json::object();
        for (auto& e : Builder().Entries()) o[e.name] = e.Write(v);
        return o;
    }
};

template <class T>
struct RefRemap<T, std::void_t<decltype(T::Reflect(std::declval<RecordBuilder<T>&>()))>> {
    static void Apply(T& v, const ObjectRemap& map) {
        // Goes through the same entries as Read and Write, so a field added in Reflect is remapped
        // too.
        for (auto& e : FieldCodec<T>::Builder().Entries()) e.Remap(v, map);
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* FirstComponentOf(GameObject& object) {
    return object.GetComponent<T>();
}

template <class T>
nlohmann::json FieldCodec<Ref<T>>::Write(const Ref<T>& v) {
    // Becomes JSON null, which Read turns back into an empty reference.
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return PathForWrite(v.Get());
    else
        return PathForWrite(&v->gameObject());
}

}  // namespace engine
