#pragma once
// dynamic_cast from a component. To a class derived from Component it is answered
// once per dynamic type (whether an object is a T is the same for every object of
// its type, and the scene asks it of every component of every object each
// frame); to any other class (an interface) it is a plain dynamic_cast.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

namespace component_cast_detail {

template <class T>
bool IsA(const Component& c) {
    // Open addressing on the address of the type's type_info; per thread (engines
    // may run side by side) and of fixed size, so answering never allocates. When
    // it is nearly full the cast itself answers.
    struct Known {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    constexpr size_t kSlots = 256, kMostKept = kSlots * 3 / 4;
    thread_local std::array<Known, kSlots> known{};
    thread_local size_t kept = 0;
    const std::type_info* type = &typeid(c);
    size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (; known[slot].type; slot = (slot + 1) % kSlots)
        if (known[slot].type == type) return known[slot].is;
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    if (kept < kMostKept) {
        known[slot] = {type, is};
        ++kept;
    }
    return is;
}

}  // namespace component_cast_detail

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return c && component_cast_detail::IsA<std::remove_const_t<T>>(*c) ? static_cast<T*>(c)
                                                                           : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
