#pragma once
// Every scene object and component is an Object with a generational id.
// Ref<T> holds the id, not the pointer: once the target is destroyed the slot's
// generation moves on and the Ref tests false, so a reference to a destroyed
// object compares equal to nothing (nullptr).

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is never used by a live object
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // The live object with this id, or nullptr.
    static Object* Resolve(ObjectId id);
  private:
    ObjectId id_;
};

// Stops the program with a message: a Ref to a destroyed or missing object was
// dereferenced. Checked in every build, so it is never a wild pointer; code that
// can meet a dead handle tests the Ref first and skips its call.
[[noreturn]] void DeadRefDereferenced();

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.Id()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const {
        T* p = Get();
        if (!p) DeadRefDereferenced();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace engine
