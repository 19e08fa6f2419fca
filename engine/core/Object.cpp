#include "engine/core/Object.h"

#include <cassert>

namespace engine {

namespace {

struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

// The table grows, never shrinks; freed slots are reused through a free list.
struct HandleTable {
    std::vector<HandleSlot> slots;
    uint32_t freeHead = UINT32_MAX;

    uint32_t Acquire(Object* o) {
        if (freeHead != UINT32_MAX) {
            uint32_t s = freeHead;
            freeHead = slots[s].nextFree;
            slots[s].object = o;
            return s;
        }
        slots.push_back(HandleSlot{o, 1, 0});
        return uint32_t(slots.size() - 1);
    }
    void Release(uint32_t s) {
        HandleSlot& slot = slots[s];
        slot.object = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        slot.nextFree = freeHead;
        freeHead = s;
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : _slot(Table().Acquire(this)) {}

Object::~Object() { Table().Release(_slot); }

uint32_t Object::handleGeneration() const { return Table().slots[_slot].generation; }

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    HandleTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const HandleSlot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
