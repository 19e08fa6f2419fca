// Object: the base of everything that lives in a scene (game objects and components), and Ref<T>,
// the reference to one that reads as null once its target has been destroyed.
//
// Every live Object owns a slot in a global handle table; a Ref keeps the slot index and the
// slot's generation at the time it was taken. Destroying an object bumps the generation, so
// every Ref to it compares unequal from then on and yields null. No allocation per Ref.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleSlot() const { return _slot; }
    uint32_t handleGeneration() const { return _handles[_slot].generation; }
    // An id unique among live objects (slot and generation), stable for the object's life.
    uint64_t GetInstanceID() const { return (uint64_t(handleGeneration()) << 32) | _slot; }

    // Resolves a (slot, generation) pair to the live object, or null. Inline: every Ref read
    // in play comes here.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= _handles.size()) return nullptr;
        const HandleSlot& s = _handles[slot];
        return s.generation == generation ? s.object : nullptr;
    }

private:
    struct HandleSlot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    // The table grows, never shrinks; freed slots are reused through a free list.
    static inline std::vector<HandleSlot> _handles;
    static inline uint32_t _freeHandle = UINT32_MAX;

    uint32_t _slot;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    template <class U>
    Ref(const Ref<U>& other) {
        Set(other.Get());
    }

    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }

    T* Get() const {
        if (_generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(_slot, _generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    // Also for a non-const pointer: without it clang finds this comparison ambiguous with the
    // built-in pointer comparison through `operator T*` (std::find over a list of Refs).
    bool operator==(T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void Set(T* target) {
        if (target) {
            _slot = target->handleSlot();
            _generation = target->handleGeneration();
        } else {
            _slot = 0;
            _generation = 0;
        }
    }
    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0 never names a live object
};

}  // namespace engine
