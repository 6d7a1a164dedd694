#pragma once
// A set of the 32 object layers, one bit per layer. Scene data gives it either
// as the bit pattern (an integer) or as a list of layer numbers ([0, 8]).

#include <initializer_list>
#include <string>

#include "engine/core/Codecs.h"

namespace engine {

struct LayerMask {
    int value = ~0;  // every layer

    constexpr operator int() const { return value; }
    // Whether the mask holds layer (0..31); other numbers are in no mask.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }
    // The mask of the given layers (0..31; others are ignored).
    static constexpr int GetMask(std::initializer_list<int> layers) {
        unsigned bits = 0;
        for (int l : layers)
            if (l >= 0 && l < 32) bits |= 1u << l;
        return static_cast<int>(bits);
    }
};

template <>
struct FieldCodec<LayerMask> {
    static std::string Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
    static nlohmann::json Write(LayerMask v) { return v.value; }
};

}  // namespace engine
