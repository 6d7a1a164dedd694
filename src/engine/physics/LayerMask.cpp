/*
 * Reads a layer mask from JSON, either as an integer bit pattern or as an array of layer numbers.
 */
#include "engine/physics/LayerMask.h"

namespace engine {

std::string FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_integer()) return FieldCodec<int>::Read(j, v.value, ctx);
    if (!j.is_array())
        return "expected a layer mask (an integer or an array of layer numbers), got " +
               std::string(j.type_name());
    unsigned bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 31)
            return "[" + std::to_string(i) + "]: expected a layer number from 0 to 31";
        bits |= 1u << e.get<int>();
    }
    // Assigned only once every entry has passed, so a bad entry leaves v unchanged. [0, 8] gives 1
    // | 256 = 257, and an empty array gives 0.
    v.value = static_cast<int>(bits);
    return {};
}

}  // namespace engine
