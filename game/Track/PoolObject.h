// PoolObject: the contract of an object the pools hand out again and again. A pooled object
// is free while it waits inactive; the pools call OnCreated once after making it and OnSpawn
// on every hand-out; the object calls OnDeactivate on itself when it is done.
#pragma once

#include "engine/core/Behaviour.h"

class PoolObject : public engine::Behaviour {
public:
    // Back to the waiting state (inactive). The pools never call it.
    virtual void OnDeactivate() = 0;
    // Into play; called on every hand-out, before the caller positions the object.
    virtual void OnSpawn() = 0;
    // Once, right after creation; the object must end up waiting inactive.
    virtual void OnCreated() = 0;
};
