#pragma once
// Easing curves in scene JSON: {"keys": [[time, value, inTangent, outTangent], ...]}.
// A key may leave out both tangents ([time, value]); they are then 0. Keys are
// kept in time order whatever order the file lists them in.

#include "engine/core/Codecs.h"
#include "engine/media/AnimationCurve.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve> {
    static std::string Read(const nlohmann::json& j, AnimationCurve& v, LoadContext& ctx);
    static nlohmann::json Write(const AnimationCurve& v);
};

}  // namespace engine
