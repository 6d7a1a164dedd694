/*
 * Turns the sprites section of a scene into shared, immutable sprites, checking as it reads.
 * ReadSprites walks the named entries and hands each primitive to ReadPrimitive, which checks its
 * keys and kind and then fills the values through the field codecs. Problems go to the shared
 * SceneErrors and reading carries on where it can, so one pass reports many of them. A sprite with
 * faulty primitives is still returned, so callers must look at the errors before using the result.
 */
#include "engine/scene/SceneSprites.h"

#include <string>

#include "engine/core/JsonReader.h"

namespace engine {

namespace {

// The kinds a file can name: ParseKind searches only this list, so a new kind must be added here
// as well as in ShapeKindName.
constexpr ShapeKind kKinds[] = {ShapeKind::Rect, ShapeKind::RoundedRect, ShapeKind::Circle,
                                ShapeKind::Ring, ShapeKind::Polygon,     ShapeKind::Line,
                                ShapeKind::Glow};

// Compares against ShapeKindName, so reading and naming share one spelling. The match is exact and
// case-sensitive; out stays untouched when it fails.
bool ParseKind(const nlohmann::json& j, ShapeKind& out) {
    if (!j.is_string()) return false;
    for (ShapeKind k : kKinds)
        if (j.get<std::string>() == ShapeKindName(k)) {
            out = k;
            return true;
        }
    return false;
}

template <class T>
void ReadValue(const nlohmann::json& primitive, const char* key, T& out, const std::string& where,
               const std::string& field, SceneErrors& errors) {
    auto it = primitive.find(key);
    // An absent key is no error: out keeps the default it was constructed with.
    if (it == primitive.end()) return;
    LoadContext none;
    std::string err = FieldCodec<T>::Read(*it, out, none);
    if (!err.empty()) errors.Add(where, field + "." + key, err);
}

void ReadPrimitive(const nlohmann::json& j, SpritePrimitive& p, const std::string& where,
                   const std::string& field, SceneErrors& errors) {
    if (!j.is_object()) {
        errors.Add(where, field, codec_detail::Expect("an object", j));
        return;
    }
    static const char* const kKeys[] = {"kind",  "center", "size",  "rotation",
                                        "color", "radius", "points"};
    // Unknown keys are reported rather than ignored, so a misspelt "colour" does not silently
    // leave the default color.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known |= it.key() == k;
        if (!known) errors.Add(where, field + "." + it.key(), "unknown field");
    }
    auto kind = j.find("kind");
    if (kind == j.end()) {
        errors.Add(where, field + ".kind", "a primitive needs a kind");
    } else if (!ParseKind(*kind, p.kind)) {
        errors.Add(where, field + ".kind",
                   "unknown shape kind " + JsonPreview(*kind) +
                       " (rect, roundedRect, circle, ring, polygon, line, glow)");
        // Stops here because the point counts below depend on the kind. A missing kind does not
        // stop: the remaining values are still read and checked, with p.kind at its default.
        return;
    }
    ReadValue(j, "center", p.center, where, field, errors);
    ReadValue(j, "size", p.size, where, field, errors);
    ReadValue(j, "rotation", p.rotation, where, field, errors);
    ReadValue(j, "color", p.color, where, field, errors);
    ReadValue(j, "radius", p.radius, where, field, errors);
    ReadValue(j, "points", p.points, where, field, errors);
    // Checked after reading, so absent points are caught too. A first primitive {"kind": "line",
    // "points": [[0, 0]]} has 1 point, fewer than 2, and is reported at "primitives[0].points".
    if (p.kind == ShapeKind::Polygon && p.points.size() < 3)
        errors.Add(where, field + ".points", "a polygon needs at least 3 points");
    if (p.kind == ShapeKind::Line && p.points.size() < 2)
        errors.Add(where, field + ".points", "a line needs at least 2 points");
    if (p.radius < 0) errors.Add(where, field + ".radius", "must not be negative");
}

}  // namespace

// These names are part of the file format: changing one makes existing scene files with the old
// name fail. A value outside the enum gives "?".
const char* ShapeKindName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Rect:
            return "rect";
        case ShapeKind::RoundedRect:
            return "roundedRect";
        case ShapeKind::Circle:
            return "circle";
        case ShapeKind::Ring:
            return "ring";
        case ShapeKind::Polygon:
            return "polygon";
        case ShapeKind::Line:
            return "line";
        case ShapeKind::Glow:
            return "glow";
    }
    return "?";
}

std::vector<SpriteRef> ReadSprites(const nlohmann::json& section, SceneErrors& errors) {
    std::vector<SpriteRef> sprites;
    if (!section.is_object()) {
        errors.Add("scene", "sprites", codec_detail::Expect("an object of named sprites", section));
        return sprites;
    }
    for (auto it = section.begin(); it != section.end(); ++it) {
        std::string where = "sprites/" + it.key();
        // The entry is still read after this, so problems in its primitives are reported in the
        // same pass.
        if (it.key().empty()) errors.Add(where, "name", "a sprite needs a name");
        const nlohmann::json& s = it.value();
        if (!s.is_object()) {
            errors.Add(where, "primitives", codec_detail::Expect("an object", s));
            continue;
        }
        for (auto k = s.begin(); k != s.end(); ++k)
            if (k.key() != "primitives") errors.Add(where, k.key(), "unknown field");
        auto prims = s.find("primitives");
        if (prims == s.end() || !prims->is_array()) {
            errors.Add(where, "primitives", "expected an array of primitives");
            continue;
        }
        Sprite sprite;
        sprite.name = it.key();
        // Sized first, so each primitive starts from its defaults and is filled in place; an empty
        // array gives a sprite with no primitives.
        sprite.primitives.resize(prims->size());
        for (size_t i = 0; i < prims->size(); ++i)
            ReadPrimitive((*prims)[i], sprite.primitives[i], where,
                          "primitives[" + std::to_string(i) + "]", errors);
        sprites.push_back(std::make_shared<const Sprite>(std::move(sprite)));
    }
    return sprites;
}

}  // namespace engine
