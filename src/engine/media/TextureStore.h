#pragma once
// CPU-side textures (RGBA8) that draw lists refer to by id. Back ends upload a
// texture again whenever its version changes.

#include <cstdint>
#include <vector>

#include "engine/media/DrawList.h"

namespace engine {

struct Texture {
    int width = 1, height = 1;
    std::vector<uint8_t> rgba{255, 255, 255, 255};
    uint32_t version = 1;
    bool linearFilter = true;
};

class TextureStore {
  public:
    TextureStore() { textures_.emplace_back(); }  // kWhiteTexture

    TextureId Add(Texture texture) {
        textures_.push_back(std::move(texture));
        return static_cast<TextureId>(textures_.size() - 1);
    }
    const Texture& Get(TextureId id) const { return textures_.at(id); }
    Texture& Mutable(TextureId id) {
        Texture& t = textures_.at(id);
        ++t.version;
        return t;
    }
    size_t Count() const { return textures_.size(); }

  private:
    std::vector<Texture> textures_;
};

}  // namespace engine
