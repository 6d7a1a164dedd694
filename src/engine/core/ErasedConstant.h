#pragma once
// A small trivially copyable constant (a member or method pointer, a bound)
// kept as bytes. Reflection keeps what each registered field and method needs
// this way, so their operations are plain function pointers: registering a type
// makes, copies and destroys no function objects, and the code behind a field
// runs only when that field is used.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {

class ErasedConstant {
  public:
    ErasedConstant() = default;
    template <class V>
    explicit ErasedConstant(const V& value) {
        static_assert(std::is_trivially_copyable_v<V> && sizeof(V) <= kSize);
        std::memcpy(bytes_, &value, sizeof value);
    }
    // The value given to the constructor; V must be that value's type.
    template <class V>
    V As() const {
        V value{};
        std::memcpy(&value, bytes_, sizeof value);
        return value;
    }

  private:
    // A method pointer is two words on common ABIs.
    static constexpr size_t kSize = 2 * sizeof(void*) > 8 ? 2 * sizeof(void*) : 8;
    alignas(8) unsigned char bytes_[kSize]{};
};

}  // namespace engine
