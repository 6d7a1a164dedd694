/*
 * Looks up component types, fields and methods by name, and runs the registered copy and remap
 * operations over a component's fields. It also converts between object references and scene
 * paths. A failed lookup returns nullptr.
 */
#include "engine/core/Reflection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    // The address stays valid as more types register, because std::map does not move its nodes.
    return it == types_.end() ? nullptr : &it->second;
}

void TypeRegistry::CopyFields(const Component& from, Component& to) const {
    // A component whose type is not registered is left unchanged.
    if (const TypeInfo* t = Find(from.TypeName()))
        for (const auto& f : t->fields) f.Copy(from, to);
}

void TypeRegistry::RemapFields(Component& component, const ObjectRemap& map) const {
    if (const TypeInfo* t = Find(component.TypeName()))
        for (const auto& f : t->fields) f.Remap(component, map);
}

GameObject* ResolvePath(const nlohmann::json& j, LoadContext& ctx, std::string& err) {
    // JSON null also fails here, so a caller that accepts null must handle it first.
    if (!j.is_string()) {
        err = "expected an object path (string) or null, got " + std::string(j.type_name());
        return nullptr;
    }
    std::string path = j.get<std::string>();
    GameObject* go = ctx.findObject ? ctx.findObject(path) : nullptr;
    // err is written only on failure.
    if (!go) err = "dangling reference: no object \"" + path + "\"";
    return go;
}

std::string PathForWrite(const GameObject* object) {
    if (!object) return {};
    return object->scene().PathOf(*object);
}

}  // namespace engine
