#pragma once
// A pointer event as a front end reports it: screen pixels, origin top left.

#include <cstdint>

namespace engine {

enum class PointerEventType { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int id = 0;
    float x = 0, y = 0;

    bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine
