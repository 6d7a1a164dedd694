/*
 * Stores a sprite reference in JSON as the sprite's name, or null for none. Reading resolves the
 * name through the load context.
 */
#include "engine/media/Sprite.h"

namespace engine {

std::string FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return codec_detail::Expect("a sprite name (string) or null", j);
    std::string name = j.get<std::string>();
    // Without a lookup, every name is refused; v keeps its old value.
    SpriteRef sprite = ctx.findSprite ? ctx.findSprite(name) : nullptr;
    if (!sprite) return "dangling reference: no sprite \"" + name + "\"";
    v = std::move(sprite);
    return {};
}

nlohmann::json FieldCodec<SpriteRef>::Write(const SpriteRef& v) {
    if (!v) return nullptr;
    return v->name;
}

}  // namespace engine
