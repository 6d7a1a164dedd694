#pragma once
// Answers kept per dynamic type, found by the address of the type's type_info in
// a table of fixed size (open addressing): looking one up costs a hash and a
// compare or two, and keeping one never allocates. When the table is nearly full
// new answers are not kept (the caller works them out each time).

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

template <class V, size_t kSlots = 256>
class TypeMemo {
  public:
    // The answer kept for type, or null.
    const V* Find(const std::type_info* type) const {
        for (size_t slot = SlotOf(type); entries_[slot].type; slot = (slot + 1) % kSlots)
            if (entries_[slot].type == type) return &entries_[slot].value;
        return nullptr;
    }
    void Keep(const std::type_info* type, const V& value) {
        if (kept_ >= kSlots * 3 / 4 || Find(type)) return;
        size_t slot = SlotOf(type);
        while (entries_[slot].type) slot = (slot + 1) % kSlots;
        entries_[slot] = {type, value};
        ++kept_;
    }

  private:
    static size_t SlotOf(const std::type_info* type) {
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    }
    struct Entry {
        const std::type_info* type = nullptr;
        V value{};
    };
    std::array<Entry, kSlots> entries_{};
    size_t kept_ = 0;
};

}  // namespace engine
