// Singleton<T>: the base of the scene managers. Each concrete manager T is found through its
// static `I`, which the creation step sets to the object being created. Nothing else happens
// there: an earlier instance is neither looked at nor destroyed, so the object created last is
// the one `I` names. `I` reads as null again once the object it names is destroyed.
#pragma once

#include "engine/core/Behaviour.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    static inline T* I = nullptr;  // the registered instance; null until a creation step runs

    ~Singleton() override { Forget(); }

    // -- creation: a subclass that needs its own creation work calls this first
    void Awake() override { I = static_cast<T*>(this); }
    // A subclass overriding OnDestroy calls this too.
    void OnDestroy() override { Forget(); }

private:
    void Forget() {
        if (I && static_cast<Singleton*>(I) == this) I = nullptr;
    }
};
