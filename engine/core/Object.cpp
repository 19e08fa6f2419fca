/*
 * Claims a handle slot on construction, the last freed one before growing the table, and retires
 * it on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() {
    if (_freeHandle != UINT32_MAX) {
        _slot = _freeHandle;
        _freeHandle = _handles[_slot].nextFree;
        _handles[_slot].object = this;
        return;
    }
    _handles.push_back(HandleSlot{this, 1, 0});
    _slot = uint32_t(_handles.size() - 1);
}

Object::~Object() {
    HandleSlot& slot = _handles[_slot];
    slot.object = nullptr;
    // Wrapping skips 0, which a Ref keeps for null.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = _freeHandle;
    _freeHandle = _slot;
}

}  // namespace engine
