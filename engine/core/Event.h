// Event<Args...>: a static multicast callback list, like a C# event.
//
//   static inline Event<GameObject*> Death;
//   Death.Add(this, &Launcher::OnDeath);     // +=
//   Death.Remove(this, &Launcher::OnDeath);  // -=
//   Death.Raise(mob);
//
// Handlers are identified by (receiver, member function) or by free function; the same pair may
// be added twice and is then called twice; Remove takes away the latest matching entry.
// Raising is safe while handlers subscribe or unsubscribe: a handler removed during a raise is
// not called afterwards in it, one added during a raise is first called by the next raise.
// Adding, removing and raising allocate nothing once the list has grown to its size.
//
// A receiver that is an engine Object (a behaviour, say) is held like a Ref: once it is
// destroyed, its handlers are never called. Destroying a receiver without removing its handler
// is a mistake (unsubscribe in OnDisable or OnDestroy): the next raise reports the subscription
// by receiver type and the place of its Add, asserts in debug builds, and skips it otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>
#include <version>

#include "engine/core/MemberKey.h"
#include "engine/core/Object.h"

#if defined(__cpp_lib_source_location)
#include <source_location>
namespace engine {
using SourceLocation = std::source_location;
}  // namespace engine
#else
namespace engine {
// clang 14 over GCC 12's library (the fuzz build) has no std::source_location: the same two
// facts, from the compiler's builtins.
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) {
        SourceLocation s;
        s._file = file;
        s._line = line;
        return s;
    }
    constexpr const char* file_name() const { return _file; }
    constexpr unsigned line() const { return _line; }
    const char* _file = "";
    unsigned _line = 0;
};
}  // namespace engine
#endif

namespace engine {

// Reports a subscription whose receiver was destroyed before it was removed (Event.cpp).
void ReportDestroyedReceiver(const char* receiverType, const SourceLocation& where);

template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* receiver, void (T::*method)(Args...),
             SourceLocation where = SourceLocation::current()) {
        Entry e{MemberKey::Of(receiver, method), &CallMember<T>};
        if constexpr (std::is_base_of_v<Object, T>) {
            const Object* o = receiver;
            e.slot = o->handleSlot();
            e.generation = o->handleGeneration();
            e.receiverType = typeid(T).name();
            e.where = where;
        }
        _entries.push_back(e);
    }
    void Add(void (*function)(Args...)) {
        _entries.push_back({MemberKey::Of(nullptr, function), &CallFree});
    }
    template <class T>
    void Remove(T* receiver, void (T::*method)(Args...)) {
        RemoveKey(MemberKey::Of(receiver, method));
    }
    void Remove(void (*function)(Args...)) { RemoveKey(MemberKey::Of(nullptr, function)); }
    void Clear() {
        for (Entry& e : _entries) e.call = nullptr;
        if (_raising == 0) _entries.clear();
    }

    bool HasSubscribers() const {
        for (const Entry& e : _entries)
            if (e.call) return true;
        return false;
    }
    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const Entry& e : _entries) n += e.call ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        const std::size_t count = _entries.size();
        ++_raising;
        for (std::size_t i = 0; i < count; ++i) {
            Entry e = _entries[i];  // copied: a handler may grow the list
            if (!e.call) continue;
            if (e.generation != 0 && !Object::Resolve(e.slot, e.generation)) {
                _entries[i].call = nullptr;  // its receiver is gone: dropped after the raise
                _hasHoles = true;
                ReportDestroyedReceiver(e.receiverType, e.where);
                continue;
            }
            e.call(e.key, args...);
        }
        if (--_raising == 0 && _hasHoles) Compact();
    }

private:
    struct Entry {
        MemberKey key;
        void (*call)(const MemberKey&, Args...);
        // An Object receiver's handle (generation 0: not tracked), and for the report if it is
        // destroyed while subscribed: its type and where it subscribed.
        uint32_t slot = 0;
        uint32_t generation = 0;
        const char* receiverType = nullptr;
        SourceLocation where{};
    };
    template <class T>
    static void CallMember(const MemberKey& k, Args... args) {
        T* self = static_cast<T*>(const_cast<void*>(k.receiver));
        (self->*k.As<void (T::*)(Args...)>())(args...);
    }
    static void CallFree(const MemberKey& k, Args... args) { k.As<void (*)(Args...)>()(args...); }
    void RemoveKey(const MemberKey& key) {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i].call && _entries[i].key == key) {
                if (_raising > 0) {
                    _entries[i].call = nullptr;
                    _hasHoles = true;
                } else {
                    _entries.erase(_entries.begin() + std::ptrdiff_t(i));
                }
                return;
            }
        }
    }
    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return e.call == nullptr; });
        _hasHoles = false;
    }

    std::vector<Entry> _entries;
    int _raising = 0;
    bool _hasHoles = false;
};

}  // namespace engine
