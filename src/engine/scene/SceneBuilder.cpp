/*
 * Turns a parsed scene document into game objects and components in two steps. The first walks the
 * object tree, creates what it finds and records it in paths_ and pending_; FillFields then sets
 * the component fields, so a field can name an object that stands later in the document. Mistakes
 * are collected in the SceneErrors and reading goes on where it can, so one run may report
 * several. Objects go straight into the Scene, even when the document has errors, so the caller
 * has to look at the errors to judge the result.
 */
#include "engine/scene/SceneBuilder.h"

#include <set>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneSprites.h"

namespace engine {

namespace {

using nlohmann::json;

// Callers report the keys that fail this test, so a misspelt "postion" gives a message and is not
// silently ignored.
bool KnownKey(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Serves a single build, since Build moves out_ away. It keeps references to its arguments and
// pointers into the document, so these must stay alive and unchanged until Build returns.
class Builder {
  public:
    Builder(Scene& scene, const SceneLookups& lookups, SceneErrors& errors)
        : scene_(scene), lookups_(lookups), errors_(errors) {}

    BuiltScene Build(const json& doc) {
        if (!doc.is_object()) {
            errors_.Add("scene", "document", codec_detail::Expect("an object", doc));
            // out_ is a member, so without the move it would be copied.
            return std::move(out_);
        }
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (!KnownKey(it.key(), {"sprites", "objects"}))
                errors_.Add("scene", it.key(), "unknown field");
        // Read ahead of the fields, because findSprite searches these sprites.
        if (auto s = doc.find("sprites"); s != doc.end()) out_.sprites = ReadSprites(*s, errors_);
        if (auto o = doc.find("objects"); o != doc.end()) {
            if (!o->is_array()) {
                errors_.Add("scene", "objects", codec_detail::Expect("an array of objects", *o));
            } else {
                std::set<std::string> roots;
                for (size_t i = 0; i < o->size(); ++i)
                    ReadObject((*o)[i], "/objects/" + std::to_string(i),
                               "objects[" + std::to_string(i) + "]", nullptr, "", roots, 1);
            }
        }
        // Has to wait until the whole tree is read, as only then does paths_ hold every object a
        // field can refer to.
        FillFields();
        return std::move(out_);
    }

  private:
    // A component whose fields are still to be set. `fields` points into the document and is null
    // if the entry has none or they are not an object; `where` is the object's path for messages.
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string where;
    };

    // Reads j[key] into value if present; prefix leads the field name in messages.
    template <class T>
    void ReadProperty(const json& j, const char* key, T& value, const std::string& where,
                      const std::string& prefix = "") {
        auto it = j.find(key);
        // A missing key leaves the value the caller put in, which serves as the default.
        if (it == j.end()) return;
        // The context stays empty because the properties read this way are plain values that look
        // up nothing.
        LoadContext none;
        std::string err = FieldCodec<T>::Read(*it, value, none);
        if (!err.empty()) errors_.Add(where, prefix + key, err);
    }

    // label names the object in messages while it has no valid name of its own.
    void ReadObject(const json& j, const std::string& pointer, const std::string& label,
                    Transform* parent, const std::string& parentPath,
                    std::set<std::string>& siblings, int depth) {
        if (!j.is_object()) {
            errors_.Add(label, "object", codec_detail::Expect("an object", j));
            return;
        }
        std::string name, path = label;
        bool registered = false;
        // "/" separates the names in a path, so a name "a/b" could not be told from b inside a.
        auto n = j.find("name");
        if (n == j.end()) {
            errors_.Add(label, "name", "an object needs a name");
        } else if (!n->is_string() || n->get<std::string>().empty() ||
                   n->get<std::string>().find('/') != std::string::npos) {
            errors_.Add(label, "name",
                        "expected a non-empty string without \"/\", got " + JsonPreview(*n));
        } else {
            name = n->get<std::string>();
            // An object Arm inside the root Body gets the path "Body/Arm".
            path = parentPath.empty() ? name : parentPath + "/" + name;
            registered = siblings.insert(name).second;
            if (!registered)
                errors_.Add(path, "name",
                            "duplicate path: two sibling objects are named \"" + name + "\"");
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!KnownKey(it.key(), {"name", "tag", "layer", "active", "position", "rotation",
                                     "scale", "components", "children"}))
                errors_.Add(path, it.key(), "unknown field");

        // Created even if the name was rejected (it is then empty), so that the object's
        // properties, components and children are checked in the same run.
        GameObject* go = scene_.CreateGameObject(name, parent);
        // emplace keeps an entry that is already there. If two siblings are both named A and each
        // has a child B, "A/B" finds the B of the first.
        if (registered) paths_.emplace(path, go);
        ReadProperty(j, "tag", go->tag, path);
        ReadProperty(j, "layer", go->layer, path);
        bool active = true;
        ReadProperty(j, "active", active, path);
        go->SetActive(active);
        // Scale starts at one, so an object that gives none keeps its size.
        Vec3 position, rotation, scale = Vec3::One();
        ReadProperty(j, "position", position, path);
        ReadProperty(j, "rotation", rotation, path);
        ReadProperty(j, "scale", scale, path);
        go->transform().SetLocalPosition(position);
        go->transform().SetLocalEulerAngles(rotation);
        go->transform().SetLocalScale(scale);

        if (auto c = j.find("components"); c != j.end()) {
            if (!c->is_array())
                errors_.Add(path, "components", codec_detail::Expect("an array", *c));
            else
                for (size_t k = 0; k < c->size(); ++k)
                    ReadComponent((*c)[k], pointer + "/components/" + std::to_string(k),
                                  "components[" + std::to_string(k) + "]", *go, path);
        }
        auto children = j.find("children");
        if (children == j.end()) return;
        if (!children->is_array()) {
            errors_.Add(path, "children", codec_detail::Expect("an array of objects", *children));
            return;
        }
        // Roots count as level 1. The check also bounds the recursion of ReadObject, and an empty
        // array at the last level is still accepted.
        if (depth >= kMaxSceneDepth && !children->empty()) {
            errors_.Add(path, "children",
                        "objects nest deeper than " + std::to_string(kMaxSceneDepth) + " levels");
            return;
        }
        // A new set for each parent: names must differ among siblings only, so "A/Eye" and "B/Eye"
        // can both exist.
        std::set<std::string> names;
        for (size_t i = 0; i < children->size(); ++i)
            ReadObject((*children)[i], pointer + "/children/" + std::to_string(i),
                       path + "/children[" + std::to_string(i) + "]", &go->transform(), path, names,
                       depth + 1);
    }

    void ReadComponent(const json& c, const std::string& pointer, const std::string& field,
                       GameObject& go, const std::string& path) {
        if (!c.is_object()) {
            errors_.Add(path, field, codec_detail::Expect("an object", c));
            return;
        }
        for (auto it = c.begin(); it != c.end(); ++it)
            if (!KnownKey(it.key(), {"type", "enabled", "fields"}))
                errors_.Add(path, field + "." + it.key(), "unknown field");
        auto t = c.find("type");
        if (t == c.end() || !t->is_string()) {
            errors_.Add(path, field + ".type", "a component needs a type name (string)");
            return;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(t->get<std::string>());
        if (!type) {
            errors_.Add(path, field + ".type", "unknown component type " + JsonPreview(*t));
            // Skips only this component; the object and its other components are still built.
            return;
        }
        bool enabled = true;
        ReadProperty(c, "enabled", enabled, path, field + ".");
        const json* fields = nullptr;
        if (auto f = c.find("fields"); f != c.end()) {
            if (f->is_object())
                fields = &*f;
            else
                errors_.Add(path, field + ".fields", codec_detail::Expect("an object", *f));
        }
        Component* component = go.AddComponent(type->create());
        component->SetEnabled(enabled);
        // Fields are put off until FillFields, since they may name objects not yet created.
        pending_.push_back({component, type, fields, path});
        // The pointer is made of indices, such as "/objects/0/children/1/components/2", so it
        // finds the entry even if names are missing or repeated.
        out_.components.push_back({component, pointer});
    }

    void FillFields() {
        LoadContext ctx;
        ctx.findObject = [this](std::string_view path) -> GameObject* {
            // Takes the full path from the root; a bare "Arm" does not find "Body/Arm".
            auto it = paths_.find(std::string(path));
            return it == paths_.end() ? nullptr : it->second;
        };
        ctx.findSprite = [this](std::string_view name) -> SpriteRef {
            // The document's own sprites come first and hide one of the same name from the lookup,
            // which may be unset.
            for (const SpriteRef& s : out_.sprites)
                if (s->name == name) return s;
            return lookups_.sprites ? lookups_.sprites(name) : nullptr;
        };
        ctx.findAudioClip = lookups_.audioClips;
        for (const Pending& p : pending_) {
            // Without fields the component keeps the values it was created with.
            if (!p.fields) continue;
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                const FieldInfo* info = p.type->FindField(it.key());
                // A bad field does not stop the loop, so the fields after it are still set and
                // checked.
                std::string err =
                    info ? info->Read(*p.component, it.value(), ctx) : "unknown field";
                if (!err.empty()) errors_.Add(p.where, p.type->name + "." + it.key(), err);
            }
        }
    }

    Scene& scene_;
    const SceneLookups& lookups_;
    SceneErrors& errors_;
    BuiltScene out_;
    std::vector<Pending> pending_;
    // Full path to object, filled by ReadObject and read by findObject. Objects with a rejected or
    // repeated name are left out.
    std::unordered_map<std::string, GameObject*> paths_;
};

}  // namespace

BuiltScene BuildScene(const json& document, Scene& scene, const SceneLookups& lookups,
                      SceneErrors& errors) {
    return Builder(scene, lookups, errors).Build(document);
}

}  // namespace engine
