/*
 * Converts an AnimationCurve from and to scene JSON. Read returns the first problem as text, or an
 * empty string on success, and fills a local curve so that a failed read leaves v untouched. Write
 * puts out four numbers per key, the longer of the two forms that Read takes.
 */
#include "engine/scene/CurveCodec.h"

namespace engine {

std::string FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& v,
                                             LoadContext&) {
    if (!j.is_object()) return codec_detail::Expect("an object {\"keys\": [...]}", j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "keys") return "unknown field \"" + it.key() + "\"";
    auto keys = j.find("keys");
    if (keys == j.end()) return "a curve needs \"keys\"";
    if (!keys->is_array()) return "keys: " + codec_detail::Expect("an array", *keys);
    AnimationCurve curve;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        std::string where = "keys[" + std::to_string(i) + "]: ";
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return where + "expected [time, value] or [time, value, inTangent, outTangent]";
        // The zeros stand in for tangents left out: [0.5, 1] becomes {0.5, 1, 0, 0}.
        float n[4] = {0, 0, 0, 0};
        for (size_t c = 0; c < k.size(); ++c) {
            // Must come before get<float>, which throws on a value such as a string.
            if (!codec_detail::IsFiniteNumber(k[c]))
                return where + "expected numbers within float range";
            n[c] = k[c].get<float>();
        }
        curve.AddKey({n[0], n[1], n[2], n[3]});
    }
    v = std::move(curve);
    return {};
}

nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : v.keys) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return {{"keys", keys}};
}

}  // namespace engine
