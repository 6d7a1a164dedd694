#pragma once
// Audio clips in scene JSON: the clip's name (from the game's clip library), or null.

#include "engine/core/Codecs.h"
#include "engine/media/AudioClip.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static std::string Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& v,
                            LoadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& v);
};

}  // namespace engine
