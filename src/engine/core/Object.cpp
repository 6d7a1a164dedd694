/*
 * Gives each Object an id made of a slot index and a generation, and turns ids back into pointers.
 * Construction takes a freed slot before growing the table, and destruction empties the slot and
 * returns it for reuse.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> free;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

void DeadRefDereferenced() {
    constexpr const char* kMessage = "Dereferenced a handle to a destroyed or missing object";
    // Logged before the abort so that listeners receive the message too.
    Log::Write(kMessage);
    std::fprintf(stderr, "%s\n", kMessage);
    std::abort();
}

Object::Object() {
    Registry& r = GetRegistry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = GetRegistry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // Outdates ids already handed out: after {3, 1} dies, the slot's next object is {3, 2} and
    // Resolve({3, 1}) gives nullptr.
    ++slot.generation;
    r.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    Registry& r = GetRegistry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
