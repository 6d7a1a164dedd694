#pragma once
// dynamic_cast from a component. To a class derived from Component it is answered
// once per dynamic type (whether an object is a T is the same for every object of
// its type, and the scene asks it of every component of every object each
// frame); to any other class (an interface) it is a plain dynamic_cast.

#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/TypeMemo.h"

namespace engine {

namespace component_cast_detail {

template <class T>
bool IsA(const Component& c) {
    // Per thread: engines may run side by side.
    thread_local TypeMemo<bool> known;
    const std::type_info* type = &typeid(c);
    if (const bool* is = known.Find(type)) return *is;
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    known.Keep(type, is);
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
